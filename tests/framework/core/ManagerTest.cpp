// The manager's system container, its two walks, the step counter, the singleton
// bases and the UI registry.
#include <climits>

#include "FrameworkTest.h"
#include "Recorders.h"
#include "state/CacheSystem.h"

namespace {

class ManagerTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The trace is one static list shared by the whole test program, so entries of an earlier test
    // would otherwise open this one's.
    Trace().clear();
  }
  // A manager whose walks run from the next frame on.
  GameManager* StartedManager() {
    GameManager* gm = GameManager::Instance();
    engine::Engine::Frame(0);
    return gm;
  }
};

// Drops the entries that contain the given text and keeps the order of the rest. Dropping
// ".Update" from SysA.Fixed, SysD.Init, SysA.Update leaves SysA.Fixed, SysD.Init.
std::vector<std::string> Filtered(const std::vector<std::string>& trace, const std::string& drop) {
  std::vector<std::string> out;
  for (const auto& t : trace)
    if (t.find(drop) == std::string::npos) out.push_back(t);
  return out;
}

TEST_F(ManagerTest, AddingShowingHidingAndRemovingFollowThePresenceOfTheType) {
  engine::LogCapture cap;
  GameManager* gm = StartedManager();
  auto a = gm->AddSystem<SysA>();
  // A second add hands back the system already there and logs an error; the single Init in the
  // trace shows that nothing was initialised again.
  EXPECT_EQ(gm->AddSystem<SysA>(engine::Values{1}), a);
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "SysA has been added before!"), 1u);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"SysA.Init"}));

  Trace().clear();
  gm->ShowUISystem<SysA>(engine::Values{1});  // present: PreProcess, then Show
  gm->ShowUISystem<SysB>(engine::Values{2});  // absent: PreProcess, then Init; never Show
  // SysB is present by now, so this call gives Show, and without values there is no PreProcess.
  // SysC on the next line is absent, so its first show ends at Init.
  gm->ShowUISystem<SysB>();
  gm->ShowUISystem<SysC>();
  gm->HideUISystem<SysC>();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"SysA.PreProcess", "SysA.Show", "SysB.PreProcess", "SysB.Init",
                                               "SysB.Show", "SysC.Init", "SysC.Hide"}));
  EXPECT_EQ(gm->SystemCount(), 3u);

  cap.Clear();
  Trace().clear();
  gm->HideUISystem<SysD>();
  EXPECT_EQ(gm->GetSystem<SysD>(), nullptr);
  EXPECT_EQ(cap.Count(engine::LogLevel::Warning, "SysD has not been added before!"), 2u);
  cap.Clear();
  gm->RemoveSystem<SysD>();  // absent: nothing at all
  EXPECT_TRUE(cap.Entries().empty());
  gm->RemoveSystem<SysB>();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"SysB.OnDestroy"}));
  EXPECT_EQ(gm->SystemNames(), (std::vector<std::string>{"SysA", "SysC"}));
}

TEST_F(ManagerTest, SystemsAreFoundByTheirClassName) {
  GameManager* gm = StartedManager();
  auto b = gm->AddSystem<SysB>();
  EXPECT_EQ(gm->GetSystem("SysB"), b);
  engine::LogCapture cap;
  EXPECT_EQ(gm->GetSystem("SysA"), nullptr);   // a type never added
  EXPECT_EQ(gm->GetSystem("Nothing"), nullptr);  // no such type at all
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "SysA has not been added before or this SysA is other system's"), 1u);
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "Nothing has not been added before or this Nothing is other system's"),
            1u);
}

TEST_F(ManagerTest, CoreGettersAddOnFirstUseAndKeepTheirCacheUntilTheReturnToLogin) {
  GameManager* gm = StartedManager();
  engine::LogCapture cap;
  auto cache = gm->CacheSystem();
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(gm->CacheSystem(), cache);
  // One warning for two calls: the first finds no system, warns and adds it, and the second is
  // answered without warning again.
  EXPECT_EQ(cap.Count(engine::LogLevel::Warning, "CacheSystem has not been added before!"), 1u);
  gm->RemoveSystem<CacheSystem>();
  EXPECT_EQ(gm->CacheSystem(), cache);  // the cache still holds the removed system
  // Removal empties the container but not the getter's cache, so after it the two ways to reach
  // the system disagree.
  EXPECT_EQ(gm->GetSystem<CacheSystem>(), nullptr);
}

TEST_F(ManagerTest, AFreedSlotIsTakenByTheNextSystem) {
  GameManager* gm = StartedManager();
  gm->AddSystem<SysA>();
  gm->AddSystem<SysB>();
  gm->AddSystem<SysC>();
  gm->RemoveSystem<SysB>();
  gm->AddSystem<SysD>();
  // SysD takes the second place, where SysB was, instead of going to the end. Slot order is also
  // tick order, so it updates before SysC, which was added earlier.
  EXPECT_EQ(gm->SystemNames(), (std::vector<std::string>{"SysA", "SysD", "SysC"}));
  Trace().clear();
  engine::Engine::Frame(0);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"SysA.Update", "SysD.Update", "SysC.Update"}));
}

