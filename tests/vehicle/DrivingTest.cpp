// The sample battle car in real physics on a ground plane: it comes to rest on
// its four wheels, drives forward under ApplyDrive, stops under ApplyBrake,
// turns when its steering wheels steer, and a repeated run gives the same poses.
#include <cmath>

#include "VehicleTestSupport.h"
#include "engine/physics/Collider.h"

namespace {

using namespace vehicle_test;

struct Pose {
  engine::Vector3 position;
  engine::Quaternion rotation;
  float speed;
};

class DrivingTest : public VehicleTest {
 protected:
  // A fresh world with the ground and the sample car standing on its wheels' height.
  std::shared_ptr<RoomVehicleEntity> CarOnGround() {
    engine::GameObject* ground = engine::GameObject::Create("Plane");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
    auto car = BattleCar(SampleServerCar());
    car->m_BodyComponent->Installed().m_ComponentGo->transform().SetPosition({0, car->AutoGetCarPosY(car->m_BodyComponent.get()), 0});
    car->PreBattleStart();
    return car;
  }

  static engine::GameObject* Body(const RoomVehicleEntity& car) { return car.m_BodyComponent->Installed().m_ComponentGo.Get(); }

  static Pose PoseOf(const RoomVehicleEntity& car) {
    return {Body(car)->transform().Position(), Body(car)->transform().Rotation(), car.m_BodyComponent->CurrentSpeed()};
  }

  // Runs steps physics steps with the command applied to every wheel before each.
  template <class F>
  void Drive(RoomVehicleEntity& car, int steps, F command) {
    for (int i = 0; i < steps; ++i) {
      for (const auto& wheel : car.m_BodyComponent->wheels) command(*wheel);
      Steps(1);
    }
  }

  // Rest 2 s, drive 3 s, brake 3 s, then drive 3 s with the front wheels steered 20 degrees.
  std::vector<Pose> Scenario() {
    auto car = CarOnGround();
    std::vector<Pose> poses;
    Drive(*car, 100, [](WheelComponent&) {});
    poses.push_back(PoseOf(*car));
    Drive(*car, 150, [&](WheelComponent& w) { w.ApplyDrive(car->m_BodyComponent->CurrentSpeed()); });
    poses.push_back(PoseOf(*car));
    Drive(*car, 150, [](WheelComponent& w) { w.ApplyBrake(); });
    poses.push_back(PoseOf(*car));
    for (const auto& wheel : car->m_BodyComponent->steeringWheels) wheel->wheelCollider->SetSteerAngle(20);
    Drive(*car, 150, [&](WheelComponent& w) { w.ApplyDrive(car->m_BodyComponent->CurrentSpeed()); });
    poses.push_back(PoseOf(*car));
    return poses;
  }
};

TEST_F(DrivingTest, TheCarRestsOnItsWheelsDrivesForwardBrakesAndSteers) {
  auto car = CarOnGround();
  Drive(*car, 100, [](WheelComponent&) {});
  const engine::Vector3 rest = Body(*car)->transform().Position();
  for (const auto& wheel : car->m_WheelComponentList) EXPECT_TRUE(wheel->wheelCollider->IsGrounded());
  EXPECT_LT(car->m_BodyComponent->CurrentSpeed(), 0.5f);
  EXPECT_GT(Body(*car)->transform().Up().y, 0.99f);  // level, on four wheels
  EXPECT_GT(rest.y, 0.0f);
  // The body's own colliders stay clear of the ground.
  const float bodyBottom = rest.y + 0.55f - 0.25f;
  EXPECT_GT(bodyBottom, 0.1f);

  Drive(*car, 150, [&](WheelComponent& w) { w.ApplyDrive(car->m_BodyComponent->CurrentSpeed()); });
  const engine::Vector3 driven = Body(*car)->transform().Position();
  EXPECT_GT(driven.z - rest.z, 3.0f);
  EXPECT_LT(std::fabs(driven.x - rest.x), 0.2f);
  const float speed = car->m_BodyComponent->CurrentSpeed();
  EXPECT_GT(speed, 10.0f);

  Drive(*car, 150, [](WheelComponent& w) { w.ApplyBrake(); });
  EXPECT_LT(car->m_BodyComponent->CurrentSpeed(), 0.5f);
  const engine::Vector3 braked = Body(*car)->transform().Position();
  Drive(*car, 50, [](WheelComponent& w) { w.ApplyBrake(); });
  EXPECT_LT(engine::Vector3::Distance(Body(*car)->transform().Position(), braked), 0.05f);  // it stays

  const engine::Vector3 forward = Body(*car)->transform().Forward();
  for (const auto& wheel : car->m_BodyComponent->steeringWheels) wheel->wheelCollider->SetSteerAngle(20);
  Drive(*car, 150, [&](WheelComponent& w) { w.ApplyDrive(car->m_BodyComponent->CurrentSpeed()); });
  const engine::Vector3 turned = Body(*car)->transform().Forward();
  // Positive steer turns right: the heading swings toward +x.
  EXPECT_GT(turned.x - forward.x, 0.2f);
  EXPECT_GT(Body(*car)->transform().Position().x, braked.x + 0.5f);
}

TEST_F(DrivingTest, ARepeatedRunGivesTheSamePoses) {
  const std::vector<Pose> first = Scenario();
  TearDown();
  SetUp();
  const std::vector<Pose> second = Scenario();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].position, second[i].position) << i;
    EXPECT_EQ(first[i].rotation.x, second[i].rotation.x) << i;
    EXPECT_EQ(first[i].rotation.y, second[i].rotation.y) << i;
    EXPECT_EQ(first[i].rotation.z, second[i].rotation.z) << i;
    EXPECT_EQ(first[i].rotation.w, second[i].rotation.w) << i;
    EXPECT_EQ(first[i].speed, second[i].speed) << i;
  }
}

}  // namespace
