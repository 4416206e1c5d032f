#pragma once
// The running fight.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleUIView.h"
#include "battle/RoomVehicleEntity.h"
#include "engine/core/Object.h"
#include "framework/core/BaseSystem.h"
#include "net/Messages.h"

class PoisonCircleEntity;
struct Copy_Behavior;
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
  /// The kind of fight.
  enum class BattleType : int { QuickBattle = 0, ChampionTagMatch = 1, ChampionSingleMatch = 2 };

  /// The tournament record that travels from fight to fight of a tag match.
  struct ChampionBattleInfo {
    bool isFinal = false;
    /// Tag match: position in carList of the current opponent.
    std::int32_t index = 0;
    std::int32_t roomID = 0;
    std::int32_t copyID = 0;
    /// Role id of the current opponent.
    std::int32_t roleID = 0;
    /// Fights of this tag match won so far.
    std::int32_t winCount = 0;
    /// Wins the player's degree needs.
    std::int32_t directWinCount = 0;
    /// The player's own room entry; its winTargetIds are the opponents already beaten.
    Msg::ROLE_CHAMPION_BATTLE_DATA myRoleData;
    /// Tag match: the room's other entries, one per fight.
    std::vector<Msg::ROLE_CHAMPION_BATTLE_DATA> carList;
  };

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
  /// The kind of fight (QuickBattle unless the runner writes it).
  BattleType battleType = BattleType::QuickBattle;
  /// The tournament record (copied in by the runner).
  ChampionBattleInfo championInfo;
  /// The name of the start button last clicked on the battle screen.
  std::string ClickBtnName;
  /// Guard of the tag-match fight end.
  bool _isChampionEnd = false;
  /// Win flag, fixed when the result is sent.
  bool _isWin = false;
  /// Set when the player quits the fight.
  bool _isGiveUp = false;
  /// The battle screen (not owned: a scene object).
  engine::Handle<BattleUIView> _battleUiView;
  /// The zone, created on first use.
  std::shared_ptr<PoisonCircleEntity> _poisonCircleEntity;

  /// The battle screen, or none.
  BattleUIView* GetView() const { return _battleUiView.Get(); }
  /// True when no car of that camp has more than 0 hit points.
  bool CheckCampDie(int campId) const;
  /// Starts the zone with a NarrowDown row; only while the fight is InGame.
  void PoisonCircleComing(const Copy_Behavior& behavior);
  /// The player quits (confirmed on the battle screen): a tournament fight sends the exit, a quick
  /// match a lost result; the reply leads to EndBattle.
  void GiveUpBattle();
  /// Hides the screen, shows the black cover and loads "LobbyScene"; once loaded, the time
  /// scale is 1 again, the fight is removed and the lobby added.
  void EndBattle();
  /// The end of a tag-match fight: once only, the bars a last time and the black transition.
  void ShowChampionResult();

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
