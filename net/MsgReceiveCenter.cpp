#include "net/MsgReceiveCenter.h"

#include <vector>

#include "battle/BattleSystem.h"
#include "engine/log/Log.h"
#include "guide/BeginnerGuideSystem.h"
#include "net/NetSystem.h"
#include "screens/LoginUISystem.h"
#include "screens/LootUISystem.h"
#include "screens/QuickMatchUISystem.h"
#include "screens/TournamentUISystem.h"
#include "state/CacheSystem.h"

namespace {

#define HANDLER(Name) void MsgReceiveCenter::Handle##Name([[maybe_unused]] const std::shared_ptr<const Msg::Name>& msg)
#define OWN_NAME(Name) engine::Log::Info("Handle" #Name)

std::shared_ptr<CacheSystem> Cache() {
  GameManager* gm = MsgReceiveCenter::GMR();
  return gm ? gm->CacheSystem() : nullptr;
}

void Dispatch(Global_Event id, const engine::Values& values = {}) {
  if (GameManager* gm = MsgReceiveCenter::GMR()) gm->DispatcherGlobalEvent(id, values);
}

// Hands the message to the system T when it is present (its absence is the manager's warning).
template <class T, class F>
void Deliver(F&& f) {
  if (auto system = MsgReceiveCenter::GetSystem<T>()) f(*system);
}

}  // namespace

bool MsgReceiveCenter::Drop(const char* handler, const char* record) {
  engine::Log::Warning(std::string(handler) + ": the message has no " + record + "; dropped");
  dropped = true;
  return true;
}

void MsgReceiveCenter::ReportToGuide(const std::string& fullTypeName) {
  if (dropped) {
    dropped = false;
    return;
  }
  if (GameManager* gm = GMR()) gm->BeginnerGuideSystem()->CheckGuideNetCallback(fullTypeName);
}

// ---- login, heartbeat and login server ---------------------------------------------------

HANDLER(LC_SERVER_LIST_RSP_102) {
  OWN_NAME(LC_SERVER_LIST_RSP_102);
  Deliver<LoginUISystem>([&](LoginUISystem& login) { login.HandleServerListRsp(msg); });
}

HANDLER(SC_LOGIN_RESP_MSG_2000) {
  OWN_NAME(SC_LOGIN_RESP_MSG_2000);
  Deliver<LoginUISystem>([&](LoginUISystem& login) { login.HandleLoginRspMsg(msg); });
}

HANDLER(SC_CREATE_RESP_MSG_2001) {
  OWN_NAME(SC_CREATE_RESP_MSG_2001);
  if (msg->state() == 0) {
    if (auto cache = Cache()) cache->ShowServerErrorCode(msg->errortipsid());
  }
  Deliver<LoginUISystem>([&](LoginUISystem& login) { login.HandleCreateRoleRsp(msg); });
}

HANDLER(SC_HEARTBEAT_RESP_MSG_2003) {
  if (GameManager* gm = GMR()) gm->NetSystem()->HandleHeartbeatRsp(msg);
}

// ---- role -------------------------------------------------------------------------------

HANDLER(SC_ROLE_INFO_MSG_2100) {
  OWN_NAME(SC_ROLE_INFO_MSG_2100);
  if (auto cache = Cache()) cache->HandleRoleInfoRsp(*msg);
}

HANDLER(SC_ROLE_FAST_MATCH_INFO_MSG_2101) {}

HANDLER(SC_ROLE_UPDATE_MONEY_MSG_2102) {
  OWN_NAME(SC_ROLE_UPDATE_MONEY_MSG_2102);
  if (auto cache = Cache()) cache->HandleUpdateMoneyRsp(*msg);
  Dispatch(Global_Event::GE_UpdateMoneyData, {msg});
}

HANDLER(SC_ROLE_LEVELUP_MSG_2103) {}
HANDLER(SC_ROLE_UPDATE_EXP_MSG_2104) {}
HANDLER(SC_ROLE_UPDATE_BEGINNER_MSG_2105) {}

HANDLER(SC_ROLE_ERROR_TIPS_MSG_2106) {
  OWN_NAME(SC_ROLE_ERROR_TIPS_MSG_2106);
  if (auto cache = Cache()) cache->ShowServerErrorCode(*msg);
}

// ---- cars -------------------------------------------------------------------------------

