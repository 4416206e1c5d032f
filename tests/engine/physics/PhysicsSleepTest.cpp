// Sleeping: resting bodies fall asleep, every cause wakes them, and their contacts
// keep the enter, stay and exit rules while they sleep.
#include <functional>

#include "PhysicsArena.h"
#include "PhysicsTestUtil.h"

using namespace physics_test;

namespace {

using Log = std::vector<std::string>;

// Steps until the body sleeps, at most limit steps; true when it does.
bool StepUntilAsleep(const Rigidbody* body, int limit = 400) {
  for (int i = 0; i < limit && !body->IsSleeping(); ++i) Engine::Frame(0.02f);
  return body->IsSleeping();
}

}  // namespace

TEST_F(PhysicsTest, RestingCrateSleepsAndEachCauseWakesIt) {
  struct Case {
    const char* cause;
    bool wakes;
    std::function<void(GameObject* crate, GameObject* ground)> act;
    std::function<bool(GameObject* crate)> tookEffect;  // within 40 steps
  };
  auto body = [](GameObject* g) { return g->GetComponent<Rigidbody>(); };
  auto fell = [](GameObject* g) { return g->transform().Position().y < 0.3f; };
  const Case cases[] = {
      {"force", true, [&](GameObject* c, GameObject*) { body(c)->AddForce({0, 0, 400}); },
       [](GameObject* c) { return c->transform().Position().z > 0.01f; }},
      {"force at a point", true, [&](GameObject* c, GameObject*) { body(c)->AddForceAtPosition({0, 0, 400}, {0.5f, 1, 0}); },
       [](GameObject* c) { return c->transform().Position().z > 0.01f; }},
      {"torque", true, [&](GameObject* c, GameObject*) { body(c)->AddTorque({0, 50, 0}); },
       [](GameObject* c) { return Quaternion::Angle(c->transform().Rotation(), Quaternion::Identity()) > 1; }},
      {"velocity", true, [&](GameObject* c, GameObject*) { body(c)->SetVelocity({3, 0, 0}); },
       [](GameObject* c) { return c->transform().Position().x > 0.1f; }},
      {"spin", true, [&](GameObject* c, GameObject*) { body(c)->SetAngularVelocity({0, 3, 0}); },
       [](GameObject* c) { return Quaternion::Angle(c->transform().Rotation(), Quaternion::Identity()) > 1; }},
      {"transform set by code", true, [](GameObject* c, GameObject*) { c->transform().SetPosition({0, 3, 0}); },
       [](GameObject* c) { return c->transform().Position().y < 2.9f; }},
      {"its collider resized", true, [](GameObject* c, GameObject*) { c->GetComponent<BoxCollider>()->SetSize({1, 0.5f, 1}); },
       [](GameObject* c) { return c->transform().Position().y < 0.4f; }},
      {"gravity turned", true, [](GameObject*, GameObject*) { Physics::SetGravity({9.81f, 0, 0}); },
       [](GameObject* c) { return c->transform().Position().x > 0.1f; }},
      {"a ball dropped on it", true,
       [](GameObject*, GameObject*) { MakeBox("Ball", {0.4f, 1.5f, 0}, {0.4f, 0.4f, 0.4f}, 50); },
       [](GameObject*) { return true; }},
      {"the ground moved away", true, [](GameObject*, GameObject* g) { g->transform().SetPosition({0, -1.5f, 0}); }, fell},
      {"the ground destroyed", true, [](GameObject*, GameObject* g) { GameObject::Destroy(g); }, fell},
      {"the ground disabled", true, [](GameObject*, GameObject* g) { g->GetComponent<Collider>()->SetEnabled(false); }, fell},
      {"a zero force", false, [&](GameObject* c, GameObject*) { body(c)->AddForce({}); },
       [](GameObject* c) { return c->transform().Position().y > 0.45f; }},
      {"a zero velocity", false, [&](GameObject* c, GameObject*) { body(c)->SetVelocity({}); },
       [](GameObject* c) { return c->transform().Position().y > 0.45f; }},
  };
  for (const Case& c : cases) {
    Engine::Reset();
    Engine::SetFixedDeltaTime(0.02f);
    GameObject* ground = MakeGround();
    GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, {1, 1, 1}, 2);
    ASSERT_TRUE(StepUntilAsleep(body(crate))) << c.cause;
    EXPECT_EQ(body(crate)->Velocity(), Vector3{}) << c.cause;
    c.act(crate, ground);
    bool woke = false;
    for (int i = 0; i < 40; ++i) {
      Steps(1);
      woke = woke || !body(crate)->IsSleeping();
    }
    EXPECT_EQ(woke, c.wakes) << c.cause;
    EXPECT_TRUE(c.tookEffect(crate)) << c.cause;
  }
}