TEST_F(ManagerTest, TheTreeTicksChildrenFirstPerFrameAndParentsFirstPerStep) {
  GameManager* gm = StartedManager();
  auto s = gm->AddSystem<SysA>();
  auto e1 = std::make_shared<RecEntity>("E1");
  auto e2 = std::make_shared<RecEntity>("E2");
  auto c1 = std::make_shared<RecComponent>("C1");
  auto c2 = std::make_shared<RecComponent>("C2");
  c1->AddSub(std::make_shared<RecComponent>("C1a"));
  s->AddEntity(e1);
  s->AddEntity(e2);
  e1->AddComponent(c1);
  e1->AddComponent(c2);
  // Both back references are weak and are filled in when entity and component are added; here the
  // entity had its system first, so the component receives it as well.
  EXPECT_EQ(c1->system.lock(), s);
  EXPECT_EQ(c1->entity.lock(), e1);
  Trace().clear();
  engine::Engine::Frame(0.02f);  // one step, then the frame
  // A step goes down the tree: system, entity, component, sub-component. The frame goes up: C1a
  // before C1, components before their entity, E1 and E2 before SysA.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"SysA.Fixed", "E1.Fixed", "C1.Fixed", "C1a.Fixed", "C2.Fixed",
                                               "E2.Fixed", "C1a.Update", "C1.Update", "C2.Update", "E1.Update",
                                               "E2.Update", "SysA.Update"}));
}

TEST_F(ManagerTest, EntitiesAndComponentsAreAddedAndRemovedOnce) {
  GameManager* gm = StartedManager();
  auto s = gm->AddSystem<SysA>();
  auto e = std::make_shared<RecEntity>("E");
  engine::LogCapture cap;
  s->AddEntity(e);
  s->AddEntity(e);
  EXPECT_EQ(e->inits, 1);
  EXPECT_EQ(e->system.lock(), s);
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "This entity has been added before!"), 1u);

  auto early = std::make_shared<RecEntity>("Early");
  auto c = std::make_shared<RecComponent>("C");
  early->AddComponent(c);  // before its entity has a system: the component gets none
  s->AddEntity(early);
  // Adding the entity later does not hand its system down to components it already holds, so the
  // order is entity into system first, component into entity second.
  EXPECT_EQ(c->system.lock(), nullptr);
  early->AddComponent(c);
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "This component has been added before!"), 1u);

  s->RemoveEntity(early);
  s->RemoveEntity(early);
  // A component that was never added gets the same message as one removed twice.
  early->RemoveComponent(std::make_shared<RecComponent>("Stranger"));
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "This entity has been removed before!"), 1u);
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "This component has been removed before!"), 1u);
  EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "Early.OnDestroy"), 1);
  EXPECT_EQ(early->Components().size(), 1u);  // removal does not cascade
}

