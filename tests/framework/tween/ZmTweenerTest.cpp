// The tween engine (timing, styles, easing, finishing and its re-entrancy) and
// each tween kind's reading, writing, clamping and rounding.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/UiFrameworkTest.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/tween/ZmTweenAlpha.h"
#include "framework/tween/ZmTweenColor.h"
#include "framework/tween/ZmTweenFieldOfView.h"
#include "framework/tween/ZmTweenPosition.h"
#include "framework/tween/ZmTweenRotation.h"
#include "framework/tween/ZmTweenScale.h"
#include "framework/tween/ZmTweenSize.h"
#include "framework/tween/ZmTweenTransform.h"
#include "framework/tween/ZmTweenValues.h"

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

// A kind that records what it is given.
class ProbeTween : public ZmTweener {
 public:
  std::vector<std::pair<float, bool>> samples;
  // Keeps every factor and finished flag in order, so tests can check what the kind receives after
  // clamping, easing and the curve.
  void OnUpdate(float factor, bool isFinished) override { samples.emplace_back(factor, isFinished); }
};

// Finish callbacks with identity, and a receiver of the named finish call.
class Listener : public engine::Behaviour {
 public:
  std::vector<std::string> calls;
  // Runs after the call is recorded, which lets a test change or restart tweens in the middle of a
  // finish run.
  std::function<void()> onA;
  void A() {
    calls.push_back("A");
    if (onA) onA();
  }
  void B() { calls.push_back("B"); }
  // Throws to show that one failing callback is logged and does not stop the calls after it.
  void Fail() { throw std::runtime_error("boom"); }
  // The receiver is called by name with a std::any. The pointer form of any_cast gives null unless
  // the stored type is exactly ZmTweener*, so a call with another argument type is recorded as
  // "named?" and fails the comparison.
  void OnWake() override {
    RegisterMethodWithArg("OnTweenDone", [this](const std::any& a) {
      calls.push_back(std::any_cast<ZmTweener*>(&a) ? "named" : "named?");
    });
  }
};

class TweenTest : public UiFrameworkTest {
 protected:
  // The start hook runs in the first frame, not here, so a test can still set the delay, style or
  // clock on the returned tween before it begins.
  ProbeTween* Probe(float duration) {
    auto* t = GameObject::Create("Tweened")->AddComponent<ProbeTween>();
    t->duration = duration;
    return t;
  }
};

}  // namespace

TEST_F(TweenTest, OnceRunStampsTheStartThenAdvancesByDeltaOverDurationAndFinishesPastOne) {
  ProbeTween* t = Probe(1.0f);
  Engine::Frame(0.125f);  // start hook (stamps, samples 0), then the frame's own update
  ASSERT_EQ(t->samples.size(), 2u);
  EXPECT_EQ(t->samples[0], std::make_pair(0.0f, false));
  EXPECT_FLOAT_EQ(t->samples[1].first, 0.125f);
  // 0.125 is exact in binary, so eight frames add up to exactly 1 with no rounding error.
  for (int i = 0; i < 7; ++i) Engine::Frame(0.125f);
  EXPECT_FLOAT_EQ(t->tweenFactor(), 1.0f);
  EXPECT_TRUE(t->Enabled());  // exactly 1 is still within the run
  // The ninth frame takes the factor to 1.125. Passing 1 is what finishes the run: the sample is
  // clamped to 1, flagged as finished, and the tween disables itself.
  Engine::Frame(0.125f);
  EXPECT_EQ(t->samples.back(), std::make_pair(1.0f, true));
  EXPECT_FALSE(t->Enabled());
  // A long frame moves nothing.
  t->ResetToBeginning();
  t->Play(true);
  Engine::Frame(0.125f);
  const float before = t->tweenFactor();
  // The same tween moved with a frame of 0.125 and stands still with one of 0.25, so a hitch does
  // not make it jump.
  Engine::Frame(0.25f);
  EXPECT_FLOAT_EQ(t->tweenFactor(), before);
}

