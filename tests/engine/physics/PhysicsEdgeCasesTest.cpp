// Contacts and bodies under changes made from inside callbacks, extreme inputs, and
// repeated scenes in one running world.
#include <cfloat>
#include <cmath>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "PhysicsArena.h"
#include "PhysicsTestUtil.h"

using namespace physics_test;

namespace {

// Changes its own collider and its partner's body from inside its callbacks.
struct Meddler : Behaviour {
  int enters = 0, exits = 0;
  void OnCollisionEnter(const Collision& c) override {
    ++enters;
    // Switching the collider off here, inside its own enter callback, is what later ends the
    // pairs, so the exits counted below come from this line and not from anything moving apart.
    gameObject()->GetComponent<Collider>()->SetEnabled(false);
    // A partner without a body has no rigidbody to destroy, hence the check.
    if (c.rigidbody) GameObject::Destroy(c.rigidbody);
    c.collider->transform().SetParent(nullptr);
  }
  void OnCollisionExit(const Collision&) override { ++exits; }
};

// Unlike RunArena there is no Engine::Reset, so a second call builds its arena in the world the
// first one leaves behind. The hash must be taken before the scene is destroyed, while the bodies
// still have their poses.
std::uint64_t RunArenaInScene() {
  physics_arena::MakeArena();
  physics_arena::MakeLooseBodies(10);
  auto mine = physics_arena::MakeCar({-5, 0.8f, -10});
  for (int step = 0; step < 200; ++step) {
    if (step == 20) mine.Motor(600);
    Engine::Frame(0.02f);
  }
  const std::uint64_t hash = physics_arena::PoseHash();
  World::DestroyScene();
  Engine::Frame(0.02f);
  return hash;
}

}  // namespace

TEST_F(PhysicsTest, ChangesMadeInsideCallbacksTakeEffectCleanly) {
  GameObject* ground = MakeGround();
  auto* meddler = ground->AddComponent<Meddler>();
  // The crate's underside starts at 0.6 - 0.5 = 0.1 above the ground, a fall of about 7 steps, so
  // the landing lies within the 10 steps run below.
  GameObject* crate = MakeBox("Crate", {0, 0.6f, 0}, {1, 1, 1}, 1);
  GameObject* part = MakeBox("Part", {0, 0, 0}, {1, 1, 1}, 0, crate);
  // Part has no body of its own (mass 0) and belongs to the crate's. Moved to local {2, 0, 0} it
  // sits level with the crate, so both undersides meet the ground in the same step.
  part->transform().SetLocalPosition({2, 0, 0});
  Steps(10);
  // Crate and Part land together: two pairs, each entered once and ended once by the
  // disabled ground, with no stays or repeats after that.
  EXPECT_EQ(meddler->enters, 2);
  EXPECT_EQ(meddler->exits, 2);
  ground->GetComponent<Collider>()->SetEnabled(true);
  Steps(10);
  EXPECT_TRUE(std::isfinite(crate->transform().Position().y));
}

TEST_F(PhysicsTest, ExtremeForcesAndScalesStayFinite) {
  MakeGround();
  GameObject* a = MakeBox("A", {0, 1, 0}, {1, 1, 1}, 1);
  // Mirrored in x and flattened to nothing in y: the box has no thickness left.
  a->transform().SetLocalScale({-1, 0, 2});
  GameObject* b = MakeBox("B", {3, 1, 0}, {1, 1, 1}, 1);
  Steps(2);
  b->GetComponent<Rigidbody>()->AddTorque({FLT_MAX, FLT_MAX, 0});
  b->GetComponent<Rigidbody>()->AddForce({0, FLT_MAX, 0}, ForceMode::Impulse);
  // The point is about 4 above A's centre, so the torque, offset times force, would be several
  // times FLT_MAX and overflow a plain float product.
  a->GetComponent<Rigidbody>()->AddForceAtPosition({FLT_MAX, 0, 0}, {0, 5, 0});
  Steps(5);
  for (GameObject* g : {a, b}) {
    const Vector3 p = g->transform().Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << g->Name();
    const Vector3 v = g->GetComponent<Rigidbody>()->Velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << g->Name();
  }
}

