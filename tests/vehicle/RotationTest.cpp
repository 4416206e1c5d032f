// Weapons and assist weapons in their holes: how a hole turns their root, how
// the garage steps them between their limits, and the frame animation of a turn.
#include <cmath>

#include "VehicleTestSupport.h"

namespace {

using namespace vehicle_test;

bool SameRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
  return std::fabs(engine::Quaternion::Dot(a, b)) > 0.99999f;
}

class RotationTest : public VehicleTest {
 protected:
  // The steps the garage makes: ask for the next angle, then turn there at once.
  static std::vector<int> Presses(RotatingPartComponent& part, int n) {
    std::vector<int> angles;
    for (int i = 0; i < n; ++i) {
      const int next = part.GetNextRotateAngle();
      angles.push_back(next);
      part.m_CurrentRotation = next;
    }
    return angles;
  }
  static void Range(RotatingPartComponent& part, int init, int limit, int step, int current) {
    part.m_RotationInit = init;
    part.m_RotationLimit = limit;
    part.m_RotationStep = step;
    part.m_CurrentRotation = current;
  }
};

TEST_F(RotationTest, TheGarageSweepsARangeBackAndForthStoppingAtItsEnds) {
  auto car = LobbyCar(1, 0, SampleCarData(1));
  WeaponComponent& saw = *car->m_WeaponComponentList[0];  // hole 101, type 0: 0 to 90, "rotate_once" 30
  EXPECT_EQ(saw.m_RotationInit, 0);
  EXPECT_EQ(saw.m_RotationLimit, 90);
  EXPECT_EQ(saw.m_RotationStep, 30);
  EXPECT_EQ(Presses(saw, 7), (std::vector<int>{30, 60, 90, 60, 30, 0, 30}));
  EXPECT_EQ(saw.m_RotationInit, 0);  // reversed twice
  Range(saw, 0, 90, 45, 0);
  EXPECT_EQ(Presses(saw, 4), (std::vector<int>{45, 90, 45, 0}));
  EXPECT_EQ(saw.m_RotationInit, 90);  // after the first reversal
  EXPECT_EQ(saw.m_RotationLimit, 0);
  // A step that does not divide the range stops at each end and turns back there.
  Range(saw, 10, 80, 15, 10);
  EXPECT_EQ(Presses(saw, 8), (std::vector<int>{25, 40, 55, 70, 80, 65, 50, 35}));
  Range(saw, 0, 90, 40, 0);
  EXPECT_EQ(Presses(saw, 6), (std::vector<int>{40, 80, 90, 50, 10, 0}));
  // One angle only: nothing to sweep.
  Range(saw, 30, 30, 15, 30);
  EXPECT_EQ(Presses(saw, 2), (std::vector<int>{30, 30}));
  // A saved angle outside the range goes to its nearest end, then sweeps as ever.
  Range(saw, 0, 90, 30, 120);
  EXPECT_EQ(Presses(saw, 4), (std::vector<int>{90, 60, 30, 0}));
  Range(saw, 0, 90, 30, -45);
  EXPECT_EQ(Presses(saw, 3), (std::vector<int>{0, 30, 60}));
  Range(saw, 90, 0, -30, 200);  // a range that runs downward
  EXPECT_EQ(Presses(saw, 3), (std::vector<int>{90, 60, 30}));
  // A hole without limits ("-1" both ends) keeps a part at its one angle.
  Range(saw, -1, -1, 30, 0);
  EXPECT_EQ(Presses(saw, 3), (std::vector<int>{-1, -1, -1}));
}

