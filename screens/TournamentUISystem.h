#pragma once
// The screen system of the tournament screen.
#include <memory>

#include "framework/ui/BaseUISystem.h"
#include "net/MsgFwd.h"

class TournamentUISystem : public BaseUISystem {
 public:
  using InfoPtr = std::shared_ptr<const Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>;

  /// Takes the tournament information as the first value; any other value is refused.
  void PreProcess(const engine::Values& values) override;
  void ShowUISystem() override { ++shown; }
  void HideUISystem() override {}

  void HandleJoinChampionRsp(const std::shared_ptr<const Msg::SC_JOIN_CHAMPION_MSG_2405>& msg);
  void HandleUpdateChampionRsp(const std::shared_ptr<const Msg::SC_UPDATE_CHAMPION_ROOM_MSG_2411>& msg);
  /// Starts the tag match's first fight; reads nothing of the message.
  void HandleBeginGameRsp(const std::shared_ptr<const Msg::SC_BEGIN_TAG_MATH_CHAMPION_MSG_2406>&) { ++tagMatchStarts; }

  const InfoPtr& Info() const { return info; }
  const std::shared_ptr<const Msg::CHAMPION_ROOM_INFO>& Room() const { return room; }
  bool IsJoin() const { return isJoin; }
  int Shown() const { return shown; }
  int TagMatchStarts() const { return tagMatchStarts; }

 private:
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
