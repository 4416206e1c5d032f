#pragma once
// The usual console report, then a summary line per goal computed from the
// measured times (the medians when run with --benchmark_repetitions).
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using BenchTimes = std::map<std::string, double>;

class GoalReporter : public benchmark::ConsoleReporter {
 public:
  explicit GoalReporter(std::function<void(const BenchTimes&)> summary) : summary_(std::move(summary)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // "BM_Name", or "BM_Name/8" for a benchmark with arguments.
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") medians_[name] = run.GetAdjustedRealTime();
      else if (run.run_type == Run::RT_Iteration) times_[name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, time] : medians_) times_[name] = time;
    if (summary_) summary_(times_);
  }

 private:
  std::function<void(const BenchTimes&)> summary_;
  BenchTimes times_, medians_;
};

/// Runs the registered benchmarks and then the goal summary.
inline int RunBenchmarksWithGoals(int argc, char** argv, std::function<void(const BenchTimes&)> summary) {
  benchmark::Initialize(&argc, argv);
  GoalReporter reporter(std::move(summary));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
