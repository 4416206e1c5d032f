// The component tree: attach and detach, the per-frame and per-step orders,
// walks that change the tree, view lookup, collider tagging and sorting of a
// part, its view by weapon kind, and sound playback with its clip cache.
#include "VehicleTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"

namespace {

using namespace vehicle_test;

// One list is shared by all Rec objects, so it shows the order across components. It outlives a
// test and therefore must be cleared before the next one.
std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

// Writes down its Init, Update, FixedUpdate and OnDestroy; runs onUpdate once from its Update.
class Rec : public BaseComponent {
 public:
  explicit Rec(std::string n) : name(std::move(n)) {}
  void Init() override {
    Trace().push_back(name + ".Init");
    // This notes whether the parent link was already set when Init ran, which a component relying
    // on its parent in Init needs.
    initSawParent = !parentComponent.expired();
  }
  void Update() override {
    Trace().push_back(name + ".Update");
    // The callback is taken out of the member before it is called. It therefore runs once, and it
    // may set a new onUpdate or remove this component from the tree.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void FixedUpdate() override { Trace().push_back(name + ".FixedUpdate"); }
  void OnDestroy() override { Trace().push_back(name + ".OnDestroy"); }
  std::string name;
  bool initSawParent = false;
  std::function<void()> onUpdate;
};

class ComponentTreeTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    Trace().clear();
  }
};

TEST_F(ComponentTreeTest, ChildrenUpdateBeforeTheirParentPerFrameAndAfterItPerStep) {
  auto parent = std::make_shared<Rec>("P");
  auto a = std::make_shared<Rec>("A"), b = std::make_shared<Rec>("B");
  auto a1 = std::make_shared<Rec>("A1"), b1 = std::make_shared<Rec>("B1");
  parent->AddSubComponent(a);
  parent->AddSubComponent(b);
  a->AddSubComponent(a1);
  b->AddSubComponent(b1);
  EXPECT_TRUE(a->initSawParent);
  // Attaching has run Init on all four children, and those entries would stand in front of the
  // updates.
  Trace().clear();
  parent->LateTick();
  // The frame walk finishes each branch from its deepest child upward before the next branch
  // begins, and the root comes last.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"A1.Update", "A.Update", "B1.Update", "B.Update", "P.Update"}));
  Trace().clear();
  parent->FixedTick();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"P.FixedUpdate", "A.FixedUpdate", "A1.FixedUpdate", "B.FixedUpdate",
                                               "B1.FixedUpdate"}));
}

TEST_F(ComponentTreeTest, AttachingTwiceOrRemovingAStrangerChangesNothing) {
  engine::LogCapture cap;
  auto parent = std::make_shared<Rec>("P");
  auto a = std::make_shared<Rec>("A"), stranger = std::make_shared<Rec>("S");
  parent->AddSubComponent(a);
  // The second attach adds no entry and runs no second Init, which the single A.Init in the trace
  // below confirms.
  parent->AddSubComponent(a);
  EXPECT_EQ(parent->Components().size(), 1u);
  parent->RemoveSubComponent(stranger);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"A.Init"}));
  EXPECT_TRUE(cap.Entries().empty());
  parent->RemoveSubComponent(a);
  EXPECT_EQ(Trace().back(), "A.OnDestroy");
  EXPECT_TRUE(parent->Components().empty());
  // A removed component can be attached again, so OnDestroy does not end its use.
  parent->AddSubComponent(a);
  parent->AddSubComponent(std::make_shared<Rec>("B"));
  Trace().clear();
  parent->RemoveAllSubComponent();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"A.OnDestroy", "B.OnDestroy"}));
  EXPECT_TRUE(parent->Components().empty());
}

