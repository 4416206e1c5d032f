// The manager's per-frame and per-step walks over a logic tree of about 1,000,
// 10,000 and 100,000 objects (10 systems, each with entities of 9 components),
// against two references making the same per-frame and per-step virtual calls on
// as many objects: a plain tree of the same shape (nodes holding their children
// in vectors of shared pointers, ticked through the same cascade of virtual
// calls) and a flat loop over one vector. Goal at 100,000 objects: at most 30 ns
// per object for one frame walk plus one step walk, and at most 10 times the flat
// loop. Times are medians of interleaved repetitions, each after a warm-up.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/GoalReporter.h"
#include "engine/loop/Engine.h"
#include "framework/core/BaseEntity.h"
#include "framework/core/BaseSystem.h"
#include "framework/core/GameManager.h"
#include "vehicle/BaseComponent.h"

namespace {

constexpr int kSystems = 10, kComponents = 9;
constexpr int kSizes[] = {1'000, 10'000, 100'000};

// Entities per system for about `objects` objects in all, and the exact count they make.
int EntitiesFor(int objects) { return objects / (kSystems * (1 + kComponents)); }
int ObjectsFor(int objects) { return kSystems * (1 + EntitiesFor(objects) * (1 + kComponents)); }

// ---- the logic tree ------------------------------------------------------------------

int gEntities = 0;  // entities per system of the tree being built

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
    for (int e = 0; e < gEntities; ++e) {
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
  gEntities = EntitiesFor(static_cast<int>(state.range(0)));
  AddGarages(gm, std::make_integer_sequence<int, kSystems>{});
  for (auto _ : state) {
    gm->ZmUpdate();
    gm->OnFixedStep();
  }
  state.SetItemsProcessed(state.iterations() * ObjectsFor(static_cast<int>(state.range(0))));
  engine::Engine::Reset();
}

// ---- the plain tree: the same shape and cascade, nothing else --------------------------

struct Node {
  virtual ~Node() = default;
  virtual void Update() = 0;
  virtual void FixedUpdate() = 0;
  virtual void Tick() {
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->LateTick();
  }
  virtual void LateTick() {
    Tick();
    Update();
  }
  virtual void FixedTick() {
    FixedUpdate();
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->FixedTick();
  }
  std::vector<std::shared_ptr<Node>> children;
  int calls = 0;
};
struct PlainPart : Node {
  void Update() override { ++calls; }
  void FixedUpdate() override { ++calls; }
};
struct PlainCar : Node {
  void Update() override { ++calls; }
  void FixedUpdate() override { ++calls; }
};
struct PlainGarage : Node {
  void Update() override { ++calls; }
  void FixedUpdate() override { ++calls; }
};

void BM_PlainTree(benchmark::State& state) {
  const int entities = EntitiesFor(static_cast<int>(state.range(0)));
  std::vector<std::shared_ptr<Node>> systems;
  for (int s = 0; s < kSystems; ++s) {
    auto garage = std::make_shared<PlainGarage>();
    for (int e = 0; e < entities; ++e) {
      auto car = std::make_shared<PlainCar>();
      garage->children.push_back(car);
      for (int c = 0; c < kComponents; ++c) car->children.push_back(std::make_shared<PlainPart>());
    }
    systems.push_back(std::move(garage));
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->LateTick();
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->FixedTick();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * ObjectsFor(static_cast<int>(state.range(0))));
}

// ---- the flat loop -------------------------------------------------------------------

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
  const int n = ObjectsFor(static_cast<int>(state.range(0)));
  std::vector<std::unique_ptr<Flat>> objects;
  for (int i = 0; i < n; ++i) {
    if (i % 10 == 0) objects.push_back(std::make_unique<FlatCar>());
    else objects.push_back(std::make_unique<FlatPart>());
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(objects.data());
    for (auto& o : objects) o->Update();
    for (auto& o : objects) o->FixedUpdate();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : kSizes) b->Arg(n);
  b->MinWarmUpTime(0.2);
}
BENCHMARK(BM_LogicTreeWalks)->Apply(Sizes);
BENCHMARK(BM_PlainTree)->Apply(Sizes);
BENCHMARK(BM_FlatLoop)->Apply(Sizes);

const char* Holds(bool holds) { return holds ? "holds" : "FAILS"; }

void Summary(const BenchTimes& times) {
  for (int n : kSizes) {
    const std::string arg = "/" + std::to_string(n);
    auto tree = times.find("BM_LogicTreeWalks" + arg), plain = times.find("BM_PlainTree" + arg),
         flat = times.find("BM_FlatLoop" + arg);
    if (tree == times.end() || plain == times.end() || flat == times.end() || plain->second <= 0 ||
        flat->second <= 0)
      continue;
    const double perObject = tree->second / ObjectsFor(n), toFlat = tree->second / flat->second;
    std::printf("logic tree walk, %d objects: %.1f ns per object, %.1f x the flat loop, %.2f x the plain tree",
                ObjectsFor(n), perObject, toFlat, tree->second / plain->second);
    if (n == 100'000)
      std::printf(" (goal: at most 30 ns: %s; at most 10 x the flat loop: %s)", Holds(perObject <= 30),
                  Holds(toFlat <= 10));
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Medians of repetitions run interleaved, unless the command line chooses otherwise.
  return RunBenchmarksWithGoals(argc, argv, Summary,
                                {"--benchmark_repetitions=7", "--benchmark_enable_random_interleaving=true"});
}
