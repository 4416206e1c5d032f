/*
 * Projects a UI object's rectangle to screen pixels, as bounds or as a centre point, once pending
 * layout is applied; a null object or one without a RectTransform gives a default value.
 */
#include "engine/ui/UiScreen.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect ScreenRectOf(const GameObject* g) {
  if (!g) return {};
  auto* rt = g->GetComponent<RectTransform>();
  if (!rt) return {};
  EventSystem::UpdateLayout();
  const Canvas* canvas = rt->GetCanvas();
  const Camera* cam = canvas ? canvas->EventCamera() : nullptr;
  // Inverted extremes let the first corner replace all four; a rotated rectangle yields its
  // axis-aligned bounds.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vector3& w : rt->GetWorldCorners()) {
    const Vector2 p = RectTransformUtility::WorldToScreenPoint(cam, w);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 ScreenCenterOf(const GameObject* g) {
  if (!g) return {};
  auto* rt = g->GetComponent<RectTransform>();
  if (!rt) return {};
  EventSystem::UpdateLayout();
  const Canvas* canvas = rt->GetCanvas();
  const Rect r = rt->GetRect();
  // Centred in local space, whatever the pivot: x -20 with width 100 gives 30.
  const Vector3 world = rt->transform().TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0});
  return RectTransformUtility::WorldToScreenPoint(canvas ? canvas->EventCamera() : nullptr, world);
}

}  // namespace engine
