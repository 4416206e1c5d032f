// The services inside a logic object's per-step walk: fixed-step timers,
// step-gap callbacks, transform tweens and asynchronous loads.
#include <climits>
#include <cmath>
#include <stdexcept>

#include "FrameworkTest.h"
#include "Recorders.h"

namespace {

struct Probe : RecEntity {
  Probe() : RecEntity("Probe") {}
  std::vector<int> fired;  // the step of each call
  std::function<void()> perStep;
  void FixedUpdate() override {
    if (perStep) perStep();
  }
  void Fire() { fired.push_back(GameManager::fixedTickCount); }
  void Fail() { throw std::runtime_error("broken"); }
  void FireWith(const std::any& v) { fired.push_back(std::any_cast<int>(v)); }
  Base::VoidDelegate FireDel() { return Base::VoidDelegate(this, &Probe::Fire); }
};

class FixedStepTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    gm = GameManager::Instance();
    engine::Engine::Frame(0);
    system = gm->AddSystem<SysA>();
    probe = std::make_shared<Probe>();
    system->AddEntity(probe);
  }
  // Runs steps (one per frame) until the step counter reads n.
  void StepTo(int n) {
    while (GameManager::fixedTickCount < n) engine::Engine::Frame(0.02f);
  }
  GameManager* gm = nullptr;
  std::shared_ptr<SysA> system;
  std::shared_ptr<Probe> probe;
};

TEST_F(FixedStepTest, TimersFireWhenStepsTimesTheStepLengthReachTheDelay) {
  StepTo(100);
  probe->InvokeFixed(probe->FireDel(), 0.05f);  // queued on step 100: 0.04 < 0.05 on 102, 0.06 on 103
  probe->InvokeFixed(Base::ObjectDelegate(probe.get(), &Probe::FireWith), 0.05f, std::any(7));
  StepTo(103);
  EXPECT_EQ(probe->fired, (std::vector<int>{103, 7}));

  // A zero delay queued in the object's own per-step work fires on the next step, not this one.
  probe->fired.clear();
  probe->perStep = [this] {
    probe->perStep = nullptr;
    probe->InvokeFixed(probe->FireDel(), 0);
  };
  StepTo(105);
  EXPECT_EQ(probe->fired, (std::vector<int>{105}));
}

TEST_F(FixedStepTest, AFailingTimerIsLoggedAndHoldsNoOtherBack) {
  probe->InvokeFixed(Base::VoidDelegate(probe.get(), &Probe::Fail), 0);
  probe->InvokeFixed(probe->FireDel(), 0);
  engine::LogCapture cap;
  const int start = GameManager::fixedTickCount;
  StepTo(start + 3);
  EXPECT_EQ(probe->fired, (std::vector<int>{start + 2}));
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "Fixed-step timer of Probe failed: broken"), 1u);
  EXPECT_EQ(probe->ActiveFixedTimerCount(), 0u);
}

TEST_F(FixedStepTest, StepGapCallbacksRunOnMultiplesOfTheirGap) {
  engine::LogCapture cap;
  probe->RegisterFixedTick(probe->FireDel(), 3);
  probe->RegisterFixedTick(Base::VoidDelegate(probe.get(), &Probe::Fire), 5);  // equal: refused, gap stays 3
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "注册失败：该VoidDelegate函数已被注册过"), 1u);
  const int start = GameManager::fixedTickCount;
  StepTo(start + 9);
  EXPECT_EQ(probe->fired, (std::vector<int>{start + 3, start + 6, start + 9}));
  probe->UnRegisterFixedTick(probe->FireDel());
  probe->UnRegisterFixedTick(probe->FireDel());
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "销毁失败：该VoidDelegate函数未被注册过"), 1u);

  // A gap below 1 would divide by zero: it runs every step, with a log.
  probe->fired.clear();
  probe->RegisterFixedTick(probe->FireDel(), 0);
  EXPECT_TRUE(cap.Contains("RegisterFixedTick: gap 0"));
  StepTo(start + 11);
  EXPECT_EQ(probe->fired.size(), 2u);
  probe->UnRegisterFixedTick(probe->FireDel());  // its own callback holds it: let it go
}

