// The framework's UI registry, the UI behaviour base's own groups, blocks and
// pointer listeners, and the screen-system show and hide pattern with views.
#include <string>
#include <vector>

#include "UiFrameworkTest.h"
#include "engine/ui/EventTrigger.h"
#include "framework/core/BaseEntity.h"
#include "framework/tween/ZmTweenScale.h"
#include "framework/ui/ZmUIBase.h"
#include "framework/ui/ZmUIManager.h"

using engine::Engine;
using engine::GameObject;

namespace {

// Two empty panel types, needed because the registry looks panels up by type: a second DevPanel
// collides with the first, while an OtherDevPanel gets an entry of its own.
class DevPanel : public ZmUIBase {};
class OtherDevPanel : public ZmUIBase {};

// Keeps the event types in order of arrival and drops the values, so comparing got with {3} shows
// both that event 3 arrived and that it arrived once.
class WindowListener : public ZmUIEventListener {
 public:
  std::vector<int> got;
  void OnEventHanlde(int eventType, const engine::Values&) override { got.push_back(eventType); }
};
// Serves purely as the type argument that keys the window event calls; no object of it is made.
struct BagWindow {};

// Two handlers with separate tallies, so a repeated delegate can be told from a different method
// on the same object.
class Counter : public engine::Behaviour {
 public:
  int a = 0, b = 0;
  void A(const engine::Values&) { ++a; }
  void B(const engine::Values&) { ++b; }
};

class PlainEntity : public BaseEntity {
 public:
  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}
};

class SceneView : public BaseView {};

// Adds nothing of its own; the inherited SetUp clears the manager, so no panel or listener carries
// over from one test to the next.
class RegistryScreensTest : public UiFrameworkTest {};

}  // namespace

