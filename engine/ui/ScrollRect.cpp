/*
 * Scrolls a content rectangle behind a viewport by drag, wheel or normalized position. Bounds
 * measures both rectangles in the viewport's local space, and the position and clamping code work
 * from those numbers. A drag stores its starting points in OnBeginDrag, and OnDrag places the
 * content relative to them until OnEndDrag. Drag and wheel moves go through MoveContent, which
 * respects the enabled axes, while OnFrame compares positions between frames and so reports a
 * change whatever caused it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject()->GetComponent<RectTransform>();
}

void ScrollRect::Bounds(Vector2& viewMin, Vector2& viewMax, Vector2& contentMin, Vector2& contentMax) const {
  RectTransform* view = View();
  RectTransform* c = content.Get();
  // With no view or content everything stays zero, which NormalizedPosition turns into (0, 0).
  viewMin = viewMax = contentMin = contentMax = {};
  if (!view || !c) return;
  const Rect vr = view->GetRect();
  viewMin = {vr.xMin(), vr.yMin()};
  viewMax = {vr.xMax(), vr.yMax()};
  const auto corners = c->GetWorldCorners();
  const Transform& vt = view->transform();
  // Starts inside out so that the first corner sets both limits. Taking all four corners gives the
  // enclosing box even when the content is rotated or scaled against the view.
  contentMin = {1e30f, 1e30f};
  contentMax = {-1e30f, -1e30f};
  for (const Vector3& w : corners) {
    const Vector3 p = vt.InverseTransformPoint(w);
    contentMin = {std::min(contentMin.x, p.x), std::min(contentMin.y, p.y)};
    contentMax = {std::max(contentMax.x, p.x), std::max(contentMax.y, p.y)};
  }
}

Vector2 ScrollRect::NormalizedPosition() const {
  Vector2 vmin, vmax, cmin, cmax;
  Bounds(vmin, vmax, cmin, cmax);
  Vector2 out;
  for (int axis = 0; axis < 2; ++axis) {
    const float viewSize = axis == 0 ? vmax.x - vmin.x : vmax.y - vmin.y;
    const float contentSize = axis == 0 ? cmax.x - cmin.x : cmax.y - cmin.y;
    // The part of the content that does not fit. A view from 0 to 100 over content from -50 to 250
    // hides 200 and has an offset of 50, giving 0.25. Nothing is clamped, so content pulled past
    // an edge gives values outside 0 to 1.
    const float hidden = contentSize - viewSize;
    const float offset = axis == 0 ? vmin.x - cmin.x : vmin.y - cmin.y;
    float v;
    // With equal sizes the division has no meaning, so the result is just one end or the other.
    if (std::fabs(hidden) < 1e-4f) v = (axis == 0 ? vmin.x > cmin.x : vmin.y > cmin.y) ? 1.0f : 0.0f;
    else v = offset / hidden;
    (axis == 0 ? out.x : out.y) = v;
  }
  return out;
}

void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
  RectTransform* c = content.Get();
  RectTransform* view = View();
  if (!c || !view) return;
  Vector2 vmin, vmax, cmin, cmax;
  Bounds(vmin, vmax, cmin, cmax);
  const float viewSize = axis == 0 ? vmax.x - vmin.x : vmax.y - vmin.y;
  const float contentSize = axis == 0 ? cmax.x - cmin.x : cmax.y - cmin.y;
  const float hidden = contentSize - viewSize;
  // Inverts NormalizedPosition: 0.25 with 200 hidden and the view starting at 0 puts the content's
  // start at -50.
  const float wantMin = (axis == 0 ? vmin.x : vmin.y) - value * hidden;
  const float shiftInView = wantMin - (axis == 0 ? cmin.x : cmin.y);
  // The shift is in the viewport's units; move the content's local position by it.
  Vector3 shift = axis == 0 ? Vector3{shiftInView, 0, 0} : Vector3{0, shiftInView, 0};
  const Vector3 worldShift = view->transform().TransformVector(shift);
  Transform* parent = c->transform().Parent();
  // The parent's position maps to its local origin, so converting that point plus the shift yields
  // the shift alone in local units.
  const Vector3 localShift = parent ? parent->InverseTransformPoint(parent->Position() + worldShift) : worldShift;
  Transform& ct = c->transform();
  // Written straight to the transform; the content's RectTransform takes it over as its anchored
  // position at its next Sync.
  ct.SetLocalPosition(ct.LocalPosition() + localShift);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetNormalizedPositionAxis(value.x, 0);
  SetNormalizedPositionAxis(value.y, 1);
}

Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
  // The smallest move that brings the content back over the viewport.
  Vector2 vmin, vmax, cmin, cmax;
  Bounds(vmin, vmax, cmin, cmax);
  cmin += delta;
  cmax += delta;
  Vector2 offset;
  for (int axis = 0; axis < 2; ++axis) {
    const float lo = axis == 0 ? vmin.x : vmin.y, hi = axis == 0 ? vmax.x : vmax.y;
    const float cl = axis == 0 ? cmin.x : cmin.y, ch = axis == 0 ? cmax.x : cmax.y;
    float o = 0;
    // Content at least as large as the view can leave a gap on one side only. With a view from 0
    // to 100, content moved to 20 to 270 gets -20, while -50 to 250 needs nothing.
    if (ch - cl >= hi - lo) {
      if (cl > lo) o = lo - cl;
      else if (ch < hi) o = hi - ch;
    } else {
      // Smaller than the view: keep it at the view's start (left, top).
      o = axis == 0 ? lo - cl : hi - ch;
    }
    (axis == 0 ? offset.x : offset.y) = o;
  }
  return offset;
}

void ScrollRect::MoveContent(Vector2 anchored, bool clamp) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Vector2 current = c->AnchoredPosition();
  Vector2 delta = anchored - current;
  // A disabled axis gets neither the move nor the correction, so the content stays put there.
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  if (clamp) {
    const Vector2 fix = ClampOffset(delta);
    if (horizontal) delta.x += fix.x;
    if (vertical) delta.y += fix.y;
  }
  c->SetAnchoredPosition(current + delta);
}

// Uses the view's space because the content moves during a drag, and a point measured in its space
// would shift along with it.
bool ScrollRect::LocalPointer(const PointerEventData& data, Vector2& local) const {
  RectTransform* view = View();
  if (!view) return false;
  const Canvas* canvas = view->GetCanvas();
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position,
                                                                 canvas ? canvas->EventCamera() : nullptr, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsActiveAndEnabled() || !content.Get()) return;
  // From the press, so the content follows the finger from where it went down.
  PointerEventData press = data;
  press.position = data.pressPosition;
  if (!LocalPointer(press, pointerStart_)) return;
  contentStart_ = content->AnchoredPosition();
  // Set last, so OnDrag does nothing until both starting points are known.
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || data.button != PointerButton::Left || !IsActiveAndEnabled()) return;
  Vector2 local;
  if (!LocalPointer(data, local)) return;
  // Computed from the start, not step by step: after overshooting a clamped edge, the content
  // stays there until the pointer comes back.
  MoveContent(contentStart_ + (local - pointerStart_), movementType == MovementType::Clamped);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  dragging_ = false;
  // Asking for the current position leaves only the clamp correction, so the content returns in
  // one step.
  if (movementType == MovementType::Elastic && content.Get()) MoveContent(content->AnchoredPosition(), true);
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!IsActiveAndEnabled() || !content.Get()) return;
  Vector2 delta = data.scrollDelta;
  delta.y *= -1;  // scrolling up shows what is above
  if (vertical && !horizontal) {
    // With a single scroll axis the stronger wheel direction drives it: (3, -1) scrolls a vertical
    // view by 3.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  MoveContent(content->AnchoredPosition() + delta * scrollSensitivity, movementType != MovementType::Unrestricted);
}

void ScrollRect::OnFrame() {
  if (!content.Get()) return;
  const Vector2 now = NormalizedPosition();
  if (reported_ && now == lastNormalized_) return;
  const bool first = !reported_;
  reported_ = true;
  // Stored before the call, so a listener that moves the content is notified again next frame, not
  // recursively. The first measurement is recorded without a call.
  lastNormalized_ = now;
  if (!first) onValueChanged.Invoke(now);
}

}  // namespace engine
