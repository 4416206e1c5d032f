// Scene objects, transforms, lifecycle entry points and deferred destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/SlotMap.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

using namespace engine;

namespace {

// Points at the running test's own list. Recorder writes through it without a null check, so it
// must be set before a Recorder is added and stay set until the last one has had its destroy
// callback.
std::vector<std::string>* gEvents = nullptr;

// Writes one line per entry point. Wake and enable run inside AddComponent on an active object,
// before the caller can change the tag, so they carry the default "r"; a tag set afterwards shows
// only in later lines.
struct Recorder : Behaviour {
  std::string tag = "r";
  void OnWake() override { gEvents->push_back(tag + ".wake"); }
  void OnEnabled() override { gEvents->push_back(tag + ".enable"); }
  void OnStart() override { gEvents->push_back(tag + ".start"); }
  void OnFrame() override { gEvents->push_back(tag + ".frame"); }
  void OnFixedStep() override { gEvents->push_back(tag + ".step"); }
  void OnDisabled() override { gEvents->push_back(tag + ".disable"); }
  void OnDestroyed() override { gEvents->push_back(tag + ".destroy"); }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    gEvents = &events;
  }
  void TearDown() override {
    // Reset destroys what is left in the scene, and those callbacks still write to the list, so
    // the pointer is cleared only afterwards.
    Engine::Reset();
    gEvents = nullptr;
  }
  std::vector<std::string> events;
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(MathTest, LeftHandedRotationAndEulerOrder) {
  // A positive angle about up turns forward toward right.
  ExpectNear(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right());
  // z first, then x, then y: forward under (x=90, y=90) ends on -y... check against the composed rotations.
  Quaternion q = Quaternion::Euler(30, 45, 60);
  // In a product the rightmost rotation acts first: 60 about forward, then 30 about right, then 45
  // about up. Euler takes its arguments as x, y, z all the same.
  Quaternion composed = Quaternion::AngleAxis(45, Vector3::Up()) * Quaternion::AngleAxis(30, Vector3::Right()) *
                        Quaternion::AngleAxis(60, Vector3::Forward());
  ExpectNear(q * Vector3(1, 2, 3), composed * Vector3(1, 2, 3));
  // Euler angles read back in [0, 360).
  ExpectNear(Quaternion::Euler(-30, 200, 10).EulerAngles(), Vector3(330, 200, 10), 1e-3f);
  // Ties go to the even neighbour, so 100.5 goes down and 101.5 goes up.
  EXPECT_EQ(Mathf::RoundToIntHalfEven(100.5f), 100);
  EXPECT_EQ(Mathf::RoundToIntHalfEven(101.5f), 102);
  // Zero counts as positive here; the result is never 0 for it.
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
}

TEST(SlotMapTest, ReusesTheMostRecentlyFreedSlot) {
  SlotMap<int, std::string> m;
  m.Set(1, "A");
  m.Set(2, "B");
  m.Set(3, "C");
  // Freed slots are reused last in, first out. Removing 1 and then 3 frees slot 0 and then slot 2,
  // so the next new key lands in slot 2 and the one after it in slot 0.
  m.Remove(1);
  m.Remove(3);
  m.Set(4, "D");  // takes C's slot
  m.Set(5, "E");  // takes A's slot
  std::string order;
  for (size_t s = 0; s < m.SlotCount(); ++s)
    if (auto* e = m.AtSlot(s)) order += e->second;
  // Slot order, not insertion order: E in slot 0, the untouched B in slot 1, D in slot 2.
  EXPECT_EQ(order, "EBD");
  m.Remove(2);
  m.Set(6, "F");
  // F took slot 1, which B had just left, and Keys walks the slots in order too.
  EXPECT_EQ(m.Keys(), (std::vector<int>{5, 6, 4}));
}

namespace {
struct Target {
  int calls = 0;
  void Hit() { ++calls; }
  void Other() {}
};
struct SharedTarget : std::enable_shared_from_this<SharedTarget> {
  void Hit() {}
};
}  // namespace

TEST(DelegateTest, EqualByTargetAndMethodAndWeakOnSceneObjects) {
  Target a, b;
  Delegate<void()> d1(&a, &Target::Hit), d2(&a, &Target::Hit);
  EXPECT_EQ(d1, d2);
  EXPECT_FALSE(d1 == Delegate<void()>(&b, &Target::Hit));
  EXPECT_FALSE(d1 == Delegate<void()>(&a, &Target::Other));
  d2();
  EXPECT_EQ(a.calls, 1);
  auto f = Delegate<void()>::FromFunction([] {});
  // A wrapped function has no target and method to compare, so it equals itself but not a second
  // wrapping of an identical lambda. Code that must find a delegate again has to keep the one it
  // made.
  EXPECT_EQ(f, f);
  EXPECT_FALSE(f == Delegate<void()>::FromFunction([] {}));

  // A logic target is kept alive by its delegate.
  std::weak_ptr<SharedTarget> weak;
  Delegate<void()> strong;
  {
    auto t = std::make_shared<SharedTarget>();
    weak = t;
    // Only a raw pointer is passed. Deriving from enable_shared_from_this is what lets the
    // delegate obtain shared ownership from it, and once the block ends the delegate is the sole
    // owner.
    strong = Delegate<void()>(t.get(), &SharedTarget::Hit);
  }
  EXPECT_FALSE(weak.expired());

  // A behaviour is not: once destroyed, its delegate is skipped.
  Engine::Reset();
  std::vector<std::string> events;
  // This test does not use the EngineTest fixture, so it has to set the list up itself before
  // adding a Recorder, and clear the pointer after the final Reset.
  gEvents = &events;
  GameObject* g = GameObject::Create("G");
  auto* r = g->AddComponent<Recorder>();
  Delegate<void()> onBehaviour(r, &Recorder::OnFrame);
  EXPECT_TRUE(static_cast<bool>(onBehaviour));
  GameObject::Destroy(g);
  // Destroy only marks the object; the frame carries the destruction out, and the delegate turns
  // false after that.
  Engine::Frame(0.02f);
  EXPECT_FALSE(static_cast<bool>(onBehaviour));
  onBehaviour();  // skipped, no crash
  Engine::Reset();
  gEvents = nullptr;
}

TEST(TypeNameTest, PlainClassNames) {
  EXPECT_EQ(PlainTypeName<engine::GameObject>(), "GameObject");
  // The namespace and the template arguments are both dropped.
  EXPECT_EQ(PlainTypeName<std::vector<int>>(), "vector");
}

TEST_F(EngineTest, EntryPointOrderAndWakeInsideAdd) {
  GameObject* g = GameObject::Create("G");
  g->AddComponent<Recorder>();
  EXPECT_EQ(events, (std::vector<std::string>{"r.wake", "r.enable"}));  // inside AddComponent
  Engine::SetFixedDeltaTime(0.02f);
  Engine::Frame(0.02f);
  // A frame of 0.02 s holds exactly one fixed step of 0.02 s. Start comes before that step, and
  // the per-frame call follows it.
  EXPECT_EQ(events, (std::vector<std::string>{"r.wake", "r.enable", "r.start", "r.step", "r.frame"}));
  events.clear();
  g->SetActive(false);
  Engine::Frame(0.02f);
  g->SetActive(true);
  // The frame run while the object was inactive adds no step or frame line, and switching it back
  // on repeats neither wake nor start.
  EXPECT_EQ(events, (std::vector<std::string>{"r.disable", "r.enable"}));
  events.clear();
  GameObject::Destroy(g);
  Engine::Frame(0.0f);
  // A destroy requested between frames does not cancel the object's next per-frame call; disable
  // and destroy follow it. The zero-length frame brings no fixed step.
  EXPECT_EQ(events, (std::vector<std::string>{"r.frame", "r.disable", "r.destroy"}));
}

TEST_F(EngineTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* parent = GameObject::Create("P");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("C", parent);
  child->AddComponent<Recorder>();
  // The child's own active flag is on, but wake waits until the whole chain of parents is active
  // as well.
  EXPECT_TRUE(events.empty());
  parent->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"r.wake", "r.enable"}));
}

