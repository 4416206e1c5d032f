#pragma once
// Probes of the drawn picture: whether a pixel shows a material's colour under the drawing's
// one light, whether such a pixel lies near a point, and the colour an object is drawn in.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Picture.h"
#include "engine/render/Render.h"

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

// The main colour of the first enabled renderer under an object.
inline engine::Color ColourOf(engine::GameObject* root) {
  engine::Renderer* r = RendererOf(root);
  return r ? r->sharedMaterial->color : engine::Color::Clear();
}

}  // namespace picture_probe
