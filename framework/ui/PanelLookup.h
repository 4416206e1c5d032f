#pragma once
// Looking up a panel's children by path and setting them, where the child may be missing
// (a panel template without it, or an object destroyed since).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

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
inline void SetActive(const engine::Handle<engine::GameObject>& go, bool active) { SetActive(go.Get(), active); }

inline void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->text = text;
}

/// Puts the object and every object below it on the layer.
inline void SetLayerRecursively(engine::GameObject* go, int layer) {
  if (!go) return;
  go->SetLayer(layer);
  for (engine::Transform* child : go->transform().Children()) SetLayerRecursively(child->gameObject(), layer);
}

}  // namespace panel_lookup
