// What the parts do in a fight: AIs attached at the start and removed at the
// end, the skid check and trail of a wheel, the body's speed and paint zones.
#include <cmath>

#include "VehicleTestSupport.h"
#include "ai/AssistAIComponent.h"
#include "ai/BodyAIComponent.h"
#include "ai/BodyManualComponent.h"
#include "ai/WeaponAIComponent.h"
#include "ai/WheelAIComponent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Render.h"
#include "vehicle/AttrCalulateUtility.h"

namespace {

using namespace vehicle_test;

// Counts the direct sub-components whose dynamic type is T or derives from it. It does not
// descend, so a skill component under a weapon AI has to be counted on the AI and not on the
// weapon.
template <class T>
int CountOf(const BaseComponent& parent) {
  int n = 0;
  for (const auto& c : parent.Components()) n += dynamic_cast<T*>(c.get()) != nullptr;
  return n;
}

// A sub-component that notes its end.
struct Ending : BaseComponent {
  // Not owned. The flag must outlive the component, because OnDestroy writes through this pointer.
  bool* ended;
  explicit Ending(bool* e) : ended(e) {}
  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}
  void OnDestroy() override { *ended = true; }
};

class PartBehaviourTest : public VehicleTest {};

TEST_F(PartBehaviourTest, TheFightAddsThePartsAIsAndTheEndRemovesAllButTheWheels) {
  auto car = BattleCar(SampleServerCar());
  // Made kinematic by hand first, so that the check after PreBattleStart shows the call clearing
  // it.
  car->m_BodyComponent->m_Rigid->SetKinematic(true);
  car->PreBattleStart();
  EXPECT_FALSE(car->m_BodyComponent->m_Rigid->IsKinematic());
  WeaponComponent& saw = *car->m_WeaponComponentList[0];
  ASSERT_TRUE(saw._weaponAi);
  EXPECT_EQ(CountOf<WeaponAIComponent>(saw), 1);
  ASSERT_TRUE(saw._weaponAi->_skillComponent);
  EXPECT_EQ(CountOf<SkillComponent>(*saw._weaponAi), 1);
  EXPECT_EQ(CountOf<AssistAIComponent>(*car->m_AssistComponentList[0]), 1);
  for (const auto& wheel : car->m_WheelComponentList) EXPECT_EQ(CountOf<WheelAIComponent>(*wheel), 1);
  // The body's AI comes a step later than the others: none after PreBattleStart, one after
  // BattleStart.
  EXPECT_EQ(CountOf<BodyAIComponent>(*car->m_BodyComponent), 0);
  car->BattleStart();
  EXPECT_EQ(CountOf<BodyAIComponent>(*car->m_BodyComponent), 1);

  // An attribute buff still working when the fight ends comes off with it.
  const int attack = car->m_EntityProperty->Attack();
  AttrCalulateUtility::AddBuffProperty(205, *car->m_EntityProperty);  // +30 attack on every weapon
  EXPECT_GT(car->m_EntityProperty->Attack(), attack);

  bool skillObjectEnded = false;
  // Hung two levels below the weapon, under its AI's skill component. Its OnDestroy sets the flag,
  // which shows that ending the fight also destroys what a skill has spawned beneath itself.
  saw._weaponAi->_skillComponent->AddSubComponent(std::make_shared<Ending>(&skillObjectEnded));
  car->BattleEnd();
  EXPECT_TRUE(skillObjectEnded);
  EXPECT_TRUE(saw._weaponAi->_skillComponent->Components().empty());
  EXPECT_EQ(CountOf<WeaponAIComponent>(saw), 0);
  EXPECT_TRUE(saw._weaponAi);  // kept after its removal
  EXPECT_EQ(CountOf<AssistAIComponent>(*car->m_AssistComponentList[0]), 0);
  EXPECT_EQ(CountOf<BodyAIComponent>(*car->m_BodyComponent), 0);
  for (const auto& wheel : car->m_WheelComponentList) EXPECT_EQ(CountOf<WheelAIComponent>(*wheel), 1);
  EXPECT_FLOAT_EQ(car->m_BodyComponent->m_Rigid->Mass(), 5000.0f);
  EXPECT_EQ(car->m_EntityProperty->Attack(), attack);
  saw.RemoveAI();  // a second time: the AI is no longer attached
  car->m_BodyComponent->RemoveAi();
}

TEST_F(PartBehaviourTest, AHandDrivenCarOfThePlayersCampGetsTheKeyboardDrive) {
  auto mine = BattleCar(SampleServerCar());
  auto theirs = BattleCar(SampleServerCar(78), RoomVehicleEntity::CampType::Enemy);
  // Both cars are set to manual, so the camp is the difference that decides which one gets the
  // keyboard drive.
  mine->isManual = theirs->isManual = true;
  mine->BattleStart();
  theirs->BattleStart();
  EXPECT_EQ(CountOf<BodyManualComponent>(*mine->m_BodyComponent), 1);
  EXPECT_EQ(CountOf<BodyAIComponent>(*mine->m_BodyComponent), 0);
  // Compares the total number of the enemy body's sub-components, not their types. Giving every
  // body one more sub-component would change this figure too.
  EXPECT_TRUE(theirs->m_BodyComponent->Components().size() == 7u);
  EXPECT_EQ(battle->GetCamp(RoomVehicleEntity::CampType::Enemy).size(), 1u);
  EXPECT_EQ(mine->GetEnemyCamp(), RoomVehicleEntity::CampType::Enemy);
  EXPECT_FALSE(mine->Die());
}

