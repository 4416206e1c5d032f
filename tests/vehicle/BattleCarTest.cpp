// A battle car built from the server's description of the sample car: its
// object tree, camp tags, trigger sorting, physics set-up, wheel colliders
// and wheel lists, the install events in order, its height and torques.
#include <algorithm>
#include <limits>

#include "VehicleTestSupport.h"
#include "engine/physics/Collider.h"
#include "framework/core/ColliderListener.h"

namespace {

using namespace vehicle_test;

// Builds whole cars from server descriptions and checks the resulting objects, physics values,
// events and torques. Building is done by the BattleCar helper, so most tests only read the
// finished car; the exceptions change wheel friction or apply torques in a fixed sequence. Parts
// are reached through the car's lists by kind, whose order follows the server's entries and their
// hole numbers. ASSERT checks come before indexing or dereferencing, so a missing part ends the
// test instead of crashing the run.
class BattleCarTest : public VehicleTest {};

TEST_F(BattleCarTest, TheSampleCarHasItsPartsInTheirHolesUnderTheBody) {
  auto car = BattleCar(SampleServerCar());
  ASSERT_TRUE(car->m_BodyComponent);
  engine::GameObject* body = car->m_BodyComponent->Installed().m_ComponentGo.Get();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->Name(), "MyCar");  // "Body" from its fight set-up, then named by its camp
  EXPECT_EQ(body->transform().Parent(), nullptr);  // the topmost ancestor of every part collider
  EXPECT_EQ(ChildNames(body), (std::vector<std::string>{"BodyMeshs", "BodyColliders", "Weapons", "Assists", "Wheels"}));
  EXPECT_EQ(ChildNames(body->Find("Weapons")), (std::vector<std::string>{"Weapon_Saw_01", "Weapon_Cannon_01"}));
  EXPECT_EQ(ChildNames(body->Find("Assists")), (std::vector<std::string>{"Assist_Pusher_01"}));
  // The four wheels share one name, so the name cannot tell them apart; the checks below use the
  // list index and the hole instead.
  EXPECT_EQ(ChildNames(body->Find("Wheels")),
            (std::vector<std::string>(4, "Wheel_Road_01")));
  ASSERT_EQ(car->m_WeaponComponentList.size(), 2u);
  ASSERT_EQ(car->m_AssistComponentList.size(), 1u);
  ASSERT_EQ(car->m_WheelComponentList.size(), 4u);
  // Hole number and list position are checked together, since other tests take index 0 as the saw
  // and index 1 as the cannon.
  EXPECT_EQ(car->m_WeaponComponentList[0]->Installed().m_HoleID, 101);
  EXPECT_EQ(car->m_WeaponComponentList[1]->Installed().m_HoleID, 102);
  // The hole's offset sits on the part's root object, not on m_ComponentGo, which is the part's
  // inner object.
  EXPECT_EQ(car->m_WeaponComponentList[0]->Installed().m_ComponentRootGo->transform().LocalPosition(), (engine::Vector3{0, 0.8f, 0.6f}));
  EXPECT_EQ(car->m_WheelComponentList[1]->Installed().m_ComponentRootGo->transform().LocalPosition(), (engine::Vector3{0.9f, 0.2f, 1.1f}));
  // Left wheels are mirrored by their holes' part scale; all roll along the body's forward axis.
  EXPECT_EQ(car->m_WheelComponentList[0]->Installed().m_ComponentRootGo->transform().LocalScale(), (engine::Vector3{-1, 1, 1}));
  EXPECT_EQ(car->m_WheelComponentList[1]->Installed().m_ComponentRootGo->transform().LocalScale(), (engine::Vector3{1, 1, 1}));
  // Every part is a sub-component of the body, listed on the car by kind.
  EXPECT_EQ(car->m_BodyComponent->Components().size(), 7u);
  EXPECT_EQ(car->Components().size(), 1u);
  EXPECT_EQ(car->bodyView.Get(), car->m_BodyComponent->m_BodyView.Get());
}