TEST_F(TweenTest, DelayHoldsTheSampleAndZeroDurationJumpsToTheEndEitherWay) {
  ProbeTween* delayed = Probe(1.0f);
  delayed->delay = 2.0f;
  // Stops just short of the two second delay; the next 0.1 s passes it and brings the first
  // sample.
  Run(1.96f);
  EXPECT_TRUE(delayed->samples.empty());
  Run(0.1f);
  EXPECT_FALSE(delayed->samples.empty());

  ProbeTween* jump = Probe(0.0f);
  jump->SetEnabled(false);
  // With no duration, Play finishes at once without waiting for a frame, and playing backward
  // still lands on the end value, 1.
  jump->Play(false);
  EXPECT_EQ(jump->samples.back(), std::make_pair(1.0f, true));
  EXPECT_FALSE(jump->Enabled());
  jump->ResetToBeginning();
  EXPECT_EQ(jump->tweenFactor(), 0.0f);
  // Factors set from outside are clamped to the range 0 to 1, so 2 becomes 1.
  jump->SetTweenFactor(2.0f);
  EXPECT_EQ(jump->tweenFactor(), 1.0f);
}

TEST_F(TweenTest, LoopBackwardStopsAtZeroAndPingPongTurnsAtBothEnds) {
  ProbeTween* loop = Probe(0.5f);
  loop->style = ZmTweener::Style::Loop;
  // Played backward from 0, the loop does not wrap round to 1. The raw factor runs below zero
  // while the sampled value stays at 0, and the tween remains enabled.
  loop->Play(false);
  Run(2.0f, 0.125f);
  EXPECT_TRUE(loop->Enabled());
  EXPECT_LT(loop->tweenFactor(), 0.0f);
  EXPECT_EQ(loop->samples.back().first, 0.0f);

  ProbeTween* pingPong = Probe(0.5f);
  pingPong->style = ZmTweener::Style::PingPong;
  // Each frame adds 0.125 / 0.5 = 0.25. Five frames reach 1.25, and the 0.25 past the end is
  // reflected to 0.75 with the direction reversed.
  Run(0.625f, 0.125f);  // start, then 0.625 s: past 1 and back
  EXPECT_FLOAT_EQ(pingPong->tweenFactor(), 0.75f);
  EXPECT_LT(pingPong->amountPerDelta(), 0.0f);
  // Four more frames go 0.5, 0.25, 0 and -0.25; the last is reflected to 0.25 and the tween climbs
  // again.
  Run(0.5f, 0.125f);  // down through 0 and back up
  EXPECT_GT(pingPong->amountPerDelta(), 0.0f);
  EXPECT_FLOAT_EQ(pingPong->tweenFactor(), 0.25f);
  EXPECT_TRUE(pingPong->Enabled());
  // A ping-pong tween turns round at its ends but reports no sample as finished.
  for (const auto& s : pingPong->samples) EXPECT_FALSE(s.second);
}

TEST_F(TweenTest, ToggleGoesForwardFromZeroAndReversesMidway) {
  ProbeTween* t = Probe(1.0f);
  t->SetEnabled(false);
  // At factor 0 there is nothing to go back to, so the toggle plays forward and enables the tween.
  t->Toggle();
  EXPECT_TRUE(t->Enabled());
  EXPECT_GT(t->amountPerDelta(), 0.0f);
  t->SetTweenFactor(0.5f);
  // Halfway through, the same call flips the sign of the step.
  t->Toggle();
  EXPECT_LT(t->amountPerDelta(), 0.0f);
}