TEST_F(PartBehaviourTest, ALockedWheelSkidsAndLaysItsTrailUntilTheFightEnds) {
  engine::GameObject* ground = engine::GameObject::Create("Plane");
  // The box is 1 high and centred at -0.5, so its top face lies at y = 0.
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
  auto car = BattleCar(SampleServerCar());
  car->m_BodyComponent->Installed().m_ComponentGo->transform().SetPosition({0, car->AutoGetCarPosY(car->m_BodyComponent.get()), 0});
  WheelComponent& wheel = *car->m_WheelComponentList[2];
  ASSERT_TRUE(wheel.wheelTrail);
  EXPECT_FALSE(wheel.wheelTrail->emitting);
  // There is one node between the trail and the wheel's sub view.
  EXPECT_EQ(wheel.wheelTrail->transform().Parent()->Parent(), &wheel.wheelSubView->transform());
  EXPECT_FALSE(wheel._isCheckSpin);
  // The wheels have to be rolling before the brake can lock them. Drive is applied again before
  // each step, with the speed the body has reached by then.
  for (int i = 0; i < 200; ++i) {
    for (const auto& w : car->m_BodyComponent->wheels) w->ApplyDrive(car->m_BodyComponent->CurrentSpeed());
    Steps(1);
  }
  wheel.CheckSpin();
  EXPECT_FALSE(wheel.wheelTrail->emitting);  // rolling, it grips
  // Every wheel is braked, and two steps pass so that the physics has acted on the brake before
  // CheckSpin looks at the wheel.
  for (const auto& w : car->m_BodyComponent->wheels) w->ApplyHandBrake();
  Steps(2);
  wheel.CheckSpin();
  EXPECT_TRUE(wheel.wheelTrail->emitting);
  engine::WheelHit hit;
  ASSERT_TRUE(wheel.wheelCollider->GetGroundHit(hit));
  // A skidding wheel's trail is placed at the point where the wheel touches the ground, here
  // within 0.0001 units.
  EXPECT_LT(engine::Vector3::Distance(wheel.wheelTrail->transform().Position(), hit.point), 1e-4f);
  // Once the status is End, CheckSpin leaves the trail as it finds it. A trail that was emitting
  // goes on through the 300 steps until StopWheelTrail turns it off.
  battle->status = BattleSystem::Status::End;
  for (int i = 0; i < 300; ++i) Steps(1);
  wheel.CheckSpin();
  EXPECT_TRUE(wheel.wheelTrail->emitting);  // at the end nothing changes it any more
  wheel.StopWheelTrail();
  EXPECT_FALSE(wheel.wheelTrail->emitting);
}

TEST_F(PartBehaviourTest, TheSpeedIsHorizontalInKilometresPerHour) {
  auto car = BattleCar(SampleServerCar());
  engine::Rigidbody& rigid = *car->m_BodyComponent->m_Rigid.Get();
  rigid.SetUseGravity(false);
  // Horizontal length of (3, 0, 4) is 5 m/s, and 5 x 3.6 = 18 km/h. The second velocity is purely
  // vertical and counts as 0.
  rigid.SetVelocity({3, 0, 4});
  EXPECT_FLOAT_EQ(car->m_BodyComponent->CurrentSpeed(), 18.0f);
  rigid.SetVelocity({0, 10, 0});
  EXPECT_FLOAT_EQ(car->m_BodyComponent->CurrentSpeed(), 0.0f);
}

TEST_F(PartBehaviourTest, PaintZonesAreSetOnMeshAndReadFromBodyGeo) {
  auto car = BattleCar(SampleServerCar());
  BodyComponent& body = *car->m_BodyComponent;
  const engine::Color red{1, 0, 0, 1};
  // Zones are counted from 0 but the shader properties from 01, so zone 2 is _ChangeColorPart03.
  body.SetComponentColor(2, red);
  engine::Renderer* mesh = body.Installed().m_ComponentMeshRoot->Find("Mesh")->GetComponent<engine::Renderer>();
  EXPECT_EQ(mesh->GetColor("_ChangeColorPart03"), red);
  // The read goes to another renderer of the same shared paint: it still has the paint's own colour.
  EXPECT_EQ(body.GetComponentColor(2), (engine::Color{0.1f, 0.1f, 0.1f, 1}));
  // Zone 3 lies past the last one: setting it is accepted quietly, and reading it gives the clear
  // colour instead of red.
  body.SetComponentColor(3, red);
  EXPECT_EQ(body.GetComponentColor(3), engine::Color::Clear());
  // The first zone is watched because an index of -1 clamped to 0 would paint it red.
  const engine::Color before = mesh->GetColor("_ChangeColorPart01");
  body.SetComponentColor(-1, red);
  EXPECT_EQ(mesh->GetColor("_ChangeColorPart01"), before);
  // A template asset is never written through a renderer.
  EXPECT_EQ(engine::Resources::Load<engine::Material>("Prefabs/Cars/Materials/Car_Paint_01")->GetColor("_ChangeColorPart03"),
            (engine::Color{0.1f, 0.1f, 0.1f, 1}));
}

}  // namespace
