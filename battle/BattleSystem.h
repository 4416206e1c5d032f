#pragma once
// The running fight: the two battle cars at spawn points drawn by weight, their
// start, the win tests, the zone, the result sent to the server, the replies,
// quitting and the return to the lobby scene.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleUIView.h"
#include "battle/RoomVehicleEntity.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "framework/core/BaseSystem.h"
#include "net/Messages.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
struct Copy_Behavior;
class BattleCameraEntity;
class PoisonCircleEntity;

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

  /// The kind of fight.
  enum class BattleType : int { QuickBattle = 0, ChampionTagMatch = 1, ChampionSingleMatch = 2 };
  /// The state of the fight.
  enum class Status : int { None = 0, Ready = 1, InGame = 2, End = 3 };

  /// The tournament record of a fight (copied by value).
  struct ChampionBattleInfo {
    bool isFinal = false;
    /// Tag match: position in carList of the current opponent.
    std::int32_t index = 0;
    std::int32_t roomID = 0;
    /// The battlefield of the chain's fights.
    std::int32_t copyID = 0;
    /// The current opponent's role.
    std::int32_t roleID = 0;
    std::int32_t winCount = 0;
    std::int32_t directWinCount = 0;
    /// The player's own entry of the room.
    Msg::ROLE_CHAMPION_BATTLE_DATA myRoleData;
    /// Tag match: the room's other entries in room order, one per fight.
    std::vector<Msg::ROLE_CHAMPION_BATTLE_DATA> carList;
  };

  /// Plays the battle music, loads the battle screen and the battle camera, creates the car list.
  void Init() override;
  void Update() override {}
  void FixedUpdate() override {}
  /// Removes the camera entity and gives back what the cars merged into their parts.
  void OnDestroy() override;
  /// Augmented-reality set-up: [0] bool, [1] the cars' parent transform, [2] the zone's camera.
  void PreProcess(const engine::Values& values) override;

  // ---- fight flow ----------------------------------------------------------------------------
  /// Creates the player's car (camp Me, udid 0) and the opponent's (camp Enemy, udid 1), each at a
  /// point drawn from the first pool of its list.
  void CreatePlayers(const std::vector<std::string>& myCampBornPoll, const std::vector<std::string>& enemyCampBornPoll,
                     const std::shared_ptr<VehicleData>& myCar, const std::shared_ptr<VehicleData>& enemyCar,
                     bool isKinematic, bool useYPos);
  /// The drawn point of the pool; height 0 unless isUseYPos.
  engine::Vector3 GetBornPos(const std::string& copyBornPositionPoolId, bool isUseYPos);
  /// A point of the pool drawn by weight; the zero vector for a pool without rows or a bad coordinate.
  engine::Vector3 GetBornCoordinate(const std::string& copyBornPositionPoolId);
  /// The row drawn for d (0 to sum - 1) from rows of these weights: the first row k with
  /// d < w1 + ... + wk; the first row when none is.
  static std::size_t PickBornRow(const std::vector<int>& weights, int d);
  /// Seeds the spawn draws of fights created from now on (none: a fresh seed per fight).
  static inline std::optional<std::uint32_t> bornSeed;

  /// Arms every car (once per fight) and makes it dynamic.
  void PreBattleStart();
  /// InGame, and every car starts its body control.
  void BattleStart();
  /// Starts the zone with the row (only while InGame).
  void PoisonCircleComing(const Copy_Behavior& behavior);
  /// End, then the result to the server.
  void SendGameResult();
  void AddDieCampList(int id) { _dieCampList.push_back(id); }
  /// Shows or hides view uiId, then hides each view of otherUiIds.
  void ConfigUi(bool setActive, int uiId, const std::vector<int>* otherUiIds);
  /// Shows or hides the object at path below view uiId.
  void ConfigUiObject(bool setActive, int uiId, const std::string& path);
  /// Id 1 is the battle screen; any other logs and yields none.
  BattleUIView* GetViewById(int id);
  /// The battle screen, or none.
  BattleUIView* GetView() const { return _battleUiView.Get(); }
  using BaseSystem::GetView;

  // ---- queries ------------------------------------------------------------------------------
  /// True when the player's camp or the other camps have no car with 1 hit point or more.
  bool CheckGameProcess() const;
  /// True when no car of the camp has more than 0 hit points.
  bool CheckCampDie(int campId) const;
  bool CheckCampDie(RoomVehicleEntity::CampType camp) const { return CheckCampDie(static_cast<int>(camp)); }
  /// A new list of the cars of that camp, in list order.
  std::vector<std::shared_ptr<RoomVehicleEntity>> GetCamp(RoomVehicleEntity::CampType camp) const;
  std::shared_ptr<RoomVehicleEntity> GetMyVehicleEntity() const { return _myVehicleEntity; }
  const std::vector<std::shared_ptr<RoomVehicleEntity>>& RoomVehicleEntities() const { return _roomVehicleEntities; }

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

  // ---- result and return ----------------------------------------------------------------------
  /// Records the lobby entry and sends the result of that kind of fight.
  void SendBattleEndMsg(bool isWin, BattleType type);
  /// The quick match's result reply: the cars' end a frame later and the result panel; dropped
  /// with a warning in a tournament fight, before the fight sent its result or gave up, and
  /// after the first reply.
  void ShowGameResult(const std::shared_ptr<const Msg::SC_BATTLE_RESULT_MSG_2402>& msg);
  /// BattleEnd of every car in list order.
  void BattleEndCarEntitySetting();
  /// The player quits (confirmed on the battle screen).
  void GiveUpBattle();
  /// The black cover, then the lobby scene; once loaded, both fight systems go and the lobby comes.
  void EndBattle();
  void OnChestAdd(std::int32_t chestTemplateId);
  void OnCrownAdd(std::int32_t crownTemplateId);
  void OnShowWinChestCount(std::int32_t winChestCount);
  void OnShowWinCrownCount(std::int32_t winCrownCount);

  // ---- tournament ----------------------------------------------------------------------------------
  /// The end of a tag-match fight, once per fight: 0.3 s later the cars' end and the next index.
  void ShowChampionResult();
  /// Opens the tournament panel of the battle screen.
  void ShowChampionInfo();
  /// Shown when a fight is refused because the opponent's car has no body.
  static constexpr const char* kNoEnemyCarTip = "对手的车辆数据有误，无法开始战斗";
  /// Whether a fight against the car can start: a car without a body (none given, or a body the
  /// tables lack) would be out before the fight began. When not, logs the refusal and shows
  /// kNoEnemyCarTip.
  static bool CanFightAgainst(const std::shared_ptr<VehicleData>& enemyCar);
  /// A tournament fight's result reply; dropped with a warning unless a result waits for it.
  void HandleChampionEndRsp(const std::shared_ptr<const Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409>& msg);
  /// The reply to leaving a tournament fight: back to the lobby; dropped with a warning unless
  /// a tournament fight was given up.
  void HandleChampionExitRsp(const std::shared_ptr<const Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2410>& msg);
  /// Tells the server the player leaves the tournament fight.
  void SendChampionExitMsg();
  /// Reports the tournament fight that has ended.
  void SendChampionEndMsg();
  /// Closes a tag-match fight that is not the last: both fight systems go, the scene and screen
  /// stay, and 1.5 s later the next fight starts.
  void EndChampionTinyBattle();
  /// Adds the runner of the next fight of the chain (run on the removed fight).
  void StartNextBattle();

  BattleType battleType = BattleType::QuickBattle;
  ChampionBattleInfo championInfo;
  /// The battle camera.
  std::shared_ptr<BattleCameraEntity> battleCameraEntity;
  /// Name of the start button last clicked on the battle screen.
  std::string ClickBtnName;
  Status status = Status::None;
  /// The server's id of this fight; -1 until the battle-start reply.
  std::int64_t serverBattleId = -1;
  bool _isChampionEnd = false;
  bool _isWin = false;
  bool _isGiveUp = false;
  /// The battle screen (not owned: a scene object).
  engine::Handle<BattleUIView> _battleUiView;
  /// The fight's cars in creation order, the player's first.
  std::vector<std::shared_ptr<RoomVehicleEntity>> _roomVehicleEntities;
  std::shared_ptr<RoomVehicleEntity> _myVehicleEntity;
  std::shared_ptr<PoisonCircleEntity> _poisonCircleEntity;
  std::vector<std::int32_t> _dieCampList;
  bool _isInAR = false;
  /// The object whose transform parents the cars' bodies (none in an ordinary fight).
  engine::Handle<engine::GameObject> m_playerParentTrans;
  engine::Vector3 m_battlefieldCenterPos;
  engine::Handle<engine::Camera> m_ARCamera;

  // What the fight was told last (the tournament replies until the chain is built).
  std::shared_ptr<const Msg::SC_BATTLE_RESULT_MSG_2402> gameResult;
  std::shared_ptr<const Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409> championEnd;
  std::int32_t winChestCount = -1;
  std::int32_t winCrownCount = -1;

 private:
  void OnLobbyLoaded();
  /// A tag-match chain that cannot go on: back to the lobby, which asks for the tournament.
  void LeaveChain();
  std::shared_ptr<BattleSystem> Self() { return std::static_pointer_cast<BattleSystem>(shared_from_this()); }
  void WriteTestPositions();
  bool resultSent_ = false;
  /// A tournament result sent whose reply has not come yet.
  bool championReportOutstanding_ = false;
  std::uint32_t bornDraws_ = 0;  // draws so far, mixed into the seed
  std::uint32_t seed_ = 0;
};
