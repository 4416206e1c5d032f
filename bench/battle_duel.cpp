// A headless duel in the walled arena: sample cars driven by their body AIs,
// every part armed with its AI and skill, simulated on the 0.02 s fixed step
// as fast as it runs. Reports the fight time simulated per second of real time
// (goal: at least 100x) and the cost of one physics step with 2, 4, 6, 8 and 10
// cars (10 in the bench only; the game keeps one car per camp). The full duel
// arms the two cars so that between them every impact kind, every buff kind and
// the trap are at work, and fights until one car is down (at most 120 s).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "battle/BattleSystem.h"
#include "battle/RoomVehicleEntity.h"
#include "bench/GoalReporter.h"
#include "engine/core/World.h"
#include "bench/SampleCar.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Scenes.h"
#include "framework/core/GameManager.h"
#include "net/Messages.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/LogicSystem.h"

namespace {

constexpr float kStep = 0.02f;
double gFullFightSeconds = 0;  // fight time of the last full duel

// sweeper, cannon, pusher | laser, hook, shield
constexpr BenchKit kFullKits[2] = {{2004, 90, 2002, 3001}, {2003, 0, 2005, 3002}};

// A fresh fight in the arena with cars of alternating camps in two facing rows, started.
std::shared_ptr<BattleSystem> Fight(int cars, bool fullKits = false) {
  engine::Engine::Reset();
  engine::Resources::ClearCache();
  engine::Package::SetRoot(VELMORAN_TEST_PACKAGE);
  RegisterGameKinds();
  engine::Engine::SetFixedDeltaTime(kStep);
  GameManager* gm = GameManager::Instance();
  engine::Engine::Frame(0);
  engine::SceneManager::LoadScene("Arena");
  engine::Engine::Frame(kStep);
  auto battle = gm->AddSystem<BattleSystem>();
  for (int i = 0; i < cars; ++i) {
    auto car = std::make_shared<RoomVehicleEntity>();
    car->camp = i % 2 == 0 ? RoomVehicleEntity::CampType::Me : RoomVehicleEntity::CampType::Enemy;
    car->udid = i;
    car->guid = 77 + i;
    car->carData = Atom::LogicSystem()->CreateServerCar(BenchSampleCar(77 + i, fullKits ? kFullKits[i % 2] : kBenchSampleKit));
    battle->_roomVehicleEntities.push_back(car);
    battle->AddEntity(car);
    const float x = -4.0f + 2.0f * static_cast<float>(i / 2);
    const float z = i % 2 == 0 ? -15.0f : 15.0f;
    engine::Transform& t = car->m_BodyComponent->Installed().m_ComponentGo->transform();
    t.SetPosition({x, car->AutoGetCarPosY(car->m_BodyComponent.get()), z});
    t.SetEulerAngles({0, i % 2 == 0 ? 0.0f : 180.0f, 0});
  }
  for (const auto& car : battle->_roomVehicleEntities) car->PreBattleStart();
  battle->status = BattleSystem::Status::InGame;
  for (const auto& car : battle->_roomVehicleEntities) car->BattleStart();
  return battle;
}

// 20 s of fight time per iteration; the time per iteration over 20 s is the real-time share.
void BM_DuelTwentySeconds(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = Fight(2);
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) engine::Engine::Frame(kStep);
    benchmark::DoNotOptimize(battle.get());
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_DuelTwentySeconds)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A full duel fought to its end; the fight time it took is reported beside the real time.
void BM_DuelFull(benchmark::State& state) {
  double fight = 0;
  std::size_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = Fight(2, true);
    state.ResumeTiming();
    int steps = 0;
    for (; steps < 6000 && battle->status == BattleSystem::Status::InGame; ++steps) {
      engine::Engine::Frame(kStep);
      objects = std::max(objects, engine::World::Roots().size());
    }
    fight = steps * static_cast<double>(kStep);
    benchmark::DoNotOptimize(battle.get());
  }
  state.counters["fight_s"] = fight;
  state.counters["objects"] = static_cast<double>(objects);
  gFullFightSeconds = fight;
  engine::Engine::Reset();
}
BENCHMARK(BM_DuelFull)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One physics step of a running fight with that many cars.
void BM_FightStep(benchmark::State& state) {
  auto battle = Fight(static_cast<int>(state.range(0)));
  for (int i = 0; i < 50; ++i) engine::Engine::Frame(kStep);  // settled on their wheels
  for (auto _ : state) engine::Engine::Frame(kStep);
  engine::Engine::Reset();
}
BENCHMARK(BM_FightStep)->DenseRange(2, 10, 2)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithGoals(argc, argv, [](const BenchTimes& times) {
    auto duel = times.find("BM_DuelTwentySeconds");
    if (duel != times.end() && duel->second > 0) {
      const double ratio = 20000.0 / duel->second;  // fight milliseconds per real millisecond
      std::printf("duel: %.0fx real time (goal at least 100x): %s\n", ratio, ratio >= 100 ? "met" : "MISSED");
    }
    auto full = times.find("BM_DuelFull");
    if (full != times.end() && full->second > 0 && gFullFightSeconds > 0) {
      const double ratio = gFullFightSeconds * 1000.0 / full->second;
      std::printf("full duel: %.1f s of fight, %.0fx real time (goal at least 100x): %s\n", gFullFightSeconds, ratio,
                  ratio >= 100 ? "met" : "MISSED");
    }
    for (int n = 2; n <= 10; n += 2) {
      auto step = times.find("BM_FightStep/" + std::to_string(n));
      if (step != times.end()) std::printf("step with %d cars: %.1f us\n", n, step->second);
    }
  });
}