TEST_F(PhysicsTest, SleepingBodiesKeepTheirContactsAndTriggers) {
  Log log;
  MakeGround();
  GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, {1, 1, 1}, 2);
  ContactLog* crateLog = Listen(crate, log);
  auto* body = crate->GetComponent<Rigidbody>();
  ASSERT_TRUE(StepUntilAsleep(body));
  EXPECT_EQ(log, (Log{"Crate:CollisionEnter:Plane"}));

  // Asleep, it still touches the ground: a stay in every step, no exit.
  int stays = crateLog->stays;
  Steps(10);
  EXPECT_EQ(crateLog->stays, stays + 10);
  EXPECT_EQ(log.size(), 1u);

  // A trigger moved over it enters, stays and leaves; it pushes nothing, so the crate sleeps on.
  GameObject* zone = MakeBox("Zone", {5, 0.5f, 0}, {2, 2, 2});
  zone->GetComponent<Collider>()->SetTrigger(true);
  Steps(1);
  log.clear();
  zone->transform().SetPosition({0, 0.5f, 0});
  Steps(1);
  EXPECT_EQ(log, (Log{"Crate:TriggerEnter:Zone/Untagged"}));
  stays = crateLog->stays;
  Steps(5);
  EXPECT_EQ(crateLog->stays, stays + 10);  // the ground's and the zone's
  zone->transform().SetPosition({5, 0.5f, 0});
  Steps(1);
  EXPECT_EQ(log, (Log{"Crate:TriggerEnter:Zone/Untagged", "Crate:TriggerExit:Zone/Untagged"}));
  EXPECT_TRUE(body->IsSleeping());

  // Lifted by code, it wakes and leaves the ground: the exit comes in the next step; landing
  // again is a new enter.
  log.clear();
  crate->transform().SetPosition({0, 1.5f, 0});
  Steps(1);
  EXPECT_FALSE(body->IsSleeping());
  EXPECT_EQ(log, (Log{"Crate:CollisionExit:Plane"}));
  Steps(40);
  EXPECT_EQ(log, (Log{"Crate:CollisionExit:Plane", "Crate:CollisionEnter:Plane"}));
}

TEST_F(PhysicsTest, CarsNeverSleepAndTheirWheelsWakeWhatTheyStandOn) {
  MakeGround();
  // A heavy slab asleep on the ground, then a car on long springs landing on it: only its
  // wheel rays come near it.
  GameObject* slab = MakeBox("Slab", {0, 0.1f, 0}, {6, 0.2f, 8}, 2000);
  auto* slabBody = slab->GetComponent<Rigidbody>();
  ASSERT_TRUE(StepUntilAsleep(slabBody));
  physics_arena::WheelRow longSprings;
  longSprings.travel = 1.0f;
  auto car = physics_arena::MakeCar({0, 1.6f, 0}, false, longSprings);
  Steps(30);
  EXPECT_FALSE(slabBody->IsSleeping());
  // Parked for ten seconds, with no torque and no motion, the car stays awake on its wheels.
  Steps(500);
  EXPECT_FALSE(car.body->IsSleeping());
  EXPECT_LT(car.Speed(), 0.05f);
  EXPECT_GT(car.root->transform().Position().y - 0.2f, 1.0f);  // on its wheels, well above the slab
}

TEST_F(PhysicsTest, OneColliderMovingWithinItsBodyLeavesTheCentreOfMass) {
  GameObject* turret = GameObject::Create("Turret");
  turret->transform().SetPosition({0, 5, 0});
  auto* body = turret->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  GameObject* barrel = MakeBox("Barrel", {0, 5, 0}, {1, 1, 1}, 0, turret);
  Steps(1);
  const Vector3 com = body->CenterOfMass();
  barrel->transform().SetLocalPosition({2, 0, 0});
  Steps(1);
  EXPECT_EQ(body->CenterOfMass(), com);
  // The shape went along: a ray from above meets it at its new place, and no longer at the old.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, hit, 20));
  EXPECT_EQ(hit.collider->gameObject(), barrel);
  EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20));
}
