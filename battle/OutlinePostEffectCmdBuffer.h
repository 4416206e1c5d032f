#pragma once
// An outline around one object: its silhouette is drawn into a texture of its
// own, blurred, and the blur's rim is laid over the picture.
#include <memory>
#include <vector>

#include "battle/PostEffectBase.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

class OutlinePostEffectCmdBuffer : public PostEffectBase {
 public:
  /// Paints the target's silhouette in "_OutlineCol" (set in the scene).
  std::shared_ptr<engine::Shader> outlineShader;
  std::shared_ptr<engine::Material> outlineMaterial;
  /// The silhouette, screen size >> downSample; kept until the effect is disabled.
  std::shared_ptr<engine::RenderTexture> renderTexture;
  /// The silhouette's drawing list, rebuilt every frame.
  std::shared_ptr<engine::CommandBuffer> commandBuffer;
  /// Blur step in texels ("_offsets").
  float samplerScale = 1;
  /// Size divisor exponent of the working textures.
  int downSample = 1;
  /// Extra blur pass pairs.
  int iteration = 2;
  engine::Color outLineColor{0, 1, 0, 1};
  float outLineStrength = 3;
  /// Renderers of the outline (nothing fills it).
  std::vector<engine::Handle<engine::Renderer>> mOutlineMeshList;

  engine::GameObject* targetObject() const { return _targetObject.Get(); }
  /// Restores the default parameters, then outlines go (nullptr: the outline is off).
  void targetObject(engine::GameObject* go);
  /// Restores the default parameters.
  void ResetParameter();
  void SetParamater(const engine::Color& color, float samplerScale, int iteration);

  void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                     const std::shared_ptr<engine::RenderTexture>& destination) override;

 protected:
  void OnDisabled() override;

 private:
  // The reset values.
  static constexpr float _samplerScale = 1;
  static constexpr int _downSample = 1;
  static constexpr int _iteration = 2;
  static constexpr engine::Color _outLineColor{0, 1, 0, 1};
  static constexpr float _outLineStrength = 3;
  engine::Handle<engine::GameObject> _targetObject;
};
