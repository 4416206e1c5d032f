// A whole offline fight of the sample quick-match level, simulated as fast as
// it runs: the runner loads the battle scene and builds both sample cars, the
// intro plays, a scripted pull launches the slingshot, both cars fight on
// their AI in real physics until one camp is out and the result is sent (no
// server: the network system drops it). Reports fight time per second of real
// time, from the scene load to the result (goal: at least 100x).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameSetup.h"
#include "battle/BattleSystem.h"
#include "battle/BattlefieldControlSystem.h"
#include "bench/GoalReporter.h"
#include "bench/SampleCar.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "framework/core/GameManager.h"
#include "net/Messages.h"
#include "tables/family/ZmTableFamily.h"
#include "vehicle/LogicSystem.h"

namespace {

constexpr float kStep = 0.02f;
// Fight seconds of the last fight run (the same every run: the draws are seeded).
double fightSeconds = 0;

void FreshWorld() {
  engine::Engine::Reset();
  engine::Resources::ClearCache();
  ZmResetTables();
  engine::Package::SetRoot(VELMORAN_TEST_PACKAGE);
  RegisterGameKinds();
  engine::Input::Reset();
  engine::Device::SetScreenSize(1136, 640);
  engine::Engine::SetFixedDeltaTime(kStep);
  BattleSystem::bornSeed = 5;
  GameManager::Instance();
  engine::Engine::Frame(0);
}

// Runs the fight to its result; the frames it took (each one physics step).
int Fight() {
  GameManager* gm = GameManager::Instance();
  auto myCar = gm->LogicSystem()->CreateServerCar(BenchSampleCar(77));
  auto enemyCar = gm->LogicSystem()->CreateServerCar(BenchSampleCar(78));
  auto runner = gm->AddSystem<BattlefieldControlSystem>(engine::Values{1001, myCar, enemyCar});
  int frames = 0;
  auto step = [&] {
    engine::Engine::Frame(kStep);
    ++frames;
  };
  while ((!runner->battleSystem || runner->battleSystem->status != BattleSystem::Status::Ready) && frames < 1000) step();
  const engine::Vector2 knob{936, 200};
  engine::Input::MouseDown(knob);
  step();
  for (int i = 1; i <= 4; ++i) {
    engine::Input::MouseMove(knob + engine::Vector2{0, -30.0f * static_cast<float>(i)});
    step();
  }
  engine::Input::MouseUp(knob + engine::Vector2{0, -120});
  BattleSystem* battle = runner->battleSystem.get();
  while (battle && battle->status != BattleSystem::Status::End && frames < 60 * 50 * 5) step();
  return frames;
}

void BM_WholeFight(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    FreshWorld();
    state.ResumeTiming();
    const int frames = Fight();
    fightSeconds = frames * static_cast<double>(kStep);
  }
  state.counters["fight_s"] = fightSeconds;
  engine::Engine::Reset();
}
BENCHMARK(BM_WholeFight)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithGoals(argc, argv, [](const BenchTimes& times) {
    auto fight = times.find("BM_WholeFight");
    if (fight == times.end() || fight->second <= 0) return;
    std::printf("whole fight: %.1f s of fight in %.1f ms\n", fightSeconds, fight->second);
    PrintGoal("whole offline fight, times real time", fightSeconds * 1000.0 / fight->second, true, 100, "x");
  });
}
