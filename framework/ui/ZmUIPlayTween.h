#pragma once
// Plays the tweens of one group name on a target when its listening object is
// clicked, pressed or released; optionally enables the target first and
// disables it when the tweens are over; restarts the staggered grid layouts
// under the target; runs its finish callbacks once all its tweens have ended.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ObjectRef.h"
#include "framework/tween/ZmTweener.h"

class ZmUIPlayTween : public engine::Behaviour {
 public:
  enum class Trigger { OnClick = 0, OnPressTrue = 1, OnPressFalse = 2 };
  enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };
  enum class EnableCondition { DoNothing = 0, EnableThenPlay = 1, IgnoreDisabledState = 2 };
  enum class DisableCondition { DoNotDisable = 0, DisableAfterForward = 1 };

  /// The player whose finish callbacks are running, else none.
  static inline ZmUIPlayTween* current = nullptr;

  /// The object whose tweens are played (the own object from the first frame on when unset).
  engine::Ref<engine::GameObject> tweenTarget;
  std::optional<std::string> tweenName;
  Trigger trigger = Trigger::OnClick;
  Direction playDirection = Direction::Forward;
  bool resetOnPlay = false;
  bool resetIfDisabled = false;
  EnableCondition ifDisabledOnPlay = EnableCondition::DoNothing;
  DisableCondition disableWhenFinished = DisableCondition::DoNotDisable;
  /// Also the tweens and grid layouts of the target's active descendants.
  bool includeChildren = false;
  /// Run once when all played tweens have finished.
  std::vector<ZmTweener::FinishEntry> onFinished;
  /// The object whose pointer events play this player (the own object after waking), and the
  /// receiver of the named finish call.
  engine::Ref<engine::GameObject> eventReceiver;
  std::string callWhenFinished;

  /// Plays the target's tweens of the group.
  void Play(bool forward);
  void OnClickIt(engine::PointerEventData& data);
  void OnPressDown(engine::PointerEventData& data);
  void OnPressUp(engine::PointerEventData& data);
  /// Hung on each played tween: counts it finished.
  void OnFinished();

  void OnWake() override;
  void OnStart() override;
  void OnFrame() override;

  int ActiveCount() const { return mActive; }

 private:
  std::vector<engine::Handle<ZmTweener>> mTweens;
  bool mTweensHeld = false;
  bool mStarted = false;
  int mActive = 0;
};