// Changes to the tree from inside a walk: one row per rule.
TEST_F(ManagerTest, WalkMutationRules) {
  // A row changes the tree through a hook and names the calls expected after it. Each runs on a
  // fresh tree: SysA with entities E1 and E2, then SysB and SysC.
  struct Case {
    const char* name;
    bool step;  // the step walk, else the frame walk
    // Called after the tree is built and before the trace is cleared: it sets hooks and may
    // already change the tree, and that preparation stays out of the expected trace.
    std::function<void(GameManager*, std::shared_ptr<SysA>, std::shared_ptr<RecEntity>)> arm;
    std::vector<std::string> trace;
    engine::LogLevel level;
    const char* log;  // nullptr: no line expected
  };
  // A frame ticks E1 and E2 before SysA, so a change made in SysA's update comes after both
  // entities and before SysB. In a step SysA comes first, so its own entities still step after the
  // change, while SysB and SysC do not.
  const std::vector<Case> cases = {
      {"frame walk: an added system is ticked in the same frame", false,
       [](GameManager* gm, auto a, auto) { a->onUpdate = [gm] { gm->AddSystem<SysD>(); }; },
       {"E1.Update", "E2.Update", "SysA.Update", "SysD.Init", "SysB.Update", "SysC.Update", "SysD.Update"},
       engine::LogLevel::Warning, "update时发生了添加操作"},
      {"frame walk: a removal ends the walk for this frame", false,
       [](GameManager* gm, auto a, auto) { a->onUpdate = [gm] { gm->RemoveSystem<SysC>(); }; },
       {"E1.Update", "E2.Update", "SysA.Update", "SysC.OnDestroy"}, engine::LogLevel::Warning,
       "update时发生了删除操作"},
      {"frame walk: one addition and one removal go unnoticed", false,
       [](GameManager* gm, auto a, auto) {
         // The number of systems goes from three to two and back to three, and the walk gives no
         // warning. SysD takes the slot SysC left, which is still ahead of the walk, so it updates
         // in this frame.
         a->onUpdate = [gm] {
           gm->RemoveSystem<SysC>();
           gm->AddSystem<SysD>();
         };
       },
       {"E1.Update", "E2.Update", "SysA.Update", "SysC.OnDestroy", "SysD.Init", "SysB.Update", "SysD.Update"},
       engine::LogLevel::Warning, nullptr},
      {"frame walk: a system added into a freed slot behind the walk waits for the next frame", false,
       [](GameManager* gm, auto, auto) {
         // Frees the second slot before the frame. The walk is at the third when SysD fills it, so
         // SysD gets Init now and no Update yet.
         gm->RemoveSystem<SysB>();
         gm->GetSystem<SysC>()->onUpdate = [gm] { gm->AddSystem<SysD>(); };  // D takes B's slot
       },
       {"E1.Update", "E2.Update", "SysA.Update", "SysC.Update", "SysD.Init"}, engine::LogLevel::Warning,
       "update时发生了添加操作"},
      {"step walk: an addition ends the step's walk", true,
       [](GameManager* gm, auto a, auto) { a->onFixed = [gm] { gm->AddSystem<SysD>(); }; },
       {"SysA.Fixed", "SysD.Init", "E1.Fixed", "E2.Fixed"}, engine::LogLevel::Error,
       "FixedUpdate时发生了添加或删除操作，本次物理帧后面的系统不再更新"},
      {"step walk: a removal ends the step's walk", true,
       [](GameManager* gm, auto a, auto) { a->onFixed = [gm] { gm->RemoveSystem<SysC>(); }; },
       {"SysA.Fixed", "SysC.OnDestroy", "E1.Fixed", "E2.Fixed"}, engine::LogLevel::Error,
       "FixedUpdate时发生了添加或删除操作，本次物理帧后面的系统不再更新"},
      {"entity walk: an appended entity is ticked in the same walk", false,
       [](GameManager*, auto a, auto e1) {
         // The flag lets the hook add E3 only on its first run: exchange returns the old value
         // while setting the new one. The system is captured as a plain pointer, since a shared
         // one would close an ownership cycle of system, entity and hook.
         e1->onUpdate = [sys = a.get(), done = false]() mutable {
           if (!std::exchange(done, true)) sys->AddEntity(std::make_shared<RecEntity>("E3"));
         };
       },
       {"E1.Update", "E3.Init", "E2.Update", "E3.Update", "SysA.Update", "SysB.Update", "SysC.Update"},
       engine::LogLevel::Warning, nullptr},
      {"entity walk: an entity that removes itself makes the next one miss the frame", false,
       [](GameManager*, auto a, auto e1) { e1->onUpdate = [sys = a.get(), e = e1.get()] { sys->RemoveEntity(e); }; },
       {"E1.Update", "E1.OnDestroy", "SysA.Update", "SysB.Update", "SysC.Update"}, engine::LogLevel::Warning,
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Systems, hooks and the manager of the row before must be gone, or the adds below would be
    // refused as duplicates.
    engine::Engine::Reset();
    GameManager* gm = StartedManager();
    auto a = gm->AddSystem<SysA>();
    gm->AddSystem<SysB>();
    gm->AddSystem<SysC>();
    auto e1 = std::make_shared<RecEntity>("E1");
    a->AddEntity(e1);
    a->AddEntity(std::make_shared<RecEntity>("E2"));
    c.arm(gm, a, e1);
    Trace().clear();
    engine::LogCapture cap;
    // A frame of 0.02 seconds runs one step and then the frame walk; a frame of zero runs the
    // frame walk alone.
    engine::Engine::Frame(c.step ? 0.02f : 0.0f);
    // Keeps the walk under test and drops the other: a step row still has the frame's .Update
    // entries behind it. Init and OnDestroy entries match neither text and stay.
    auto trace = Filtered(Trace(), c.step ? ".Update" : ".Fixed");
    EXPECT_EQ(trace, c.trace);
    if (c.log) {
      EXPECT_EQ(cap.Count(c.level, c.log), 1u);
    } else {
      EXPECT_FALSE(cap.Contains("update时发生了")) << "no walk warning expected";
    }
  }
}

TEST_F(ManagerTest, TheStepCounterWrapsToOne) {
  StartedManager();
  // Set just below the limit, so the first step reaches INT_MAX and the second must go to 1 rather
  // than overflow, which is undefined for a signed int. Zero is skipped.
  GameManager::fixedTickCount = INT_MAX - 1;
  engine::Engine::Frame(0.02f);
  EXPECT_EQ(GameManager::fixedTickCount, INT_MAX);
  engine::Engine::Frame(0.02f);
  EXPECT_EQ(GameManager::fixedTickCount, 1);
}

class Lonely : public ZmBehaviourSingleton<Lonely> {
 public:
  int inits = 0;
  void ZmInit() override { ++inits; }
};

TEST_F(ManagerTest, TheBehaviourSingletonMakesOnePersistentHostAndYieldsNoneOnceQuitting) {
  Lonely* first = Lonely::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->inits, 1);  // woken inside the first access
  EXPECT_EQ(Lonely::Instance(), first);
  EXPECT_EQ(first->gameObject()->Name(), "Lonely(SingletonMono)");
  EXPECT_TRUE(first->gameObject()->IsPersistent());
  int hosts = 0;
  for (const auto& o : engine::World::Objects()) hosts += o->Name() == "Lonely(SingletonMono)";
  EXPECT_EQ(hosts, 1);

  engine::GameObject::Destroy(first->gameObject());
  // A frame passes between the destroy and the next access. After that Instance gives null and a
  // warning instead of building a new host.
  engine::Engine::Frame(0);
  engine::LogCapture cap;
  EXPECT_EQ(Lonely::Instance(), nullptr);
  EXPECT_EQ(cap.Count(engine::LogLevel::Warning,
                      "[Singleton] Instance 'Lonely' already destroyed on application quit. Won't create again - "
                      "returning null."),
            1u);
}

