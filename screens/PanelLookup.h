#pragma once
// Internal to screens/: looking up a panel's children by path.
#include <string>

#include "engine/core/GameObject.h"

namespace panel_lookup {

/// The component of kind T on the object at path under root, or none.
template <class T>
T* ComponentAt(engine::GameObject* root, const std::string& path) {
  engine::GameObject* go = root ? root->Find(path) : nullptr;
  return go ? go->GetComponent<T>() : nullptr;
}

inline void SetActive(engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

/// Puts the object and every object below it on the layer.
inline void SetLayerRecursively(engine::GameObject* go, int layer) {
  if (!go) return;
  go->SetLayer(layer);
  for (engine::Transform* child : go->transform().Children()) SetLayerRecursively(child->gameObject(), layer);
}

}  // namespace panel_lookup
