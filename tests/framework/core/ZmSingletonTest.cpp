// The plain singleton base: one instance per type, made once, none after quitting.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "framework/core/ZmSingleton.h"

namespace {

// The count sits outside the instance, so the test can read 0 before the first access and tell one
// construction from two.
class Counted : public ZmSingleton<Counted> {
 public:
  Counted() { ++constructed; }
  static inline int constructed = 0;
};

class Raced : public ZmSingleton<Raced> {
 public:
  Raced() {
    ++constructed;
    std::this_thread::yield();  // widen the window in which a second caller could slip in
  }
  static inline std::atomic<int> constructed{0};
};

class Quitting : public ZmSingleton<Quitting> {};

class Other : public ZmSingleton<Other> {};

}  // namespace

TEST(ZmSingleton, MakesTheInstanceOnFirstAccessOnly) {
  EXPECT_EQ(Counted::constructed, 0);
  Counted* first = Counted::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ZmSingleton<Counted>::Instance(), first);
  EXPECT_EQ(Counted::constructed, 1);
}

TEST(ZmSingleton, ConcurrentFirstCallersShareOneInstance) {
  std::vector<Raced*> seen(8, nullptr);
  // The threads spin on this flag until all eight have been started, so their first calls to
  // Instance overlap instead of running one after another.
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      seen[i] = Raced::Instance();
    });
  }
  go = true;
  // Joining comes before the checks because the threads write to seen without a lock, each in its
  // own slot.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(Raced::constructed.load(), 1);
  for (Raced* instance : seen) EXPECT_EQ(instance, seen[0]);
}

TEST(ZmSingleton, DestroyingAnInstanceEndsTheTypeSilently) {
  // Both instances exist before anything is destroyed, so the nulls below come from the ended type
  // and not from a failed first access.
  ASSERT_NE(Quitting::Instance(), nullptr);
  ASSERT_NE(Other::Instance(), nullptr);
  engine::LogCapture capture;
  { Quitting extra; }
  EXPECT_EQ(Quitting::Instance(), nullptr);
  EXPECT_EQ(Quitting::Instance(), nullptr);
  EXPECT_NE(Other::Instance(), nullptr);  // the flag is per type
  EXPECT_TRUE(capture.Entries().empty());
}
