#pragma once
// A glitch picture of one object: its meshes are drawn with the glitch material
// into a texture of their own and laid over the picture.
#include <memory>

#include "battle/PostEffectBase.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class ModelDitherEffectCmdBuffer : public PostEffectBase {
 public:
  float GlitchInterval = 5;
  float GlitchRate = 0.9f;
  float HorizontalResolution = 640;
  float VerticalResolution = 480;
  float OffsetIntensity = 1;
  /// The material that draws the target (set by its users).
  std::shared_ptr<engine::Material> m_carMaterial;
  /// The object shown with the glitch (set by its users; nullptr: off).
  engine::Handle<engine::GameObject> _targetObject;

  void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                     const std::shared_ptr<engine::RenderTexture>& destination) override;

 protected:
  void OnDisabled() override;

 private:
  std::shared_ptr<engine::RenderTexture> renderTexture;
  std::shared_ptr<engine::CommandBuffer> commandBuffer;
};
