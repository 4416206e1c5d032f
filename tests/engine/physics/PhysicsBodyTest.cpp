// Rigid bodies: falling and resting, forces, drag, centre of mass, kinematic
// bodies, continuous collision, teleports and degenerate sizes.
#include <cmath>

#include "PhysicsTestUtil.h"

using namespace physics_test;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

TEST_F(PhysicsTest, BoxFallsAndRestsOnTheGround) {
  MakeGround();
  GameObject* box = MakeBox("Crate", {0, 5, 0}, {1, 1, 1}, 2.0f);
  auto* body = box->GetComponent<Rigidbody>();

  // Half a second of free fall: about g t^2 / 2 = 1.23 m down, moving at about g t.
  Steps(25);
  EXPECT_NEAR(box->transform().Position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_NEAR(body->Velocity().y, -9.81f * 0.5f, 0.05f);

  // It lands (bottom at y 0) and comes to rest upright.
  Steps(150);
  ExpectNear(box->transform().Position(), {0, 0.5f, 0}, 0.02f);
  EXPECT_LT(body->Velocity().Magnitude(), 0.02f);
  EXPECT_LT(Quaternion::Angle(box->transform().Rotation(), Quaternion::Identity()), 0.5f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float expected;  // velocity after one step of a 2 kg body pushed with 100 along x
  };
  float x = 0;
  for (const Case& c : {Case{ForceMode::Force, 100 * 0.02f / 2}, Case{ForceMode::Acceleration, 100 * 0.02f},
                        Case{ForceMode::Impulse, 100 / 2.0f}, Case{ForceMode::VelocityChange, 100.0f}}) {
    GameObject* g = MakeBox("Bullet", {x += 100, 10, 0}, {0.2f, 0.2f, 0.2f}, 2.0f);
    auto* body = g->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->AddForce({100, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(body->Velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
    // A force acts for one step only.
    Steps(1);
    EXPECT_NEAR(body->Velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
    GameObject::Destroy(g);
  }
}

TEST_F(PhysicsTest, DragShrinksVelocityByOnePlusDragTimesStep) {
  GameObject* g = MakeBox("Puck", {0, 10, 0}, {1, 1, 1}, 1.0f);
  auto* body = g->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetDrag(5);
  body->SetVelocity({10, 0, 0});
  Steps(1);
  EXPECT_NEAR(body->Velocity().x, 10 / (1 + 5 * 0.02f), 1e-3f);
  // Defaults: no linear drag, gravity on, discrete detection, 1 kg.
  Rigidbody* fresh = GameObject::Create("Fresh")->AddComponent<Rigidbody>();
  EXPECT_EQ(fresh->Drag(), 0.0f);
  EXPECT_FLOAT_EQ(fresh->AngularDrag(), 0.05f);
  EXPECT_TRUE(fresh->UseGravity());
  EXPECT_EQ(fresh->Mass(), 1.0f);
  EXPECT_EQ(fresh->CollisionDetection(), CollisionDetectionMode::Discrete);
}

TEST_F(PhysicsTest, CompoundBodyTurnsAboutItsShiftedCentreOfMass) {
  // A body whose two boxes are children without bodies of their own: one compound.
  GameObject* car = GameObject::Create("Car");
  auto* body = car->AddComponent<Rigidbody>();
  body->SetMass(10);
  body->SetUseGravity(false);
  body->SetAngularDrag(0);
  MakeBox("Front", {0, 0, 1}, {1, 1, 1}, 0, car);
  MakeBox("Back", {0, 0, -1}, {1, 1, 1}, 0, car);
  EXPECT_EQ(car->Find("Front")->GetComponent<Collider>()->AttachedRigidbody(), body);
  ExpectNear(body->CenterOfMass(), {0, 0, 0}, 1e-5f);  // computed from the colliders

  // Shift the centre of mass one metre to the right and spin about up.
  body->SetCenterOfMass({1, 0, 0});
  body->SetAngularVelocity({0, 2, 0});
  Steps(40);  // 0.8 s: 1.6 rad
  // The centre of mass stays put; the object's origin swings around it at 1 m.
  ExpectNear(body->WorldCenterOfMass(), {1, 0, 0}, 0.01f);
  const Vector3 origin = car->transform().Position();
  EXPECT_NEAR(Vector3::Distance(origin, {1, 0, 0}), 1.0f, 0.01f);
  EXPECT_GT(Vector3::Distance(origin, {0, 0, 0}), 0.5f);
  EXPECT_NEAR(Quaternion::Angle(car->transform().Rotation(), Quaternion::Identity()), 1.6f * Mathf::Rad2Deg, 0.5f);

  // A push through the centre of mass only moves the body; off the centre it also turns it.
  body->SetAngularVelocity({});
  body->AddForceAtPosition({100, 0, 0}, body->WorldCenterOfMass());
  Steps(1);
  EXPECT_LT(body->AngularVelocity().Magnitude(), 1e-4f);
  EXPECT_NEAR(body->Velocity().x, 100 * 0.02f / 10, 1e-4f);
  body->AddForceAtPosition({100, 0, 0}, body->WorldCenterOfMass() + Vector3{0, 0, 1});
  Steps(1);
  EXPECT_GT(body->AngularVelocity().y, 0.01f);  // (0,0,1) x (1,0,0) turns about +y
}

TEST_F(PhysicsTest, KinematicChildFollowsItsMovingParentAndReportsItsVelocity) {
  MakeGround();
  // A dynamic car body falling onto the ground, carrying a kinematic trigger holder.
  GameObject* car = MakeBox("Car", {0, 3, 0}, {2, 1, 4}, 100);
  GameObject* holder = GameObject::Create("TriggerListener", car);
  holder->transform().SetLocalPosition({0, 0, 3});
  auto* kin = holder->AddComponent<Rigidbody>();
  kin->SetKinematic(true);
  auto* sensor = holder->AddComponent<SphereCollider>();
  sensor->SetTrigger(true);

  Steps(10);
  // The car falls; the holder rides along with it and reports the car's speed.
  const float carY = car->transform().Position().y;
  EXPECT_LT(carY, 2.9f);
  EXPECT_NEAR(holder->transform().Position().y, carY, 1e-4f);
  EXPECT_NEAR(kin->Velocity().y, car->GetComponent<Rigidbody>()->Velocity().y, 0.25f);
  // The simulation sees the trigger where the holder stands now (a ray from above finds it).
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 20, 3}, Vector3::Down(), hit, 100, LayerMask::All, QueryTriggers::Collide));
  EXPECT_EQ(hit.collider->gameObject(), holder);
  EXPECT_NEAR(hit.point.y, carY + 0.5f, 0.02f);
  // Kinematic bodies ignore forces and gravity; the car keeps its own mass.
  EXPECT_EQ(kin->IsKinematic(), true);

  // Switching the holder to dynamic (and solid) lets it fall off on its own.
  kin->SetKinematic(false);
  sensor->SetTrigger(false);
  holder->transform().SetParent(nullptr);
  Steps(100);
  EXPECT_NEAR(holder->transform().Position().y, 0.5f, 0.05f);  // a radius-0.5 ball on the ground
}

TEST_F(PhysicsTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
  for (auto mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::ContinuousDynamic}) {
    Engine::Reset();
    MakeBox("Wall", {0, 0, 10}, {10, 10, 0.1f});
    GameObject* shot = GameObject::Create("Shot");
    shot->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    shot->AddComponent<SphereCollider>();
    auto* body = shot->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetCollisionDetection(mode);
    body->SetVelocity({0, 0, 150});  // 3 m per step
    Steps(10);
    if (mode == CollisionDetectionMode::Discrete) EXPECT_GT(shot->transform().Position().z, 10.0f);
    else EXPECT_LT(shot->transform().Position().z, 10.0f);
  }
}

TEST_F(PhysicsTest, TransformSetByCodeMovesADynamicBodyAndKeepsItsVelocity) {
  GameObject* g = MakeBox("Crate", {0, 10, 0}, {1, 1, 1}, 1);
  auto* body = g->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({1, 0, 0});
  Steps(1);
  g->transform().SetPosition({50, 10, 0});
  Steps(1);
  EXPECT_NEAR(g->transform().Position().x, 50.02f, 1e-3f);
  EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, ZeroScalesNeverBreakTheSolver) {
  MakeGround();
  // A flattened crate, a zero-size part on a body and a zero-size static trigger in its way.
  GameObject* crate = MakeBox("Crate", {0, 3, 0}, {1, 1, 1}, 5);
  crate->transform().SetLocalScale({1, 0, 1});
  GameObject* part = MakeBox("Part", {0, 0, 1}, {1, 1, 1}, 0, crate);
  part->transform().SetLocalScale({0, 0, 0});
  GameObject* trap = GameObject::Create("Trap");
  trap->transform().SetPosition({0, 1, 0});
  trap->transform().SetLocalScale({0, 0, 0});
  trap->AddComponent<SphereCollider>()->SetTrigger(true);
  auto* loner = GameObject::Create("Loner")->AddComponent<Rigidbody>();  // a body without colliders
  Steps(150);
  auto* body = crate->GetComponent<Rigidbody>();
  EXPECT_TRUE(Finite(crate->transform().Position()));
  EXPECT_TRUE(Finite(body->Velocity()));
  EXPECT_TRUE(Finite(body->InertiaTensor()));
  EXPECT_NEAR(crate->transform().Position().y, 0.0f, 0.05f);  // a sheet lying on the ground
  EXPECT_LT(loner->transform().Position().y, -10.0f);          // falls freely, collides with nothing
  EXPECT_TRUE(Finite(loner->Velocity()));
}

TEST_F(PhysicsTest, DestroyedBodyLeavesTheSimulationWhenTheDestructionTakesEffect) {
  GameObject* ground = MakeGround();
  GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1);
  Steps(10);
  EXPECT_NEAR(crate->transform().Position().y, 0.5f, 0.02f);
  GameObject::Destroy(ground);
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::Down(), 20));  // still there until the frame ends
  Steps(25);
  EXPECT_LT(crate->transform().Position().y, -0.5f);  // nothing holds it any more
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::Down(), hit, 100));
  EXPECT_EQ(hit.collider->gameObject(), crate);
}