TEST_F(ComponentTreeTest, AChildAddedDuringTheWalkRunsInItAndARemovalSkipsTheNext) {
  auto parent = std::make_shared<Rec>("P");
  auto a = std::make_shared<Rec>("A"), b = std::make_shared<Rec>("B"), c = std::make_shared<Rec>("C");
  parent->AddSubComponent(a);
  parent->AddSubComponent(b);
  // The walk reads the live list, not a copy: C is appended while A updates, gets its Init at
  // once, and is still reached after B in the same frame.
  a->onUpdate = [&] { parent->AddSubComponent(c); };
  Trace().clear();
  parent->LateTick();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"A.Update", "C.Init", "B.Update", "C.Update", "P.Update"}));
  // A sits at index 0 of A, B, C. Once it removes itself the list is B, C, and the walk goes on at
  // index 1, which is C.
  a->onUpdate = [&] { parent->RemoveSubComponent(a); };
  Trace().clear();
  parent->LateTick();
  // C moved into B's place after A left: B is skipped this frame.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"A.Update", "A.OnDestroy", "C.Update", "P.Update"}));
}

TEST_F(ComponentTreeTest, AViewNeedsTheComponentsSystem) {
  engine::LogCapture cap;
  // This component was never attached to anything and so has no system. GetView answers with null
  // and a message.
  Rec loose("L");
  EXPECT_EQ(loose.GetView<BodyView>(), nullptr);
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "This entity's system has not been initialized"), 1u);
}

// A part whose working object holds "Colliders": [ColliderRotation: [trigger, solid, trigger],
// trigger, solid, no collider], with its view and trigger listener.
struct PartRig {
  std::shared_ptr<RoomVehicleEntity> car = std::make_shared<RoomVehicleEntity>();
  std::shared_ptr<BaseVehicleComponent> part = std::make_shared<BaseVehicleComponent>();
  // Members are initialised in the order they are declared, so go has to stand before the listener
  // and the view that are built on it.
  engine::GameObject* go = engine::GameObject::Create("shift");
  engine::GameObject* listener = engine::GameObject::Create("TriggerListener", go);
  WeaponSubView* view = go->AddComponent<WeaponSubView>();
  PartRig() {
    engine::GameObject* colliders = engine::GameObject::Create("Colliders", go);
    engine::GameObject* rotation = engine::GameObject::Create("ColliderRotation", colliders);
    Box("r1", rotation, true);
    Box("r2", rotation, false);
    Box("r3", rotation, true);
    Box("t1", colliders, true);
    Box("s1", colliders, false);
    engine::GameObject::Create("bare", colliders);
    part->EditInstalled().m_ComponentGo = go;
    part->m_TriggerListenerTrans = listener;
    part->roomVehicleEntity = car;
    // The camp decides the tag, Enemy giving EnemyCamp. It is set after the part is linked to the
    // car, which is early enough because the tag is needed only when InitColliderInfo runs.
    car->camp = RoomVehicleEntity::CampType::Enemy;
  }
  static void Box(const char* name, engine::GameObject* parent, bool trigger) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    g->transform().SetLocalPosition({1, 2, 3});
    g->AddComponent<engine::BoxCollider>()->SetTrigger(trigger);
  }
};

TEST_F(ComponentTreeTest, TriggerCollidersGatherUnderTheListenerAndHurtingPartsAreTagged) {
  PartRig rig;
  // The place is read before sorting, because afterwards r1 is no longer found under this path.
  const engine::Vector3 where = rig.go->Find("Colliders/ColliderRotation/r1")->transform().Position();
  rig.part->InitColliderInfo(rig.view, "Colliders", true);
  // The triggers are moved out while their parents' children are being gone through, and r3 and t1
  // must not be missed because r1 has left. Those below ColliderRotation come first.
  EXPECT_EQ(ChildNames(rig.listener), (std::vector<std::string>{"r1", "r3", "t1"}));
  EXPECT_EQ(ChildNames(rig.go->Find("Colliders")), (std::vector<std::string>{"ColliderRotation", "s1", "bare"}));
  EXPECT_EQ(ChildNames(rig.go->Find("Colliders/ColliderRotation")), (std::vector<std::string>{"r2"}));
  EXPECT_EQ(rig.listener->Find("r1")->transform().Position(), where);  // moved keeping its place
  for (const char* name : {"r1", "r3", "t1"}) EXPECT_EQ(rig.listener->Find(name)->Tag(), "EnemyCamp") << name;
  // The tag does not depend on having a collider: bare has none and is tagged like the others.
  for (const char* name : {"ColliderRotation/r2", "s1", "bare"}) EXPECT_EQ(rig.go->Find(std::string("Colliders/") + name)->Tag(), "EnemyCamp") << name;
  EXPECT_EQ(rig.go->Find("Colliders/ColliderRotation")->Tag(), "Untagged");  // the rotation node itself
  EXPECT_EQ(rig.go->Tag(), "EnemyCamp");  // the view's object, always
}