TEST_F(TweenTest, EasingsAndTheBounce) {
  EXPECT_FLOAT_EQ(ZmTweener::BounceLogic(0), 0);
  EXPECT_NEAR(ZmTweener::BounceLogic(1), 1, 1e-5);
  EXPECT_NEAR(ZmTweener::BounceLogic(0.545454f), 0.75f, 1e-6);
  // Two inputs that lie next to each other must give nearly the same value; a jump in the curve
  // between them would show here.
  EXPECT_NEAR(ZmTweener::BounceLogic(0.3636359f), ZmTweener::BounceLogic(0.363636f), 1e-4);

  ProbeTween* t = Probe(1.0f);
  t->SetEnabled(false);
  struct Case {
    ZmTweener::Method method;
    bool steeper;
    float in, out;
  };
  // The expected values are worked out from the formulas. EaseIn at 0.5 is 1 - 0.7071 = 0.2929,
  // and steeper curves square it to 0.0858. EaseInOut at 0.25 is 0.25 - 1 / 6.2832 = 0.0908.
  // BounceOut is the bounce mirrored, hence 0.8 for an input of 0.2.
  const Case cases[] = {
      {ZmTweener::Method::Linear, false, 0.3f, 0.3f},
      {ZmTweener::Method::EaseIn, false, 0.5f, 1.0f - std::sin(0.5f * 1.5707964f)},
      {ZmTweener::Method::EaseIn, true, 0.5f, std::pow(1.0f - std::sin(0.5f * 1.5707964f), 2.0f)},
      {ZmTweener::Method::EaseOut, false, 0.5f, std::sin(0.5f * 1.5707964f)},
      {ZmTweener::Method::EaseInOut, false, 0.25f, 0.25f - std::sin(0.25f * 6.2831855f) / 6.2831855f},
      {ZmTweener::Method::BounceOut, false, 0.2f, 1.0f - ZmTweener::BounceLogic(0.8f)},
      {ZmTweener::Method::Linear, false, 1.7f, 1.0f},  // sampled factors are clamped
  };
  for (const Case& c : cases) {
    t->method = c.method;
    t->steeperCurves = c.steeper;
    t->Sample(c.in, false);
    EXPECT_NEAR(t->samples.back().first, c.out, 1e-5) << static_cast<int>(c.method) << " " << c.in;
  }
  // Without a curve the eased value goes straight to the kind; a curve reshapes it.
  t->method = ZmTweener::Method::Linear;
  // Flat slopes at both keys make the curve 3t² - 2t³. At 0.25 that is 0.1875 - 0.03125 = 0.15625,
  // well away from the linear 0.25.
  t->animationCurve = engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
  t->Sample(0.25f, false);
  EXPECT_NEAR(t->samples.back().first, 3 * 0.0625f - 2 * 0.015625f, 1e-6);
}

TEST_F(TweenTest, FinishRunsEntriesOnceEachRunKeepsPlainOnesAndGuardsItsOwnRerun) {
  ProbeTween* t = Probe(0.0f);
  // The listener sits on the tween's own object because that object is also the event receiver for
  // the named call below.
  auto* l = t->gameObject()->AddComponent<Listener>();
  t->SetEnabled(false);
  t->AddOnFinished(ZmBehaviour::VoidDelegate(l, &Listener::A));
  t->AddOnFinished(ZmBehaviour::VoidDelegate(l, &Listener::A));  // equal: not added
  // The true flag marks a one-shot entry, which is dropped after it has run once.
  t->AddOnFinished({ZmBehaviour::VoidDelegate(l, &Listener::B), true});
  t->AddOnFinished(ZmBehaviour::VoidDelegate(l, &Listener::Fail));
  t->eventReceiver = t->gameObject();
  t->callWhenFinished = "OnTweenDone";
  ZmTweener* seen = nullptr;
  // Replaying from inside its own callback finishes again but runs nothing again.
  l->onA = [&] {
    // The current tween is set while callbacks run and cleared afterwards, so a callback can tell
    // which tween called it.
    seen = ZmTweener::current;
    t->Play(true);
  };
  engine::LogCapture log;
  // A runs and replays the tween, which has no duration and so finishes again on the spot without
  // calling anything. The outer run then goes on with B, the throwing entry, whose error is
  // logged, and last the named call.
  t->Play(true);
  EXPECT_EQ(seen, t);
  EXPECT_EQ(ZmTweener::current, nullptr);
  EXPECT_EQ(l->calls, (std::vector<std::string>{"A", "B", "named"}));
  EXPECT_TRUE(log.Contains("boom"));
  // Three entries were accepted, since the repeated A was refused; without the one-shot B, A and
  // the throwing one remain.
  ASSERT_EQ(t->onFinished.size(), 2u);  // the one-shot entry went
  l->calls.clear();
  l->onA = nullptr;
  t->Play(true);
  EXPECT_EQ(l->calls, (std::vector<std::string>{"A", "named"}));

  // Entries added by a callback come before the kept ones; removing one while running skips it.
  ProbeTween* u = Probe(0.0f);
  u->SetEnabled(false);
  u->AddOnFinished(ZmBehaviour::VoidDelegate(l, &Listener::A));
  u->AddOnFinished(ZmBehaviour::VoidDelegate(l, &Listener::Fail));
  // Changes the list while it is being run: B is added, and the throwing entry is removed before
  // its turn comes.
  l->onA = [&] {
    u->AddOnFinished(ZmBehaviour::VoidDelegate(l, &Listener::B));
    u->RemoveOnFinished({ZmBehaviour::VoidDelegate(l, &Listener::Fail), false});
  };
  // A separate capture is needed because the first tween's runs have already logged "boom".
  engine::LogCapture quiet;
  u->Play(true);
  EXPECT_FALSE(quiet.Contains("boom"));
  ASSERT_EQ(u->onFinished.size(), 2u);
  EXPECT_EQ(u->onFinished[0].callback, ZmBehaviour::VoidDelegate(l, &Listener::B));
  EXPECT_EQ(u->onFinished[1].callback, ZmBehaviour::VoidDelegate(l, &Listener::A));
}

