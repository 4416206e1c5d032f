#pragma once
// The screen system of the quick-match screen.
#include "framework/ui/BaseUISystem.h"

class QuickMatchUISystem : public BaseUISystem {
 public:
  void ShowUISystem() override {}
  void HideUISystem() override {}
};
