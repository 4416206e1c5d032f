/*
 * Turns pointer events into runs of named tweens and reports when a run is over. Waking hangs the
 * pointer handlers on the receiver, the handler that matches the trigger calls Play, and Play
 * counts the tweens it starts and hooks OnFinished to each. OnFinished counts them down and runs
 * the callbacks at the last one. Disabling the target is separate: OnFrame polls the tweens for it
 * and does not use the count.
 */
#include "framework/ui/ZmUIPlayTween.h"

#include "engine/core/GameObject.h"
#include "engine/log/Guard.h"
#include "framework/ui/ZmGridLayoutGroup.h"
#include "framework/ui/ZmUIBase.h"

namespace {
std::vector<ZmTweener*> TweensOf(engine::GameObject* target, bool includeChildren) {
  if (includeChildren) return target->GetComponentsInChildren<ZmTweener>();
  return target->GetComponents<ZmTweener>();
}
}  // namespace

void ZmUIPlayTween::OnWake() {
  bool usable = false;
  for (const auto& e : onFinished)
    if (e.callback.IsCallable()) usable = true;
  // The finish list takes the place of the named call.
  if (eventReceiver.Get() && usable) {
    // Clearing the receiver also moves the pointer handlers to the own object, through the
    // fallback below.
    eventReceiver = nullptr;
    callWhenFinished.clear();
  }
  if (!eventReceiver.Get()) eventReceiver = gameObject();
  engine::GameObject* receiver = eventReceiver.Get();
  ZmUIBase::AddUIListener(engine::EventTriggerType::PointerClick, receiver,
                          ZmUIBase::PointerDelegate(this, &ZmUIPlayTween::OnClickIt));
  ZmUIBase::AddUIListener(engine::EventTriggerType::PointerDown, receiver,
                          ZmUIBase::PointerDelegate(this, &ZmUIPlayTween::OnPressDown));
  ZmUIBase::AddUIListener(engine::EventTriggerType::PointerUp, receiver,
                          ZmUIBase::PointerDelegate(this, &ZmUIPlayTween::OnPressUp));
}

void ZmUIPlayTween::OnStart() {
  mStarted = true;
  if (!tweenTarget.Get()) tweenTarget = gameObject();
}

void ZmUIPlayTween::OnClickIt(engine::PointerEventData&) {
  if (Enabled() && trigger == Trigger::OnClick) Play(true);
}

void ZmUIPlayTween::OnPressDown(engine::PointerEventData&) {
  if (Enabled() && trigger == Trigger::OnPressTrue) Play(true);
}

void ZmUIPlayTween::OnPressUp(engine::PointerEventData&) {
  if (Enabled() && trigger == Trigger::OnPressFalse) Play(true);
}

void ZmUIPlayTween::Play(bool forward) {
  mActive = 0;
  engine::GameObject* target = tweenTarget.Get() ? tweenTarget.Get() : gameObject();
  // An inactive target is played only under EnableThenPlay; the other two conditions end the call
  // here, with the count already at 0.
  if (!target->ActiveInHierarchy()) {
    if (ifDisabledOnPlay != EnableCondition::EnableThenPlay) return;
    target->SetActive(true);
  }
  const std::vector<ZmTweener*> tweens = TweensOf(target, includeChildren);
  mTweens.clear();
  for (ZmTweener* t : tweens) mTweens.emplace_back(t);
  mTweensHeld = true;
  if (tweens.empty()) {
    if (disableWhenFinished != DisableCondition::DoNotDisable)
      if (engine::GameObject* t = tweenTarget.Get()) t->SetActive(false);
  } else {
    const ZmTweener::FinishEntry finish{ZmBehaviour::VoidDelegate(this, &ZmUIPlayTween::OnFinished), true};
    for (ZmTweener* tw : tweens) {
      if (tw->tweenName != tweenName) continue;
      ++mActive;
      if (playDirection != Direction::Toggle) {
        // Reverse flips the argument: Play(true) with Reverse gives d = false, and Play(false)
        // gives d = true.
        const bool d = playDirection == Direction::Reverse ? !forward : forward;
        if (resetOnPlay || (resetIfDisabled && !tw->Enabled())) {
          tw->Play(d);
          tw->ResetToBeginning();
        }
        // The finish entry is one-shot and is added anew for each run, before the tween starts, so
        // that its end is counted.
        tw->AddOnFinished(finish);
        tw->Play(d);
      } else {
        tw->AddOnFinished(finish);
        tw->Toggle();
      }
    }
  }
  std::vector<ZmGridLayoutGroup*> grids =
      includeChildren ? target->GetComponentsInChildren<ZmGridLayoutGroup>() : target->GetComponents<ZmGridLayoutGroup>();
  for (ZmGridLayoutGroup* g : grids) g->CheckTween();
}

void ZmUIPlayTween::OnFrame() {
  if (disableWhenFinished == DisableCondition::DoNotDisable || !mTweensHeld) return;
  // One enabled tween of the group is enough to wait another frame. Destroyed tweens and other
  // groups do not hold it up, and mTweensHeld limits the disabling to once per Play.
  for (const auto& h : mTweens)
    if (ZmTweener* t = h.Get(); t && t->tweenName == tweenName && t->Enabled()) return;
  if (engine::GameObject* t = tweenTarget.Get()) t->SetActive(false);
  mTweens.clear();
  mTweensHeld = false;
}

void ZmUIPlayTween::OnFinished() {
  // The old value is tested: with three tweens the calls see 3, 2 and 1, and only the third goes
  // on. While a player's callbacks run, current stops a nested finish.
  const int before = mActive--;
  if (before != 1 || current) return;
  current = this;
  // A snapshot: a callback may change the list.
  const std::vector<ZmTweener::FinishEntry> entries = onFinished;
  for (const auto& e : entries) {
    if (!e.callback.IsCallable()) continue;
    engine::Guarded([&] { return "Tween player finish callback of " + e.callback.TargetTypeName(); },
                    [&] { e.callback(); });
    // The entry is removed from the live list, not from the snapshot being walked, so the loop
    // stays valid.
    if (e.oneShot) std::erase(onFinished, e);
  }
  if (engine::GameObject* receiver = eventReceiver.Get(); receiver && !callWhenFinished.empty())
    receiver->SendMessage(callWhenFinished);
  eventReceiver = nullptr;
  current = nullptr;
}