TEST_F(TweenTest, FixedStepAndScaledClockTweens) {
  ProbeTween* fixed = Probe(1.0f);
  fixed->useFixedUpdate = true;
  Engine::SetFixedDeltaTime(0.02f);
  Engine::SetTimeScale(0.5f);
  // 0.08 s at half speed is 0.04 s of scaled time, which makes two fixed steps of 0.02.
  Engine::Frame(0.08f);  // two steps of scaled time
  EXPECT_NEAR(fixed->tweenFactor(), 0.02f, 1e-5);  // the start hook stamped, then one step moved it
  ProbeTween* scaled = Probe(1.0f);
  // This tween follows the scaled clock: two frames of 0.1 s at half speed move it by 0.05 each,
  // 0.1 in all.
  scaled->ignoreTimeScale = false;
  Engine::Frame(0.1f);
  Engine::Frame(0.1f);
  EXPECT_NEAR(scaled->tweenFactor(), 0.1f, 1e-5);
}

TEST_F(TweenTest, BeginReusesTheFirstUnnamedTweenOfTheKindAndResetsIt) {
  GameObject* go = GameObject::Create("Target");
  auto* named = go->AddComponent<ZmTweenPosition>();
  // Setting a name marks this tween as taken, so Begin passes over it and adds a second component.
  named->tweenName = "";
  ZmTweenPosition* fresh = ZmTweener::Begin<ZmTweenPosition>(go, 2.0f, 0.5f);
  EXPECT_NE(fresh, named);
  EXPECT_EQ(go->GetComponents<ZmTweenPosition>().size(), 2u);
  // Changes what Begin is expected to reset, and the easing method too, which it leaves alone.
  fresh->style = ZmTweener::Style::PingPong;
  fresh->animationCurve.reset();
  fresh->SetOnFinished(ZmBehaviour::VoidDelegate::FromFunction([] {}));
  fresh->method = ZmTweener::Method::EaseIn;
  ZmTweenPosition* again = ZmTweener::Begin<ZmTweenPosition>(go, 3.0f, 0.0f);
  EXPECT_EQ(again, fresh);
  EXPECT_EQ(again->style, ZmTweener::Style::Once);
  EXPECT_TRUE(again->animationCurve.has_value());
  EXPECT_TRUE(again->onFinished.empty());
  EXPECT_EQ(again->duration, 3.0f);
  EXPECT_EQ(again->method, ZmTweener::Method::EaseIn);  // kept
  // The step follows the new duration of 3, not the old 2; a stale one would be 0.5.
  EXPECT_NEAR(again->amountPerDelta(), 1.0f / 3.0f, 1e-6);
}