HANDLER(SC_ROLE_CAR_LIST_MSG_2200) {
  OWN_NAME(SC_ROLE_CAR_LIST_MSG_2200);
  if (auto cache = Cache()) cache->HandleRoleCarListRspMsg(*msg);
  Dispatch(Global_Event::GE_LoadScene_Finished);
}

HANDLER(SC_CREATE_ROLE_CAR_MSG_2201) {
  OWN_NAME(SC_CREATE_ROLE_CAR_MSG_2201);
  if (!msg->has_rolecarinfo() && Drop("HandleSC_CREATE_ROLE_CAR_MSG_2201", "roleCarInfo")) return;
  if (auto cache = Cache()) cache->HandleCreateRoleCarRspMsg(*msg);
}

HANDLER(SC_UPDATE_ROLE_CAR_MSG_2202) {
  OWN_NAME(SC_UPDATE_ROLE_CAR_MSG_2202);
  if (!msg->has_rolecarinfo() && Drop("HandleSC_UPDATE_ROLE_CAR_MSG_2202", "roleCarInfo")) return;
  if (auto cache = Cache()) cache->HandleUpdateRoleCarRspMsg(*msg);
}

HANDLER(SC_INSTALL_COMPONENT_MSG_2203) {
  OWN_NAME(SC_INSTALL_COMPONENT_MSG_2203);
  if (auto cache = Cache()) cache->HandleInstallComponentRspMsg(*msg);
  Dispatch(Global_Event::GE_UpdateCarProperty);
}

HANDLER(SC_UNINSTALL_COMPONENT_MSG_2204) {
  OWN_NAME(SC_UNINSTALL_COMPONENT_MSG_2204);
  if (auto cache = Cache()) cache->HandleUnInstallComponentRspMsg(*msg);
  Dispatch(Global_Event::GE_UpdateCarProperty);
}

HANDLER(SC_UPDATE_ANGLE_MSG_2205) {
  OWN_NAME(SC_UPDATE_ANGLE_MSG_2205);
  if (auto cache = Cache()) cache->HandleRotateComponentRspMsg(*msg);
}

HANDLER(SC_CHANGE_CAR_NAME_MSG_2206) {
  OWN_NAME(SC_CHANGE_CAR_NAME_MSG_2206);
  if (auto cache = Cache()) cache->HandleChangeCarNameRspMsg(*msg);
  Dispatch(Global_Event::GE_ChangeCarName, {static_cast<std::int32_t>(msg->carinstanceid())});
}

HANDLER(SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207) {
  OWN_NAME(SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207);
  if (auto cache = Cache()) cache->HandleChangeBattleCarRspMsg(*msg);
  Dispatch(Global_Event::GE_ChangeBattleCar);
}

// ---- goods ------------------------------------------------------------------------------

HANDLER(SC_ROLE_GOODS_LIST_MSG_2300) {
  OWN_NAME(SC_ROLE_GOODS_LIST_MSG_2300);
  if (auto cache = Cache()) cache->HandleSyncItemRspMsg(*msg);
}

HANDLER(SC_DELETE_ROLE_GOODS_MSG_2301) {
  OWN_NAME(SC_DELETE_ROLE_GOODS_MSG_2301);
  if (auto cache = Cache()) cache->HandleDeleteItemRspMsg(*msg);
}

HANDLER(SC_UPDATE_ROLE_GOODS_MSG_2302) {
  OWN_NAME(SC_UPDATE_ROLE_GOODS_MSG_2302);
  if (!msg->has_rolegoods() && Drop("HandleSC_UPDATE_ROLE_GOODS_MSG_2302", "roleGoods")) return;
  if (auto cache = Cache()) cache->HandleAddOrUpdateItemRspMsg(*msg);
  Dispatch(Global_Event::GE_UpdateItemBagData, {static_cast<std::int32_t>(msg->rolegoods().goodstype()),
                                                static_cast<std::int32_t>(msg->rolegoods().id())});
}

HANDLER(SC_ROLE_GOODS_SEE_MSG_2303) {
  OWN_NAME(SC_ROLE_GOODS_SEE_MSG_2303);
  if (auto cache = Cache()) cache->HandleCheckComponentRspMsg(*msg);
}