TEST_F(RotationTest, AFullCircleGoesRoundFromItsInitialAngle) {
  auto car = LobbyCar(1, 0, SampleCarData(1));
  WeaponComponent& saw = *car->m_WeaponComponentList[0];
  Range(saw, 0, 360, 90, 270);
  EXPECT_EQ(saw.GetNextRotateAngle(), 360);
  saw.m_CurrentRotation = 360;
  EXPECT_EQ(saw.GetNextRotateAngle(), 90);
  const engine::Quaternion before = saw.Installed().m_ComponentGo->transform().LocalRotation();
  saw.RotateWeaponOnce(90);  // from 360: the same pose as 0, then a quarter turn
  EXPECT_EQ(saw.m_CurrentRotation, 0);
  EXPECT_EQ(saw.m_StartRotation, 0);
  for (int i = 0; i < 10; ++i) engine::Engine::Frame(1.0f / 30);
  EXPECT_EQ(saw.m_CurrentRotation, 90);
  EXPECT_TRUE(SameRotation(saw.Installed().m_ComponentGo->transform().LocalRotation(),
                           before * engine::Quaternion::Euler(0, 0, 90)));
  Range(saw, 0, 350, 100, 300);
  EXPECT_EQ(Presses(saw, 3), (std::vector<int>{350, 250, 150}));  // not a full circle: a range
}

TEST_F(RotationTest, AGarageTurnTakesRotateSpeedFramesAndABattleTurnOne) {
  auto car = LobbyCar(1, 0, SampleCarData(1));
  WeaponComponent& saw = *car->m_WeaponComponentList[0];
  EXPECT_FLOAT_EQ(saw.m_ProgressHz, 10.0f);  // the Constant "rotate_speed"
  const engine::Quaternion start = saw.Installed().m_ComponentGo->transform().LocalRotation();
  saw.RotateWeaponOnce(45);
  std::vector<int> frames;
  for (int i = 0; i < 12; ++i) {
    engine::Engine::Frame(1.0f / 30);
    frames.push_back(saw.m_CurrentRotation);
  }
  EXPECT_EQ(frames, (std::vector<int>{4, 9, 13, 18, 22, 27, 31, 36, 40, 45, 45, 45}));
  EXPECT_TRUE(SameRotation(saw.Installed().m_ComponentGo->transform().LocalRotation(), start * engine::Quaternion::Euler(0, 0, 45)));

  auto battleCar = BattleCar(SampleServerCar());
  WeaponComponent& battleSaw = *battleCar->m_WeaponComponentList[0];
  EXPECT_FLOAT_EQ(battleSaw.m_ProgressHz, 1.0f);
  battleSaw.RotateWeaponOnce(60);
  engine::Engine::Frame(1.0f / 30);
  EXPECT_EQ(battleSaw.m_CurrentRotation, 60);
}

TEST_F(RotationTest, AnLShapedWeaponOnABaseTurnsOnlyItsTurningNodes) {
  auto car = LobbyCar(1, 0, SampleCarData(1));
  WeaponComponent& cannon = *car->m_WeaponComponentList[1];
  ASSERT_EQ(cannon.m_shapeType, WeaponComponent::WeaponShapeType::SHAPE_L);
  ASSERT_TRUE(cannon.m_IsHaveBase);
  ASSERT_TRUE(cannon.m_ComponentMeshRotation && cannon.m_ComponentColliderRotation);
  EXPECT_EQ(cannon.GetRotationMeshRoot(), &cannon.m_ComponentMeshRotation->transform());
  EXPECT_EQ(cannon.GetRotationColliderRoot(), &cannon.m_ComponentColliderRotation->transform());
  EXPECT_EQ(cannon.GetRotationType(), 2);
  // Hole 102 ranges from -90 (the template's barrel straight up): Init already turned the nodes
  // from there to the saved 0, the barrel level and facing forward.
  EXPECT_TRUE(SameRotation(cannon.m_ComponentMeshRotation->transform().LocalRotation(), engine::Quaternion::Identity()));
  const engine::Quaternion anchor = cannon.Installed().m_ComponentGo->transform().LocalRotation();
  cannon.RotateWeapon(30, 0);
  EXPECT_TRUE(SameRotation(cannon.m_ComponentMeshRotation->transform().LocalRotation(), engine::Quaternion::Euler(30, 0, 0)));
  EXPECT_TRUE(SameRotation(cannon.m_ComponentColliderRotation->transform().LocalRotation(), engine::Quaternion::Euler(30, 0, 0)));
  EXPECT_TRUE(SameRotation(cannon.Installed().m_ComponentGo->transform().LocalRotation(), anchor));
  WeaponComponent& saw = *car->m_WeaponComponentList[0];
  EXPECT_EQ(saw.GetRotationMeshRoot(), &saw.Installed().m_ComponentGo->transform());
  EXPECT_EQ(saw.GetRotationType(), 1);
  EXPECT_EQ(car->m_BodyComponent->GetRotationType(), -1);
}

