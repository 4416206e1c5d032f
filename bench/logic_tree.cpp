// The manager's per-frame and per-step walks over a logic tree of about 10,000
// objects (10 systems, 100 entities each, 9 components per entity), against a
// flat loop making the same per-frame and per-step virtual calls on as many
// objects. Goal: at most 30 ns per object for one frame walk plus one step walk,
// and at most 10 times the flat loop. Both figures are printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "framework/core/BaseEntity.h"
#include "framework/core/BaseSystem.h"
#include "framework/core/GameManager.h"
#include "vehicle/BaseComponent.h"

namespace {

constexpr int kSystems = 10, kEntities = 100, kComponents = 9;
constexpr int kObjects = kSystems * (1 + kEntities * (1 + kComponents));

struct Part : BaseComponent {
  int calls = 0;
  void Init() override {}
  void Update() override { ++calls; }
  void FixedUpdate() override { ++calls; }
};
struct Car : BaseEntity {
  int calls = 0;
  void Init() override {}
  void Update() override { ++calls; }
  void FixedUpdate() override { ++calls; }
};
template <int N>
struct Garage : BaseSystem {
  int calls = 0;
  void Init() override {
    for (int e = 0; e < kEntities; ++e) {
      auto car = std::make_shared<Car>();
      AddEntity(car);
      for (int c = 0; c < kComponents; ++c) car->AddComponent(std::make_shared<Part>());
    }
  }
  void PreProcess(const engine::Values&) override {}
  void Update() override { ++calls; }
  void FixedUpdate() override { ++calls; }
};

template <int... N>
void AddGarages(GameManager* gm, std::integer_sequence<int, N...>) {
  (gm->AddSystem<Garage<N>>(), ...);
}

void BM_LogicTreeWalks(benchmark::State& state) {
  engine::Engine::Reset();
  GameManager* gm = GameManager::Instance();
  AddGarages(gm, std::make_integer_sequence<int, kSystems>{});
  for (auto _ : state) {
    gm->ZmUpdate();
    gm->OnFixedStep();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
  engine::Engine::Reset();
}
BENCHMARK(BM_LogicTreeWalks);

struct Flat {
  int calls = 0;
  virtual ~Flat() = default;
  virtual void Update() = 0;
  virtual void FixedUpdate() = 0;
};
// Two kinds, mixed, so the calls stay virtual.
struct FlatCar : Flat {
  void Update() override { ++calls; }
  void FixedUpdate() override { ++calls; }
};
struct FlatPart : Flat {
  void Update() override { calls += 2; }
  void FixedUpdate() override { calls += 2; }
};

void BM_FlatLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<Flat>> objects;
  for (int i = 0; i < kObjects; ++i) {
    if (i % 10 == 0) objects.push_back(std::make_unique<FlatCar>());
    else objects.push_back(std::make_unique<FlatPart>());
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(objects.data());
    for (auto& o : objects) o->Update();
    for (auto& o : objects) o->FixedUpdate();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FlatLoop);

// Prints the time per object and the ratio to the flat loop after the usual report.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") medians[name] = run.GetAdjustedRealTime();
      else if (run.run_type == Run::RT_Iteration) times[name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, time] : medians) times[name] = time;
    if (times.count("BM_LogicTreeWalks") && times.count("BM_FlatLoop") && times["BM_FlatLoop"] > 0) {
      std::printf("logic tree: %.1f ns per object per frame and step (goal: at most 30)\n",
                  times["BM_LogicTreeWalks"] / kObjects);
      std::printf("logic tree / flat loop: %.1f (goal: at most 10)\n", times["BM_LogicTreeWalks"] / times["BM_FlatLoop"]);
    }
  }

 private:
  std::map<std::string, double> times, medians;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
