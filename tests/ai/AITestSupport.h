#pragma once
// A fight in the walled arena scene: sample cars of both camps placed facing
// each other, armed and started the way the fight starts them, on the
// manual clock with a 0.02 s step.
#include <cmath>
#include <memory>

#include "../vehicle/VehicleTestSupport.h"
#include "engine/resources/Scenes.h"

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
    auto car = BattleCar(SampleServerCar(carInstanceId), camp);
    engine::Transform& t = car->m_BodyComponent->m_ComponentGo->transform();
    t.SetPosition({x, car->AutoGetCarPosY(car->m_BodyComponent.get()), z});
    t.SetEulerAngles({0, std::atan2(-x, -z) * engine::Mathf::Rad2Deg, 0});
    return car;
  }

  /// The fight's start: every car armed, the fight in game, every car's body control started.
  void StartFight() {
    for (const auto& car : battle->_roomVehicleEntities) car->PreBattleStart();
    battle->status = BattleSystem::Status::InGame;
    for (const auto& car : battle->_roomVehicleEntities) car->BattleStart();
  }
};

}  // namespace ai_test
