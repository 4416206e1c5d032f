#pragma once
// Reads the shared pop-up layer of the current scene the way a player sees it:
// its tip text, its confirmation and the click blocker, found by their object
// names in the layer's template.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace testing_support {

/// The layer "Common_Panel" of the current scene, or none.
inline engine::GameObject* CommonPanel() { return engine::World::FindByName("Common_Panel"); }

/// The object at path under the layer, or none.
inline engine::GameObject* CommonPanelChild(const std::string& path) {
  engine::GameObject* panel = CommonPanel();
  return panel ? panel->Find(path) : nullptr;
}

/// The text of a label under the layer; empty when there is none.
inline std::string CommonPanelText(const std::string& path) {
  engine::GameObject* go = CommonPanelChild(path);
  const auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "";
}

/// The text of the tip while it is shown; empty otherwise.
inline std::string ShownTip() {
  engine::GameObject* tip = CommonPanelChild("Common_Tips01");
  return tip && tip->ActiveInHierarchy() ? CommonPanelText("Common_Tips01/Tips_BG/Tips_Info") : "";
}

/// The instances of the blocker template under the layer, in child order (the click blocker
/// and the black waiting cover, in the order they were first used).
inline std::vector<engine::GameObject*> CommonPanelBlockers() {
  std::vector<engine::GameObject*> out;
  if (engine::GameObject* panel = CommonPanel()) {
    for (engine::Transform* child : panel->transform().Children())
      if (child->gameObject()->Name() == "Common_ForbidForClickUI") out.push_back(child->gameObject());
  }
  return out;
}

/// True while the click blocker or the black waiting cover is up.
inline bool ABlockerIsShown() {
  for (engine::GameObject* blocker : CommonPanelBlockers())
    if (blocker->ActiveInHierarchy()) return true;
  return false;
}

}  // namespace testing_support
