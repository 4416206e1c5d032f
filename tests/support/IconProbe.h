#pragma once
// Pixel probes of icons on a drawn frame. An image whose sprite has a picture is drawn as the
// sprite's shape in the sprite's colour times the image's, with a letter in the middle; the
// probe looks low in the middle column, where every shape is filled and no letter reaches.
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Picture.h"
#include "engine/resources/Assets.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiScreen.h"

namespace testing_support {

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

}  // namespace testing_support
