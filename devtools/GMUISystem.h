#pragma once
// The developer screen's system. For now only its switch: whether the battle
// screen logs every loss of hit points.
#include "framework/ui/BaseUISystem.h"

class GMUISystem : public BaseUISystem {
 public:
  void ShowUISystem() override {}
  void HideUISystem() override {}

  /// True only when the stored integer preference "IsOutPutBattleHpChange" is 1: the battle screen
  /// then logs each drop of a car's hit points ("我方HP " / "敌方HP ").
  static bool IsOutPutBattleHpChange();
};
