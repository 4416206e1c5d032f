/*
 * Turns elapsed time into a factor from 0 to 1, eases it and hands it to the kind's OnUpdate. The
 * start hook, frames and physics steps all lead to DoUpdate, which moves mFactor, wraps it for the
 * style, and either samples it or ends the run in Finish. The sign of mAmountPerDelta holds the
 * direction, which Play, Toggle and ping-pong change. Finish runs its callbacks from mTemp, so
 * they may add, remove or restart while the list is being walked.
 */
#include "framework/tween/ZmTweener.h"

#include <cmath>

#include "engine/log/Guard.h"
#include "engine/loop/Engine.h"
#include "engine/math/Math.h"

namespace {
// The sine easings use these constants exactly.
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

// Equality ignores the one-shot mark, so the entry listed first keeps its own.
void AddUnique(std::vector<ZmTweener::FinishEntry>& list, const ZmTweener::FinishEntry& entry) {
  for (const auto& e : list)
    if (e == entry) return;
  list.push_back(entry);
}
}  // namespace

engine::AnimationCurve ZmTweener::DefaultCurve() { return engine::AnimationCurve({{0, 0, 0, 1}, {1, 1, 1, 0}}); }

float ZmTweener::amountPerDelta() {
  if (duration == 0.0f) return 1000.0f;
  // The rate is recomputed only when duration has changed, keeping the direction: going backwards,
  // a change from 2 to 4 seconds turns -0.5 into -0.25.
  if (mDuration != duration) {
    mDuration = duration;
    const float magnitude = std::fabs(1.0f / duration);
    mAmountPerDelta = mAmountPerDelta < 0.0f ? -magnitude : magnitude;
  }
  return mAmountPerDelta;
}

void ZmTweener::SetTweenFactor(float value) { mFactor = engine::Mathf::Clamp01(value); }

void ZmTweener::Start() { DoUpdate(); }

void ZmTweener::OnFrame() {
  if (!useFixedUpdate) DoUpdate();
}

void ZmTweener::OnFixedStep() {
  if (useFixedUpdate) DoUpdate();
}

void ZmTweener::DoUpdate() {
  const bool realTime = ignoreTimeScale && !useFixedUpdate;
  float delta = realTime ? engine::Engine::UnscaledDeltaTime() : engine::Engine::DeltaTime();
  const float time =
      static_cast<float>(realTime ? engine::Engine::UnscaledTime() : engine::Engine::Time());
  // The first update only fixes the start time; its delta is dropped because that time passed
  // before the tween began.
  if (!mStarted) {
    mStarted = true;
    mStartTime = time + delay;
    delta = 0.0f;
  }
  if (delta > 0.2f) delta = 0.0f;  // a long frame moves nothing
  // Nothing is sampled during the delay, so the target keeps its value.
  if (time < mStartTime) return;
  if (duration == 0.0f) mFactor += 1.0f;
  else mFactor += delta * amountPerDelta();

  if (style == Style::PingPong) {
    if (mFactor > 1.0f) {
      // Reflects the overshoot so no time is lost at the turn: 1.25 becomes 0.75 heading down, and
      // below, -0.25 becomes 0.25 heading up.
      mFactor = 1.0f - (mFactor - std::floor(mFactor));
      mAmountPerDelta = -mAmountPerDelta;
    } else if (mFactor < 0.0f) {
      mFactor = -mFactor - std::floor(-mFactor);
      mAmountPerDelta = -mAmountPerDelta;
    }
  } else if (style == Style::Loop) {
    if (mFactor > 1.0f) mFactor -= std::floor(mFactor);
  }

  // Loop and ping-pong never finish. A single run ends only once the factor has gone past an end;
  // landing exactly on 1 samples normally and finishes on the next update.
  if (style != Style::Once || (duration != 0.0f && mFactor >= 0.0f && mFactor <= 1.0f)) {
    Sample(mFactor, false);
    return;
  }
  Finish();
}

void ZmTweener::Finish() {
  mFactor = engine::Mathf::Clamp01(mFactor);
  Sample(mFactor, true);
  // Disabled before the callbacks run, so one that plays the tween again leaves it enabled.
  SetEnabled(false);
  // Finishing again from inside its own finish callbacks does not run them again.
  if (current == this) return;
  ZmTweener* previous = current;
  current = this;

  // Reached again through another tween's callbacks, this tween may be inside its own run: that
  // outer run's list is set aside here and taken back at the end, so none of it is lost.
  std::vector<FinishEntry> outerRun = std::move(mTemp);
  const bool outerRunning = mRunningTemp;
  // Moving the list out lets callbacks add entries for the next run without running them in this
  // one.
  mTemp = std::move(onFinished);
  onFinished.clear();
  mRunningTemp = true;
  // By index with the length re-read: a callback may remove entries (RemoveOnFinished).
  for (std::size_t i = 0; i < mTemp.size();) {
    // A copy, because the callback may erase this entry or empty the list while it is being
    // called.
    const FinishEntry entry = mTemp[i];
    engine::Guarded([&] { return "Tween finish callback of " + entry.callback.TargetTypeName(); },
                    [&] {
                      if (entry.callback.IsCallable()) entry.callback();
                    });
    // If the callback removed itself, the next entry has slid into position i and must not be
    // skipped.
    if (i < mTemp.size() && mTemp[i] == entry) ++i;
  }
  // Entries the callbacks added come first; the kept ones follow, not doubled.
  for (const FinishEntry& e : mTemp)
    if (!e.oneShot) AddUnique(onFinished, e);
  mTemp = std::move(outerRun);
  mRunningTemp = outerRunning;

  // Sent after the callbacks, while current still names this tween.
  if (engine::GameObject* receiver = eventReceiver.Get(); receiver && !callWhenFinished.empty())
    receiver->SendMessage(callWhenFinished, std::any(this));
  current = previous;
}

