/*
 * Turns pointer events into drag, pinch and tap reports. The first recogniser to wake installs a
 * single listener, which hands each event to the recognisers that are awake, active and enabled.
 * Each of them runs its own small state machine, counting the pointers it saw go down, and calls
 * the handlers in onRecognized. Those handlers may disable the recogniser, which runs Abandon in
 * the middle of a report, so state is updated before reporting and checked again between two
 * reports.
 */
#include "engine/input/Gestures.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Guard.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiJson.h"

namespace engine {

// One input listener for every recogniser, after the UI event system's (order 0), so that a
// click's own handlers (which may close the tap gate) have run before a tap is reported.
struct GestureHub {
  static void Install() {
    // Every recogniser calls this on waking; the flag keeps the listener single, since a second
    // one would deliver each event twice.
    static bool installed = false;
    if (installed) return;
    installed = true;
    Input::AddPointerListener(OnPointer, 10);
  }

  static void OnPointer(const PointerEvent& e) {
    if (!e.isTouch && (e.pointerId != -1 || e.kind == PointerEventKind::Scroll)) return;  // left button only
    // Handles: a handler may destroy or disable another recogniser.
    std::vector<Handle<GestureRecognizer>> targets;
    for (GestureRecognizer* r : World::FindObjectsOfType<GestureRecognizer>())
      if (r->HasWoken()) targets.emplace_back(r);
    for (const auto& h : targets) {
      GestureRecognizer* r = h.Get();
      // Checked again for each target, since a handler called earlier in this loop may have
      // destroyed or disabled it.
      if (!r || r->IsDestroyed() || !r->IsActiveAndEnabled()) continue;
      Guarded("Gesture recogniser", [&] { r->OnPointer(e); });
    }
  }
};

void GestureRecognizer::OnWake() { GestureHub::Install(); }

// ---- drag ----

void DragRecognizer::Report(GesturePhase phase, Vector2 position) {
  DragGesture g;
  g.phase = phase;
  g.pointerId = tracked_;
  g.startPosition = start_;
  g.previousPosition = lastPosition_;
  g.position = position;
  g.deltaTranslation = position - lastPosition_;
  // Stored before the handlers run, so that a Cancelled report raised from inside a handler
  // continues from this position with a zero delta.
  lastPosition_ = position;
  last_ = g;
  onRecognized.Invoke(g);
}

void DragRecognizer::OnPointer(const PointerEvent& e) {
  switch (e.kind) {
    case PointerEventKind::Down:
      // Only the first pointer down starts tracking. After a second one has spoiled the drag, all
      // pointers must lift before pressed_ can reach 1 again.
      if (++pressed_ == 1) {
        tracking_ = true;
        dragging_ = false;
        tracked_ = e.pointerId;
        start_ = lastPosition_ = e.position;
      } else if (tracking_) {
        // A second pointer: this is no longer a one-pointer drag.
        tracking_ = false;
        if (dragging_) {
          dragging_ = false;
          Report(GesturePhase::Cancelled, lastPosition_);
        }
      }
      break;
    case PointerEventKind::Move:
      if (!tracking_ || e.pointerId != tracked_ || !e.pressed) break;
      if (!dragging_) {
        // With a minimum of 5, a press at (100, 100) moved to (103, 104) is exactly 5 away and
        // starts the drag: Started at (100, 100) with no delta, then Updated with delta (3, 4).
        if (Vector2::Distance(e.position, start_) < minimumDistance) break;
        dragging_ = true;
        Report(GesturePhase::Started, start_);
        // A Started handler may have disabled the recogniser; Abandon has then reported Cancelled,
        // and no update may follow it.
        if (dragging_) Report(GesturePhase::Updated, e.position);
      } else if (!(e.position == lastPosition_)) {
        Report(GesturePhase::Updated, e.position);
      }
      break;
    case PointerEventKind::Up:
    case PointerEventKind::Cancel: {
      // The count can already be 0 when a pointer lifts, because Abandon clears it while fingers
      // may still be down.
      if (pressed_ > 0) --pressed_;
      if (!tracking_ || e.pointerId != tracked_) break;
      tracking_ = false;
      if (!dragging_) break;
      dragging_ = false;
      if (e.kind == PointerEventKind::Cancel) {
        Report(GesturePhase::Cancelled, lastPosition_);
        break;
      }
      if (!(e.position == lastPosition_)) {
        // The release point's move is reported as an update, so the updates add up.
        dragging_ = true;
        Report(GesturePhase::Updated, e.position);
        // If the handler of this last update disabled the recogniser, Cancelled has already closed
        // the drag and Ended must not be sent as well.
        if (!dragging_) break;
        dragging_ = false;
      }
      Report(GesturePhase::Ended, e.position);
      break;
    }
    case PointerEventKind::Scroll:
      break;
  }
}

void DragRecognizer::Abandon() {
  // The flags are cleared before reporting, so InProgress is already false in the handler and a
  // nested Abandon reports nothing more.
  const bool wasDragging = dragging_;
  pressed_ = 0;
  tracking_ = dragging_ = false;
  if (wasDragging) Report(GesturePhase::Cancelled, lastPosition_);
}

// ---- pinch ----

void PinchRecognizer::Report(GesturePhase phase, float distance) {
  PinchGesture g;
  g.phase = phase;
  g.position = (a_.position + b_.position) * 0.5f;
  g.distance = distance;
  g.startDistance = startDistance_;
  // The deltas chain like those of a drag: fingers that start 100 apart and move to 108 give
  // Started with delta 0, then Updated with delta 8.
  g.deltaDistance = distance - lastDistance_;
  lastDistance_ = distance;
  last_ = g;
  onRecognized.Invoke(g);
}

void PinchRecognizer::OnPointer(const PointerEvent& e) {
  if (!e.isTouch) return;  // the mouse has one pointer
  switch (e.kind) {
    case PointerEventKind::Down:
      // Fingers beyond the pair are counted but not followed; the count decides when a new pair
      // may form.
      ++fingers_;
      if (paired_ == 0) {
        a_ = {e.pointerId, e.position};
        paired_ = 1;
      } else if (paired_ == 1 && e.pointerId != a_.id) {
        b_ = {e.pointerId, e.position};
        paired_ = 2;
        startDistance_ = lastDistance_ = Vector2::Distance(a_.position, b_.position);
      }
      break;
    case PointerEventKind::Move: {
      // Until a second finger is paired only a_ can match, and a move just refreshes its position,
      // so the start distance is measured from where that finger is now.
      Finger* f = paired_ >= 1 && e.pointerId == a_.id ? &a_ : (paired_ == 2 && e.pointerId == b_.id ? &b_ : nullptr);
      if (!f) break;
      f->position = e.position;
      if (paired_ < 2) break;
      const float d = Vector2::Distance(a_.position, b_.position);
      if (!pinching_) {
        if (std::fabs(d - startDistance_) < minimumDelta) break;
        pinching_ = true;
        Report(GesturePhase::Started, startDistance_);
        if (pinching_) Report(GesturePhase::Updated, d);
      } else if (d != lastDistance_) {
        Report(GesturePhase::Updated, d);
      }
      break;
    }
    case PointerEventKind::Up:
    case PointerEventKind::Cancel: {
      if (fingers_ > 0) --fingers_;
      const bool ofPair = (paired_ >= 1 && e.pointerId == a_.id) || (paired_ == 2 && e.pointerId == b_.id);
      if (!ofPair) break;
      const bool was = pinching_;
      // paired_ of -1 blocks new pairs, since a press is accepted only at 0 or 1. If one of two
      // fingers lifts, fingers_ is 1 and the other must lift too.
      pinching_ = false;
      // A new pinch needs every finger lifted first: the pair is gone.
      paired_ = fingers_ == 0 ? 0 : -1;
      if (was) Report(e.kind == PointerEventKind::Up ? GesturePhase::Ended : GesturePhase::Cancelled, lastDistance_);
      break;
    }
    case PointerEventKind::Scroll:
      break;
  }
  // The last finger to lift may not count as part of a pair any more and leaves the switch early,
  // so the block is released here.
  if (paired_ == -1 && fingers_ == 0) paired_ = 0;
}

void PinchRecognizer::Abandon() {
  const bool was = pinching_;
  fingers_ = paired_ = 0;
  pinching_ = false;
  if (was) Report(GesturePhase::Cancelled, lastDistance_);
}

// ---- tap ----

void TapRecognizer::OnPointer(const PointerEvent& e) {
  switch (e.kind) {
    case PointerEventKind::Down:
      if (++pressed_ == 1) {
        candidate_ = e.pointerId;
        valid_ = true;
        downPosition_ = e.position;
        downTime_ = Engine::UnscaledTime();
      } else {
        valid_ = false;
      }
      break;
    case PointerEventKind::Move:
      // Straying is final: moving back within maxDistance does not make the press a tap again.
      if (valid_ && e.pointerId == candidate_ && Vector2::Distance(e.position, downPosition_) > maxDistance)
        valid_ = false;
      break;
    case PointerEventKind::Up:
    case PointerEventKind::Cancel: {
      if (pressed_ > 0) --pressed_;
      if (!valid_ || e.pointerId != candidate_) break;
      valid_ = false;
      if (e.kind == PointerEventKind::Cancel) break;
      // Checked on release too, as the release point may differ from the last move. With the
      // defaults, a release exactly 10 pixels away after 0.4 seconds still counts.
      if (Vector2::Distance(e.position, downPosition_) > maxDistance) break;
      if (Engine::UnscaledTime() - downTime_ > static_cast<double>(maxDuration)) break;
      TapGesture g;
      g.pointerId = e.pointerId;
      g.position = e.position;
      onRecognized.Invoke(g);
      break;
    }
    case PointerEventKind::Scroll:
      break;
  }
}

void TapRecognizer::Abandon() {
  // Nothing is reported here, because a tap has no started phase that would need cancelling.
  pressed_ = 0;
  valid_ = false;
}

// The loaders read only the enabled state and the thresholds; handlers are not part of the
// template data and have to be bound in code.
void RegisterInputKinds() {
  using nlohmann::json;
  ComponentRegistry::RegisterKind<DragRecognizer>("DragRecognizer", [](DragRecognizer& r, const json& j) {
    uijson::GetEnabled(j, r);
    uijson::Get(j, "minimumDistance", r.minimumDistance);
  });
  ComponentRegistry::RegisterKind<PinchRecognizer>("PinchRecognizer", [](PinchRecognizer& r, const json& j) {
    uijson::GetEnabled(j, r);
    uijson::Get(j, "minimumDelta", r.minimumDelta);
  });
  ComponentRegistry::RegisterKind<TapRecognizer>("TapRecognizer", [](TapRecognizer& r, const json& j) {
    uijson::GetEnabled(j, r);
    uijson::Get(j, "maxDistance", r.maxDistance);
    uijson::Get(j, "maxDuration", r.maxDuration);
  });
}

}  // namespace engine
