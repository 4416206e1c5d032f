#pragma once
// The login screen system: loads its panel and shows it.
#include "engine/core/GameObject.h"
#include "framework/ui/BaseUISystem.h"

class LoginUISystem : public BaseUISystem {
 public:
  /// Loads the panel, then shows the screen.
  void Init() override;
  /// Activates the panel and tells the guide.
  void ShowUISystem() override;
  /// Deactivates the panel and tells the guide.
  void HideUISystem() override;
  void OnDestroy() override;

  engine::GameObject* Panel() const { return panel.Get(); }

 private:
  engine::Handle<engine::GameObject> panel;
};