TEST_F(BattleCarTest, CollidersCarryTheCampTagAndTriggersGatherUnderTheTriggerListener) {
  // The enemy camp is passed explicitly because the helper's default gives the MyCamp tag, which
  // could not show that the argument is used.
  auto car = BattleCar(SampleServerCar(), RoomVehicleEntity::CampType::Enemy);
  engine::GameObject* body = car->m_BodyComponent->Installed().m_ComponentGo.Get();
  for (const engine::Transform* child : body->Find("BodyColliders")->transform().Children())
    EXPECT_EQ(child->gameObject()->Tag(), "EnemyCamp") << child->gameObject()->Name();

  WeaponComponent& saw = *car->m_WeaponComponentList[0];
  engine::GameObject* shift = saw.Installed().m_ComponentGo.Get();
  ASSERT_TRUE(saw.m_TriggerListenerTrans);
  EXPECT_EQ(saw.m_TriggerListenerTrans->transform().Parent(), &shift->transform());
  // The blade is a trigger: it moved under the listener, keeping where it was; the arm stays.
  EXPECT_EQ(ChildNames(shift->Find("WeaponColliders")), (std::vector<std::string>{"Arm"}));
  EXPECT_EQ(ChildNames(saw.m_TriggerListenerTrans.Get()), (std::vector<std::string>{"Blade"}));
  // The tag has to be on the trigger after its move too, as it is no longer among the children of
  // WeaponColliders.
  EXPECT_EQ(saw.m_TriggerListenerTrans->Find("Blade")->Tag(), "EnemyCamp");
  EXPECT_EQ(shift->Tag(), "EnemyCamp");  // the view's object
  ASSERT_TRUE(saw.m_Rigid);
  // A kinematic body is moved by its transform and not by forces, so the saw keeps its place on
  // the car while still having a mass and collision mode of its own.
  EXPECT_TRUE(saw.m_Rigid->IsKinematic());
  EXPECT_FLOAT_EQ(saw.m_Rigid->Mass(), 30.0f);
  EXPECT_EQ(saw.m_Rigid->CollisionDetection(), engine::CollisionDetectionMode::ContinuousDynamic);

  // The cannon's colliders sit under its rotation node; both are solid.
  engine::GameObject* cannon = car->m_WeaponComponentList[1]->Installed().m_ComponentGo.Get();
  // Solid colliders keep their nested place, so the barrel still turns with its rotation node.
  EXPECT_EQ(ChildNames(cannon->Find("WeaponColliders/ColliderRotation")), (std::vector<std::string>{"Barrel"}));
  EXPECT_EQ(cannon->Find("WeaponColliders/ColliderRotation/Barrel")->Tag(), "EnemyCamp");

  AssistComponent& pusher = *car->m_AssistComponentList[0];
  EXPECT_EQ(ChildNames(pusher.Installed().m_ComponentGo->Find("ToolColliders")), (std::vector<std::string>{"Frame"}));
  // The assist is sorted like the saw: the solid Frame stays under ToolColliders and the trigger
  // Plate goes to the listener.
  EXPECT_EQ(ChildNames(pusher.m_TriggerListenerTrans.Get()), (std::vector<std::string>{"Plate"}));

  // Wheels gather their triggers under a listener of their own too (the road wheel has none).
  for (const auto& wheel : car->m_WheelComponentList) {
    // The listener is made even when the wheel has no trigger to put under it, so code using a
    // wheel can count on it being there.
    ASSERT_TRUE(wheel->m_TriggerListenerTrans);
    EXPECT_EQ(wheel->m_TriggerListenerTrans->transform().Parent(), &wheel->Installed().m_ComponentGo->transform());
    ASSERT_TRUE(wheel->m_Rigid);
    EXPECT_TRUE(wheel->m_Rigid->IsKinematic());
    EXPECT_FLOAT_EQ(wheel->m_Rigid->Mass(), 20.0f);
  }
}

TEST_F(BattleCarTest, ASpikeWheelMovesItsTriggerUnderItsOwnListener) {
  // One spike wheel and one road wheel on the same car let the test compare both under equal
  // conditions; the weapon and assist lists are empty.
  auto car = BattleCar(ServerCar(1001, {}, {}, {{301, 4, 4002}, {302, 4, 4001}}));
  WheelComponent& spike = *car->m_WheelComponentList[0];
  EXPECT_EQ(ChildNames(spike.Installed().m_ComponentGo->Find("WheelCollider")), (std::vector<std::string>{"Hub"}));
  EXPECT_EQ(ChildNames(spike.m_TriggerListenerTrans.Get()), (std::vector<std::string>{"Spikes"}));
  EXPECT_EQ(spike.m_TriggerListenerTrans->Find("Spikes")->Tag(), "MyCamp");  // isCarHurt 1
  // The road wheel's hub stays Untagged on the same car, so the camp tag depends on the wheel's
  // row and is not given to wheels in general.
  EXPECT_EQ(car->m_WheelComponentList[1]->Installed().m_ComponentGo->Find("WheelCollider/Hub")->Tag(), "Untagged");
}

