/*
 * Fills the outgoing requests of the vehicle model: each method copies its arguments into one
 * message and hands that, with a text label, to SendMsg. Ids go out exactly as passed, with no
 * range test, and the methods return nothing, so a caller cannot read the outcome from the call.
 */
#include "vehicle/LogicSystem.h"

#include "net/NetSystem.h"

void LogicSystem::SendFastMatchMsg(std::int32_t carInstanceId) {
  Msg::CS_ROLE_FAST_MATCH_JOIN_MSG_1400 msg;
  msg.set_carinstanceid(carInstanceId);
  SendMsg("发送CS_ROLE_FAST_MATCH_JOIN_MSG_1400", msg);
}

// This request has no fields to fill here, so a default-constructed temporary is passed directly.
void LogicSystem::SendTournamentMsg() { SendMsg("SendTournamentMsg", Msg::CS_GET_CHAMPION_BATTLE_INFO_MSG_1404()); }

void LogicSystem::SendUnlockChestMsg(std::int32_t chestPromaryId) {
  Msg::CS_UNLOCK_CHEST_MSG_1500 msg;
  msg.set_chestprimaryid(chestPromaryId);
  SendMsg("发送CS_UNLOCK_CHEST_MSG_1500", msg);
}

void LogicSystem::SendOpenChestMsg(std::int32_t chestPromaryId, std::int32_t openType) {
  Msg::CS_OPEN_CHEST_BOX_MSG_1502 msg;
  msg.set_chestprimaryid(chestPromaryId);
  msg.set_opentype(openType);
  SendMsg("发送CS_OPEN_CHEST_BOX_MSG_1502", msg);
}

// Crown id first, chest id second: both are plain 32-bit integers, so swapped arguments would
// compile and be sent without complaint.
void LogicSystem::SendAddCrownToChestMsg(std::int32_t crownPrimaryId, std::int32_t chestPrimaryId) {
  Msg::CS_ADD_CROWN_TO_CHEST_MSG_1503 msg;
  msg.set_crownprimaryid(crownPrimaryId);
  msg.set_chestprimaryid(chestPrimaryId);
  SendMsg("发送CS_ADD_CROWN_TO_CHEST_MSG_1503", msg);
}

void LogicSystem::SendAbandonCrownMsg(std::int32_t crownPrimaryId) {
  Msg::CS_ABANDON_CROWN_REQ_1504 msg;
  msg.set_crownprimaryid(crownPrimaryId);
  SendMsg("发送CS_ABANDON_CROWN_REQ_1504", msg);
}

void LogicSystem::SendBattleEndMsg(bool isWin, std::int64_t battleId, std::int32_t battleType) {
  Msg::CS_BATTLE_RESULT_MSG_1402 msg;
  msg.set_battleid(battleId);
  msg.set_battletype(battleType);
  msg.set_winstate(isWin ? 1 : 0);
  SendMsg("CS_BATTLE_RESULT_MSG_1402", msg);
}
