#include "battle/PostEffectBase.h"

engine::Material* PostEffectBase::_Material() {
  if (!_material) _material = GenerateMaterial(shader);
  return _material.get();
}

std::shared_ptr<engine::Material> PostEffectBase::GenerateMaterial(const std::shared_ptr<engine::Shader>& shader) {
  if (!shader || !shader->IsSupported()) return nullptr;
  // Hide flags have no meaning here: nothing is saved or unloaded behind the game's back.
  return engine::Material::Create(shader);
}
