// The UI canvases in drawing order, through the same geometry the hit test uses:
// each graphic's rectangle from its world corners, seen by its canvas's camera
// (screen pixels for overlays), clipped by the masks above it, faded by its
// canvas groups and its renderer alpha; the state graphic of a control that is
// not interactable is dimmed by the control's disabled tint.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Drawing.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::drawing {
namespace {

// The picture points of a rectangle's corners (bottom-left, top-left, top-right, bottom-right);
// false when a camera sees it from behind or edge on.
bool PictureCorners(const RectTransform& rt, const Camera* camera, std::array<Vector2, 4>& out) {
  const float height = static_cast<float>(Device::ScreenHeight());
  const auto corners = rt.GetWorldCorners();
  for (std::size_t i = 0; i < 4; ++i) {
    Vector2 screen;
    if (camera) {
      const Vector3 s = camera->WorldToScreenPoint(corners[i]);
      if (!(s.z > std::max(camera->nearClip, 1e-3f))) return false;
      screen = {s.x, s.y};
    } else {
      screen = {corners[i].x, corners[i].y};
    }
    out[i] = {screen.x, height - screen.y};
  }
  return true;
}

void QuadPath(cairo_t* cr, const std::array<Vector2, 4>& q) {
  cairo_move_to(cr, q[0].x, q[0].y);
  for (std::size_t i = 1; i < 4; ++i) cairo_line_to(cr, q[i].x, q[i].y);
  cairo_close_path(cr);
}

// Narrows the clip to the masks above the graphic, as its hits are narrowed; false when
// nothing of it can show.
bool ClipToMasks(cairo_t* cr, const Graphic& graphic, const Camera* camera) {
  const auto* maskable = dynamic_cast<const MaskableGraphic*>(&graphic);
  if (maskable && !maskable->maskable) return true;
  for (const GameObject* g = graphic.gameObject(); g; g = g->Parent()) {
    bool clips = false;
    for (RectMask2D* m : g->GetComponents<RectMask2D>()) clips |= m->Enabled();
    // A mask does not clip its own mask graphic.
    if (g != graphic.gameObject())
      for (Mask* m : g->GetComponents<Mask>()) clips |= m->Enabled();
    if (!clips) continue;
    const auto* rt = g->GetComponent<RectTransform>();
    if (!rt) continue;
    std::array<Vector2, 4> q;
    if (!PictureCorners(*rt, camera, q)) return false;
    QuadPath(cr, q);
    cairo_clip(cr);
  }
  double x0, y0, x1, y1;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  return x1 > x0 && y1 > y0;
}

// A mask that hides its own graphic.
bool HiddenMaskGraphic(const Graphic& graphic) {
  for (Mask* m : graphic.gameObject()->GetComponents<Mask>())
    if (m->Enabled() && !m->showMaskGraphic) return true;
  return false;
}

// The part of a filled image that shows, as a path in the box (0, 0)-(w, h), y down.
void FillPath(cairo_t* cr, const Image& image, float w, float h) {
  const float f = image.FillAmount();
  const int origin = image.fillOrigin;
  constexpr float kPi = Mathf::PI;
  switch (image.fillMethod) {
    case Image::FillMethod::Horizontal:
      cairo_rectangle(cr, origin == 1 ? w * (1 - f) : 0, 0, w * f, h);
      return;
    case Image::FillMethod::Vertical:
      cairo_rectangle(cr, 0, origin == 1 ? 0 : h * (1 - f), w, h * f);
      return;
    default: break;
  }
  // Radial fills: a wedge about a centre, starting along a ray given by the origin. Angles grow
  // clockwise on the picture (y down).
  float cx = w * 0.5f, cy = h * 0.5f, start = 0, span = 2 * kPi;
  if (image.fillMethod == Image::FillMethod::Radial360) {
    constexpr float kStart[4] = {kPi / 2, 0, -kPi / 2, kPi};  // bottom, right, top, left
    start = kStart[origin & 3];
  } else if (image.fillMethod == Image::FillMethod::Radial180) {
    // The centre of the origin edge (bottom, left, top, right); the half turn starts along the edge.
    constexpr float kCx[4] = {0.5f, 0, 0.5f, 1}, kCy[4] = {1, 0.5f, 0, 0.5f};
    constexpr float kStart[4] = {kPi, -kPi / 2, 0, kPi / 2};
    cx = w * kCx[origin & 3];
    cy = h * kCy[origin & 3];
    start = kStart[origin & 3];
    span = kPi;
  } else {
    // The origin corner (bottom-left, top-left, top-right, bottom-right); a quarter turn.
    constexpr float kCx[4] = {0, 0, 1, 1}, kCy[4] = {1, 0, 0, 1};
    constexpr float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};
    cx = w * kCx[origin & 3];
    cy = h * kCy[origin & 3];
    start = kStart[origin & 3];
    span = kPi / 2;
  }
  const float radius = 2 * (w + h);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  cairo_move_to(cr, cx, cy);
  if (image.fillClockwise) cairo_arc(cr, cx, cy, radius, start, start + span * f);
  else cairo_arc_negative(cr, cx, cy, radius, start + span, start + span * (1 - f));
  cairo_close_path(cr);
}

// A darker edge of the same colour, so that neighbouring images of one colour stay apart.
Color Edge(const Color& c) { return {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a}; }