namespace {
// Destroys its victim inside a fixed step and notes at once whether the object can still be read:
// marked destroyed, name intact, and the handle still resolving to it.
struct DestroyDuringStep : Behaviour {
  Handle<GameObject> victim;
  bool usableAfterDestroy = false;
  void OnFixedStep() override {
    if (GameObject* v = victim.Get()) {
      GameObject::Destroy(v);
      usableAfterDestroy = v->IsDestroyed() && v->Name() == "Victim" && victim.Get() == v;
    }
  }
};
}  // namespace

TEST_F(EngineTest, DestroyedDuringAStepIsUsableUntilTheStepEnds) {
  GameObject* victim = GameObject::Create("Victim");
  victim->AddComponent<Recorder>()->tag = "v";
  auto* killer = GameObject::Create("Killer")->AddComponent<DestroyDuringStep>();
  killer->victim = victim;
  Handle<GameObject> handle(victim);
  Engine::SetFixedDeltaTime(0.02f);
  Engine::Frame(0.02f);
  EXPECT_TRUE(killer->usableAfterDestroy);
  // The raw victim pointer may dangle by now, so the check goes through the handle, which turns
  // null.
  EXPECT_EQ(handle.Get(), nullptr);
  // It was gone before the frame's per-frame walk.
  EXPECT_EQ(std::count(events.begin(), events.end(), "v.frame"), 0);
  EXPECT_EQ(World::FindByName("Victim"), nullptr);
}

