// Contact callbacks: trigger and collision enter, stay and exit, who receives
// them, which pairs report, and what deactivation and destruction send.
#include "engine/core/World.h"
#include "PhysicsTestUtil.h"

using namespace physics_test;

namespace {

using Log = std::vector<std::string>;

GameObject* MakeSphere(const std::string& name, const Vector3& pos, const std::string& tag, bool body) {
  GameObject* g = GameObject::Create(name);
  g->SetTag(tag);
  g->transform().SetPosition(pos);
  g->AddComponent<SphereCollider>();
  if (body) g->AddComponent<Rigidbody>();
  return g;
}

// Steps until the log has an entry (at most limit steps); returns the steps taken.
int StepUntilLogged(const Log& log, size_t size, int limit) {
  int n = 0;
  while (log.size() <= size && n < limit) {
    Engine::Frame(0.02f);
    ++n;
  }
  return n;
}

}  // namespace

TEST_F(PhysicsTest, BallFallingThroughATrapEntersAndLeavesWithItsTag) {
  Log log;
  // A static trigger slab from y 1.5 to 2.5, and a ball dropped from above.
  GameObject* trap = MakeBox("Trap", {0, 2, 0}, {4, 1, 4});
  trap->SetTag("EnemyCamp");
  trap->GetComponent<Collider>()->SetTrigger(true);
  GameObject* ball = MakeSphere("Shell", {0, 5, 0}, "MyCamp", true);
  auto* trapLog = Listen(trap, log);
  Listen(ball, log);

  // Nothing until the ball's bottom reaches the top of the slab.
  StepUntilLogged(log, 0, 100);
  ASSERT_EQ(log, (Log{"Trap:TriggerEnter:Shell/MyCamp", "Shell:TriggerEnter:Trap/EnemyCamp"}));
  // Contacts are found at the poses the step starts from, so the ball (6 m/s, 12 cm a step)
  // is reported within two steps of reaching the slab.
  EXPECT_NEAR(ball->transform().Position().y - 0.5f, 2.5f, 0.25f);

  // It passes through (a trigger pushes nothing), staying inside for a few steps, then leaves.
  log.clear();
  StepUntilLogged(log, 0, 100);
  EXPECT_EQ(log, (Log{"Trap:TriggerExit:Shell/MyCamp", "Shell:TriggerExit:Trap/EnemyCamp"}));
  EXPECT_NEAR(ball->transform().Position().y + 0.5f, 1.5f, 0.3f);
  EXPECT_GT(trapLog->stays, 2);
}

TEST_F(PhysicsTest, CarsCollideAndReportTheOtherBodysObject) {
  Log log;
  // Two cars, each a body object with its box on a child named "Collider".
  auto makeCar = [&](const std::string& name, float z) {
    GameObject* car = GameObject::Create(name);
    car->transform().SetPosition({0, 0, z});
    auto* body = car->AddComponent<Rigidbody>();
    body->SetMass(1000);
    body->SetUseGravity(false);
    MakeBox("Collider", {0, 0, z}, {2, 1, 4}, 0, car);
    return car;
  };
  GameObject* mine = makeCar("MyCar", 0);
  GameObject* enemy = makeCar("Enemy", 10);
  ContactLog* mineLog = Listen(mine, log);
  Listen(mine->Find("Collider"), log);
  enemy->GetComponent<Rigidbody>()->SetVelocity({0, 0, -10});

  // The enemy closes the 6 m gap in about 0.6 s; both objects of my car hear of it.
  EXPECT_GT(StepUntilLogged(log, 0, 100), 25);
  ASSERT_EQ(log, (Log{"Collider:CollisionEnter:Enemy", "MyCar:CollisionEnter:Enemy"}));
  const Collision& hit = mineLog->collisions.front();
  EXPECT_EQ(hit.collider->gameObject()->Name(), "Collider");  // the other collider
  EXPECT_EQ(hit.rigidbody, enemy->GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.relativeVelocity.z, 10.0f, 0.5f);  // mine minus enemy's, before the impact
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_EQ(hit.contacts[0].thisCollider->transform().Parent()->gameObject(), mine);
  EXPECT_EQ(hit.contacts[0].otherCollider, hit.collider);
  EXPECT_NEAR(hit.contacts[0].point.z, 2.0f, 0.1f);
  EXPECT_LT(hit.contacts[0].normal.z, -0.9f);  // pushing me back, away from the enemy

  // They stay in contact (no bounce), then I drive off: the contact ends.
  Steps(5);
  EXPECT_GT(mineLog->stays, 0);
  log.clear();
  mine->GetComponent<Rigidbody>()->SetVelocity({0, 0, -5});
  enemy->GetComponent<Rigidbody>()->SetVelocity({});
  StepUntilLogged(log, 0, 20);
  EXPECT_EQ(log, (Log{"Collider:CollisionExit:Enemy", "MyCar:CollisionExit:Enemy"}));

  // Against a static wall the other object is the wall's own object.
  log.clear();
  MakeBox("Wall", {0, 0, -10}, {10, 10, 1});
  StepUntilLogged(log, 0, 100);
  EXPECT_EQ(log, (Log{"Collider:CollisionEnter:Wall", "MyCar:CollisionEnter:Wall"}));
}

