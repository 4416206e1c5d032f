#pragma once
// A fight in the walled arena scene: sample cars of both camps placed facing
// each other, armed and started the way the fight starts them, on the
// manual clock with a 0.02 s step.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "../vehicle/VehicleTestSupport.h"
#include "engine/resources/Scenes.h"
#include "vehicle/EntityProperty.h"

namespace ai_test {

using namespace vehicle_test;

class ArenaTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Arena"));
    Steps(1);
  }

  /// A sample car of that camp standing on its wheels at (x, z), facing the arena's centre.
  std::shared_ptr<RoomVehicleEntity> Place(RoomVehicleEntity::CampType camp, float x, float z,
                                           int carInstanceId = 77) {
    return Place(SampleServerCar(carInstanceId), camp, x, z);
  }
  /// That car, placed the same way.
  std::shared_ptr<RoomVehicleEntity> Place(const Msg::TARGET_CAR_INFO& info, RoomVehicleEntity::CampType camp, float x,
                                           float z) {
    auto car = BattleCar(info, camp);
    engine::Transform& t = car->m_BodyComponent->Installed().m_ComponentGo->transform();
    t.SetPosition({x, car->AutoGetCarPosY(car->m_BodyComponent.get()), z});
    t.SetEulerAngles({0, std::atan2(-x, -z) * engine::Mathf::Rad2Deg, 0});
    return car;
  }

  /// Runs steps physics steps; the steps (from 1) on which the car lost hit points.
  static std::vector<int> HitSteps(const RoomVehicleEntity& car, int steps) {
    std::vector<int> hits;
    std::int32_t hp = car.m_EntityProperty->Hp();
    for (int i = 1; i <= steps; ++i) {
      Steps(1);
      if (car.m_EntityProperty->Hp() < hp) hits.push_back(i);
      hp = car.m_EntityProperty->Hp();
    }
    return hits;
  }

  /// Every car armed and the fight in game, the cars' body control not started yet.
  void ArmFight() {
    for (const auto& car : battle->_roomVehicleEntities) car->PreBattleStart();
    battle->status = BattleSystem::Status::InGame;
  }
  /// The fight's start: ArmFight, then every car's body control started.
  void StartFight() {
    ArmFight();
    for (const auto& car : battle->_roomVehicleEntities) car->BattleStart();
  }
};

}  // namespace ai_test
