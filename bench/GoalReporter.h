#pragma once
// The usual console report, then a summary line per goal computed from the
// measured times (the medians when run with --benchmark_repetitions).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using BenchTimes = std::map<std::string, double>;

class GoalReporter : public benchmark::ConsoleReporter {
 public:
  explicit GoalReporter(std::function<void(const BenchTimes&)> summary) : summary_(std::move(summary)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.run_name.function_name;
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

/// The command line with defaults put before the given flags (which override them): 12
/// repetitions run in random interleaved order, so that what runs first in the process is
/// neither favoured nor punished, and only their aggregates shown.
inline std::vector<char*> InterleavedRepetitionArgs(int argc, char** argv) {
  static char repetitions[] = "--benchmark_repetitions=12";
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  static char aggregates[] = "--benchmark_display_aggregates_only=true";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + (argc > 0 ? 1 : 0), {repetitions, interleave, aggregates});
  args.push_back(nullptr);
  return args;
}

enum GoalKind { GoalAtLeast, GoalAtMost };

/// Prints one goal line ("<what>: <value> (goal: at least <goal>): holds" or "... FAILS");
/// true when it holds.
inline bool PrintGoal(std::string_view what, double value, GoalKind kind, double goal) {
  const bool holds = kind == GoalAtLeast ? value >= goal : value <= goal;
  std::printf("%.*s: %.2f (goal: %s %.2f): %s\n", static_cast<int>(what.size()), what.data(), value,
              kind == GoalAtLeast ? "at least" : "at most", goal, holds ? "holds" : "FAILS");
  return holds;
}