TEST_F(TweenTest, TransformKindsBlendUnclampedOrClampedAsTheirKind) {
  GameObject* go = GameObject::Create("Mover");
  // Zero duration: the end value at once, disabled, no finish callback.
  auto* pos = ZmTweenPosition::Begin(go, 0.0f, {3, 4, 5});
  EXPECT_EQ(go->transform().LocalPosition(), (Vector3{3, 4, 5}));
  EXPECT_FALSE(pos->Enabled());

  // A curve that ends at 1.2 overshoots a position by a fifth; a rotation stops at its end.
  const engine::AnimationCurve overshoot({{0, 0, 0, 0}, {1, 1.2f, 0, 0}});
  pos = ZmTweenPosition::Begin(go, 1.0f, {13, 4, 5});
  pos->animationCurve = overshoot;
  // The tween starts at the current x of 3 and ends at 13, so a curve value of 1.2 gives 3 + 10 *
  // 1.2 = 15.
  pos->Sample(1.0f, true);
  EXPECT_NEAR(go->transform().LocalPosition().x, 15.0f, 1e-4);

  go->transform().SetLocalEulerAngles({0, 350, 0});
  // The ends are blended as plain Euler angles: halfway between 350 and 10 is 180. With
  // quaternionLerp the short way is taken instead, and the middle is 0.
  auto* rot = ZmTweenRotation::Begin(go, 1.0f, engine::Quaternion::Euler(0, 10, 0));
  rot->Sample(0.5f, false);
  EXPECT_NEAR(go->transform().LocalEulerAngles().y, 180.0f, 1e-3);  // the long way
  rot->quaternionLerp = true;
  rot->Sample(0.5f, false);
  // An angle just below 360 is as good as 0. Shifting by 180 before the fmod and back after it
  // maps 359.9999 to -0.0001, so the comparison holds on either side.
  EXPECT_NEAR(std::fmod(go->transform().LocalEulerAngles().y + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3);
  rot->quaternionLerp = false;
  rot->animationCurve = overshoot;
  rot->Sample(1.0f, true);
  EXPECT_NEAR(go->transform().LocalEulerAngles().y, 10.0f, 1e-3);

  // Starts at the current scale of 1, so halfway to 3 is 2; putting the start back gives 1 again.
  auto* scale = ZmTweenScale::Begin(go, 1.0f, {3, 3, 3});
  scale->Sample(0.5f, false);
  EXPECT_NEAR(go->transform().LocalScale().x, 2.0f, 1e-5);
  scale->SetCurrentValueToStart();
  EXPECT_EQ(go->transform().LocalScale(), Vector3::One());
}

// The copies between the ends and the target go through each kind's own form: a rotation keeps
// its ends as Euler angles; an alpha stays between its ends under an overshooting curve.
TEST_F(TweenTest, EndsCopyToAndFromTheTargetInTheKindsOwnForm) {
  GameObject* go = GameObject::Create("Ends");
  auto* rot = ZmTweenRotation::Begin(go, 1.0f, engine::Quaternion::Euler(0, 90, 0));
  // Writes the end value to the target without playing the tween or moving its factor by frames.
  rot->SetCurrentValueToEnd();
  EXPECT_NEAR(go->transform().LocalEulerAngles().y, 90.0f, 1e-3);
  go->transform().SetLocalEulerAngles({0, 45, 0});
  // The opposite direction: the object's present angle, turned by hand to 45, becomes the new
  // start.
  rot->SetStartToCurrentValue();
  EXPECT_NEAR(rot->from.y, 45.0f, 1e-3);
  // The end is written out and read back in, which must leave it at 90 and not disturb the start.
  rot->SetCurrentValueToEnd();
  rot->SetEndToCurrentValue();
  EXPECT_NEAR(rot->to.y, 90.0f, 1e-3);
  rot->SetCurrentValueToStart();
  EXPECT_NEAR(go->transform().LocalEulerAngles().y, 45.0f, 1e-3);

  auto* group = go->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.5f;
  auto* alpha = ZmTweenAlpha::Begin(go, 1.0f, 1.0f, 0.0f);
  alpha->animationCurve = engine::AnimationCurve({{0, 0, 0, 0}, {1, 1.5f, 0, 0}});
  // Unclamped, this would be 0.5 + 0.5 * 1.5 = 1.25; the alpha stops at its end value of 1.
  alpha->Sample(1.0f, true);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  alpha->SetCurrentValueToStart();
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
}

TEST_F(TweenTest, RotationBySphereTurnsOnePointOntoAnotherAndTransformTweenKeepsItsStartPose) {
  GameObject* go = GameObject::Create("Turner");
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  a->transform().SetLocalPosition({1, 0, 0});
  b->transform().SetLocalPosition({0, 0, 1});
  // The point to turn onto is passed first and the point to turn from second: a lies on x and b on
  // z, so the finished rotation carries the x axis onto z.
  auto* sphere = ZmTweenRotationBySphere::Begin(go, 1.0f, &b->transform(), &a->transform());
  sphere->Sample(1.0f, true);
  const Vector3 turned = go->transform().LocalRotation() * Vector3{1, 0, 0};
  EXPECT_NEAR(turned.z, 1.0f, 1e-4);
  // A second Begin reads the start rotation again at its first update; parallel points give no
  // axis, so the target is the identity rotation.
  b->transform().SetLocalPosition({2, 0, 0});
  sphere = ZmTweenRotationBySphere::Begin(go, 1.0f, &b->transform(), &a->transform());
  // Begin clears isInit on the reused tween, so the start rotation is taken at the next sample and
  // not here.
  EXPECT_FALSE(sphere->isInit);
  sphere->Sample(0.0f, false);
  EXPECT_NEAR((go->transform().LocalRotation() * Vector3{1, 0, 0}).z, 1.0f, 1e-4);  // starts where it was
  sphere->Sample(1.0f, true);
  EXPECT_NEAR((go->transform().LocalRotation() * Vector3{1, 0, 0}).x, 1.0f, 1e-4);

  GameObject* mover = GameObject::Create("Mover");
  GameObject* from = GameObject::Create("From");
  GameObject* to = GameObject::Create("To");
  // The three scales differ so the source of the start can be told apart: halfway to 1 is 1.5 from
  // the mover's own 2, but would be 3 from the 5 of the start object. The position does run from
  // the start object, 10 to 20, with 15 in the middle.
  mover->transform().SetLocalScale({2, 2, 2});
  from->transform().SetLocalPosition({10, 0, 0});
  from->transform().SetLocalScale({5, 5, 5});
  to->transform().SetLocalPosition({20, 0, 0});
  auto* whole = ZmTweenTransform::Begin(mover, 1.0f, &from->transform(), &to->transform());
  whole->parentWhenFinished = true;
  whole->Sample(0.5f, false);
  EXPECT_NEAR(mover->transform().LocalPosition().x, 15.0f, 1e-4);
  EXPECT_NEAR(mover->transform().LocalScale().x, 1.5f, 1e-4);  // from its own 2 towards 1
  // The finished sample also moves the object under the end object, because parentWhenFinished is
  // set.
  whole->Sample(1.0f, true);
  EXPECT_EQ(mover->Parent(), to);
}

TEST_F(TweenTest, WidgetKindsReadAndWriteTheirTargetsWithTheirRounding) {
  GameObject* canvas = Build(R"({"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
    {"name": "Bar", "components": [{"kind": "RectTransform", "sizeDelta": [100.9, 40.7]},
      {"kind": "Image", "type": "Filled", "fillAmount": 0.25}]},
    {"name": "Count", "components": [{"kind": "Text", "text": "250"}]},
    {"name": "Grouped", "components": [{"kind": "CanvasGroup", "alpha": 0.5}, {"kind": "Image"}]},
    {"name": "Slider", "components": [{"kind": "Image"}, {"kind": "Slider", "maxValue": 10}]}]})");
  GameObject* bar = canvas->Find("Bar");
  auto* width = ZmTweenWidth::Begin(bar->GetComponent<engine::RectTransform>(), 1.0f, 300);
  // The start width is cut to a whole number: 100.9 becomes 100, where rounding would give 101.
  EXPECT_EQ(width->from, 100);
  width->from = 100;
  width->to = 101;
  width->Sample(0.5f, false);
  EXPECT_EQ(width->value(), 100);  // 100.5 goes to the even neighbour
  width->from = 101;
  width->to = 102;
  width->Sample(0.5f, false);
  EXPECT_EQ(width->value(), 102);  // 101.5 too
  // With no duration the new height is applied inside Begin, after the old one was read into the
  // start and cut from 40.7 to 40.
  auto* height = ZmTweenHeight::Begin(bar->GetComponent<engine::RectTransform>(), 0.0f, 64);
  EXPECT_EQ(height->from, 40);
  EXPECT_NEAR(bar->GetComponent<engine::RectTransform>()->Size().y, 64.0f, 1e-4);

  auto* fill = ZmTweenImageSlider::Begin(bar->GetComponent<engine::Image>(), 1.0f, 1);
  EXPECT_FLOAT_EQ(fill->from, 0.25f);
  fill->animationCurve = engine::AnimationCurve({{0, 0, 0, 0}, {1, 1.5f, 0, 0}});
  // The tween does not clamp here: it passes on 0.25 + 0.75 * 1.5 = 1.375 and relies on the image
  // to limit it to 1.
  fill->Sample(1.0f, true);
  EXPECT_FLOAT_EQ(bar->GetComponent<engine::Image>()->FillAmount(), 1.0f);  // the image clamps

  auto* text = canvas->Find("Count")->GetComponent<engine::Text>();
  auto* number = ZmTweenNumber::Begin(text, 1.0f, 251);
  EXPECT_EQ(number->from, 250);
  number->Sample(0.5f, false);
  EXPECT_EQ(text->text, "250");  // 250.5 rounds to even
  // A text that is not a number reads as 0 and does not throw.
  text->text = "x12";
  EXPECT_EQ(number->value(), 0);

  // Alpha: a canvas group takes precedence over the graphic beside it.
  GameObject* grouped = canvas->Find("Grouped");
  auto* alpha = ZmTweenAlpha::Begin(grouped, 1.0f, 1.0f, 0.0f);
  EXPECT_FLOAT_EQ(alpha->from, 0.5f);
  alpha->Sample(1.0f, true);
  EXPECT_FLOAT_EQ(grouped->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
  // The image beside the group keeps its own alpha, otherwise the fade would count twice on
  // screen.
  EXPECT_FLOAT_EQ(grouped->GetComponent<engine::Image>()->color.a, 1.0f);
  // An object with nothing to fade accepts the tween and reads as fully opaque, whatever end value
  // was asked for.
  auto* nothing = ZmTweenAlpha::Begin(GameObject::Create("Bare"), 0.0f, 0.2f, 0.0f);
  EXPECT_FLOAT_EQ(nothing->value(), 1.0f);
  GameObject* lit = GameObject::Create("Lit");
  lit->AddComponent<engine::Renderer>();
  // With neither a group nor a graphic, the alpha goes to the colour of the renderer's material.
  ZmTweenAlpha::Begin(lit, 0.0f, 0.25f, 0.0f);
  EXPECT_FLOAT_EQ(lit->GetComponent<engine::Renderer>()->GetMaterial()->color.a, 0.25f);

  auto* color = ZmTweenColor::Begin(GameObject::Create("Plain"), 1.0f, engine::Color(1, 0, 0, 1));
  // With no coloured component to read from, the value falls back to black.
  EXPECT_EQ(color->value(), engine::Color::Black());
  auto* tint = ZmTweenColor::Begin(canvas->Find("Count"), 1.0f, engine::Color(0, 0, 0, 0));
  tint->animationCurve = engine::AnimationCurve({{0, 0, 0, 0}, {1, 2, 0, 0}});
  tint->Sample(1.0f, true);
  EXPECT_EQ(text->color, engine::Color(0, 0, 0, 0));  // clamped at `to`

  auto* slider = canvas->Find("Slider")->GetComponent<engine::Slider>();
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  auto* sliding = ZmTweenSlider::Begin(slider, 1.0f, 8);
  // Halfway from 0 to 8 is 4. The write must notify the slider's listeners, and exactly once.
  sliding->Sample(0.5f, false);
  EXPECT_EQ(changes, std::vector<float>{4.0f});

  GameObject* camObject = GameObject::Create("Cam");
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->fieldOfView = 59.7f;
  auto* fov = ZmTweenFieldOfView::Begin(cam, 1.0f, 40);
  // The start is cut from 59.7 to 59, but the blended value is not rounded: halfway to 40 is 49.5.
  EXPECT_EQ(fov->from, 59.0f);
  fov->Sample(0.5f, false);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 49.5f);
}