struct RootCase {
  int componentID;
  int hole;  // 101 position 1, 301 position 2, 302 position 3, 201 position 4
  engine::Vector3 turn;
};

TEST_F(RotationTest, AHoleTurnsThePartsRootByItsPositionAndThePartsShape) {
  auto car = BattleCar(ServerCar(1001, {}, {}, {}));
  // Every hole row here has angles (0, 0, 0): the turns are the table's fixed parts.
  const RootCase cases[] = {
      {2001, 101, {-90, 0, 0}}, {2001, 301, {0, -90, 0}}, {2001, 302, {0, 90, 0}}, {2001, 201, {0, 0, 0}},
      {2002, 101, {0, 0, 0}},   {2002, 301, {0, 0, 90}},  {2002, 302, {0, 0, -90}}, {2002, 201, {0, 0, 0}},
      {3002, 201, {-90, 0, 0}}, {3002, 101, {-90, 0, 0}}, {3002, 301, {0, -90, 0}},  // Invaild assist
      {3001, 301, {0, 0, 0}},   {3001, 201, {0, 0, 0}},                              // NonBaseWeapon assist
  };
  for (const RootCase& c : cases) {
    auto record = std::make_shared<VehicleComponentData>();
    record->componentID = c.componentID;
    record->cType = c.componentID < 3000 ? EComponent_Type::CT_Weapon : EComponent_Type::CT_Assist;
    record->holeID = c.hole;
    record->guid = c.componentID * 1000 + c.hole;
    auto part = Logic()->InstallComponent(car.get(), record, false);
    ASSERT_TRUE(part) << c.componentID << " in " << c.hole;
    EXPECT_TRUE(SameRotation(part->Installed().m_ComponentRootGo->transform().LocalRotation(), engine::Quaternion::Euler(c.turn)))
        << c.componentID << " in " << c.hole << ": " << part->Installed().m_ComponentRootGo->transform().LocalEulerAngles().x << ","
        << part->Installed().m_ComponentRootGo->transform().LocalEulerAngles().y << ","
        << part->Installed().m_ComponentRootGo->transform().LocalEulerAngles().z;
  }
}

TEST_F(RotationTest, AnAssistThatCannotTurnOnlyRecordsItsAngle) {
  auto car = BattleCar(ServerCar(1001, {}, {{201, 3, 3002}}, {}));
  AssistComponent& shield = *car->m_AssistComponentList[0];
  ASSERT_EQ(shield.m_RotationType, AssistComponent::RotationType::Invaild);
  const engine::Quaternion anchor = shield.Installed().m_ComponentGo->transform().LocalRotation();
  shield.RotateAssist(45, 0);
  EXPECT_EQ(shield.m_CurrentRotation, 45);
  EXPECT_TRUE(SameRotation(shield.Installed().m_ComponentGo->transform().LocalRotation(), anchor));
  shield.RemoveAi();  // none attached: nothing
  auto pusher = BattleCar(ServerCar(1001, {}, {{201, 3, 3001}}, {}, 78))->m_AssistComponentList[0];
  // Hole 201 ranges from -60: Init turned the anchor from there to the saved 0.
  EXPECT_TRUE(SameRotation(pusher->Installed().m_ComponentGo->transform().LocalRotation(), engine::Quaternion::Euler(60, 0, 0)));
  pusher->RotateAssist(30, 0);
  EXPECT_TRUE(SameRotation(pusher->Installed().m_ComponentGo->transform().LocalRotation(), engine::Quaternion::Euler(90, 0, 0)));
}

}  // namespace