TEST_F(ManagerTest, TheBehaviourSingletonTakesALiveInstanceOfTheScene) {
  Lonely* placed = engine::GameObject::Create("Placed")->AddComponent<Lonely>();
  EXPECT_EQ(Lonely::Instance(), placed);
  // The component placed by hand is adopted, so no host object of the singleton's own is made.
  EXPECT_EQ(engine::World::FindByName("Lonely(SingletonMono)"), nullptr);

  // Forgets the instance found above; otherwise the second half would not search again.
  engine::Engine::Reset();
  Lonely* one = engine::GameObject::Create("One")->AddComponent<Lonely>();
  engine::GameObject::Create("Two")->AddComponent<Lonely>();
  engine::LogCapture cap;
  // With two in the scene the one created first wins, and the access still succeeds in spite of
  // the logged error.
  EXPECT_EQ(Lonely::Instance(), one);
  EXPECT_EQ(cap.Count(engine::LogLevel::Error,
                      "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                      "Reopenning the scene might fix it."),
            1u);
}

// An empty type is enough, because the registry goes by type: two objects of it compete for one
// entry.
class Panel : public ZmBehaviour {};

TEST_F(ManagerTest, TheUIRegistryKeepsTheFirstObjectOfATypeAndForgetsOnlyThatObject) {
  GameManager* gm = StartedManager();
  auto* first = engine::GameObject::Create("First")->AddComponent<Panel>();
  auto* second = engine::GameObject::Create("Second")->AddComponent<Panel>();
  engine::LogCapture cap;
  gm->RegisterUI(first);
  gm->RegisterUI(second);
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "Error! This message has been registered!"), 1u);
  EXPECT_EQ(gm->GetRegisterUI<Panel>(), first);
  gm->UnRegisterUI(second);  // the refused duplicate goes: the live first one stays
  EXPECT_EQ(gm->GetRegisterUI<Panel>(), first);
  gm->UnRegisterUI(first);
  EXPECT_EQ(gm->GetRegisterUI<Panel>(), nullptr);
}

}  // namespace

namespace {

// A frame timer that a system's per-frame work queues lives on the manager: its pass follows the
// manager's walk, so a zero delay fires in the next frame, after every system of that frame.
TEST_F(ManagerTest, AFrameTimerQueuedInASystemsUpdateFiresNextFrameAfterEverySystem) {
  GameManager* gm = StartedManager();
  auto a = gm->AddSystem<SysA>();
  gm->AddSystem<SysB>();
  struct Fired : std::enable_shared_from_this<Fired> {
    void Fire() { Trace().push_back("timer"); }
  };
  // Kept alive here through both frames, as the delegate is given only a plain pointer.
  auto fired = std::make_shared<Fired>();
  a->onUpdate = [&] {
    a->onUpdate = nullptr;
    Base::Invoke(ZmBehaviour::VoidDelegate(fired.get(), &Fired::Fire), 0);
  };
  Trace().clear();
  engine::Engine::Frame(0);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"SysA.Update", "SysB.Update"}));
  Trace().clear();
  engine::Engine::Frame(0);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"SysA.Update", "SysB.Update", "timer"}));
}

}  // namespace
