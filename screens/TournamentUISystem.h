#pragma once
// The screen system of the tournament screen: keeps the tournament state that the server sent
// last (degree, room, finished run), asks to join or refresh the room, and starts the tag match
// and the single fight against a member of the room.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/BaseUISystem.h"
#include "net/Messages.h"

struct Champion_Degree;
class BattlefieldControlSystem;
class TournamentUIView;

class TournamentUISystem : public BaseUISystem {
 public:
  using InfoPtr = std::shared_ptr<const Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>;
  using RoomPtr = std::shared_ptr<const Msg::CHAMPION_ROOM_INFO>;
  using OpenViewPtr = std::shared_ptr<const Msg::OPEN_VIEW_INFO>;
  using CarInfoPtr = std::shared_ptr<const Msg::TARGET_CAR_INFO>;
  /// The tip of a tag match in a room without anyone else to fight.
  static constexpr const char* kNoOpponentTip = "房间里还没有可以挑战的对手";

  /// The server's state of one degree the player has played.
  struct DegreeInfo {
    std::int32_t levelUpState = 0;
    /// The car shown for the degree; none when the server sent none.
    CarInfoPtr carInfo;
  };
  using DegreeDic = std::map<std::int32_t, DegreeInfo>;

  /// The tournament state; the panel keeps a copy, refreshed when it builds a page.
  struct RoomData {
    bool isJoin = false;
    std::int32_t curDegree = 0;
    /// The room as last sent; none outside a room.
    RoomPtr roomInfoData;
    /// The result of the last finished run; none when there is nothing to tell.
    OpenViewPtr openViewInfo;
    /// Shared with the panel's copy; cleared on each tournament information.
    std::shared_ptr<DegreeDic> degreeDic;
  };

  /// values[0]: the tournament information; any other value is refused.
  void PreProcess(const engine::Values& values) override;
  /// Loads "Prefabs/UI/Tournament_Panel", adds its view and shows the screen.
  void Init() override;
  void ShowUISystem() override;
  void HideUISystem() override;
  /// Removes the shown car and the panel.
  void OnDestroy() override;

  /// The street page's battle button: refreshes the room when in one, else joins one.
  void EnterRankUI();
  void HandleJoinChampionRsp(const std::shared_ptr<const Msg::SC_JOIN_CHAMPION_MSG_2405>& msg);
  void HandleUpdateChampionRsp(const std::shared_ptr<const Msg::SC_UPDATE_CHAMPION_ROOM_MSG_2411>& msg);
  /// Takes the room (none: the room is gone) and shows it on the rank page.
  void ShowRankInfo(RoomPtr room);
  /// Rebuilds the member list from the room.
  void PutRankList();
  /// 1 + the position of the role in the member list; 0 when it is not listed.
  int GetRankIndex(int roleID) const;
  int MyRankIndex() const;
  const std::vector<Msg::ROLE_CHAMPION_BATTLE_DATA>& RoleDatalist() const { return _roleDatalist; }

  /// The rank page's start button: asks the server to begin a tag match (1406).
  void EnterBattle();
  /// Starts the tag match's first fight against the room's other members; reads nothing of the
  /// message. Refused (logged, nothing blocked) without a degree row, a battle car with a body,
  /// the player's own record or another member (then with a tip).
  void HandleBeginGameRsp(const std::shared_ptr<const Msg::SC_BEGIN_TAG_MATH_CHAMPION_MSG_2406>& msg);
  /// Starts a single fight against the member at index; refused like the tag match, and for an
  /// index outside the list or naming the player.
  void EnterSingleBattle(int index);
  void BackToMainUi();

  RoomData roomData;

  TournamentUIView* View() const;
  engine::GameObject* Panel() const { return panel.Get(); }
  const InfoPtr& Info() const { return info; }
  const RoomPtr& Room() const { return roomData.roomInfoData; }
  bool IsJoin() const { return roomData.isJoin; }
  /// The fight last started from this screen, while it exists.
  std::shared_ptr<BattlefieldControlSystem> Runner() const { return runner.lock(); }

 private:
  /// The current degree's row, or none (logged).
  const Champion_Degree* DegreeRow() const;
  /// Whether a fight may start: the row, a battle car with a body and the player's record.
  bool CanStart(const Champion_Degree* degree, const Msg::ROLE_CHAMPION_BATTLE_DATA* mine) const;
  /// Blocks the clicks and adds the fight with the player's battle car and the opponent's car.
  std::shared_ptr<BattlefieldControlSystem> StartFight(int levelId, const Msg::TARGET_CAR_INFO& enemy);

  InfoPtr info;
  engine::Handle<TournamentUIView> _tournamentUIView;
  engine::Handle<engine::GameObject> panel;
  std::vector<Msg::ROLE_CHAMPION_BATTLE_DATA> _roleDatalist;
  std::weak_ptr<BattlefieldControlSystem> runner;
};
