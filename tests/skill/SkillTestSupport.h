#pragma once
// A fight about to start in the arena: the player's sample car 10 m south of
// the centre, the enemy's 10 m north, both armed and the fight in game.
#include <memory>

#include "ai/AITestSupport.h"

namespace skill_test {

using namespace ai_test;

class ArmedArenaTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    me = Place(RoomVehicleEntity::CampType::Me, 0, -10);
    enemy = Place(RoomVehicleEntity::CampType::Enemy, 0, 10, 78);
    ArmFight();
  }

  std::shared_ptr<RoomVehicleEntity> me, enemy;
};

}  // namespace skill_test
