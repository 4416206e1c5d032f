// Global events: duplicates, dispatch while the listeners change, removal and
// the clearing by a scene load.
#include <functional>

#include "FrameworkTest.h"
#include "engine/resources/Scenes.h"

namespace {

// A recording listener: each event appends its name to a list shared by the whole test, so the
// order across listeners can be compared. The optional then runs inside the dispatch and lets a
// test add or remove listeners while the manager is still walking them.
struct Listener : std::enable_shared_from_this<Listener> {
  std::string name;
  std::vector<std::string>* calls = nullptr;
  std::function<void()> then;
  void OnEvent(const engine::Values&) {
    calls->push_back(name);
    // Runs after the name is recorded, so a listener that removes itself still shows up in calls.
    if (then) then();
  }
  void OnOther(const engine::Values&) { calls->push_back(name + ".other"); }
  // Builds a new delegate on each call; removal with a second Del() works because delegates match
  // by object and method, not by instance.
  ZmBehaviour::ParamsDelegate Del() { return ZmBehaviour::ParamsDelegate(this, &Listener::OnEvent); }
};

class GlobalEventsTest : public FrameworkTest {
 protected:
  std::shared_ptr<Listener> Make(const std::string& name) {
    auto l = std::make_shared<Listener>();
    l->name = name;
    l->calls = &calls;
    return l;
  }
  GameManager* gm() { return GameManager::Instance(); }
  std::vector<std::string> calls;
  static constexpr Global_Event kId = Global_Event::GE_UpdateMoneyData;
};

TEST_F(GlobalEventsTest, ARepeatedListenerIsRefusedLoudly) {
  auto a = Make("a");
  engine::LogCapture cap;
  gm()->RegisterGlobalEvent(kId, a->Del());
  gm()->RegisterGlobalEvent(kId, ZmBehaviour::ParamsDelegate(a.get(), &Listener::OnEvent));  // built afresh
  // One refused registration logs the same error 100 times, and the entry total below shows that
  // nothing else was logged.
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "Error! This listener has been registered![检查是不是只注册了没有销毁]"),
            100u);
  EXPECT_EQ(cap.Entries().size(), 100u);
  EXPECT_EQ(gm()->GlobalEventCount(kId), 1);

  // The same listener on another identifier is a listener of its own.
  gm()->RegisterGlobalEvent(Global_Event::GE_ChangeCarName, a->Del());
  gm()->DispatcherGlobalEvent(kId);
  gm()->DispatcherGlobalEvent(Global_Event::GE_ChangeCarName, {7});
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));
}

TEST_F(GlobalEventsTest, ListenersAddedDuringADispatchWaitAndARemovalSkipsTheNext) {
  auto a = Make("a"), b = Make("b"), c = Make("c"), late = Make("late");
  // late joins behind c while the walk is at a, but the first dispatch still ends after the three
  // listeners it began with.
  a->then = [&] { gm()->RegisterGlobalEvent(kId, late->Del()); };
  for (auto* l : {a.get(), b.get(), c.get()}) gm()->RegisterGlobalEvent(kId, l->Del());
  gm()->DispatcherGlobalEvent(kId);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));

  calls.clear();
  // Without this reset, a would register late again on the next dispatch and be refused.
  a->then = nullptr;
  // The list is a, b, c, late. Removing b at index 1 leaves a, c, late, and the walk goes on at
  // index 2, which is late.
  b->then = [&] { gm()->RemoveGlobalEvent(kId, b->Del()); };  // c moves into b's place and is skipped
  gm()->DispatcherGlobalEvent(kId);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "late"}));

  calls.clear();
  // The list is now a, c, late with c at index 1; emptying it there means late is never called.
  c->then = [&] {  // the list shrinks below the walk's position: the walk ends
    gm()->RemoveGlobalEvent(kId, a->Del());
    gm()->RemoveGlobalEvent(kId, c->Del());
    gm()->RemoveGlobalEvent(kId, late->Del());
  };
  gm()->DispatcherGlobalEvent(kId);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(gm()->GlobalEventCount(kId), 0);
}

TEST_F(GlobalEventsTest, RemovingTheLastListenerDropsTheIdentifier) {
  auto a = Make("a");
  engine::LogCapture cap;
  gm()->RemoveGlobalEvent(kId, a->Del());  // nothing registered: silent
  gm()->RegisterGlobalEvent(kId, a->Del());
  // Same object but another method, so it matches nothing: a stays registered and no error is
  // logged.
  gm()->RemoveGlobalEvent(kId, ZmBehaviour::ParamsDelegate(a.get(), &Listener::OnOther));  // not registered
  EXPECT_EQ(gm()->GlobalEventCount(kId), 1);
  gm()->RemoveGlobalEvent(kId, a->Del());
  EXPECT_EQ(gm()->GlobalEventCount(kId), 0);
  gm()->DispatcherGlobalEvent(kId);
  EXPECT_TRUE(calls.empty());
  gm()->RegisterGlobalEvent(kId, a->Del());
  gm()->DispatcherGlobalEvent(kId);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  EXPECT_TRUE(cap.Entries().empty());
}

TEST_F(GlobalEventsTest, ASceneLoadClearsEveryListener) {
  auto a = Make("a");
  gm()->RegisterGlobalEvent(kId, a->Del());
  gm()->RegisterGlobalEvent(Global_Event::GE_LoadScene_Finished, a->Del());
  bool loaded = false;
  gm()->LoadSceneAsync("Login", GameManager::OnLoadSceneCompleted::FromFunction([&] { loaded = true; }));
  // Read before any frame runs, so the clearing happens inside the LoadSceneAsync call itself.
  EXPECT_EQ(gm()->GlobalEventCount(kId), 0);  // cleared before the load starts
  for (int i = 0; i < 3 && !loaded; ++i) engine::Engine::Frame(0.02f);
  ASSERT_TRUE(loaded);
  // Both identifiers are dispatched by hand after the load; calls staying empty also shows that a
  // heard nothing while the scene was loading.
  gm()->DispatcherGlobalEvent(kId);
  gm()->DispatcherGlobalEvent(Global_Event::GE_LoadScene_Finished);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
