#pragma once
// The running fight.
#include <string>

#include "framework/core/BaseSystem.h"

class BattleSystem : public BaseSystem {
 public:
  /// The kind of fight the server is told of.
  enum class ServerBattleType : int { QuickBattle = 1, ChampionBattle = 2 };
  /// "QuickBattle", "ChampionBattle", or the number for any other value.
  static std::string ServerBattleTypeName(ServerBattleType type) {
    switch (type) {
      case ServerBattleType::QuickBattle: return "QuickBattle";
      case ServerBattleType::ChampionBattle: return "ChampionBattle";
    }
    return std::to_string(static_cast<int>(type));
  }

  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}
  void PreProcess(const engine::Values&) override {}
};
