#pragma once
// The screen system of the tournament screen.
#include <memory>

#include "framework/ui/BaseUISystem.h"
#include "net/MsgFwd.h"

struct Champion_Degree;

class TournamentUISystem : public BaseUISystem {
 public:
  using InfoPtr = std::shared_ptr<const Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>;
  /// The tip of a tag match in a room without anyone else to fight.
  static constexpr const char* kNoOpponentTip = "房间里还没有可以挑战的对手";

  /// Takes the tournament information as the first value; any other value is refused.
  void PreProcess(const engine::Values& values) override;
  void ShowUISystem() override { ++shown; }
  void HideUISystem() override {}

  void HandleJoinChampionRsp(const std::shared_ptr<const Msg::SC_JOIN_CHAMPION_MSG_2405>& msg);
  void HandleUpdateChampionRsp(const std::shared_ptr<const Msg::SC_UPDATE_CHAMPION_ROOM_MSG_2411>& msg);
  /// Asks for the room: its state when joined, else joins one.
  void EnterRankUI();
  /// Asks the server to start a tag match in the room.
  void EnterBattle();
  /// Starts the tag match's first fight against the room's other members; reads nothing of the
  /// message. A room without another member starts nothing and shows a tip.
  void HandleBeginGameRsp(const std::shared_ptr<const Msg::SC_BEGIN_TAG_MATH_CHAMPION_MSG_2406>&);
  /// Starts a single match against the room entry at index.
  void EnterSingleBattle(int index);

  const InfoPtr& Info() const { return info; }
  const std::shared_ptr<const Msg::CHAMPION_ROOM_INFO>& Room() const { return room; }
  bool IsJoin() const { return isJoin; }
  int Shown() const { return shown; }
  int TagMatchStarts() const { return tagMatchStarts; }

 private:
  /// The current degree's row, or none (logged).
  const Champion_Degree* DegreeRow() const;
  void ShowRankInfo(std::shared_ptr<const Msg::CHAMPION_ROOM_INFO> roomInfo) {
    room = std::move(roomInfo);
    isJoin = true;
  }

  InfoPtr info;
  std::shared_ptr<const Msg::CHAMPION_ROOM_INFO> room;
  bool isJoin = false;
  int shown = 1;  // the first showing is the manager's adding
  int tagMatchStarts = 0;
};
