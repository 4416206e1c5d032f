// The behaviour base: hook order, frame timers on the scene clock and frame-gap callbacks.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Scenes.h"
#include "framework/core/ZmBehaviour.h"
#include "support/TempDir.h"

using engine::Engine;
using engine::GameObject;

namespace {

struct Probe : ZmBehaviour {
  // Shared so a test can read it after the probe is gone.
  std::shared_ptr<std::vector<std::string>> hooks = std::make_shared<std::vector<std::string>>();
  std::vector<std::string>& log = *hooks;
  std::function<void(Probe&)> onUpdate;
  void ZmInit() override { log.push_back("ZmInit"); }
  void ZmAwake() override { log.push_back("ZmAwake"); }
  void RegisterUI() override { log.push_back("RegisterUI"); }
  void UIOnEnable() override { log.push_back("UIOnEnable"); }
  void ZmOnEnable() override { log.push_back("ZmOnEnable"); }
  void UIStart() override { log.push_back("UIStart"); }
  void ZmStart() override { log.push_back("ZmStart"); }
  void ZmUpdate() override {
    log.push_back("ZmUpdate");
    if (onUpdate) onUpdate(*this);
  }
  void UnRegisterUI() override { log.push_back("UnRegisterUI"); }
  void ZmOnDestroy() override { log.push_back("ZmOnDestroy"); }

  // Timer and tick targets.
  std::vector<std::string> fired;
  void Mark(const std::string& what) { fired.push_back(what + "@" + std::to_string(Engine::FrameCount())); }
  void A() { Mark("A"); }
  void B() { Mark("B"); }
  void C() { Mark("C"); }
  void D() { Mark("D"); }
  void E() { Mark("E"); }
  void Tick() { Mark("tick"); }
  void Tick2() { Mark("tick2"); }
  void QueueZero() { Invoke(VoidDelegate(this, &Probe::B), 0.0f); }
  void Fail() { throw std::runtime_error("broken"); }
};

class ZmBehaviourTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }
  Probe* Make() { return GameObject::Create("P")->AddComponent<Probe>(); }
};

using VD = ZmBehaviour::VoidDelegate;

}  // namespace

TEST_F(ZmBehaviourTest, HooksRunInTheirOrderPerEntryPoint) {
  Probe* p = Make();
  EXPECT_EQ(p->log, (std::vector<std::string>{"ZmInit", "ZmAwake", "RegisterUI", "UIOnEnable", "ZmOnEnable"}));
  p->log.clear();
  Engine::Frame(0.02f);
  EXPECT_EQ(p->log, (std::vector<std::string>{"UIStart", "ZmStart", "ZmUpdate"}));
  p->log.clear();
  p->gameObject()->SetActive(false);
  p->gameObject()->SetActive(true);
  EXPECT_EQ(p->log, (std::vector<std::string>{"UIOnEnable", "ZmOnEnable"}));
  auto keep = p->hooks;
  keep->clear();
  GameObject::Destroy(p->gameObject());
  Engine::Frame(0.02f);
  EXPECT_EQ(*keep, (std::vector<std::string>{"ZmUpdate", "UnRegisterUI", "ZmOnDestroy"}));
}

TEST_F(ZmBehaviourTest, ZeroDelayTimerFiresNextFrameOrTheOneAfterFromAFrameGapCallback) {
  Probe* p = Make();
  Engine::Frame(0.02f);  // frame 1: started
  p->onUpdate = [](Probe& self) {
    self.Invoke(VD(&self, &Probe::A), 0.0f);
    self.onUpdate = nullptr;
  };
  Engine::Frame(0.02f);  // frame 2: queued in ZmUpdate
  p->RegisterTick(VD(p, &Probe::QueueZero), 1);  // registered outside the pass: runs from frame 3 on
  Engine::Frame(0.02f);  // frame 3: A fires; QueueZero queues B after the timer pass
  p->UnRegisterTick(VD(p, &Probe::QueueZero));
  Engine::Frames(3, 0.02f);
  EXPECT_EQ(p->fired, (std::vector<std::string>{"A@3", "B@5"}));
}

TEST_F(ZmBehaviourTest, TimerQueuedByAFiringTimerWaitsForTheNextPass) {
  Probe* p = Make();
  p->Invoke(VD(p, &Probe::QueueZero), 0.0f);
  Engine::Frames(4, 0.02f);
  EXPECT_EQ(p->fired, (std::vector<std::string>{"B@3"}));  // QueueZero fired in frame 2, B in frame 3
}

TEST_F(ZmBehaviourTest, DueTimersFireInSlotOrderWithTheMostRecentlyFreedSlotReused) {
  Probe* p = Make();
  p->Invoke(VD(p, &Probe::A), 0.0f);
  p->Invoke(VD(p, &Probe::B), 1.0f);
  p->Invoke(VD(p, &Probe::C), 0.0f);
  Engine::Frame(0.02f);  // frame 1: A, B, C activated in slots 0, 1, 2
  p->Invoke(VD(p, &Probe::D), 0.5f);
  p->Invoke(VD(p, &Probe::E), 0.5f);
  Engine::Frame(0.02f);  // frame 2: A then C fire; D takes C's slot, E takes A's
  EXPECT_EQ(p->fired, (std::vector<std::string>{"A@2", "C@2"}));
  p->fired.clear();
  Engine::Frame(1.0f);  // all due: E, B, D in slot order
  EXPECT_EQ(p->fired, (std::vector<std::string>{"E@3", "B@3", "D@3"}));
}