TEST_F(ComponentTreeTest, APartThatDoesNotHurtIsSortedButNotTaggedAndAMissingNodeTagsOnlyTheView) {
  PartRig rig;
  // The last argument governs only the tags of the collider objects. Sorting takes place either
  // way, and so does tagging the view's object.
  rig.part->InitColliderInfo(rig.view, "Colliders", false);
  EXPECT_EQ(ChildNames(rig.listener), (std::vector<std::string>{"r1", "r3", "t1"}));
  EXPECT_EQ(rig.listener->Find("r1")->Tag(), "Untagged");
  EXPECT_EQ(rig.go->Tag(), "EnemyCamp");
  // A fresh rig is needed, since the first one has already had its triggers moved.
  PartRig other;
  other.part->InitColliderInfo(other.view, "NoSuchNode", true);
  EXPECT_EQ(other.go->Tag(), "EnemyCamp");
  EXPECT_TRUE(ChildNames(other.listener).empty());
  EXPECT_EQ(other.go->Find("Colliders/t1")->Tag(), "Untagged");
}

TEST_F(ComponentTreeTest, APartsViewComesByItsWeaponKindOnly) {
  auto car = BattleCar(SampleServerCar());
  WeaponComponent& weapon = *car->m_WeaponComponentList[0];
  EXPECT_EQ(weapon.GetSubView(), nullptr);  // no skill has set its kind yet
  weapon.weaponType = SkillComponent::WeaponType::Weapon;
  // The weapon kind and the class of the part must agree. The kind Wheel gives null on a weapon,
  // but on a wheel it gives the wheel's view.
  EXPECT_EQ(weapon.GetSubView(), weapon.m_WeaponSubView.Get());
  weapon.weaponType = SkillComponent::WeaponType::Wheel;  // not a wheel
  EXPECT_EQ(weapon.GetSubView(), nullptr);
  WheelComponent& wheel = *car->m_WheelComponentList[0];
  wheel.weaponType = SkillComponent::WeaponType::Wheel;
  EXPECT_EQ(wheel.GetSubView(), wheel.wheelSubView.Get());
  EXPECT_EQ(car->m_BodyComponent->GetSubView(), nullptr);
}

TEST_F(ComponentTreeTest, SoundsPlayOnTheViewsOwnSourceWithTheClipLoadedOnce) {
  engine::GameObject* go = engine::GameObject::Create("part");
  WeaponSubView* view = go->AddComponent<WeaponSubView>();
  view->StopSound();  // nothing played yet: nothing to stop
  // The audio source is created by the first sound that plays, so a view that has stayed silent
  // has none.
  EXPECT_FALSE(view->audioSource);
  engine::AudioBackend::Clear();
  // A sound can be asked for by number, by name or by the number written as text. All three calls
  // lead to the same clip, so there are three plays but one cached clip.
  view->PlaySound(21011);
  view->PlaySound("Sound_Weapon_01_Hit");
  view->PlaySound("21011");
  // An unknown name or number plays nothing and leaves no entry in the clip cache.
  view->PlaySound("Sound_No_Such");
  view->PlaySound(12345);  // no row: nothing
  EXPECT_EQ(view->audioClipDic.size(), 1u);
  const auto plays = engine::AudioBackend::Plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, "Audio/Weapon/weapon_01_hit");
  EXPECT_FLOAT_EQ(plays[0].volume, 0.8f);
  ASSERT_TRUE(view->audioSource);
  EXPECT_EQ(view->audioSource->gameObject(), go);
  // Stopping disables the source but keeps it, and the next sound enables it again.
  view->StopSound();
  EXPECT_FALSE(view->audioSource->Enabled());
  view->PlaySound(21011);
  EXPECT_TRUE(view->audioSource->Enabled());
}

}  // namespace
