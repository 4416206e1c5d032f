#pragma once
// The base of every tween: a behaviour that drives a factor from 0 to 1 over
// time (on rendered frames or physics steps; once, looped or back and forth;
// after a delay), eases it and hands it to its kind, which writes the value
// into its target. Finish callbacks run when a single run ends.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/log/Log.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/ObjectRef.h"
#include "framework/core/ZmBehaviour.h"

class ZmTweener : public engine::Behaviour {
 public:
  enum class Method { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3, BounceIn = 4, BounceOut = 5 };
  enum class Style { Once = 0, Loop = 1, PingPong = 2 };

  /// A finish callback; equal entries call the same operation on the same object.
  struct FinishEntry {
    ZmBehaviour::VoidDelegate callback;
    bool oneShot = false;
    bool operator==(const FinishEntry& o) const { return callback == o.callback; }
  };

  /// The tween whose finish callbacks are running, else none.
  static inline ZmTweener* current = nullptr;

  Method method = Method::Linear;
  Style style = Style::Once;
  /// Applied after the easing; none uses the eased value directly.
  std::optional<engine::AnimationCurve> animationCurve = DefaultCurve();
  /// Run on unscaled time (not on physics steps).
  bool ignoreTimeScale = true;
  /// Seconds before the factor starts to move.
  float delay = 0.0f;
  /// Seconds from one end to the other; 0 jumps.
  float duration = 1.0f;
  /// Steeper variants of the three sine easings.
  bool steeperCurves = false;
  /// The group name; present but empty is a name like any other.
  std::optional<std::string> tweenName;
  /// Advance on physics steps instead of rendered frames.
  bool useFixedUpdate = false;
  std::vector<FinishEntry> onFinished;
  /// Receives the named finish call, with this tween as its argument.
  engine::Ref<engine::GameObject> eventReceiver;
  std::string callWhenFinished;

  /// The straight line from (0, 0) to (1, 1) of a new tween.
  static engine::AnimationCurve DefaultCurve();

  /// Change of the factor per second; its sign is the direction (1000 when duration is 0).
  float amountPerDelta();
  float tweenFactor() const { return mFactor; }
  /// Sets the factor, clamped to [0, 1].
  void SetTweenFactor(float value);

  // Virtual operations, in slot order.
  /// The start hook: one update.
  virtual void Start();
  /// Sets the direction, enables the tween (a disabled one starts afresh) and updates once.
  virtual void Play(bool forward);
  /// The kind writes the value for the eased factor.
  virtual void OnUpdate(float factor, bool isFinished) = 0;
  /// The kind copies its target's present value into its start value.
  virtual void SetStartToCurrentValue() {}
  /// The same for the end value.
  virtual void SetEndToCurrentValue() {}

  void Play() { Play(true); }
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  /// Reverses the direction (forward from factor 0) and enables the tween, without updating.
  void Toggle();
  /// Back to the start of the present direction, sampled there.
  void ResetToBeginning();
  /// Eases the factor and hands it to the kind.
  void Sample(float factor, bool isFinished);
  /// Empties onFinished and adds the one given.
  void SetOnFinished(ZmBehaviour::VoidDelegate callback);
  void SetOnFinished(const FinishEntry& entry);
  /// Adds a plain entry unless an equal one is listed.
  void AddOnFinished(ZmBehaviour::VoidDelegate callback);
  /// Adds the entry with its own one-shot mark unless an equal one is listed.
  void AddOnFinished(const FinishEntry& entry);
  /// Removes the entry, also from the list being run while the tween finishes.
  void RemoveOnFinished(const FinishEntry& entry);
  /// The bounce easing.
  static float BounceLogic(float value);
  /// What resetting the tween's values in an editor does: start and end from the target.
  void Reset();

  /// Gets a tween of kind T on the object ready to run: its first unnamed tween of kind T, or a new
  /// one; timing, style, curve and callbacks reset; enabled. Not updated.
  template <class T>
  static T* Begin(engine::GameObject* go, float duration, float delay);
  /// Begin<T>, then from the target's present value to `to` (at once for a duration of 0 or less).
  template <class T, class V>
  static T* BeginFromValue(engine::GameObject* go, float duration, float delay, const V& to) {
    T* t = Begin<T>(go, duration, delay);
    if (!t) return nullptr;
    t->from = t->value();
    t->to = to;
    return t->EndAtOnceIf(t, duration);
  }

  // The engine's entry points.
  void OnStart() override { Start(); }
  void OnFrame() override;
  void OnFixedStep() override;
  void OnDisabled() override { mStarted = false; }

  // Read access for tests and tools.
  bool IsStarted() const { return mStarted; }
  float StartTime() const { return mStartTime; }

 protected:
  /// One update: advances the factor by the frame's (or step's) time and samples it.
  void DoUpdate();
  /// The end value at once and the tween disabled, without finish callbacks (a Begin of
  /// duration 0 or less); returns this.
  template <class T>
  T* EndAtOnceIf(T* self, float duration) {
    if (duration <= 0.0f) {
      Sample(1.0f, true);
      SetEnabled(false);
    }
    return self;
  }

  bool mStarted = false;
  float mStartTime = 0.0f;
  float mDuration = 0.0f;
  float mAmountPerDelta = 1000.0f;
  float mFactor = 0.0f;
  /// The list being run while the tween finishes.
  std::vector<FinishEntry> mTemp;
  bool mRunningTemp = false;

 private:
  void Prepare(float duration, float delay);
  void Finish();
};

template <class T>
T* ZmTweener::Begin(engine::GameObject* go, float duration, float delay) {
  if (!go) return nullptr;
  // A tween whose destruction is pending goes at the end of this frame: it is not reused.
  T* comp = nullptr;
  for (T* t : go->GetComponents<T>())
    if (!t->IsDestroyed()) {
      comp = t;
      break;
    }
  if (comp && comp->tweenName) {
    // A named tween belongs to its group: reuse only an unnamed one.
    comp = nullptr;
    for (T* t : go->GetComponents<T>())
      if (!t->tweenName && !t->IsDestroyed()) {
        comp = t;
        break;
      }
  }
  if (!comp) {
    comp = go->AddComponent<T>();
    if (!comp) {
      engine::Log::Error("Unable to add " + engine::PlainTypeName<T>() + " to " + go->Name());
      return nullptr;
    }
  }
  static_cast<ZmTweener*>(comp)->Prepare(duration, delay);
  return comp;
}