TEST_F(RegistryScreensTest, RegistryKeepsTheFirstObjectOfATypeAndListenersOnce) {
  ZmUIManager& m = *ZmUIManager::Instance();
  engine::LogCapture log;
  EXPECT_EQ(m.GetRegisterUI<DevPanel>(), nullptr);
  // A lookup that finds nothing gives null silently, unlike the refused registration below, which
  // logs an error.
  EXPECT_TRUE(log.Entries().empty());
  auto* first = GameObject::Create("First")->AddComponent<DevPanel>();
  auto* second = GameObject::Create("Second")->AddComponent<DevPanel>();
  auto* other = GameObject::Create("Other")->AddComponent<OtherDevPanel>();
  // One error for three panels: the second DevPanel is refused, and OtherDevPanel is another type.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error! This message has been registered!"), 1u);
  EXPECT_EQ(m.GetRegisterUI<DevPanel>(), first);
  EXPECT_EQ(m.GetRegisterUI<OtherDevPanel>(), other);
  // Destroying the refused second leaves the first registered.
  GameObject::Destroy(second->gameObject());
  Engine::Frame(0.02f);
  EXPECT_EQ(m.GetRegisterUI<DevPanel>(), first);
  // The refused panel is already gone, so once the registered one is destroyed as well, the lookup
  // must come back empty.
  GameObject::Destroy(first->gameObject());
  Engine::Frame(0.02f);
  EXPECT_EQ(m.GetRegisterUI<DevPanel>(), nullptr);
  // Without isRegister nothing is stored.
  GameObject* quiet = GameObject::Create("Quiet");
  // Adding the component to an active object registers it at once, as First showed without a frame
  // being run. The object is therefore inactive while isRegister is cleared, and activated
  // afterwards.
  quiet->SetActive(false);
  quiet->AddComponent<DevPanel>()->isRegister = false;
  quiet->SetActive(true);
  EXPECT_EQ(m.GetRegisterUI<DevPanel>(), nullptr);

  auto* c = GameObject::Create("Counter")->AddComponent<Counter>();
  // The listener error counts below accumulate from here to the end of the test.
  log.Clear();
  m.RegisterGlobalEvent(7, ZmBehaviour::ParamsDelegate(c, &Counter::A));
  // Delegates built separately from the same object and method count as equal, so this one is
  // refused and the dispatch leaves a at 1, not 2. The next one names another method and is
  // accepted.
  m.RegisterGlobalEvent(7, ZmBehaviour::ParamsDelegate(c, &Counter::A));
  m.RegisterGlobalEvent(7, ZmBehaviour::ParamsDelegate(c, &Counter::B));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error! This listener has been registered!"), 1u);
  m.DispatcherGlobalEvent(7, {});
  EXPECT_EQ(c->a, 1);
  EXPECT_EQ(c->b, 1);
  // Removing by event id alone drops both listeners. Dispatching 7 afterwards and 8, which had
  // none, logs one error each, hence the count of 2.
  m.RemoveGlobalEvent(7);
  m.DispatcherGlobalEvent(7, {});
  m.DispatcherGlobalEvent(8, {});
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error! This listener not exist!"), 2u);
  EXPECT_EQ(c->a, 1);

  // The manager is given the addresses of these locals, so they must outlive each dispatch to
  // BagWindow.
  WindowListener w1, w2;
  m.SetEventCallBack<BagWindow>(&w1);
  m.SetEventCallBack<BagWindow>(&w2);
  // Refused as a duplicate, the second such error since the log was cleared; w1 therefore receives
  // event 3 once.
  m.SetEventCallBack<BagWindow>(&w1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error! This listener has been registered!"), 2u);
  m.DispatcherEvent<BagWindow>(3, {});
  EXPECT_EQ(w1.got, std::vector<int>{3});
  EXPECT_EQ(w2.got, std::vector<int>{3});
  m.RemoveEventCallBack<BagWindow>();
  m.DispatcherEvent<BagWindow>(4, {});
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error! This listener not exist!"), 3u);
}

TEST_F(RegistryScreensTest, StartAndEnableGroupsAndTheEnableBlock) {
  // All three tweens start disabled, so finding one enabled later means that its group was played.
  GameObject* root = Build(R"({"name": "Dev", "components": [
      {"kind": "ZmUIBase", "startTweenGroup": "", "onEnableTweenGroup": "show", "forbidClick": true,
       "forbidDuration": 1}],
    "children": [
      {"name": "Empty", "components": [{"kind": "ZmTweenScale", "tweenName": "", "enabled": false}]},
      {"name": "Unnamed", "components": [{"kind": "ZmTweenScale", "enabled": false}]},
      {"name": "Show", "components": [{"kind": "ZmTweenScale", "tweenName": "show", "enabled": false}]}]})");
  auto* ui = root->GetComponent<ZmUIBase>();
  EXPECT_TRUE(root->Find("Show")->GetComponent<ZmTweenScale>()->Enabled());  // enabling played it
  // The block is already on before any frame has run: enabling sets it, not starting.
  EXPECT_TRUE(ui->isForbidAllBt);
  Engine::Frame(0.02f);  // starting plays the empty-named group, not the unnamed tween
  EXPECT_TRUE(root->Find("Empty")->GetComponent<ZmTweenScale>()->Enabled());
  EXPECT_FALSE(root->Find("Unnamed")->GetComponent<ZmTweenScale>()->Enabled());
  // 1.0 / 0.02 gives 50 frames; with the frame above that is 1.02 s, just past the forbidDuration
  // of 1.
  Run(1.0f);
  EXPECT_FALSE(ui->isForbidAllBt);
  // The block belongs to each enabling, not just the first, so switching the object off and on
  // raises it again.
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_TRUE(ui->isForbidAllBt);
}

TEST_F(RegistryScreensTest, PointerListenersJoinEveryEntryOfTheirKind) {
  GameObject* root = Build(R"({"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
    {"name": "Slot", "components": [{"kind": "Image"},
      {"kind": "EventTrigger", "entries": ["PointerDown", "PointerClick", "PointerDown"]}]},
    {"name": "Plain", "components": [{"kind": "RectTransform", "anchoredPosition": [300, 0]}, {"kind": "Image"}]}]})");
  int downs = 0, ups = 0;
  std::vector<std::string> selected;
  // Slot has two PointerDown entries and the listener joins both, so a single press raises downs
  // to 2. No entry is added, and the trigger keeps its 3.
  ZmUIBase::AddUIPressDownListener(root->Find("Slot"), ZmUIBase::PointerDelegate::FromFunction([&](engine::PointerEventData& d) {
    ++downs;
    selected.push_back(d.selectedObject() ? d.selectedObject()->Name() : "none");
  }));
  // Plain has no EventTrigger, so adding the listener creates one with a single entry. This call
  // passes a transform where the one above passes the object.
  ZmUIBase::AddUIPressUpListener(&root->Find("Plain")->transform(),
                                 ZmUIBase::PointerDelegate::FromFunction([&](engine::PointerEventData&) { ++ups; }));
  EXPECT_EQ(root->Find("Slot")->GetComponent<engine::EventTrigger>()->triggers.size(), 3u);
  ASSERT_NE(root->Find("Plain")->GetComponent<engine::EventTrigger>(), nullptr);
  EXPECT_EQ(root->Find("Plain")->GetComponent<engine::EventTrigger>()->triggers.size(), 1u);
  // Both clicks are queued here and take effect in the one frame that follows.
  Click(root->Find("Slot"));
  Click(root->Find("Plain"));
  Engine::Frame(0.02f);
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(selected, (std::vector<std::string>{"Slot", "Slot"}));
}

