#pragma once
// The screen system of the loot (chest) screen.
#include "framework/ui/BaseUISystem.h"

class LootUISystem : public BaseUISystem {
 public:
  void ShowUISystem() override {}
  void HideUISystem() override {}
};
