#pragma once
// The screen system of the tournament screen.
#include "framework/ui/BaseUISystem.h"

class TournamentUISystem : public BaseUISystem {
 public:
  void ShowUISystem() override {}
  void HideUISystem() override {}
};
