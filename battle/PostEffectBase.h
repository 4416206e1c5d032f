#pragma once
// Base of the camera's full-screen image effects: it turns the shader set in
// the scene into the material of its passes.
#include <memory>

#include "engine/render/Graphics.h"
#include "engine/resources/Assets.h"

class PostEffectBase : public engine::CameraEffect {
 public:
  /// The effect's shader (set in the scene).
  std::shared_ptr<engine::Shader> shader;
  /// The material of the shader, made on first use (retried while it cannot be made).
  std::shared_ptr<engine::Material> _material;

  /// The material, generated from shader whenever it is missing.
  engine::Material* _Material();
  /// A new material of the shader; none when the shader is missing or this device does not run it.
  static std::shared_ptr<engine::Material> GenerateMaterial(const std::shared_ptr<engine::Shader>& shader);

  bool HasImageEffect() const override { return true; }
};