TEST_F(ZmBehaviourTest, TimerKeysWrapToZeroBeforeTheLargestInteger) {
  Probe* p = Make();
  p->SetInvokeCountForTest(INT_MAX - 2);
  p->Invoke(VD(p, &Probe::A), 5.0f);
  p->Invoke(VD(p, &Probe::B), 5.0f);
  Engine::Frame(0.02f);
  EXPECT_EQ(p->InvokeCountKey(), 0);  // INT_MAX - 1, then 0
  EXPECT_EQ(p->ActiveTimerCount(), 2u);
}

TEST_F(ZmBehaviourTest, AWrappedTimerKeySkipsKeysThatLiveTimersStillHold) {
  Probe* p = Make();
  p->Invoke(VD(p, &Probe::A), 1.0f);  // keys 0 and 1, still waiting when the counter wraps
  p->Invoke(VD(p, &Probe::B), 1.0f);
  Engine::Frame(0.02f);
  p->SetInvokeCountForTest(INT_MAX - 2);
  p->Invoke(VD(p, &Probe::C), 1.0f);
  p->Invoke(VD(p, &Probe::D), 1.0f);
  Engine::Frame(0.02f);
  EXPECT_EQ(p->InvokeCountKey(), 2);  // INT_MAX - 1, then past the held 0 and 1
  EXPECT_EQ(p->ActiveTimerCount(), 4u);
  Engine::Frame(1.0f);
  EXPECT_EQ(p->fired, (std::vector<std::string>{"A@3", "B@3", "C@3", "D@3"}));
}

TEST_F(ZmBehaviourTest, FrameGapRhythmDuplicatesAndRemoval) {
  engine::LogCapture cap;
  Probe* p = Make();
  Engine::Frames(5, 0.02f);
  ASSERT_EQ(p->TickCount(), 5);
  p->RegisterTick(VD(p, &Probe::Tick), 30);
  p->RegisterTick(VD(p, &Probe::Tick), 10);  // refused, whatever the gap
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "注册失败：该VoidDelegate函数已被注册过"), 1u);
  Engine::Frames(90, 0.02f);
  EXPECT_EQ(p->fired, (std::vector<std::string>{"tick@35", "tick@65", "tick@95"}));
  p->UnRegisterTick(VD(p, &Probe::Tick));  // built afresh: equal
  p->UnRegisterTick(VD(p, &Probe::Tick));
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "销毁失败：该VoidDelegate函数未被注册过"), 1u);
  EXPECT_TRUE(p->CheckRegisterTick(VD(p, &Probe::Tick)));
}

TEST_F(ZmBehaviourTest, TimeScaleZeroHoldsPositiveDelaysOnly) {
  Probe* p = Make();
  Engine::SetTimeScale(0.0f);
  p->Invoke(VD(p, &Probe::A), 2.0f);
  p->Invoke(VD(p, &Probe::B), 0.0f);
  Engine::Frames(100, 0.1f);
  EXPECT_EQ(p->fired, (std::vector<std::string>{"B@2"}));
}

TEST_F(ZmBehaviourTest, FailingCallbacksAreLoggedAndHoldNothingBack) {
  engine::LogCapture cap;
  Probe* p = Make();
  p->Invoke(VD(p, &Probe::Fail), 0.0f);
  p->Invoke(VD(p, &Probe::A), 0.0f);
  p->RegisterTick(VD(p, &Probe::Fail), 1);
  p->RegisterTick(VD(p, &Probe::Tick), 1);
  Engine::Frames(3, 0.02f);
  // The failing timer ran once and is gone; the one behind it fired.
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "Frame timer of Probe failed: broken"), 1u);
  EXPECT_EQ(p->ActiveTimerCount(), 0u);
  EXPECT_EQ(p->fired.front(), "tick@1");
  EXPECT_NE(std::find(p->fired.begin(), p->fired.end(), "A@2"), p->fired.end());
  // The failing frame-gap callback stays registered and the one after it runs every frame.
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "Frame-gap callback of Probe failed: broken"), 3u);
  EXPECT_EQ(std::count_if(p->fired.begin(), p->fired.end(), [](auto& s) { return s.rfind("tick@", 0) == 0; }), 3);
}

TEST_F(ZmBehaviourTest, TimerOnAPersistentObjectSurvivesASceneLoadOnTheSceneClock) {
  testing_support::TempDir dir;
  dir.Write("scenes/Next.json", R"({"objects":[]})");
  engine::Package::SetRoot(dir.Path());
  Probe* p = Make();
  p->gameObject()->MarkPersistent();
  Engine::Frames(120, 1.0f);  // 120 s into the scene
  p->Invoke(VD(p, &Probe::A), 1.0f);
  engine::SceneManager::LoadSceneAsync("Next");
  Engine::Frame(0.25f);
  Engine::Frame(0.25f);  // loaded at 120.5 s, before the timer was due: the scene clock restarts
  ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Next");
  Engine::Frames(120, 1.0f);
  EXPECT_TRUE(p->fired.empty());
  Engine::Frame(1.0f);
  ASSERT_EQ(p->fired.size(), 1u);
}