HANDLER(SC_SELL_GOODS_MSG_2305) {
  OWN_NAME(SC_SELL_GOODS_MSG_2305);
  if (auto cache = Cache()) cache->HandleSaleItemRspMsg(*msg);
  std::vector<SaleItem> sold;
  for (const auto& info : msg->sellsussgoodsinfos()) {
    sold.push_back({info.goodsinstanceid(), static_cast<ItemType>(info.goodstype()), info.sellnum()});
  }
  std::vector<RewardItem> rewards;
  for (const auto& info : msg->rewardgoodsinfos()) {
    rewards.emplace_back(info.goodsid(), static_cast<ItemType>(info.goodstype()), info.rewardnum(), false);
  }
  Dispatch(Global_Event::GE_SaleItemBagData, {std::move(sold), std::move(rewards)});
}

HANDLER(SC_CHAMPION_DROP_BOX_MSG_2306) { OWN_NAME(SC_CHAMPION_DROP_BOX_MSG_2306); }

// ---- quick match and tournament ---------------------------------------------------------

HANDLER(SC_ROLE_FAST_MATCH_JOIN_MSG_2400) {
  OWN_NAME(SC_ROLE_FAST_MATCH_JOIN_MSG_2400);
  if (!msg->has_targetcarinfo() && Drop("HandleSC_ROLE_FAST_MATCH_JOIN_MSG_2400", "targetCarInfo")) return;
  Dispatch(Global_Event::GE_EnterFastMatch, {msg});
}

HANDLER(SC_ROLE_BATTLE_START_MSG_2401) {
  OWN_NAME(SC_ROLE_BATTLE_START_MSG_2401);
  Deliver<BattleSystem>([&](BattleSystem& battle) { battle.serverBattleId = msg->battleid(); });
}

HANDLER(SC_BATTLE_RESULT_MSG_2402) {
  OWN_NAME(SC_BATTLE_RESULT_MSG_2402);
  Deliver<BattleSystem>([&](BattleSystem& battle) { battle.ShowGameResult(msg); });
}

HANDLER(SC_ROLE_FAST_MATCH_REFRESH_MSG_2403) {
  OWN_NAME(SC_ROLE_FAST_MATCH_REFRESH_MSG_2403);
  if (!msg->has_targetcarinfo() && Drop("HandleSC_ROLE_FAST_MATCH_REFRESH_MSG_2403", "targetCarInfo")) return;
  Deliver<QuickMatchUISystem>([&](QuickMatchUISystem& quick) { quick.HandleRefreshMatch(msg); });
}

HANDLER(SC_GET_CHAMPION_BATTLE_INFO_MSG_2404) {
  OWN_NAME(SC_GET_CHAMPION_BATTLE_INFO_MSG_2404);
  if (GameManager* gm = GMR()) gm->NetSystem()->HandleChampionInfoRsp(msg);
}

HANDLER(SC_JOIN_CHAMPION_MSG_2405) {
  if (!msg->has_roominfo() && Drop("HandleSC_JOIN_CHAMPION_MSG_2405", "roomInfo")) return;
  Deliver<TournamentUISystem>([&](TournamentUISystem& tournament) { tournament.HandleJoinChampionRsp(msg); });
}

HANDLER(SC_BEGIN_TAG_MATH_CHAMPION_MSG_2406) {
  Deliver<TournamentUISystem>([&](TournamentUISystem& tournament) { tournament.HandleBeginGameRsp(msg); });
}

HANDLER(SC_CHAMPION_BATTLE_RESULT_MSG_2409) {
  OWN_NAME(SC_CHAMPION_BATTLE_RESULT_MSG_2409);
  if (auto battle = GetSystem<BattleSystem>()) battle->HandleChampionEndRsp(msg);
  else engine::Log::Error("HandleChampionEndRsp Error!");
}

HANDLER(SC_CHAMPION_BATTLE_RESULT_MSG_2410) {
  if (auto battle = GetSystem<BattleSystem>()) battle->HandleChampionExitRsp(msg);
  else engine::Log::Error("HandleChampionEndRsp Error!");
}

HANDLER(SC_UPDATE_CHAMPION_ROOM_MSG_2411) {
  OWN_NAME(SC_UPDATE_CHAMPION_ROOM_MSG_2411);
  if (!msg->has_roominfo() && Drop("HandleSC_UPDATE_CHAMPION_ROOM_MSG_2411", "roomInfo")) return;
  Deliver<TournamentUISystem>([&](TournamentUISystem& tournament) { tournament.HandleUpdateChampionRsp(msg); });
}