TEST_F(FixedStepTest, TweensMoveLinearlyPerStepAndEndOnTheirLastStep) {
  auto* go = engine::GameObject::Create("Moved");
  auto* other = engine::GameObject::Create("Scaled");
  EXPECT_EQ(probe->PlayTween({0, 0, 0}, {10, 0, 0}, go, 0.1f, Base::TweenType::Position), 0);
  EXPECT_EQ(probe->PlayTween({1, 1, 1}, {2, 2, 2}, other, 0.04f, Base::TweenType::Scale), 1);
  EXPECT_EQ(probe->PlayTween({0, 0, 0}, {0, 90, 0}, go, 0.02f, Base::TweenType::Rotation), 2);
  const int start = GameManager::fixedTickCount;
  StepTo(start + 1);  // started between steps: the first step is 0.02 in
  EXPECT_NEAR(go->transform().LocalPosition().x, 2.0f, 1e-5f);
  EXPECT_NEAR(other->transform().LocalScale().x, 1.5f, 1e-5f);
  EXPECT_NEAR(go->transform().LocalEulerAngles().y, 90.0f, 1e-3f);
  StepTo(start + 2);
  EXPECT_NEAR(other->transform().LocalScale().x, 2.0f, 1e-5f);
  EXPECT_EQ(probe->TweenCount(), 1u);  // the scale and rotation tweens have ended
  probe->StopTween(1);                 // an ended key: nothing
  StepTo(start + 5);  // 0.02f x 5 / 0.1f lands just below 1 in float: one more step
  EXPECT_EQ(probe->TweenCount(), 1u);
  StepTo(start + 6);
  EXPECT_EQ(go->transform().LocalPosition().x, 10.0f);
  EXPECT_EQ(probe->TweenCount(), 0u);

  // No duration: the end applies at once.
  probe->PlayTween({0, 0, 0}, {0, 0, 4}, go, 0, Base::TweenType::Position);
  EXPECT_EQ(go->transform().LocalPosition().z, 4.0f);
  EXPECT_EQ(probe->TweenCount(), 0u);

  // A tween whose object goes is dropped quietly.
  probe->PlayTween({0, 0, 0}, {1, 1, 1}, other, 1, Base::TweenType::Position);
  engine::GameObject::Destroy(other);
  engine::LogCapture cap;
  StepTo(start + 8);
  EXPECT_EQ(probe->TweenCount(), 0u);
  EXPECT_TRUE(cap.Entries().empty());
}

TEST_F(FixedStepTest, AsynchronousLoadsEndOnTheStepTheyAreReady) {
  std::vector<engine::GameObject*> made;
  struct Catcher : std::enable_shared_from_this<Catcher> {
    std::vector<engine::GameObject*>* out;
    void Take(const std::any& go) { out->push_back(std::any_cast<engine::GameObject*>(go)); }
  };
  auto catcher = std::make_shared<Catcher>();
  catcher->out = &made;
  engine::LogCapture cap;
  probe->AsyncLoadObject("Prefabs/UI/Login_Panel", Base::ObjectDelegate(catcher.get(), &Catcher::Take));
  probe->AsyncLoadObject("Prefabs/UI/Nothing_Here", Base::ObjectDelegate(catcher.get(), &Catcher::Take));
  EXPECT_EQ(probe->PendingLoadCount(), 2u);
  engine::Engine::Frame(0.02f);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->Name(), "Login_Panel(Clone)");
  EXPECT_EQ(made[0]->Parent(), nullptr);
  EXPECT_EQ(probe->PendingLoadCount(), 0u);
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "找不到文件！"), 1u);
}

TEST_F(FixedStepTest, FrameTimersOfLogicObjectsLiveOnTheManager) {
  probe->Invoke(ZmBehaviour::VoidDelegate(probe.get(), &Probe::Fire), 0);
  system->RemoveEntity(probe);  // the timer belongs to the manager and still fires
  engine::Engine::Frame(0.02f);
  engine::Engine::Frame(0.02f);
  EXPECT_EQ(probe->fired.size(), 1u);
}

}  // namespace