TEST_F(PhysicsTest, SameSceneTwiceInOneRunningWorldGivesTheSamePoses) {
  const std::uint64_t first = RunArenaInScene();
  const std::uint64_t second = RunArenaInScene();
  EXPECT_EQ(first, second);
}

TEST_F(PhysicsTest, RayFromInsideACollidersSkipsItButHitsWhatLiesBeyond) {
  GameObject* car = MakeBox("Car", {0, 5, 0}, {2, 1, 4}, 10);
  // Without gravity the car stays at y 5, in line with the rays, during the step.
  car->GetComponent<Rigidbody>()->SetUseGravity(false);
  MakeBox("Wall", {0, 5, 10}, {4, 4, 1});
  MakeBox("Post", {0, 5, -10}, {2, 2, 2});
  Steps(1);
  // The first origin is inside Car, the second inside Post. From z = -10 the ray meets Car at
  // distance 8 and Wall at 19.5, both within the range of 30.
  for (const Vector3& origin : {Vector3{0, 5, 0}, Vector3{0, 5, -10}}) {
    auto hits = Physics::RaycastAll(origin, {0, 0, 1}, 30);
    std::vector<std::string> names;
    for (const RaycastHit& h : hits) names.push_back(h.collider->gameObject()->Name());
    if (origin.z < 0) EXPECT_EQ(names, (std::vector<std::string>{"Car", "Wall"}));
    else EXPECT_EQ(names, (std::vector<std::string>{"Wall"}));
  }
}

TEST_F(PhysicsTest, ZeroNegativeAndHugeMassesAreHeldWithinLimitsAndRestOnTheGround) {
  LogCapture cap;
  MakeGround();
  struct Case {
    const char* name;
    float mass;
    float expectedMass;
  };
  // Masses are held between 1e-7 and 1e7. A negative one becomes the lower limit, not its absolute
  // value, and a mass exactly at the upper limit passes unchanged.
  const Case cases[] = {{"Zero", 0.0f, 1e-7f}, {"Negative", -5.0f, 1e-7f}, {"Largest", FLT_MAX, 1e7f},
                        {"Infinite", INFINITY, 1e7f}, {"Heaviest", 1e7f, 1e7f}};
  std::vector<GameObject*> boxes;
  float x = 0;
  for (const Case& c : cases) {
    // Built with mass 1 because MakeBox adds a body only for a mass above 0; the case's own mass
    // goes through SetMass, which is what is tested.
    GameObject* g = MakeBox(c.name, {x, 0.5f, 0}, {1, 1, 1}, 1);
    g->GetComponent<Rigidbody>()->SetMass(c.mass);
    EXPECT_FLOAT_EQ(g->GetComponent<Rigidbody>()->Mass(), c.expectedMass) << c.name;
    boxes.push_back(g);
    x += 3;
  }
  Steps(50);
  for (GameObject* g : boxes) EXPECT_NEAR(g->transform().Position().y, 0.5f, 0.02f) << g->Name();
  EXPECT_FALSE(cap.Contains("left the finite range"));
}

TEST_F(PhysicsTest, BodyReleasedFromKinematicKeepsTheVelocityGivenInTheSameFrame) {
  GameObject* shell = MakeBox("Shell", {0, 10, 0}, {0.2f, 0.2f, 0.2f}, 1);
  auto* body = shell->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetKinematic(true);
  Steps(2);
  // A carry of 1 m in one 0.02 s step amounts to 50 m/s; the checks below make sure that the
  // velocity set after release wins over it.
  shell->transform().SetPosition({0, 10, 1});  // carried, then fired
  Steps(1);
  body->SetKinematic(false);
  body->SetVelocity({0, 0, 30});
  body->SetAngularVelocity({0, 2, 0});
  Steps(1);
  EXPECT_NEAR(body->Velocity().z, 30.0f, 0.01f);
  EXPECT_NEAR(body->AngularVelocity().y, 2.0f, 0.05f);
  // Released at z = 1, the shell covers 30 * 0.02 = 0.6 in the single step.
  EXPECT_NEAR(shell->transform().Position().z, 1.6f, 0.01f);
}
