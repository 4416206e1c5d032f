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

#include "bench/GoalReporter.h"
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

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithGoals(argc, argv, [](const BenchTimes& times) {
    auto tree = times.find("BM_LogicTreeWalks"), flat = times.find("BM_FlatLoop");
    if (tree == times.end() || flat == times.end() || flat->second <= 0) return;
    std::printf("logic tree: %.1f ns per object per frame and step (goal: at most 30)\n", tree->second / kObjects);
    std::printf("logic tree / flat loop: %.1f (goal: at most 10)\n", tree->second / flat->second);
  });
}