TEST_F(BattleCarTest, TheBodyAndWheelsAreSetUpFromTheirRows) {
  auto car = BattleCar(SampleServerCar());
  BodyComponent& body = *car->m_BodyComponent;
  ASSERT_TRUE(body.m_Rigid);
  EXPECT_FLOAT_EQ(body.m_Rigid->Mass(), 1200.0f);
  EXPECT_EQ(body.m_Rigid->CenterOfMass(), (engine::Vector3{0, -0.3f, 0}));
  EXPECT_EQ(body.m_Rigid->CollisionDetection(), engine::CollisionDetectionMode::ContinuousDynamic);
  EXPECT_FLOAT_EQ(body.downforce, 100.0f);
  EXPECT_FLOAT_EQ(body.airResisCoff, 10.5f);
  EXPECT_NE(body.Installed().m_ComponentGo->GetComponent<ColliderListener>(), nullptr);

  // The expected wheel values are read from the row itself, so changing the sample table does not
  // break these checks. The body's values above are literals and have to be changed along with the
  // table.
  const Component_WheelLib& row = *LogicAssemblyEntity::GetCarWheelLib(4001);
  for (const auto& wheel : car->m_WheelComponentList) {
    const engine::WheelCollider& c = *wheel->wheelCollider.Get();
    EXPECT_FLOAT_EQ(c.Mass(), row.quality);
    EXPECT_FLOAT_EQ(c.Radius(), row.wheelRadius);
    EXPECT_FLOAT_EQ(c.WheelDampingRate(), row.wheelRatio);
    EXPECT_FLOAT_EQ(c.SuspensionDistance(), row.hangDistance);
    EXPECT_FLOAT_EQ(c.SuspensionSpring().spring, row.hangElasticForce);
    EXPECT_FLOAT_EQ(c.SuspensionSpring().damper, row.hangRatio);
    EXPECT_FLOAT_EQ(c.SuspensionSpring().targetPosition, row.hangStaticStretchDegree);
    EXPECT_FLOAT_EQ(c.ForwardFriction().extremumSlip, row.wheelZongJiLixishu);
    EXPECT_FLOAT_EQ(c.ForwardFriction().extremumValue, row.wheelZongJiHuaxishu);
    EXPECT_FLOAT_EQ(c.ForwardFriction().asymptoteSlip, row.wheelZongPingLixishu);
    EXPECT_FLOAT_EQ(c.ForwardFriction().asymptoteValue, row.wheelZongPingHuaxishu);
    EXPECT_FLOAT_EQ(c.ForwardFriction().stiffness, row.wheelZongGang);
    EXPECT_FLOAT_EQ(c.SidewaysFriction().extremumSlip, row.wheelHengJiLixishu);
    EXPECT_FLOAT_EQ(c.SidewaysFriction().stiffness, row.wheelHengGang);
    EXPECT_FLOAT_EQ(wheel->maximumSteerAngle, row.mAXRotateAngle);
    EXPECT_FLOAT_EQ(wheel->steerSensitivity, row.steeringSensitivity);
  }
  // Holes 301 and 302 are the steering holes.
  ASSERT_EQ(body.steeringWheels.size(), 2u);
  EXPECT_EQ(body.steeringWheels[0]->Installed().m_HoleID, 301);
  EXPECT_EQ(body.steeringWheels[1]->Installed().m_HoleID, 302);
  // The other two wheels, from holes 303 and 304, go to the lock list, so no wheel is in both
  // lists; wheels and holdAndWheels take all four.
  ASSERT_EQ(body.steerLockWheels.size(), 2u);
  EXPECT_EQ(body.steerLockWheels[0]->Installed().m_HoleID, 303);
  EXPECT_EQ(body.wheels.size(), 4u);
  EXPECT_EQ(body.holdAndWheels.size(), 4u);
  // Each wheel fits its mesh through the body view.
  EXPECT_EQ(body.m_BodyView->wheelColliders.size(), 4u);
  EXPECT_EQ(body.m_BodyView->wheelMeshes.size(), 4u);

  // Flicks swap the sideways stiffness only.
  WheelComponent& front = *body.steeringWheels[0];
  // The front and plain variants are applied one after the other without a reset between them.
  // Each result equals its own table value, so the setters replace the stiffness and do not scale
  // the current one.
  front.SetSidewaysFrictionFront();
  EXPECT_FLOAT_EQ(front.wheelCollider->SidewaysFriction().stiffness, row.parkWheelSideAffectFront);
  EXPECT_FLOAT_EQ(front.wheelCollider->SidewaysFriction().extremumSlip, row.wheelHengJiLixishu);
  front.SetSidewaysFriction();
  EXPECT_FLOAT_EQ(front.wheelCollider->SidewaysFriction().stiffness, row.parkWheelSideAffect);
  // The reset goes back to the row's normal stiffness, the value given at set-up, and not to the
  // one before the last swap.
  front.ResetSidewaysFriction();
  EXPECT_FLOAT_EQ(front.wheelCollider->SidewaysFriction().stiffness, row.wheelHengGang);
}