TEST_F(EngineTest, ChildLookupByPathAndHierarchyPlacement) {
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", root);
  GameObject* b = GameObject::Create("B", a);
  b->SetActive(false);
  EXPECT_EQ(root->Find("A/B"), b);  // inactive children are found
  EXPECT_EQ(root->Find("B"), nullptr);  // one level per segment
  EXPECT_EQ(b->transform().Path(), "Root/A/B");

  root->transform().SetPosition({10, 0, 0});
  root->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  a->transform().SetLocalPosition({0, 0, 1});
  // The parent stands at x = 10 and its quarter turn points forward to the right, so one unit of
  // local z becomes one of world x: 10 + 1 = 11.
  ExpectNear(a->transform().Position(), {11, 0, 0});
  // Reparenting keeps the world placement by default.
  a->transform().SetParent(nullptr);
  ExpectNear(a->transform().Position(), {11, 0, 0});
  ExpectNear(a->transform().EulerAngles(), {0, 90, 0}, 1e-3f);
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
  Engine::SetFixedDeltaTime(0.02f);
  Engine::Frame(0.1f);
  // 0.1 s of scaled time holds 0.1 / 0.02 = 5 steps.
  EXPECT_EQ(Engine::FixedStepCount(), 5);
  Engine::SetTimeScale(0.0f);
  Engine::Frame(0.1f);
  // At time scale 0 scaled time stands still, so no step is added, while unscaled time goes on to
  // 0.2.
  EXPECT_EQ(Engine::FixedStepCount(), 5);
  EXPECT_NEAR(Engine::UnscaledTime(), 0.2, 1e-6);
  EXPECT_NEAR(Engine::Time(), 0.1, 1e-6);
  Engine::SetRealtime(50.0);
  Engine::Frame(0.1f);
  EXPECT_DOUBLE_EQ(Engine::RealtimeSinceStartup(), 50.0);  // set apart from the frames
}

TEST_F(EngineTest, FailingEntryPointIsLoggedAndOthersRun) {
  struct Thrower : Behaviour {
    void OnFrame() override { throw std::runtime_error("boom"); }
  };
  LogCapture cap;
  GameObject::Create("T")->AddComponent<Thrower>();
  GameObject::Create("R")->AddComponent<Recorder>();
  Engine::Frame(0.02f);
  // The exception is caught around the single entry point and logged with the plain class name and
  // method, so the walk goes on to the Recorder.
  EXPECT_TRUE(cap.Contains("Thrower.OnFrame failed: boom"));
  EXPECT_EQ(std::count(events.begin(), events.end(), "r.frame"), 1);
}

namespace {
// Attaches an object below its own dying object, and a behaviour to it, from its destroy callback.
struct LateAttacher : Behaviour {
  // Points at a handle owned by the test, which must outlive the destroy callback. Being a handle,
  // it lets the test see that the child is gone without touching a dead object.
  Handle<GameObject>* late = nullptr;
  void OnDestroyed() override {
    GameObject* child = GameObject::Create("Late", gameObject());
    *late = child;
    child->AddComponent<Recorder>()->tag = "late";
    gameObject()->AddComponent<Recorder>()->tag = "added";
  }
};
}  // namespace

