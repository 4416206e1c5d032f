#pragma once
// The developer screen's system. For now only its switch: whether the battle
// screen logs every loss of hit points.
#include "framework/ui/BaseUISystem.h"

class GMUISystem : public BaseUISystem {
 public:
  void ShowUISystem() override {}
  void HideUISystem() override {}

  /// The battle screen logs each drop of a car's hit points ("我方HP " / "敌方HP ").
  static inline bool IsOutPutBattleHpChange = false;
};
