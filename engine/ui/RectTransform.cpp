/*
 * Computes UI rectangles on demand: reading or changing one first runs Sync, which takes in moves
 * made directly on the transform and then rewrites the local position from the anchors and the
 * parent's current size. Asking the parent for its size syncs it too, so one read refreshes the
 * rectangles above it. The last written position, its reference point and the parent's size are
 * kept between calls, and each change must leave them matching. An enabled root canvas in screen
 * space bypasses the anchors and takes its placement from the screen or camera.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
Vector2 XY(const Vector3& v) { return {v.x, v.y}; }
}  // namespace

RectTransform* RectTransform::ParentRect() const {
  GameObject* p = gameObject() ? gameObject()->Parent() : nullptr;
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

// Disabled canvases are passed over and the search goes on upwards.
Canvas* RectTransform::GetCanvas() const {
  for (GameObject* g = gameObject(); g; g = g->Parent())
    for (Canvas* c : g->GetComponents<Canvas>())
      if (c->Enabled()) return c;
  return nullptr;
}

Vector2 RectTransform::AnchorReference(const RectTransform* parent) const {
  // Without a parent rectangle the anchors span nothing: the size is sizeDelta_ alone and the
  // anchored position equals the local position.
  if (!parent) {
    parentSize_ = {};
    return {};
  }
  const Vector2 size = parent->Size();
  const Vector2 pp = parent->pivot_;
  parentSize_ = size;
  // Measured from the parent's pivot, the origin of its local space. For a parent 200 wide with
  // pivot 0.5, anchors 0 to 1 and an own pivot of 0.25, x is -100 + 200 * 0.25 = -50.
  return {-pp.x * size.x + size.x * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
          -pp.y * size.y + size.y * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

void RectTransform::Write() const {
  Transform& t = transform();
  const Vector3 local = t.LocalPosition();
  const Vector2 want = lastReference_ + anchoredPosition_;
  // The transform is touched only on a real change, and its z is kept.
  if (want.x != local.x || want.y != local.y) t.SetLocalPosition({want.x, want.y, local.z});
  lastLocal_ = want;
}

void RectTransform::Sync() const {
  if (!gameObject()) return;
  if (const Canvas* c = gameObject()->GetComponent<Canvas>();
      c && c->Enabled() && c->renderMode != RenderMode::WorldSpace && c->IsRootCanvas()) {
    DriveRootCanvas(*c);
    return;
  }
  const Vector2 ref = AnchorReference(ParentRect());
  const Vector3 local = transform().LocalPosition();
  // Someone moved the transform since the last write: that move is the new anchored position.
  if (local.x != lastLocal_.x || local.y != lastLocal_.y)
    anchoredPosition_ = {local.x - lastReference_.x, local.y - lastReference_.y};
  // Replaced only after the comparison, which needs the reference the old position was written
  // for. With reference -50, a tween from local -40 to -30 turns anchored 10 into 20; if the
  // reference is now -60, Write puts the local position at -40.
  lastReference_ = ref;
  Write();
}

void RectTransform::DriveRootCanvas(const Canvas& canvas) const {
  float s = canvas.EffectiveScaleFactor();
  // The negated test also catches NaN.
  if (!(s > 0)) s = 1.0f;
  const float w = static_cast<float>(Device::ScreenWidth()), h = static_cast<float>(Device::ScreenHeight());
  auto* self = const_cast<RectTransform*>(this);
  self->anchorMin_ = self->anchorMax_ = {0, 0};
  self->pivot_ = {0.5f, 0.5f};
  // A width of 1920 pixels at factor 2 gives 960 units, which the scale of 2 turns back into 1920
  // pixels. With equal anchors this is the whole size.
  self->sizeDelta_ = {w / s, h / s};
  parentSize_ = {};
  Transform& t = transform();
  Vector3 position{w * 0.5f, h * 0.5f, 0.0f};
  Quaternion rotation = Quaternion::Identity();
  float worldScale = s;
  const Camera* cam = canvas.renderMode == RenderMode::ScreenSpaceCamera ? canvas.worldCamera.Get() : nullptr;
  if (cam) {
    const Transform& ct = cam->gameObject()->transform();
    position = ct.Position() + ct.Forward() * canvas.planeDistance;
    rotation = ct.Rotation();
    // World units per pixel at the plane's distance: a half height of 5 on a screen 1000 pixels
    // high gives 0.01.
    const float unit = 2.0f * cam->ViewHalfSize(canvas.planeDistance).y / (h > 0 ? h : 1.0f);
    worldScale = s * unit;
  }
  if (t.Parent()) {
    t.SetPosition(position);
    t.SetRotation(rotation);
    // Dividing by the parent's scale cancels it, so the canvas ends at worldScale; a zero
    // component is left undivided.
    const Vector3 ps = t.Parent()->LossyScale();
    t.SetLocalScale({ps.x != 0 ? worldScale / ps.x : worldScale, ps.y != 0 ? worldScale / ps.y : worldScale,
                     ps.z != 0 ? worldScale / ps.z : worldScale});
  } else {
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    t.SetLocalScale({worldScale, worldScale, worldScale});
  }
  // With a zero reference and equal positions, a later ordinary Sync does not mistake this
  // placement for an outside move.
  anchoredPosition_ = XY(t.LocalPosition());
  lastReference_ = {};
  lastLocal_ = anchoredPosition_;
}

void RectTransform::OnAttached() {
  lastParent_ = transform().Parent();
  // The object's offset so far becomes the anchored position: one made at its parent's origin
  // starts on its anchor reference point, not at the parent's pivot.
  anchoredPosition_ = XY(transform().LocalPosition());
  // An offset of 10 with a reference of 30 ends at local 40, so attaching can move the object.
  lastReference_ = AnchorReference(ParentRect());
  Write();
}

void RectTransform::OnTransformParentChanged() {
  // Only this object's own new parent matters; an ancestor's move keeps our anchoring.
  if (transform().Parent() == lastParent_) return;
  lastParent_ = transform().Parent();
  // The transform already holds the placement the reparenting chose; anchor it afresh.
  lastReference_ = AnchorReference(ParentRect());
  const Vector3 local = transform().LocalPosition();
  // The reverse of OnAttached: the position stays and the anchored value adapts, so local 40 with
  // reference 30 gives 10.
  anchoredPosition_ = {local.x - lastReference_.x, local.y - lastReference_.y};
  lastLocal_ = XY(local);
}

Vector2 RectTransform::AnchorMin() const {
  Sync();
  return anchorMin_;
}
// The first Sync takes in an outside move under the old anchors; the second places the rectangle
// for the new ones. The anchored position is kept, so the rectangle may move. SetAnchorMax and
// SetPivot work the same way.
void RectTransform::SetAnchorMin(Vector2 v) {
  Sync();
  anchorMin_ = v;
  Sync();
}
Vector2 RectTransform::AnchorMax() const {
  Sync();
  return anchorMax_;
}
void RectTransform::SetAnchorMax(Vector2 v) {
  Sync();
  anchorMax_ = v;
  Sync();
}
Vector2 RectTransform::Pivot() const {
  Sync();
  return pivot_;
}
void RectTransform::SetPivot(Vector2 v) {
  Sync();
  pivot_ = v;
  Sync();
}
Vector2 RectTransform::AnchoredPosition() const {
  Sync();
  return anchoredPosition_;
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  // Refreshes the reference that Write adds the new value to, as the parent may have been resized.
  Sync();
  anchoredPosition_ = v;
  Write();
}
Vector3 RectTransform::AnchoredPosition3D() const {
  Sync();
  return {anchoredPosition_.x, anchoredPosition_.y, transform().LocalPosition().z};
}
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  Sync();
  anchoredPosition_ = {v.x, v.y};
  Transform& t = transform();
  const Vector3 local = t.LocalPosition();
  // z goes in first, because Write reads it back from the transform and keeps it.
  t.SetLocalPosition({local.x, local.y, v.z});
  Write();
}
Vector2 RectTransform::SizeDelta() const {
  Sync();
  return sizeDelta_;
}
void RectTransform::SetSizeDelta(Vector2 v) {
  Sync();
  // The reference point does not depend on the own size, so no second Sync is needed; child
  // rectangles see the new size when they next sync.
  sizeDelta_ = v;
}
Vector2 RectTransform::OffsetMin() const {
  Sync();
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}
// Moves the lower-left corner while the upper-right one stays. With size 100, pivot 0.5 and
// anchored 0, going from -50 to -30 gives size 80 and anchored 10, so the right edge is still 10 +
// 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 offset = v - OffsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2{offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)};
  Write();
}
Vector2 RectTransform::OffsetMax() const {
  Sync();
  return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}
void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - OffsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2{offset.x * pivot_.x, offset.y * pivot_.y};
  Write();
}

Vector2 RectTransform::Size() const {
  Sync();
  // A parent 200 wide with anchors 0 to 1 and a sizeDelta_ of -20 gives 180.
  return {parentSize_.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          parentSize_.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::GetRect() const {
  const Vector2 s = Size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Sync();
  const int i = static_cast<int>(axis);
  const float span = i == 0 ? parentSize_.x * (anchorMax_.x - anchorMin_.x) : parentSize_.y * (anchorMax_.y - anchorMin_.y);
  if (i == 0) sizeDelta_.x = size - span;
  else sizeDelta_.y = size - span;
}

// With both anchors on one edge the span is zero, so sizeDelta_ is the size itself. For inset 10,
// size 40 and pivot 0.5, the anchored value is 30 from the left edge and -30 from the right.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  Sync();
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool end = edge == Edge::Top || edge == Edge::Right;
  const float anchor = end ? 1.0f : 0.0f;
  auto set = [axis](Vector2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
  set(anchorMin_, anchor);
  set(anchorMax_, anchor);
  set(sizeDelta_, size);
  const float pivot = axis == 0 ? pivot_.x : pivot_.y;
  set(anchoredPosition_, end ? -inset - size * (1 - pivot) : inset + size * pivot);
  // The anchors have moved, so the reference must be renewed before Write uses it.
  lastReference_ = AnchorReference(ParentRect());
  Write();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = GetRect();
  return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
          Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // Getting the corners first also syncs the transform that then converts them.
  auto c = GetLocalCorners();
  const Transform& t = transform();
  for (auto& p : c) p = t.TransformPoint(p);
  return c;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& world) {
  if (cam) return XY(cam->WorldToScreenPoint(world));
  // Without a camera, world units are pixels, matching how DriveRootCanvas places an overlay.
  return {world.x, world.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Camera* cam, Vector3& world) {
  const Transform& t = rect.transform();
  const Vector3 p0 = t.Position();
  const Vector3 normal = t.Rotation() * Vector3::Forward();
  Ray ray;
  if (cam) ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
  else ray = {{screen.x, screen.y, p0.z - 100.0f}, Vector3::Forward()};
  const float denom = Vector3::Dot(ray.direction, normal);
  // A ray almost parallel to the plane has no usable hit and would divide by nearly zero.
  if (std::fabs(denom) < 1e-6f) return false;
  const float dist = Vector3::Dot(p0 - ray.origin, normal) / denom;
  world = ray.GetPoint(dist);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Camera* cam, Vector2& local) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, cam, world)) return false;
  local = XY(rect.transform().InverseTransformPoint(world));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* cam) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, cam, local)) return false;
  const Rect r = rect.GetRect();
  // Edges count as inside, so a point on a border shared by two rectangles is in both.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
