// The log from several threads while captures come and go.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/log/Log.h"

using namespace engine;

TEST(LogTest, ACaptureEndingWhileOtherThreadsLogIsSafe) {
  LogCapture outer;  // takes the lines written between the captures below
  std::atomic<bool> stop{false};
  std::vector<std::thread> writers;
  for (int i = 0; i < 3; ++i)
    writers.emplace_back([&stop] {
      while (!stop) Log::Info("worker line");
    });
  for (int round = 0; round < 3000; ++round) {
    LogCapture cap;
    Log::Warning("main line");
    EXPECT_EQ(cap.Count(LogLevel::Warning, "main line"), 1u);
  }
  stop = true;
  for (auto& t : writers) t.join();
  LogCapture last;
  Log::Error("after");
  EXPECT_EQ(last.Entries().size(), 1u);
}
