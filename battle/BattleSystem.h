#pragma once
// The running fight.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/RoomVehicleEntity.h"
#include "framework/core/BaseSystem.h"
#include "net/Messages.h"

class BattleCameraEntity;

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

  /// The player's car.
  std::shared_ptr<RoomVehicleEntity> _myVehicleEntity;
  std::shared_ptr<RoomVehicleEntity> GetMyVehicleEntity() const { return _myVehicleEntity; }
  /// The battle camera.
  std::shared_ptr<BattleCameraEntity> battleCameraEntity;
  /// Prepares every car for the start, in list order.
  void PreBattleStart() {
    for (std::size_t i = 0; i < _roomVehicleEntities.size(); ++i)
      if (_roomVehicleEntities[i]) _roomVehicleEntities[i]->PreBattleStart();
  }

  // Positions for the battle camera: the cars' body objects in world space; a car without a
  // body is left out (battle/BattleSystemCamera.cpp).
  /// The mean position of all cars; zero without any.
  engine::Vector3 GetPlayersCenter() const;
  /// The mean position of the camp's cars; zero when it has none.
  engine::Vector3 GetCampCenter(RoomVehicleEntity::CampType camp) const;
  /// The mean position of the Me cars minus that of all others (a side without cars counts as zero).
  engine::Vector3 GetVector3FromAllCampCenter() const;
  /// The largest distance between two cars; 0 with fewer than 2.
  float GetFurthestPlayersDistance() const;
  /// The largest distance from the camp's mean position to a car of another camp; 0 with fewer than 2 cars.
  float GetFurthestDistanceFromCamp(RoomVehicleEntity::CampType camp) const;
  /// The largest distance of a car from the world origin; 0 with fewer than 2 cars.
  float GetFurthestDistanceWithZero() const;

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
