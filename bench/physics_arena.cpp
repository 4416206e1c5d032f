// A 1v1 fight's physics: two cars on four wheel colliders each driving and
// turning in a walled arena among 36 loose bodies, stepped on the fixed 0.02 s
// step. Goal: at least 100 simulated seconds per wall second, printed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "engine/loop/Engine.h"
#include "tests/engine/physics/PhysicsArena.h"

namespace {

double gRatio = 0;

void BuildScene() {
  engine::Engine::Reset();
  engine::Engine::SetFixedDeltaTime(0.02f);
  physics_arena::MakeArena();
  physics_arena::MakeLooseBodies(36);
  auto mine = physics_arena::MakeCar({-5, 0.8f, -10});
  auto enemy = physics_arena::MakeCar({5, 0.8f, 10}, false, {}, "Enemy");
  enemy.root->transform().SetEulerAngles({0, 180, 0});
  mine.Motor(600);
  mine.Steer(15);
  enemy.Motor(500);
  enemy.Steer(-10);
}

void BM_ArenaSteps(benchmark::State& state) {
  BuildScene();
  engine::Engine::Frames(50, 0.02f);  // settled and moving
  long steps = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    engine::Engine::Frame(0.02f);
    ++steps;
    if (steps % 1500 == 0) {  // keep the cars in a fresh scene now and then
      state.PauseTiming();
      BuildScene();
      engine::Engine::Frames(50, 0.02f);
      state.ResumeTiming();
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  gRatio = wall > 0 ? steps * 0.02 / wall : 0;
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(static_cast<double>(steps) * 0.02, benchmark::Counter::kIsRate);
  engine::Engine::Reset();
}
BENCHMARK(BM_ArenaSteps)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("1v1 arena: %.0f simulated seconds per wall second (goal: at least 100)\n", gRatio);
  return 0;
}