HANDLER(SC_ROLE_TOTAL_WIN_TIMES_MSG_2412) {
  engine::Log::Info("HandleSC_ROLE_TOTAL_WIN_TIMES_MSG_2412：" + std::to_string(msg->total_win_times()));
  if (auto cache = Cache()) cache->QuickMatchTotalWinCount = msg->total_win_times();
}

HANDLER(SC_UPDATE_ROLE_FAST_MATCH_TIMES_MSG_2413) {
  engine::Log::Info("HandleSC_UPDATE_ROLE_FAST_MATCH_TIMES_MSG_2413：" + std::to_string(msg->total_win_times()));
  if (auto cache = Cache()) cache->QuickMatchTotalWinCount = msg->total_win_times();
}

// ---- chests and crowns ------------------------------------------------------------------

HANDLER(SC_ROLE_CHEST_LIST_MSG_2500) {
  OWN_NAME(SC_ROLE_CHEST_LIST_MSG_2500);
  if (auto cache = Cache()) cache->HandleChestListMsg(*msg);
}

HANDLER(SC_ROLE_CROWN_MSG_2501) {
  OWN_NAME(SC_ROLE_CROWN_MSG_2501);
  if (auto cache = Cache()) cache->HandleCrownListMsg(*msg);
}

HANDLER(SC_RETURN_UNLOCK_MSG_2502) {
  OWN_NAME(SC_RETURN_UNLOCK_MSG_2502);
  // An accepted unlock is stored from its chest record.
  if (msg->issucess() && !msg->has_chest() && Drop("HandleSC_RETURN_UNLOCK_MSG_2502", "chest")) return;
  Deliver<LootUISystem>([&](LootUISystem& loot) { loot.OnUnlockChest(msg); });
}

HANDLER(SC_WATCH_AD_REDUCE_CHEST_TIME_MSG_2503) {}

HANDLER(SC_CHEST_REWARD_INFO_MSG_2504) {
  OWN_NAME(SC_CHEST_REWARD_INFO_MSG_2504);
  Deliver<LootUISystem>([&](LootUISystem& loot) { loot.OnOpenChest(msg); });
}

HANDLER(SC_ADD_CROWN_TO_CHEST_MSG_2505) {
  OWN_NAME(SC_ADD_CROWN_TO_CHEST_MSG_2505);
  // An accepted placing is stored from its chest record.
  if (msg->success() && !msg->has_chest() && Drop("HandleSC_ADD_CROWN_TO_CHEST_MSG_2505", "chest")) return;
  Deliver<LootUISystem>([&](LootUISystem& loot) { loot.OnAddCrownToChest(msg); });
}

HANDLER(SC_CHEST_ADD_INFO_MSG_2506) {
  OWN_NAME(SC_CHEST_ADD_INFO_MSG_2506);
  Deliver<BattleSystem>([&](BattleSystem& battle) { battle.OnChestAdd(msg->templateid()); });
}

HANDLER(SC_ADD_CROWN_INFO_MSG_2507) {
  OWN_NAME(SC_ADD_CROWN_INFO_MSG_2507);
  Deliver<BattleSystem>([&](BattleSystem& battle) { battle.OnCrownAdd(msg->templateid()); });
}

HANDLER(SC_ABANDON_CROWN_REQ_2508) {
  OWN_NAME(SC_ABANDON_CROWN_REQ_2508);
  Deliver<LootUISystem>([&](LootUISystem& loot) { loot.OnAdabdonCrownMsg(msg); });
}

HANDLER(SC_SEND_CHEST_WIN_TIMES_2509) {
  OWN_NAME(SC_SEND_CHEST_WIN_TIMES_2509);
  engine::Log::Info("宝箱连胜次数：" + std::to_string(msg->chestwintimes()));
  if (auto cache = Cache()) cache->WinChestCount = msg->chestwintimes();
  Deliver<BattleSystem>([&](BattleSystem& battle) { battle.OnShowWinChestCount(msg->chestwintimes()); });
}

HANDLER(SC_SEND_CROWN_WIN_TIMES_2510) {
  OWN_NAME(SC_SEND_CROWN_WIN_TIMES_2510);
  engine::Log::Info("皇冠连胜次数：" + std::to_string(msg->crownwintimes()));
  if (auto cache = Cache()) cache->WinCrownCount = msg->crownwintimes();
  Deliver<BattleSystem>([&](BattleSystem& battle) { battle.OnShowWinCrownCount(msg->crownwintimes()); });
}
