// The keyboard drive: each command acts once, on its key's edge; steering
// moves a degree a step up to the wheel row's limit and snaps back on release.
#include "AITestSupport.h"
#include "ai/BodyManualComponent.h"
#include "engine/input/Keyboard.h"

namespace {

using namespace ai_test;
using engine::KeyCode;
using engine::Keyboard;

class BodyManualComponentTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    car = Place(RoomVehicleEntity::CampType::Me, 0, -10);
    Place(RoomVehicleEntity::CampType::Enemy, 0, 10, 78);
    car->isManual = true;
    StartFight();
  }
  void TearDown() override {
    Keyboard::ReleaseAll();
    ArenaTest::TearDown();
  }
  float Motor(std::size_t i) const { return car->m_BodyComponent->wheels[i]->wheelCollider->MotorTorque(); }
  float Brake(std::size_t i) const { return car->m_BodyComponent->wheels[i]->wheelCollider->BrakeTorque(); }
  float Steer(std::size_t i) const {
    return car->m_BodyComponent->steeringWheels[i]->wheelCollider->SteerAngle();
  }
  std::shared_ptr<RoomVehicleEntity> car;
};

TEST_F(BodyManualComponentTest, TheHandDrivenCarHasNoBodyAI) {
  EXPECT_FALSE(car->m_BodyComponent->_bodyAi);
  const auto& enemy = battle->_roomVehicleEntities[1];
  EXPECT_TRUE(enemy->m_BodyComponent->_bodyAi);
}

TEST_F(BodyManualComponentTest, KeyEdgesDriveBrakeAndSteer) {
  const auto& wheel = *car->m_BodyComponent->wheels[0];
  Keyboard::PressKey(KeyCode::UpArrow);
  Steps(1);
  const float drive = std::trunc(static_cast<float>(wheel.WheelTorque()) - 10.5f * 50);
  EXPECT_EQ(Motor(0), drive);
  EXPECT_EQ(Brake(0), 0.0f);
  Steps(10);  // holding drives no further: the torque of the first step stays
  EXPECT_EQ(Motor(0), drive);
  Keyboard::ReleaseKey(KeyCode::UpArrow);
  Steps(1);
  EXPECT_EQ(Motor(0), 0.0f);
  EXPECT_EQ(Brake(0), static_cast<float>(wheel.BrakeTorque()));

  // Left held from -34.5 with a 35 degree limit: -35.5, then no further.
  car->m_BodyComponent->steeringWheels[0]->wheelCollider->SetSteerAngle(-34.5f);
  Keyboard::PressKey(KeyCode::LeftArrow);
  Steps(1);
  EXPECT_EQ(Steer(0), -35.5f);
  EXPECT_EQ(Steer(1), -1.0f);
  Steps(3);
  EXPECT_EQ(Steer(0), -35.5f);
  EXPECT_EQ(Steer(1), -4.0f);
  // Right goes down while left is held: right wins; left going up straightens although right is held.
  Keyboard::PressKey(KeyCode::RightArrow);
  Steps(1);
  EXPECT_EQ(Steer(1), -3.0f);
  Keyboard::ReleaseKey(KeyCode::LeftArrow);
  Steps(1);
  EXPECT_EQ(Steer(0), 0.0f);
  EXPECT_EQ(Steer(1), 0.0f);

  // Space brakes once; the up arrow going down afterwards drives again.
  Keyboard::PressKey(KeyCode::DownArrow);
  Steps(1);
  EXPECT_EQ(Motor(0), -static_cast<float>(wheel.ReverseTorque()));
  Keyboard::PressKey(KeyCode::Space);
  Steps(1);
  EXPECT_EQ(Motor(0), 0.0f);
  EXPECT_EQ(Brake(0), static_cast<float>(wheel.BrakeTorque()));
  Keyboard::PressKey(KeyCode::UpArrow);
  Steps(1);
  EXPECT_EQ(Motor(0), drive);
}

}  // namespace