TEST_F(EngineTest, WhatADestroyCallbackAttachesToItsDyingObjectGoesWithIt) {
  GameObject* g = GameObject::Create("G");
  Handle<GameObject> late;
  g->AddComponent<LateAttacher>()->late = &late;
  GameObject::Destroy(g);
  Engine::Frame(0.02f);
  EXPECT_FALSE(late);
  EXPECT_EQ(World::FindByName("Late"), nullptr);
  EXPECT_TRUE(World::Roots().empty());
  // What woke during the destruction also gets its destroy callback.
  EXPECT_EQ(std::count(events.begin(), events.end(), "late.destroy"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "added.destroy"), 1);
  Engine::Frames(2, 0.02f);
}

namespace {
struct CallsOnDestroy : Behaviour {
  Delegate<void()> call;
  void OnDestroyed() override { call(); }
};
struct Counter : Behaviour {
  int hits = 0;
  void Hit() { ++hits; }
};
}  // namespace

TEST_F(EngineTest, ADelegateOnABehaviourDestroyedEarlierInTheSameFrameIsSkipped) {
  auto* first = GameObject::Create("First")->AddComponent<Counter>();
  auto* second = GameObject::Create("Second")->AddComponent<CallsOnDestroy>();
  second->call = Delegate<void()>(first, &Counter::Hit);
  // Both are read afterwards.
  std::shared_ptr<Object> keepFirst = first->shared_from_this(), keepSecond = second->shared_from_this();
  // Destruction follows the order of these calls, so the second object's callback fires its
  // delegate when the counter is already released. The shared pointers keep the counter's memory
  // alive, so the skip has to come from its released state and not from an expired pointer.
  GameObject::Destroy(first->gameObject());
  GameObject::Destroy(second->gameObject());
  Engine::Frame(0.02f);
  EXPECT_TRUE(first->IsReleased());
  EXPECT_EQ(first->hits, 0);
  EXPECT_FALSE(static_cast<bool>(second->call));
}

TEST_F(EngineTest, PlacementUnderAParentScaledToZeroKeepsWhatItCan) {
  // A panel that pops up from scale 0: a child placed or parented meanwhile keeps the world
  // position along the axes that still have size, and sits on the parent's plane along the flat one.
  GameObject* parent = GameObject::Create("Panel");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent->transform().SetLocalScale({2, 0, 2});
  GameObject* child = GameObject::Create("Item");
  child->transform().SetPosition({12, 5, 3});
  child->transform().SetParent(&parent->transform());
  ExpectNear(child->transform().Position(), {12, 0, 3});
  // The world offset from the parent is (2, 5, 3). Undoing the quarter turn gives (-3, 5, 2), and
  // dividing by the scale of 2 gives x = -1.5 and z = 1. The flat y axis cannot be divided by its
  // 0 scale and yields 0.
  ExpectNear(child->transform().LocalPosition(), {-1.5f, 0, 1});
  child->transform().SetPosition({9, 7, -4});
  ExpectNear(child->transform().Position(), {9, 0, -4});
  // The same steps on the offset (-1, 7, -4): unturned it is (4, 7, -1), halved it is 2 and -0.5,
  // with y again 0.
  ExpectNear(parent->transform().InverseTransformPoint({9, 7, -4}), {2, 0, -0.5f});
}

TEST_F(EngineTest, ShutDownDestroysSceneObjectsBeforePersistentOnes) {
  GameObject* host = GameObject::Create("Host");
  host->AddComponent<Recorder>()->tag = "host";
  host->MarkPersistent();
  GameObject::Create("Panel")->AddComponent<Recorder>()->tag = "panel";  // made after the host
  // Drops the wake and enable lines, so only what Reset causes is searched.
  events.clear();
  Engine::Reset();
  // Gives the line's index, or events.size() when it is missing. The assertion below rules out a
  // missing host line; a missing panel line would then fail the comparison after it.
  auto at = [&](const std::string& e) { return std::find(events.begin(), events.end(), e) - events.begin(); };
  ASSERT_LT(at("host.destroy"), static_cast<long>(events.size()));
  EXPECT_LT(at("panel.destroy"), at("host.destroy"));
}