TEST_F(FixedStepTest, CallbacksAnObjectStoresOnItselfDoNotKeepItAliveAfterRemoval) {
  probe->RegisterFixedTick(probe->FireDel(), 5);
  probe->InvokeFixed(probe->FireDel(), 100.0f);
  std::weak_ptr<Probe> weak = probe;
  system->RemoveEntity(probe);
  probe.reset();
  engine::Engine::Frames(3, 0.02f);  // past the walk that released it
  EXPECT_TRUE(weak.expired());
}

// Timers share the slot order of the manager's map: a timer queued after one has fired takes the
// freed slot, so among timers due on one step it fires before those queued earlier behind that slot.
TEST_F(FixedStepTest, TimersDueOnOneStepFireInSlotOrderWithTheFreedSlotReused) {
  struct Named : std::enable_shared_from_this<Named> {
    std::vector<std::string>* out;
    void Fire(const std::any& name) { out->push_back(std::any_cast<std::string>(name)); }
  };
  std::vector<std::string> order;
  auto named = std::make_shared<Named>();
  named->out = &order;
  Base::ObjectDelegate fire(named.get(), &Named::Fire);
  const int s = GameManager::fixedTickCount;
  probe->InvokeFixed(fire, 0.09f, std::string("T1"));  // 0.02 x 5 = 0.1 >= 0.09: due on s + 5
  probe->InvokeFixed(fire, 0.0f, std::string("T2"));   // fires on s + 2, freeing its slot
  probe->InvokeFixed(fire, 0.09f, std::string("T3"));
  StepTo(s + 2);
  EXPECT_EQ(order, (std::vector<std::string>{"T2"}));
  probe->InvokeFixed(fire, 0.05f, std::string("T4"));  // queued on s + 2: 0.06 >= 0.05 on s + 5, in T2's slot
  StepTo(s + 4);
  EXPECT_EQ(order.size(), 1u);
  StepTo(s + 5);
  EXPECT_EQ(order, (std::vector<std::string>{"T2", "T1", "T4", "T3"}));
}

TEST_F(FixedStepTest, AWrappedTimerKeySkipsKeysThatLiveTimersStillHold) {
  const int s = GameManager::fixedTickCount;
  probe->InvokeFixed(probe->FireDel(), 0.09f);  // keys 0 and 1, due on s + 5
  probe->InvokeFixed(probe->FireDel(), 0.09f);
  StepTo(s + 1);
  probe->SetInvokeFixedCountForTest(INT_MAX - 2);
  probe->InvokeFixed(probe->FireDel(), 0.06f);  // queued on s + 1: due on s + 4
  probe->InvokeFixed(probe->FireDel(), 0.06f);
  StepTo(s + 2);
  EXPECT_EQ(probe->InvokeFixedCountKey(), 2);  // INT_MAX - 1, then past the held 0 and 1
  EXPECT_EQ(probe->ActiveFixedTimerCount(), 4u);
  StepTo(s + 5);
  EXPECT_EQ(probe->fired, (std::vector<int>{s + 4, s + 4, s + 5, s + 5}));
}

// A tween started in the object's own per-step work, before its tween walk, is applied at
// progress 0 on that very step.
TEST_F(FixedStepTest, ATweenStartedInTheOwnStepWorkAppliesItsStartOnThatStep) {
  auto* go = engine::GameObject::Create("Moved");
  probe->perStep = [&] {
    probe->perStep = nullptr;
    probe->PlayTween({5, 0, 0}, {10, 0, 0}, go, 0.1f, Base::TweenType::Position);
  };
  const int s = GameManager::fixedTickCount;
  StepTo(s + 1);
  EXPECT_EQ(go->transform().LocalPosition().x, 5.0f);
  StepTo(s + 2);
  EXPECT_NEAR(go->transform().LocalPosition().x, 6.0f, 1e-5f);
}
