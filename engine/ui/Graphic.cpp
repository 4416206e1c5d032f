/*
 * Decides whether a screen point hits a graphic, and measures sprites and text for sizing. Raycast
 * tests the graphic's own rectangle first, then climbs the parents through their masks, and asks
 * the canvas groups last. Both mask types share one rectangle test, while the text measures count
 * characters instead of using font data.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::OnAttached() {
  gameObject()->GetOrAddComponent<RectTransform>();
  EventSystem::EnsureInstalled();
}

RectTransform& Graphic::rectTransform() const { return *gameObject()->GetOrAddComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return rectTransform().GetCanvas(); }

bool Graphic::Raycast(Vector2 screen, const Camera* eventCamera) const {
  if (!RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screen, eventCamera)) return false;
  // A graphic that is not a MaskableGraphic has no flag to opt out with, yet masks still clip it.
  const bool clip = !dynamic_cast<const MaskableGraphic*>(this) || static_cast<const MaskableGraphic*>(this)->maskable;
  for (const GameObject* g = gameObject(); g; g = g->Parent()) {
    if (clip) {
      // The walk starts at the graphic's own object, so a RectMask2D there clips it too, unlike a
      // Mask.
      for (RectMask2D* m : g->GetComponents<RectMask2D>())
        if (m->Enabled() && !m->Contains(screen, eventCamera)) return false;
      // A mask does not clip its own mask graphic.
      if (g != gameObject())
        for (Mask* m : g->GetComponents<Mask>())
          if (m->Enabled() && !m->Contains(screen, eventCamera)) return false;
    }
  }
  return CanvasGroup::AllowsRaycast(gameObject());
}

void Image::SetNativeSize() {
  if (!sprite) return;
  const auto& data = sprite->Data();
  if (!data.contains("size")) return;
  const Vector2 size = JsonVector2(data["size"]);
  rectTransform().SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rectTransform().SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

int Utf8Length(const std::string& text) {
  int n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

float Text::PreferredWidth() const {
  int longest = 0, current = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      longest = std::max(longest, current);
      current = 0;
    } else if ((c & 0xC0) != 0x80) {
      ++current;
    }
  }
  // The last line has no newline to close it. "ab\nabcd" at font size 14 gives 4 * 14 * 0.5 = 28.
  longest = std::max(longest, current);
  return static_cast<float>(longest) * static_cast<float>(fontSize) * 0.5f;
}

float Text::PreferredHeight() const {
  if (text.empty()) return 0.0f;
  // A trailing newline counts as one more line.
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  return static_cast<float>(lines) * static_cast<float>(fontSize) * lineSpacing;
}

namespace {
bool RectContains(const Component& c, Vector2 screen, const Camera* cam) {
  const auto* rt = c.gameObject()->GetComponent<RectTransform>();
  // Without a RectTransform the point counts as inside, so such a mask clips nothing.
  return !rt || RectTransformUtility::RectangleContainsScreenPoint(*rt, screen, cam);
}
}  // namespace

bool RectMask2D::Contains(Vector2 screen, const Camera* eventCamera) const {
  return RectContains(*this, screen, eventCamera);
}

bool Mask::Contains(Vector2 screen, const Camera* eventCamera) const {
  return RectContains(*this, screen, eventCamera);
}

}  // namespace engine