void ZmTweener::Play(bool forward) {
  mAmountPerDelta = std::fabs(amountPerDelta());
  if (!forward) mAmountPerDelta = -mAmountPerDelta;
  // Only a disabled tween waits for its delay again; a running one turns round from its present
  // factor.
  if (!Enabled()) {
    SetEnabled(true);
    mStarted = false;
  }
  DoUpdate();
}

void ZmTweener::Toggle() {
  // At factor 0 there is no way back, so the direction is forced forward.
  if (mFactor > 0.0f) mAmountPerDelta = -amountPerDelta();
  else mAmountPerDelta = std::fabs(amountPerDelta());
  SetEnabled(true);
}

void ZmTweener::ResetToBeginning() {
  mStarted = false;
  mFactor = amountPerDelta() < 0.0f ? 1.0f : 0.0f;
  Sample(mFactor, false);
}

void ZmTweener::Sample(float factor, bool isFinished) {
  float v = engine::Mathf::Clamp01(factor);
  switch (method) {
    case Method::Linear: break;
    case Method::EaseIn:
      // Slow start: 0.5 gives about 0.293, and the steeper square about 0.086.
      v = 1.0f - std::sin((1.0f - v) * kHalfPi);
      if (steeperCurves) v = v * v;
      break;
    case Method::EaseOut:
      v = std::sin(v * kHalfPi);
      if (steeperCurves) {
        v = 1.0f - v;
        v = 1.0f - v * v;
      }
      break;
    case Method::EaseInOut:
      // Slow at both ends: 0.25 gives about 0.091. The steeper form works on the distance from the
      // middle and restores the side by its sign, giving about 0.017.
      v = v - std::sin(v * kTwoPi) / kTwoPi;
      if (steeperCurves) {
        v = v * 2.0f - 1.0f;
        const float sign = engine::Mathf::Sign(v);
        v = 1.0f - std::fabs(v);
        v = 1.0f - v * v;
        v = sign * v * 0.5f + 0.5f;
      }
      break;
    case Method::BounceIn: v = BounceLogic(v); break;
    // The same bounce mirrored, so it comes at the start instead of the end.
    case Method::BounceOut: v = 1.0f - BounceLogic(1.0f - v); break;
  }
  // Applied last and not clamped, so a curve may send the kind a factor outside 0 to 1.
  if (animationCurve) v = animationCurve->Evaluate(v);
  OnUpdate(v, isFinished);
}

// Four parabolas that meet at 1, with low points of 0 at the start, then 0.75, 0.9375 and
// 0.984375, so each bounce is shallower.
float ZmTweener::BounceLogic(float val) {
  if (val < 0.363636f) return 7.5625f * val * val;
  if (val < 0.727272f) {
    val -= 0.545454f;
    return 7.5625f * val * val + 0.75f;
  }
  if (val < 0.90909f) {
    val -= 0.818181f;
    return 7.5625f * val * val + 0.9375f;
  }
  val -= 0.9545454f;
  return 7.5625f * val * val + 0.984375f;
}

void ZmTweener::SetOnFinished(ZmBehaviour::VoidDelegate callback) {
  onFinished.clear();
  onFinished.push_back({std::move(callback), false});
}

void ZmTweener::SetOnFinished(const FinishEntry& entry) {
  onFinished.clear();
  onFinished.push_back(entry);
}

void ZmTweener::AddOnFinished(ZmBehaviour::VoidDelegate callback) { AddUnique(onFinished, {std::move(callback), false}); }

void ZmTweener::AddOnFinished(const FinishEntry& entry) { AddUnique(onFinished, entry); }

void ZmTweener::RemoveOnFinished(const FinishEntry& entry) {
  auto drop = [&entry](std::vector<FinishEntry>& list) {
    for (auto it = list.begin(); it != list.end(); ++it)
      if (*it == entry) {
        list.erase(it);
        return;
      }
  };
  drop(onFinished);
  // Otherwise an entry removed by a callback would still run and be put back afterwards.
  if (mRunningTemp) drop(mTemp);
}

void ZmTweener::Reset() {
  // A started tween keeps its ends.
  if (mStarted) return;
  SetStartToCurrentValue();
  SetEndToCurrentValue();
}

void ZmTweener::Prepare(float newDuration, float newDelay) {
  mStarted = false;
  mFactor = 0.0f;
  // Both are set together, so amountPerDelta keeps the rate computed below until duration is
  // changed.
  duration = mDuration = newDuration;
  delay = newDelay;
  mAmountPerDelta = newDuration > 0.0f ? std::fabs(1.0f / newDuration) : 1000.0f;
  style = Style::Once;
  animationCurve = DefaultCurve();
  eventReceiver = nullptr;
  callWhenFinished.clear();
  onFinished.clear();
  // When a callback restarts this tween, the rest of the old list must neither run nor return to
  // onFinished for the new run.
  if (mRunningTemp) mTemp.clear();
  SetEnabled(true);
}