TEST_F(TweenTest, FinishingAgainThroughAnotherTweensCallbacksKeepsTheOuterRun) {
  // a's first callback finishes b, whose callback finishes a again: a's outer run still runs its
  // second callback and keeps both plain entries for the next run.
  ProbeTween* a = Probe(0.0f);
  ProbeTween* b = Probe(0.0f);
  a->SetEnabled(false);
  b->SetEnabled(false);
  auto* l = a->gameObject()->AddComponent<Listener>();
  a->AddOnFinished(ZmBehaviour::VoidDelegate(l, &Listener::A));
  a->AddOnFinished(ZmBehaviour::VoidDelegate(l, &Listener::B));
  // This replay reaches a while its outer run is still inside A, so it must neither call A again
  // nor clear the list that the outer run is working through.
  b->AddOnFinished(ZmBehaviour::VoidDelegate::FromFunction([a] { a->Play(true); }));
  l->onA = [b] { b->Play(true); };
  a->Play(true);
  // A appears once, which shows that the nested finish ran nothing, and B still follows from the
  // outer run.
  EXPECT_EQ(l->calls, (std::vector<std::string>{"A", "B"}));
  ASSERT_EQ(a->onFinished.size(), 2u);
  EXPECT_EQ(a->onFinished[0].callback, ZmBehaviour::VoidDelegate(l, &Listener::A));
  EXPECT_EQ(a->onFinished[1].callback, ZmBehaviour::VoidDelegate(l, &Listener::B));
  // Three nested finishes have set and restored the current tween, and nothing may be left behind
  // after the outermost one.
  EXPECT_EQ(ZmTweener::current, nullptr);
}

