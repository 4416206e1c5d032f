#pragma once
// Scrolls a texture of its renderer's own material: the offset grows with time
// at the set speeds, the scale shows one tile.
#include <string>

#include "engine/core/Object.h"
#include "framework/core/ZmBehaviour.h"

namespace engine {
class Renderer;
}

class UVScrollerAndAnimator : public ZmBehaviour {
 public:
  /// Texture widths and heights per second.
  float speedX = 0;
  float speedY = 0.5f;
  /// Tiles across the texture: the scale is 1 / tile.
  float tileX = 24;
  float tileY = 1;
  std::string UVName = "_MainTex";
  float m_timeWentX = 0;
  float m_timeWentY = 0;
  engine::Handle<engine::Renderer> m_renderer;

  void ZmStart() override;
  void ZmUpdate() override;
};
