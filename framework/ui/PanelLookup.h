#pragma once
// Looking up a panel's children by path and setting them, where the child may be missing
// (a panel template without it, or an object destroyed since).
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/core/ZmText.h"
#include "framework/data/ZmCells.h"

namespace panel_lookup {

/// The object at path under root, or none.
inline engine::GameObject* ChildAt(engine::GameObject* root, const std::string& path) {
  return root ? root->Find(path) : nullptr;
}
inline engine::GameObject* ChildAt(const engine::Handle<engine::GameObject>& root, const std::string& path) {
  return ChildAt(root.Get(), path);
}

/// The component of kind T on the object at path under root, or none.
template <class T>
T* ComponentAt(engine::GameObject* root, const std::string& path) {
  engine::GameObject* go = ChildAt(root, path);
  return go ? go->GetComponent<T>() : nullptr;
}

inline void SetActive(engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}
inline void SetActive(const engine::Handle<engine::GameObject>& go, bool active) { SetActive(go.Get(), active); }

inline void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->text = text;
}
/// Sets the text of the label on go, when go is there and has one.
inline void SetText(engine::GameObject* go, const std::string& text) {
  SetText(go ? go->GetComponent<engine::Text>() : nullptr, text);
}
/// Sets the text of the label at path under root.
inline void SetTextAt(engine::GameObject* root, const std::string& path, const std::string& text) {
  SetText(ChildAt(root, path), text);
}

/// The text of a UI text row, or an empty text when the table has no such row.
inline std::string UiTextOrEmpty(const std::string& name, const engine::Values& params = {}) {
  return ZmUIText(name, params).value_or("");
}

/// The number an object's name carries after its first skip characters ("Reward2" after 6
/// gives 2), or none when the rest is not wholly a number.
inline std::optional<int> NumberAfter(std::string_view name, std::size_t skip) {
  return name.size() > skip ? ZmParseStrictInt(name.substr(skip)) : std::nullopt;
}

/// Puts the object and every object below it on the layer.
inline void SetLayerRecursively(engine::GameObject* go, int layer) {
  if (!go) return;
  go->SetLayer(layer);
  for (engine::Transform* child : go->transform().Children()) SetLayerRecursively(child->gameObject(), layer);
}

}  // namespace panel_lookup
