// Guarded callbacks: a failure is logged under the callback's name and goes no further.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/log/Guard.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Threads.h"

using namespace engine;

TEST(GuardTest, AFailureIsLoggedWithItsTextAndReportedToTheCaller) {
  LogCapture cap;
  int named = 0;
  auto name = [&] {
    ++named;
    return std::string("Probe.Hit");
  };
  EXPECT_TRUE(Guarded(name, [] {}));
  EXPECT_EQ(named, 0);  // the name is built for a failure only
  EXPECT_FALSE(Guarded(name, [] { throw std::runtime_error("broken"); }));
  EXPECT_FALSE(Guarded("Plain", [] { throw 7; }));
  std::string reported = "unset";
  EXPECT_FALSE(GuardedReport([] { throw 7; }, [&](std::string_view what) { reported = what; }));
  EXPECT_EQ(reported, "");
  const auto lines = cap.Entries();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  EXPECT_EQ(lines[0].text, "Probe.Hit failed: broken");
  EXPECT_EQ(lines[1].text, "Plain failed");
}

// Exceptions that are no std::exception used to escape these two: out of the frame, and out of
// a thread (which ends the process).
TEST(GuardTest, HooksAndThreadsHoldEveryKindOfFailure) {
  Engine::Reset();
  LogCapture cap;
  int after = 0;
  Engine::AddFrameHook([] { throw 7; }, FramePhase::AfterUpdate, 0);
  Engine::AddFrameHook([&] { ++after; }, FramePhase::AfterUpdate, 1);
  Engine::Frame(0.02f);
  EXPECT_EQ(after, 1);
  StartThread([] { throw 7; }).join();
  EXPECT_EQ(cap.Count(LogLevel::Error, "Engine hook failed"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Error, "Thread failed"), 1u);
  Engine::Reset();
}
