#pragma once
// Base of the screen systems. The manager's ShowUISystem and HideUISystem call
// the two operations below; on first showing the manager only adds the system,
// and the screen's Init shows it.
#include "framework/core/BaseSystem.h"

class BaseUISystem : public BaseSystem {
 public:
  void Init() override {}
  void PreProcess(const engine::Values&) override {}
  void Update() override {}
  void FixedUpdate() override {}
  /// Shows the screen: registers its listeners, activates its panel, tells the guide.
  virtual void ShowUISystem() = 0;
  /// Hides the screen: removes its listeners, deactivates its panel, tells the guide.
  virtual void HideUISystem() = 0;
};
