#pragma once
// The developer panel's switches that the game reads.
class GMUISystem {
 public:
  /// True only when the stored integer preference "IsOutPutBattleHpChange" is 1.
  static bool IsOutPutBattleHpChange();
};
