#include "screens/TournamentUISystem.h"

#include "engine/log/Log.h"
#include "net/Messages.h"

void TournamentUISystem::PreProcess(const engine::Values& values) {
  const InfoPtr* msg = engine::ValueAt<InfoPtr>(values, 0);
  if (msg == nullptr || *msg == nullptr) {
    engine::Log::Error("TournamentUISystem: the parameter is not the tournament information");
    return;
  }
  info = *msg;
  room = info->has_roominfo() ? std::shared_ptr<const Msg::CHAMPION_ROOM_INFO>(info, &info->roominfo()) : nullptr;
  isJoin = room != nullptr;
}

void TournamentUISystem::HandleJoinChampionRsp(const std::shared_ptr<const Msg::SC_JOIN_CHAMPION_MSG_2405>& msg) {
  ShowRankInfo(std::shared_ptr<const Msg::CHAMPION_ROOM_INFO>(msg, &msg->roominfo()));
}

void TournamentUISystem::HandleUpdateChampionRsp(const std::shared_ptr<const Msg::SC_UPDATE_CHAMPION_ROOM_MSG_2411>& msg) {
  ShowRankInfo(std::shared_ptr<const Msg::CHAMPION_ROOM_INFO>(msg, &msg->roominfo()));
}