TEST_F(PhysicsTest, EveryPairTheGameReliesOnReports) {
  enum Kind { DynamicSolid, StaticSolid, StaticTrigger, KinematicTrigger, KinematicSolid, TriggerOnDynamicBody };
  auto make = [](Kind kind, const std::string& name, const Vector3& pos) {
    GameObject* root = GameObject::Create(name);
    root->transform().SetPosition(pos);
    GameObject* shape = root;
    if (kind == DynamicSolid || kind == KinematicTrigger || kind == KinematicSolid || kind == TriggerOnDynamicBody) {
      auto* body = root->AddComponent<Rigidbody>();
      body->SetUseGravity(false);
      body->SetKinematic(kind == KinematicTrigger || kind == KinematicSolid);
    }
    if (kind == TriggerOnDynamicBody) {  // a trigger box inside the body's compound, without a body of its own
      root->AddComponent<BoxCollider>()->SetCenter({0, -5, 0});  // the body's own solid part, out of the way
      shape = GameObject::Create(name + "Box", root);
      shape->transform().SetLocalPosition({});
    }
    auto* box = shape->AddComponent<BoxCollider>();
    box->SetTrigger(kind == StaticTrigger || kind == KinematicTrigger || kind == TriggerOnDynamicBody);
    return root;
  };
  struct Case {
    Kind a, b;
    const char* expected;  // what A's object hears: "trigger", "collision" or ""
  };
  const Case cases[] = {
      {DynamicSolid, DynamicSolid, "collision"},          // car against car
      {DynamicSolid, StaticSolid, "collision"},           // car against wall or ground
      {KinematicTrigger, DynamicSolid, "trigger"},        // a part's trigger holder against the other car
      {KinematicTrigger, StaticTrigger, "trigger"},       // a thrown shell entering a trap
      {TriggerOnDynamicBody, DynamicSolid, "trigger"},    // a sweep box inside one car against the other
      {StaticTrigger, DynamicSolid, "trigger"},           // a trap against a car
      {KinematicSolid, DynamicSolid, "collision"},        // a kinematic body pushing a car
      {StaticTrigger, StaticSolid, ""},                   // nothing moves: nothing to report
      {KinematicSolid, StaticSolid, ""},                  // no response between them
      {KinematicSolid, KinematicSolid, ""},
  };
  for (const Case& c : cases) {
    Engine::Reset();
    Log log;
    GameObject* a = make(c.a, "A", {0, 0, 0});
    GameObject* b = make(c.b, "B", {0.5f, 0, 0});
    Listen(a, log);
    Listen(b, log);
    Steps(1);
    const std::string want = c.expected;
    Log expected;
    if (want == "trigger") expected = {"A:TriggerEnter:B/Untagged", "B:TriggerEnter:A/Untagged"};
    if (want == "collision") expected = {"A:CollisionEnter:B", "B:CollisionEnter:A"};
    if (c.a == TriggerOnDynamicBody) expected = {"A:TriggerEnter:B/Untagged", "B:TriggerEnter:ABox/Untagged"};
    EXPECT_EQ(log, expected) << "case " << c.a << " vs " << c.b;
  }
  // Colliders of one body never report against each other.
  Engine::Reset();
  Log log;
  GameObject* car = make(TriggerOnDynamicBody, "Car", {});
  Listen(car, log);
  Steps(3);
  EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, DeactivationEndsContactsInTheNextStepAndDestructionWhenItTakesEffect) {
  Physics::SetGravity({});
  Log log;
  GameObject* trap = MakeBox("Trap", {}, {10, 10, 10});
  trap->GetComponent<Collider>()->SetTrigger(true);
  Listen(trap, log);
  GameObject* a = MakeSphere("A", {1, 0, 0}, "MyCamp", true);
  GameObject* b = MakeSphere("B", {-1, 0, 0}, "EnemyCamp", true);
  Listen(a, log);
  Steps(1);
  ASSERT_EQ(log.size(), 3u);  // the trap hears both, A hears the trap
  log.clear();

  // A deactivated object leaves; both sides hear it in the next step; it comes back on activation.
  a->SetActive(false);
  EXPECT_TRUE(log.empty());
  Steps(1);
  EXPECT_EQ(log, (Log{"Trap:TriggerExit:A/MyCamp", "A:TriggerExit:Trap/Untagged"}));
  log.clear();
  a->SetActive(true);
  Steps(1);
  EXPECT_EQ(log, (Log{"Trap:TriggerEnter:A/MyCamp", "A:TriggerEnter:Trap/Untagged"}));
  log.clear();
  // Switched off and on again before a step: the contact simply goes on.
  a->SetActive(false);
  a->SetActive(true);
  Steps(1);
  EXPECT_TRUE(log.empty());

  // A destroyed object ends its contacts when the destruction takes effect: its partners hear
  // of it then and can still read it.
  GameObject::Destroy(b);
  EXPECT_TRUE(log.empty());
  Steps(1);  // the destruction takes effect at the end of this frame
  EXPECT_EQ(log, (Log{"Trap:TriggerExit:B/EnemyCamp"}));
  log.clear();
  GameObject::Destroy(trap);
  Steps(1);
  EXPECT_EQ(log, (Log{"A:TriggerExit:Trap/Untagged", "Trap:TriggerExit:A/MyCamp"}));
  Steps(1);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(PhysicsTest, HoweverAPairEndsBothSidesHearItsExitInAStatedOrder) {
  // Hears its contacts and its own destruction, and reads the other side on each exit.
  struct Witness : ContactLog {
    void OnTriggerExit(Collider* other) override {
      out->push_back(gameObject()->Name() + ":TriggerExit:" + other->gameObject()->Name() +
                     (other->gameObject()->IsReleased() ? "(released)" : ""));
    }
    void OnCollisionExit(const Collision& c) override {
      out->push_back(gameObject()->Name() + ":CollisionExit:" + c.gameObject->Name() +
                     (c.gameObject->IsReleased() ? "(released)" : ""));
    }
    void OnDestroyed() override { out->push_back(gameObject()->Name() + ":Destroyed"); }
  };
  enum How { Deactivate, DisableCollider, DestroyObject, DestroyCollider };
  struct Case {
    bool trigger;    // a ball in a trigger box, else a ball resting on a solid box
    bool boxGoes;    // which side goes: the box (created first) or the ball
    How how;
    Log expected;
  };
  const Case cases[] = {
      {true, false, Deactivate, {"Box:TriggerExit:Ball", "Ball:TriggerExit:Box"}},
      {true, true, Deactivate, {"Ball:TriggerExit:Box", "Box:TriggerExit:Ball"}},
      {true, true, DisableCollider, {"Ball:TriggerExit:Box", "Box:TriggerExit:Ball"}},
      {true, false, DestroyObject, {"Box:TriggerExit:Ball", "Ball:TriggerExit:Box", "Ball:Destroyed"}},
      {true, true, DestroyObject, {"Ball:TriggerExit:Box", "Box:TriggerExit:Ball", "Box:Destroyed"}},
      {true, true, DestroyCollider, {"Ball:TriggerExit:Box", "Box:TriggerExit:Ball"}},
      {false, false, Deactivate, {"Box:CollisionExit:Ball", "Ball:CollisionExit:Box"}},
      {false, true, Deactivate, {"Ball:CollisionExit:Box", "Box:CollisionExit:Ball"}},
      {false, false, DisableCollider, {"Box:CollisionExit:Ball", "Ball:CollisionExit:Box"}},
      {false, false, DestroyObject, {"Box:CollisionExit:Ball", "Ball:CollisionExit:Box", "Ball:Destroyed"}},
      {false, true, DestroyObject, {"Ball:CollisionExit:Box", "Box:CollisionExit:Ball", "Box:Destroyed"}},
      {false, false, DestroyCollider, {"Box:CollisionExit:Ball", "Ball:CollisionExit:Box"}},
  };
  Log log;  // outlives every witness: a reset destroys them
  for (const Case& c : cases) {
    Engine::Reset();
    Engine::SetFixedDeltaTime(0.02f);
    log.clear();
    GameObject* box = MakeBox("Box", {0, -0.5f, 0}, c.trigger ? Vector3{10, 10, 10} : Vector3{10, 1, 10});
    box->GetComponent<Collider>()->SetTrigger(c.trigger);
    GameObject* ball = MakeSphere("Ball", {0, 0.5f, 0}, "Untagged", true);
    if (c.trigger) ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    box->AddComponent<Witness>()->out = &log;
    ball->AddComponent<Witness>()->out = &log;
    Steps(3);  // touching, and resting on the solid box
    log.clear();
    GameObject* goes = c.boxGoes ? box : ball;
    switch (c.how) {
      case Deactivate: goes->SetActive(false); break;
      case DisableCollider: goes->GetComponent<Collider>()->SetEnabled(false); break;
      case DestroyObject: GameObject::Destroy(goes); break;
      case DestroyCollider: GameObject::Destroy(goes->GetComponent<Collider>()); break;
    }
    Steps(1);
    EXPECT_EQ(log, c.expected) << "trigger " << c.trigger << ", box goes " << c.boxGoes << ", how " << c.how;
    log.clear();
    Steps(2);
    EXPECT_TRUE(log.empty()) << "trigger " << c.trigger << ", box goes " << c.boxGoes << ", how " << c.how;
  }

  // Two sides destroyed together (a tree or a scene going down) tell nobody.
  Engine::Reset();
  Physics::SetGravity({});
  log.clear();
  GameObject* box = MakeBox("Box", {}, {10, 10, 10});
  box->GetComponent<Collider>()->SetTrigger(true);
  GameObject* ball = MakeSphere("Ball", {}, "Untagged", true);
  box->AddComponent<Witness>()->out = &log;
  ball->AddComponent<Witness>()->out = &log;
  Steps(1);
  log.clear();
  GameObject::Destroy(ball);
  GameObject::Destroy(box);
  Steps(1);
  EXPECT_EQ(log, (Log{"Ball:Destroyed", "Box:Destroyed"}));
}

TEST_F(PhysicsTest, BulletDestroyedInItsFirstCallbackIsStillReadableUntilTheStepEnds) {
  struct OneShot : Behaviour {
    std::vector<std::string>* out = nullptr;
    void OnCollisionEnter(const Collision& c) override {
      GameObject::Destroy(gameObject());
      // Marked only: the rest of this callback still works with the object.
      out->push_back("hit " + c.gameObject->Name() + " destroyed=" + (gameObject()->IsDestroyed() ? "yes" : "no") +
                     " z=" + std::to_string(static_cast<int>(transform().Position().z + 0.5f)));
    }
  };
  Log log;
  GameObject* wall = MakeBox("Wall", {0, 0, 5}, {10, 10, 1});
  Listen(wall, log);
  GameObject* bullet = MakeSphere("Bullet", {}, "MyCamp", true);
  bullet->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
  bullet->GetComponent<Rigidbody>()->SetUseGravity(false);
  bullet->GetComponent<Rigidbody>()->SetVelocity({0, 0, 20});
  bullet->AddComponent<OneShot>()->out = &log;
  Handle<GameObject> handle(bullet);
  StepUntilLogged(log, 0, 50);
  // In one step: the wall hears the hit, the bullet destroys itself, and at the step's end
  // the destruction takes effect and the wall hears the contact end.
  EXPECT_EQ(log, (Log{"Wall:CollisionEnter:Bullet", "hit Wall destroyed=yes z=4", "Wall:CollisionExit:Bullet"}));
  EXPECT_FALSE(handle);
  Steps(5);
  EXPECT_EQ(log.size(), 3u);
}
