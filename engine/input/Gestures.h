#pragma once
// Tap, drag and pinch recognisers: components that turn the pointer input of
// engine::Input (the left mouse button and touches) into gestures for handlers
// bound to them. They see every pointer event after the UI event system has
// handled it, wherever on the screen it lands: a press on a UI element still
// reaches the element, and the recognisers too (a handler that must not act
// over the UI asks EventSystem::IsPointerOverGameObject). Positions and
// distances are screen pixels from the bottom-left corner.
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"

namespace engine {

enum class GesturePhase { Started = 0, Updated = 1, Ended = 2, Cancelled = 3 };

/// One report of a drag. The positions chain: each report's previousPosition is the
/// last report's position, so the moves of a drag's updates add up to its whole movement.
struct DragGesture {
  GesturePhase phase = GesturePhase::Started;
  /// -1 for the mouse, else the finger id.
  int pointerId = -1;
  /// Where the pointer went down.
  Vector2 startPosition;
  /// Where the pointer is now.
  Vector2 position;
  /// Where it was at the last report.
  Vector2 previousPosition;
  /// position - previousPosition: the move since the last report.
  Vector2 deltaTranslation;
};

/// One report of a pinch: two fingers moving apart or together.
struct PinchGesture {
  GesturePhase phase = GesturePhase::Started;
  /// Midpoint of the two fingers.
  Vector2 position;
  /// Distance between the fingers now, and when the second one went down.
  float distance = 0.0f;
  float startDistance = 0.0f;
  /// Change of the finger distance since the last report (positive: apart).
  float deltaDistance = 0.0f;
};

/// A tap: a press and release close together in place and time.
struct TapGesture {
  int pointerId = -1;
  /// Where the pointer was released.
  Vector2 position;
};

/// The common part of the recognisers: they receive pointer events while active and enabled.
class GestureRecognizer : public Behaviour {
 public:
  /// True while a gesture is in progress (a drag or pinch has started and not ended).
  virtual bool InProgress() const { return false; }

 protected:
  void OnWake() override;
  /// Disabling ends a gesture in progress with a Cancelled report and forgets the pointers.
  void OnDisabled() override { Abandon(); }
  /// One pointer event (left mouse button or a finger).
  virtual void OnPointer(const PointerEvent& e) = 0;
  virtual void Abandon() = 0;

 private:
  friend struct GestureHub;
};

/// Recognises a one-pointer drag: it starts once the pointer has moved minimumDistance
/// from where it went down (a Started report at the press point, then an Updated one with
/// that move), updates on each move, and ends on release (Ended; a last Updated first when
/// the release point differs) or when a second pointer goes down or the touch is
/// cancelled (Cancelled).
class DragRecognizer : public GestureRecognizer {
 public:
  /// Pixels the pointer must move from its press before the drag starts.
  float minimumDistance = 5.0f;
  /// Handlers, called with every report.
  DelegateList<void(const DragGesture&)> onRecognized;
  bool InProgress() const override { return dragging_; }
  /// The last report (phase Started before any).
  const DragGesture& Last() const { return last_; }

 protected:
  void OnPointer(const PointerEvent& e) override;
  void Abandon() override;

 private:
  void Report(GesturePhase phase, Vector2 position);
  int pressed_ = 0;
  int tracked_ = 0;
  bool tracking_ = false;
  bool dragging_ = false;
  Vector2 start_, lastPosition_;
  DragGesture last_;
};

/// Recognises a two-finger pinch: it starts once the distance between the first two
/// fingers down has changed by minimumDelta, updates as it changes, and ends when one
/// of them lifts (Ended) or is cancelled (Cancelled).
class PinchRecognizer : public GestureRecognizer {
 public:
  /// Pixels the finger distance must change before the pinch starts.
  float minimumDelta = 5.0f;
  DelegateList<void(const PinchGesture&)> onRecognized;
  bool InProgress() const override { return pinching_; }
  const PinchGesture& Last() const { return last_; }

 protected:
  void OnPointer(const PointerEvent& e) override;
  void Abandon() override;

 private:
  void Report(GesturePhase phase, float distance);
  struct Finger {
    int id = 0;
    Vector2 position;
  };
  int fingers_ = 0;  // fingers down that this recogniser has seen go down
  Finger a_, b_;
  int paired_ = 0;  // how many of a_, b_ are set
  bool pinching_ = false;
  float startDistance_ = 0.0f, lastDistance_ = 0.0f;
  PinchGesture last_;
};

/// Recognises a tap: one pointer pressed and released within maxDistance of its press
/// and within maxDuration unscaled seconds; a second pointer meanwhile spoils it.
class TapRecognizer : public GestureRecognizer {
 public:
  /// Pixels the pointer may stray from its press.
  float maxDistance = 10.0f;
  /// Unscaled seconds the press may last.
  float maxDuration = 0.5f;
  DelegateList<void(const TapGesture&)> onRecognized;

 protected:
  void OnPointer(const PointerEvent& e) override;
  void Abandon() override;

 private:
  int pressed_ = 0;
  int candidate_ = 0;
  bool valid_ = false;
  Vector2 downPosition_;
  double downTime_ = 0.0;
};

/// Registers the recogniser kinds with the template loader.
void RegisterInputKinds();

}  // namespace engine