// Black or white, whichever reads on the colour.
Color Readable(const Color& c) {
  const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return luma > 0.5f ? Color(0, 0, 0, 0.75f) : Color(1, 1, 1, 0.75f);
}

// The outline of a sprite's picture in the box (0, 0)-(w, h), y down.
void ShapePath(cairo_t* cr, const std::string& shape, float w, float h) {
  if (shape == "circle") {
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, h * 0.5);
    cairo_scale(cr, w * 0.5, h * 0.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Mathf::PI);
    cairo_restore(cr);
  } else if (shape == "diamond") {
    cairo_move_to(cr, w * 0.5, 0);
    cairo_line_to(cr, w, h * 0.5);
    cairo_line_to(cr, w * 0.5, h);
    cairo_line_to(cr, 0, h * 0.5);
  } else if (shape == "triangle") {
    cairo_move_to(cr, w * 0.5, 0);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
  } else {
    cairo_rectangle(cr, 0, 0, w, h);
  }
  cairo_close_path(cr);
}

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// An image: its rectangle in its colour or, when its sprite has a picture, the sprite's shape in
// the sprite's colour tinted by the image's, with its letter; a filled image shows its fill part.
void DrawImage(cairo_t* cr, const Image& image, const Color& tint, float w, float h, float alpha) {
  const std::optional<Color> own = image.sprite ? image.sprite->PictureColor() : std::nullopt;
  const Color color = Times(own ? Times(*own, image.color) : image.color, tint);
  cairo_save(cr);
  if (image.type == Image::Type::Filled && image.FillAmount() < 1) {
    if (image.FillAmount() <= 0) {
      cairo_restore(cr);
      return;
    }
    FillPath(cr, image, w, h);
    cairo_clip(cr);
  }
  if (own) ShapePath(cr, image.sprite->Shape(), w, h);
  else cairo_rectangle(cr, 0, 0, w, h);
  SetColor(cr, color, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
  if (!image.sprite) return;
  SetColor(cr, Edge(color), alpha);
  cairo_set_line_width(cr, 1.0);
  if (own) ShapePath(cr, image.sprite->Shape(), w, h);
  else cairo_rectangle(cr, 0.5, 0.5, std::max(w - 1, 0.0f), std::max(h - 1, 0.0f));
  cairo_stroke(cr);
  Color label = Readable(color);
  label.a *= alpha;
  if (own) DrawLetter(cr, image.sprite->Letter(), w, h, label);
  else DrawLabel(cr, image.sprite->Name(), w, h, label);
}

// tint: the colour the graphic's own is multiplied by (its control's state).
void DrawGraphic(cairo_t* cr, const Graphic& graphic, const Camera* camera, const Color& tint) {
  if (HiddenMaskGraphic(graphic)) return;
  const float alpha = Mathf::Clamp01(graphic.color.a) * CanvasGroup::EffectiveAlpha(graphic.gameObject()) *
                      Mathf::Clamp01(graphic.CanvasRendererAlpha()) * Mathf::Clamp01(tint.a);
  if (!(alpha > 0)) return;
  const RectTransform& rt = graphic.rectTransform();
  const Rect rect = rt.GetRect();
  const float w = rect.width, h = rect.height;
  if (!(w > 0 && h > 0)) return;
  std::array<Vector2, 4> q;
  if (!PictureCorners(rt, camera, q)) return;
  // User space: the rectangle's own units, from its top-left corner, y down.
  const Vector2 ex = (q[2] - q[1]) / w, ey = (q[0] - q[1]) / h;
  if (!(std::fabs(ex.x * ey.y - ex.y * ey.x) > 1e-9f)) return;
  cairo_save(cr);
  if (ClipToMasks(cr, graphic, camera)) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, ex.x, ex.y, ey.x, ey.y, q[1].x, q[1].y);
    cairo_transform(cr, &m);
    const Color rgb{tint.r, tint.g, tint.b, 1};
    if (auto* text = dynamic_cast<const Text*>(&graphic)) {
      DrawText(cr, *text, rgb, w, h, alpha);
    } else if (auto* image = dynamic_cast<const Image*>(&graphic)) {
      DrawImage(cr, *image, rgb, w, h, alpha);
    } else {
      SetColor(cr, Times(graphic.color, rgb), alpha);
      cairo_rectangle(cr, 0, 0, w, h);
      cairo_fill(cr);
      if (auto* raw = dynamic_cast<const RawImage*>(&graphic); raw && !raw->texture.empty()) {
        Color label = Readable(graphic.color);
        label.a *= alpha;
        DrawLabel(cr, raw->texture, w, h, label);
      }
    }
  }
  cairo_restore(cr);
}

}  // namespace

void DrawCanvases(cairo_t* cr) {
  EventSystem::UpdateLayout();
  // The live controls that take no input show it on their state graphics.
  std::unordered_map<const Graphic*, Color> tints;
  for (const Selectable* s : World::FindObjectsOfType<Selectable>())
    if (s->IsActiveAndEnabled() && !s->IsInteractable())
      if (const Graphic* g = s->StateGraphic()) tints[g] = Selectable::kDisabledTint;
  for (const CanvasDrawGroup& group : CanvasDrawOrder())
    for (Graphic* g : group.graphics)
      if (g->IsActiveAndEnabled() && !g->IsDestroyed()) {
        const auto tint = tints.find(g);
        DrawGraphic(cr, *g, group.camera, tint == tints.end() ? Color::White() : tint->second);
      }
}

}  // namespace engine::drawing
