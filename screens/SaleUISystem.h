#pragma once
// The screen system of the sale dialog.
#include "framework/ui/BaseUISystem.h"

class SaleUISystem : public BaseUISystem {
 public:
  void ShowUISystem() override {}
  void HideUISystem() override {}
};
