#pragma once
// The running fight.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/RoomVehicleEntity.h"
#include "framework/core/BaseSystem.h"
#include "net/Messages.h"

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

  /// The state of the fight.
  enum class Status : int { None = 0, Ready = 1, InGame = 2, End = 3 };

  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}
  void PreProcess(const engine::Values&) override {}

  /// The state of the fight: InGame from the fight's start, End once a car has fewer than 1 hit point.
  Status status = Status::None;
  /// The fight's cars in creation order, the player's first.
  std::vector<std::shared_ptr<RoomVehicleEntity>> _roomVehicleEntities;
  /// A new list of the cars of that camp, in list order.
  std::vector<std::shared_ptr<RoomVehicleEntity>> GetCamp(RoomVehicleEntity::CampType camp) const {
    std::vector<std::shared_ptr<RoomVehicleEntity>> out;
    for (const auto& car : _roomVehicleEntities)
      if (car && car->camp == camp) out.push_back(car);
    return out;
  }

  /// The server's id of this fight; -1 until the battle-start reply.
  std::int64_t serverBattleId = -1;

  /// The quick match's result reply: opens the result panel.
  void ShowGameResult(const std::shared_ptr<const Msg::SC_BATTLE_RESULT_MSG_2402>& msg) { gameResult = msg; }
  /// A tournament fight's result reply.
  void HandleChampionEndRsp(const std::shared_ptr<const Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409>& msg) {
    championEnd = msg;
  }
  /// The reply to leaving a tag match.
  void HandleChampionExitRsp(const std::shared_ptr<const Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2410>& msg) {
    championExit = msg;
  }
  /// A chest or crown was won in this fight (its template id).
  void OnChestAdd(std::int32_t templateId) { chestAdded = templateId; }
  void OnCrownAdd(std::int32_t templateId) { crownAdded = templateId; }
  /// The win streaks to show on the result panel.
  void OnShowWinChestCount(std::int32_t count) { winChestCount = count; }
  void OnShowWinCrownCount(std::int32_t count) { winCrownCount = count; }

  // What the fight was told last.
  std::shared_ptr<const Msg::SC_BATTLE_RESULT_MSG_2402> gameResult;
  std::shared_ptr<const Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409> championEnd;
  std::shared_ptr<const Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2410> championExit;
  std::int32_t chestAdded = -1;
  std::int32_t crownAdded = -1;
  std::int32_t winChestCount = -1;
  std::int32_t winCrownCount = -1;
};
