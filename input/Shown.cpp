/*
 * Looks up active objects by path and tells the current screen as lines of text. Both start from
 * the scene's root objects and pass over inactive ones, so they reflect the moment of the call and
 * keep nothing between calls.
 */
#include "input/Shown.h"

#include "engine/core/World.h"
#include "engine/resources/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "framework/core/GameManager.h"
#include "framework/ui/BaseUISystem.h"

engine::GameObject* Shown::Find(const std::string& path) {
  const std::size_t slash = path.find('/');
  // Without a slash, substr takes the whole path as the root's name.
  const std::string rootName = path.substr(0, slash);
  for (engine::GameObject* root : engine::World::Roots()) {
    if (!root || root->Name() != rootName || !root->ActiveInHierarchy()) continue;
    engine::GameObject* go = slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
    // Several roots may share a name; if this one lacks the child or the child is inactive, the
    // search goes on with the next.
    if (go && go->ActiveInHierarchy()) return go;
  }
  return nullptr;
}

std::vector<std::string> Shown::Describe() {
  std::vector<std::string> lines;
  std::string screens;
  if (GameManager* gm = GameManager::Instance()) {
    for (const std::string& name : gm->SystemNames()) {
      auto system = gm->GetSystem(name);
      // A system counts as a screen when it derives from BaseUISystem; the others are left out.
      if (std::dynamic_pointer_cast<BaseUISystem>(system)) screens += (screens.empty() ? "" : ", ") + name;
    }
  }
  lines.push_back("screen: scene " + engine::SceneManager::ActiveSceneName() + "; screens " +
                  (screens.empty() ? "none" : screens));
  for (engine::GameObject* root : engine::World::Roots()) {
    if (!root || !root->ActiveInHierarchy() || !root->GetComponent<engine::Canvas>()) continue;
    for (engine::InputField* input : root->GetComponentsInChildren<engine::InputField>())
      lines.push_back("  input " + input->gameObject()->transform().Path() + ": \"" + input->GetText() + "\"");
    for (engine::Text* label : root->GetComponentsInChildren<engine::Text>()) {
      if (label->text.empty() || !label->Enabled()) continue;
      // An input's own labels are told by the input's line.
      bool inInput = false;
      // The walk begins at the label's parent and climbs until it meets an input or runs out of
      // parents.
      for (const engine::Transform* t = label->gameObject()->transform().Parent(); t && !inInput; t = t->Parent())
        inInput = t->gameObject()->GetComponent<engine::InputField>() != nullptr;
      if (!inInput) lines.push_back("  text " + label->gameObject()->transform().Path() + ": " + label->text);
    }
  }
  return lines;
}