TEST_F(TweenTest, BeginFromAFinishCallbackEndsTheRunAndKeepsOnlyWhatItAdds) {
  GameObject* go = GameObject::Create("Target");
  ZmTweenPosition* t = ZmTweenPosition::Begin(go, 0.1f, Vector3{1, 0, 0});
  auto* l = go->AddComponent<Listener>();
  t->AddOnFinished(ZmBehaviour::VoidDelegate(l, &Listener::A));
  t->AddOnFinished(ZmBehaviour::VoidDelegate(l, &Listener::B));
  l->onA = [&] {
    // The finishing tween is still alive and unnamed, so Begin hands back the same component and
    // prepares it for a new run in the middle of its own finish.
    ZmTweenPosition* again = ZmTweenPosition::Begin(go, 0.1f, Vector3{2, 0, 0});
    EXPECT_EQ(again, t);
    again->AddOnFinished(ZmBehaviour::VoidDelegate::FromFunction([] {}));
  };
  // Stops in the frame in which A is called, so the restarted tween has no time to finish before
  // the checks.
  for (int i = 0; i < 10 && l->calls.empty(); ++i) Engine::Frame(0.05f);
  EXPECT_EQ(l->calls, (std::vector<std::string>{"A"}));  // the prepared tween dropped B
  // A and B belonged to the run that ended; what is left is the empty callback added after the
  // second Begin.
  EXPECT_EQ(t->onFinished.size(), 1u);
  // The end of the old run must not disable the tween that its callback has just restarted.
  EXPECT_TRUE(t->Enabled());
}

TEST_F(TweenTest, BeginSkipsATweenWhoseDestructionIsPending) {
  // A cell's entrance tween destroys itself when it finishes; an entrance restarted in that same
  // frame must get a tween that survives the frame, or the cell stays at its start offset.
  GameObject* go = GameObject::Create("Cell");
  ZmTweenPosition* doomed = ZmTweenPosition::Begin(go, 0.1f, Vector3{1, 0, 0});
  // Destruction is carried out later, so the component can still be found on the object when Begin
  // looks for one to reuse.
  GameObject::Destroy(doomed);
  ZmTweenPosition* t = ZmTweenPosition::Begin(go, 0.1f, Vector3{5, 0, 0});
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t, doomed);
  // Ten frames make 0.5 s, well past both the pending destruction and the 0.1 s duration. Had the
  // doomed tween been reused, it would have gone before reaching 5.
  for (int i = 0; i < 10; ++i) Engine::Frame(0.05f);
  EXPECT_NEAR(go->transform().LocalPosition().x, 5.0f, 1e-5);
}