TEST_F(RegistryScreensTest, ScreenIsInitialisedOnceShownAndHiddenWithItsPanelAndTheGuideTold) {
  engine::LogCapture log;
  GameManager* gm = GameManager::Instance();
  auto screen = gm->ShowUISystem<TestScreenUISystem>();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->inits, 1);
  // Init calls ShowUISystem itself, so a count of 1 shows that the manager does not call it again
  // after a first Init.
  EXPECT_EQ(screen->shows, 1);
  auto* panel = screen->GetView<TestClickPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->initSystem, screen.get());
  EXPECT_EQ(screen->GetView("TestClickPanel"), panel);
  EXPECT_TRUE(screen->panel->ActiveSelf());
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "UIViewTypeName:TestScreenUISystem"), 1u);
  // The listener is registered on showing and removed on hiding, so this dispatch counts and the
  // same one after HideUISystem must leave events at 1.
  gm->DispatcherGlobalEvent(Global_Event::GE_UpdateItemBagData);
  EXPECT_EQ(screen->events, 1);

  gm->HideUISystem<TestScreenUISystem>();
  EXPECT_FALSE(screen->panel->ActiveSelf());
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "UIViewTypeName:TestScreenUISystem"), 2u);
  gm->DispatcherGlobalEvent(Global_Event::GE_UpdateItemBagData);
  EXPECT_EQ(screen->events, 1);

  // Shown again: ShowUISystem, not Init; the one panel comes back.
  gm->ShowUISystem<TestScreenUISystem>();
  EXPECT_EQ(screen->inits, 1);
  EXPECT_EQ(screen->shows, 2);
  EXPECT_TRUE(screen->panel->ActiveSelf());
  EXPECT_EQ(engine::World::FindObjectsOfType<TestClickPanel>(true).size(), 1u);
  // AddView runs in Init alone, so showing the screen again does not hand the panel its system a
  // second time.
  EXPECT_EQ(panel->initSystemCalls, 1);

  // The view operations' errors.
  log.Clear();
  // Init has already added the panel, so this logs an error. The first removal succeeds and the
  // second logs another; after that, lookups by type and by name both give null and log the name
  // asked for.
  screen->AddView(panel);
  screen->RemoveView(panel);
  screen->RemoveView(panel);
  EXPECT_EQ(screen->GetView<TestClickPanel>(), nullptr);
  EXPECT_EQ(screen->GetView("NoSuchView"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "TestClickPanel has been added before!"), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "TestClickPanel has been removed before!"), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "TestClickPanel has not been added before or this TestClickPanel is other system's"),
            1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "NoSuchView has not been added before or this NoSuchView is other system's"),
            1u);
}

TEST_F(RegistryScreensTest, EntitiesReachTheirSystemsViewsAndSceneViewsShareTheirSystem) {
  engine::LogCapture log;
  // Belongs to no system yet, so GetView has no views to search: it returns null and logs an
  // error.
  auto loose = std::make_shared<PlainEntity>();
  EXPECT_EQ(loose->GetView<SceneView>(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "This entity's system has not been initialized"), 1u);

  auto screen = GameManager::Instance()->AddSystem<TestScreenUISystem>();
  auto entity = std::make_shared<PlainEntity>();
  // Ties the entity to the screen, which is what lets its GetView find a view added to the screen
  // afterwards.
  screen->AddEntity(entity);
  auto* view = GameObject::Create("View")->AddComponent<SceneView>();
  auto* sub = GameObject::Create("Sub")->AddComponent<SceneView>();
  screen->AddView(view);
  EXPECT_EQ(entity->GetView<SceneView>(), view);
  // The view holds its system weakly, hence the lock before comparing.
  EXPECT_EQ(view->system.lock(), screen);
  // The view already has its system from AddView, and the sub-view takes it over without being
  // added to the screen itself. Adding it twice still leaves one entry.
  view->AddSubView(sub);
  view->AddSubView(sub);
  EXPECT_EQ(view->views.size(), 1u);
  EXPECT_EQ(sub->system.lock(), screen);
  view->RemoveSubView(sub);
  // The first removal succeeds, so the single error counted below comes from this repeat.
  view->RemoveSubView(sub);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "This view has been removed before!"), 1u);
  // Scene views stay out of the manager's UI registry.
  EXPECT_EQ(GameManager::Instance()->GetRegisterUI<SceneView>(), nullptr);
}
