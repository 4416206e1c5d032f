#pragma once
// The drawing list the object effects share: a target's active renderers drawn
// with one material into a texture cleared to black.
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Render.h"

/// A new command buffer that draws every active renderer in target's tree whose object
/// passes keep with material into texture, after clearing its depth and colour to black.
inline std::shared_ptr<engine::CommandBuffer> DrawTargetTree(engine::GameObject* target,
                                                            const std::shared_ptr<engine::RenderTexture>& texture,
                                                            const std::shared_ptr<engine::Material>& material,
                                                            const std::function<bool(const engine::GameObject&)>& keep) {
  auto buffer = std::make_shared<engine::CommandBuffer>();
  buffer->SetRenderTarget(texture);
  buffer->ClearRenderTarget(true, true, engine::Color::Black());
  for (engine::Renderer* r : target->GetComponentsInChildren<engine::Renderer>())
    if (r->enabled && keep(*r->gameObject())) buffer->DrawRenderer(r, material);
  return buffer;
}
