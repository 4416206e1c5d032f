#pragma once
// The screen system of the garage assembly screen.
#include "engine/math/Math.h"
#include "framework/ui/BaseUISystem.h"

class AssemblyUISystem : public BaseUISystem {
 public:
  /// The screen that opened the garage, which it returns to; its only parameter.
  enum class OpenAssmblyUiType { MainUi = 0, QuickMatchUi = 1, BagItemUi = 2 };

  void ShowUISystem() override {}
  void HideUISystem() override {}
  /// A tap on the shown car at a world point, from the lobby camera.
  void OnClickCarModel(const engine::Vector3& /*point*/) {}
};
