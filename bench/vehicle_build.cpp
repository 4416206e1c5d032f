// Building one battle car from the server's description of the sample car
// (records, attributes, body and parts with their templates, physics and
// views) and dropping it again, against instantiating and destroying the same
// templates alone (body, two weapons, an assist weapon, four wheels and their
// four skid trails). Goal: the whole car at most 3 times the bare templates.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "battle/BattleSystem.h"
#include "battle/RoomVehicleEntity.h"
#include "bench/GoalReporter.h"
#include "bench/SampleCar.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "framework/core/Base.h"
#include "framework/core/GameManager.h"
#include "net/Messages.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/LogicSystem.h"

namespace {

const std::vector<std::string> kTemplates = {
    "Prefabs/Cars/Body_Scout_01",       "Prefabs/Weapons/Weapon_Saw_01",    "Prefabs/Weapons/Weapon_Cannon_01",
    "Prefabs/Assists/Assist_Pusher_01", "Prefabs/Wheels/Wheel_Road_01",     "Prefabs/Wheels/Wheel_Road_01",
    "Prefabs/Wheels/Wheel_Road_01",     "Prefabs/Wheels/Wheel_Road_01",     "Prefabs/Effects/SkidMark_Cement_01",
    "Prefabs/Effects/SkidMark_Cement_01", "Prefabs/Effects/SkidMark_Cement_01", "Prefabs/Effects/SkidMark_Cement_01"};

// A fresh manager with the sample package; the tables and templates are loaded once before timing.
std::shared_ptr<BattleSystem> World() {
  engine::Engine::Reset();
  engine::Resources::ClearCache();
  engine::Package::SetRoot(VELMORAN_TEST_PACKAGE);
  RegisterGameKinds();
  GameManager* gm = GameManager::Instance();
  engine::Engine::Frame(0);
  return gm->AddSystem<BattleSystem>();
}

// Ends the objects and logic objects dropped so far, as the end of a frame does.
void Flush() {
  engine::World::ApplyPendingDestroys();
  Base::ReleaseRemoved();
}

void BuildAndDrop(BattleSystem& battle, const Msg::TARGET_CAR_INFO& info) {
  auto car = std::make_shared<RoomVehicleEntity>();
  car->guid = info.carinstanceid();
  car->carData = Atom::LogicSystem()->CreateServerCar(info);
  battle.AddEntity(car);
  benchmark::DoNotOptimize(car->m_BodyComponent.get());
  battle.RemoveEntity(car);
  Flush();
}

void BM_BuildAndDropBattleCar(benchmark::State& state) {
  auto battle = World();
  const Msg::TARGET_CAR_INFO info = BenchSampleCar();
  BuildAndDrop(*battle, info);
  for (auto _ : state) BuildAndDrop(*battle, info);
  engine::Engine::Reset();
}
BENCHMARK(BM_BuildAndDropBattleCar);

void BM_InstantiateTemplatesAlone(benchmark::State& state) {
  World();
  std::vector<engine::GameObject*> objects;
  auto once = [&] {
    objects.clear();
    for (const std::string& path : kTemplates) objects.push_back(Base::DynamicLoadObject(path));
    benchmark::DoNotOptimize(objects.data());
    for (engine::GameObject* go : objects) engine::GameObject::Destroy(go);
    Flush();
  };
  once();
  for (auto _ : state) once();
  engine::Engine::Reset();
}
BENCHMARK(BM_InstantiateTemplatesAlone);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithGoals(argc, argv, [](const BenchTimes& times) {
    auto car = times.find("BM_BuildAndDropBattleCar"), bare = times.find("BM_InstantiateTemplatesAlone");
    if (car == times.end() || bare == times.end() || bare->second <= 0) return;
    std::printf("battle car / bare templates: %.2f (goal: at most 3)\n", car->second / bare->second);
  });
}
