#pragma once
// The usual console report, then a summary line per goal computed from the
// measured times (the medians when run with --benchmark_repetitions). Times are
// keyed by the benchmark's name and its arguments ("BM_Load/10").
#include <benchmark/benchmark.h>

#include <cstdio>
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

/// Runs the registered benchmarks and then the goal summary. Flags in defaults
/// (such as "--benchmark_repetitions=9") come before the command line's, so the
/// command line can override them.
inline int RunBenchmarksWithGoals(int argc, char** argv, std::function<void(const BenchTimes&)> summary,
                                  std::vector<std::string> defaults = {}) {
  std::vector<char*> args(argv, argv + argc);
  const auto first = args.begin() + (argc > 0 ? 1 : 0);  // after the program's name
  std::vector<char*> extra;
  for (std::string& flag : defaults) extra.push_back(flag.data());
  args.insert(first, extra.begin(), extra.end());
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  GoalReporter reporter(std::move(summary));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

/// Prints one goal line: what was measured, its value, the goal and whether it
/// holds ("at least" goals when atLeast, else "at most"). Returns whether it holds.
inline bool PrintGoal(const std::string& what, double measured, bool atLeast, double goal, const char* unit = "") {
  const bool holds = atLeast ? measured >= goal : measured <= goal;
  std::printf("goal %s: %.2f%s (at %s %.2f%s): %s\n", what.c_str(), measured, unit, atLeast ? "least" : "most", goal, unit,
              holds ? "holds" : "FAILS");
  return holds;
}
