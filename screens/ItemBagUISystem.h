#pragma once
// The screen system of the item bag screen.
#include "framework/ui/BaseUISystem.h"

class ItemBagUISystem : public BaseUISystem {
 public:
  void ShowUISystem() override {}
  void HideUISystem() override {}
};
