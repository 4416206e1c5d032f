#pragma once
// The screen system of the garage assembly screen.
#include "framework/ui/BaseUISystem.h"

class AssemblyUISystem : public BaseUISystem {
 public:
  void ShowUISystem() override {}
  void HideUISystem() override {}
};
