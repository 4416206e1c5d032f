#pragma once
// Probes of the drawn picture: whether a pixel shows a material's colour under the drawing's
// one light, whether such a pixel lies near a point, and the colour an object is drawn in; and
// icons: an image whose sprite has a picture is drawn as the sprite's shape in the sprite's
// colour times the image's, with a letter in the middle, so an icon is probed low in the middle
// column, where every shape is filled and no letter reaches.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Picture.h"
#include "engine/render/Render.h"
#include "engine/resources/Assets.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiScreen.h"

namespace picture_probe {

// A pixel that shows a material colour lit by some light: that colour scaled by one factor
// (the drawing's ambient share is 0.4, so never darker than that).
inline bool Lit(const engine::Color& c, const engine::Color& material) {
  const float weight = material.r * material.r + material.g * material.g + material.b * material.b;
  if (weight <= 0) return false;
  const float k = (c.r * material.r + c.g * material.g + c.b * material.b) / weight;
  return k >= 0.38f && k <= 1.01f && std::fabs(c.r - material.r * k) < 0.03f &&
         std::fabs(c.g - material.g * k) < 0.03f && std::fabs(c.b - material.b * k) < 0.03f;
}

// Whether a pixel lit in the colour lies within radius pixels of a picture point (x right, y down).
inline bool FoundAround(const engine::Picture& p, engine::Vector2 at, int radius, const engine::Color& material) {
  for (int y = static_cast<int>(at.y) - radius; y <= static_cast<int>(at.y) + radius; ++y)
    for (int x = static_cast<int>(at.x) - radius; x <= static_cast<int>(at.x) + radius; ++x)
      if (Lit(p.Pixel(x, y), material)) return true;
  return false;
}

// The first enabled renderer with a material under an object, or none.
inline engine::Renderer* RendererOf(engine::GameObject* root) {
  if (root)
    for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>())
      if (r->enabled && r->sharedMaterial) return r;
  return nullptr;
}

// Whether the first enabled renderer under root is drawn in its colour within radius pixels of
// where the camera sees the middle of its bounds (and in front of the camera at all).
inline bool DrawnWhereSeen(const engine::Picture& p, const engine::Camera& camera, engine::GameObject* root,
                           int radius = 6) {
  engine::Renderer* r = RendererOf(root);
  if (!r) return false;
  const engine::Vector3 s = camera.WorldToScreenPoint(r->WorldBoundsCenter());
  return s.z > 0 && FoundAround(p, {s.x, static_cast<float>(p.Height()) - s.y}, radius, r->sharedMaterial->color);
}

// The main colour of the first enabled renderer under an object.
inline engine::Color ColourOf(engine::GameObject* root) {
  engine::Renderer* r = RendererOf(root);
  return r ? r->sharedMaterial->color : engine::Color::Clear();
}

/// The colour drawn at an icon's probe point.
inline engine::Color IconColour(const engine::Picture& picture, const engine::GameObject* icon) {
  const engine::Rect r = engine::ScreenRectOf(icon);
  return picture.At({r.x + r.width * 0.5f, r.y + r.height * 0.15f});
}

/// The colour an atlas sprite shows on the image of icon (the image's colour tints it); black
/// when there is no such sprite or image, which no sample sprite is.
inline engine::Color SpriteColourOn(const engine::SpriteAtlas* atlas, const std::string& sprite,
                                    const engine::GameObject* icon) {
  const auto found = atlas ? atlas->GetSprite(sprite) : nullptr;
  const auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
  if (!found || !found->PictureColor() || !image) return engine::Color::Black();
  const engine::Color s = *found->PictureColor(), i = image->color;
  return {s.r * i.r, s.g * i.g, s.b * i.b, 1};
}

inline bool SameColour(const engine::Color& a, const engine::Color& b, float tolerance = 0.03f) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

/// Whether two screen rectangles share some area (touching edges do not).
inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline std::string Show(const engine::Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") " +
         std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height));
}

/// Whether the picture shows at the icon the colour the atlas sprite gives it there.
inline bool IconShown(const engine::Picture& picture, const engine::SpriteAtlas* atlas, const std::string& sprite,
                      const engine::GameObject* icon) {
  return icon && SameColour(IconColour(picture, icon), SpriteColourOn(atlas, sprite, icon));
}

/// Expects the icon drawn in its atlas sprite's colour and, when a number is named, clear of it.
inline void ExpectIcon(const engine::Picture& picture, const engine::SpriteAtlas* atlas, const std::string& sprite,
                       const engine::GameObject* icon, const engine::GameObject* number = nullptr) {
  if (!icon) {
    ADD_FAILURE() << "no icon for " << sprite;
    return;
  }
  EXPECT_TRUE(IconShown(picture, atlas, sprite, icon))
      << icon->Name() << " shows " << IconColour(picture, icon).ToString() << ", not " << sprite;
  if (number) {
    EXPECT_FALSE(Overlap(engine::ScreenRectOf(icon), engine::ScreenRectOf(number))) << number->Name();
  }
}

}  // namespace picture_probe