TEST_F(BattleCarTest, InstallingRaisesOneEventPerPartInOrderWithTypedValues) {
  auto car = BattleCar(SampleServerCar());
  // The body comes first, then weapons, assists and wheels. A listener may therefore rely on the
  // body's event having arrived before that of a part mounted on it.
  const std::vector<EComponent_Type> kinds{EComponent_Type::CT_VehicleBody, EComponent_Type::CT_Weapon,
                                           EComponent_Type::CT_Weapon,      EComponent_Type::CT_Assist,
                                           EComponent_Type::CT_Wheel,       EComponent_Type::CT_Wheel,
                                           EComponent_Type::CT_Wheel,       EComponent_Type::CT_Wheel};
  // One body and seven parts give eight events. The check has to stop the test on a mismatch,
  // because the loop indexes events by the length of kinds.
  ASSERT_EQ(events.size(), kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(events[i].id, Global_Event::GE_InstallComponent);
    ASSERT_EQ(events[i].values.size(), 3u);
    EXPECT_EQ(events[i].Int(0), 77);
    EXPECT_EQ(events[i].Kind(), kinds[i]) << i;
    EXPECT_EQ(events[i].Int(2), 0);  // opponent parts have guid 0
  }
}

TEST_F(BattleCarTest, AttributesComeFromTheTablesAndTorquesFromTheWheelsHorsepower) {
  auto car = BattleCar(SampleServerCar());
  const EntityProperty& totals = *car->m_EntityProperty;
  // The body counts as well, so eight properties feed the totals, one more than the body's seven
  // sub-components.
  EXPECT_EQ(totals.ComponentsPropertyList().size(), 8u);
  EXPECT_GT(totals.MaxHp(), 0);
  EXPECT_EQ(totals.Hp(), totals.MaxHp());
  WheelComponent& wheel = *car->m_WheelComponentList[0];
  ASSERT_EQ(wheel.WheelTorque(), 340);
  ASSERT_EQ(wheel.ReverseTorque(), 220);
  ASSERT_EQ(wheel.BrakeTorque(), 500);
  ASSERT_EQ(wheel.MaxHandbrakeTorque(), 800);
  engine::WheelCollider& c = *wheel.wheelCollider.Get();
  // The 105 is the speed 10 times the body's airResisCoff of 10.5.
  wheel.ApplyDrive(10);  // 340 - 105
  EXPECT_EQ(c.MotorTorque(), 235.0f);
  EXPECT_EQ(c.BrakeTorque(), 0.0f);
  wheel.ApplyDrive(33.3f);  // 340 - 349.65 = -9.65, cut toward zero
  // Cutting toward zero gives -9, where rounding down would give -10. The torque may go below
  // zero, so at high speed the drive slows the car.
  EXPECT_EQ(c.MotorTorque(), -9.0f);
  // Reverse takes its full torque whatever the speed: with the drive's reduction, 100 would take
  // off 1050 and leave nothing like -220.
  wheel.ApplyReverse(100);
  EXPECT_EQ(c.MotorTorque(), -220.0f);
  // Braking has to clear the motor torque as well, or the wheel would go on pushing backward
  // against the brake.
  wheel.ApplyBrake();
  EXPECT_EQ(c.MotorTorque(), 0.0f);
  EXPECT_EQ(c.BrakeTorque(), 500.0f);
  wheel.ApplyHandBrake();
  // The handbrake replaces the brake torque of 500 and does not add to it.
  EXPECT_EQ(c.BrakeTorque(), 800.0f);
  // Converting NaN to an integer is undefined in C++, so this speed has to be caught before the
  // torque is cut to a whole number.
  wheel.ApplyDrive(std::numeric_limits<float>::quiet_NaN());  // a speed that is not a number drives nothing
  EXPECT_EQ(c.MotorTorque(), 0.0f);
}

TEST_F(BattleCarTest, TheCarStandsAtTheHeightThatPutsItsWheelsOnTheGround) {
  auto car = BattleCar(SampleServerCar());
  // radius 0.35 - hole y 0.2 + hang 0.2 + 0.24
  EXPECT_FLOAT_EQ(car->AutoGetCarPosY(car->m_BodyComponent.get()), 0.35f - 0.2f + 0.2f + 0.24f);
  // Part number 0 leaves the holes without a wheel. The radius then falls back to 0.36 and the
  // hang term drops out, which gives 0.36 - 0.2 + 0.24 = 0.4.
  auto bare = BattleCar(ServerCar(1001, {}, {}, {{301, 4, 0}, {302, 4, 0}}, 78));
  EXPECT_FLOAT_EQ(bare->AutoGetCarPosY(bare->m_BodyComponent.get()), 0.36f - 0.2f + 0.24f);
  auto noWheels = BattleCar(ServerCar(1001, {}, {}, {}, 79));
  // With no wheel holes to measure from the height is 0, and so it is for a null body.
  EXPECT_EQ(noWheels->AutoGetCarPosY(noWheels->m_BodyComponent.get()), 0.0f);
  EXPECT_EQ(noWheels->AutoGetCarPosY(nullptr), 0.0f);
}

}  // namespace
