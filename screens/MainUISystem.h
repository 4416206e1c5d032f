#pragma once
// The screen system of the main screen.
#include "framework/ui/BaseUISystem.h"

class MainUISystem : public BaseUISystem {
 public:
  void ShowUISystem() override {}
  void HideUISystem() override {}
};
