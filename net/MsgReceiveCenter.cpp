/*
 * Takes decoded server messages and passes each on to the part of the game that acts on it: the
 * cache for role, car and goods state, a screen or battle system for replies that change what is
 * shown, or the net system. Where a handler both updates the cache and raises a global event, the
 * cache comes first, so listeners already find the new state. A message lacking a record its
 * handler needs is dropped before anything is touched. A missing manager, cache or system just
 * skips that step, and the outcome is still Handled.
 */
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

std::shared_ptr<CacheSystem> Cache() {
  GameManager* gm = MsgReceiveCenter::GMR();
  return gm ? gm->CacheSystem() : nullptr;
}

// Without a game manager the event is lost silently; it is not queued for later.
void Dispatch(Global_Event id, const engine::Values& values = {}) {
  if (GameManager* gm = MsgReceiveCenter::GMR()) gm->DispatcherGlobalEvent(id, values);
}

// Hands the message to the system T when it is present (its absence is the manager's warning).
template <class T, class F>
void Deliver(F&& f) {
  // The function runs inside this call, which is why the handlers' lambdas can capture the message
  // by reference.
  if (auto system = MsgReceiveCenter::GetSystem<T>()) f(*system);
}

}  // namespace

// Handlers must test for the record themselves, because a protobuf getter for an unset sub-message
// returns a default instance instead of failing, and its default values would pass for real data.
// Returning the outcome lets a handler log and leave in one statement.
MsgOutcome MsgReceiveCenter::Drop(const char* handler, const char* record) {
  engine::Log::Warning(std::string(handler) + ": the message has no " + record + "; dropped");
  return MsgOutcome::Dropped;
}

void MsgReceiveCenter::ReportToGuide(const std::string& fullTypeName) {
  if (GameManager* gm = GMR()) gm->BeginnerGuideSystem()->CheckGuideNetCallback(fullTypeName);
}

// ---- login, heartbeat and login server ---------------------------------------------------

MsgOutcome MsgReceiveCenter::HandleLC_SERVER_LIST_RSP_102(const std::shared_ptr<const Msg::LC_SERVER_LIST_RSP_102>& msg) {
  engine::Log::Info("HandleLC_SERVER_LIST_RSP_102");
  // The shared pointer itself is handed over, so the login system can hold on to the message after
  // this call; cache handlers are given a plain reference, which is only assured for the length of
  // the call.
  Deliver<LoginUISystem>([&](LoginUISystem& login) { login.HandleServerListRsp(msg); });
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_LOGIN_RESP_MSG_2000(const std::shared_ptr<const Msg::SC_LOGIN_RESP_MSG_2000>& msg) {
  engine::Log::Info("HandleSC_LOGIN_RESP_MSG_2000");
  Deliver<LoginUISystem>([&](LoginUISystem& login) { login.HandleLoginRspMsg(msg); });
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_CREATE_RESP_MSG_2001(const std::shared_ptr<const Msg::SC_CREATE_RESP_MSG_2001>& msg) {
  engine::Log::Info("HandleSC_CREATE_RESP_MSG_2001");
  // State 0 is the refusal: its error code is shown here, from the tips id alone.
  if (msg->state() == 0) {
    if (auto cache = Cache()) cache->ShowServerErrorCode(msg->errortipsid());
  }
  // The reply is delivered for both outcomes, so the login system has to look at the state itself
  // and not take the call as a success.
  Deliver<LoginUISystem>([&](LoginUISystem& login) { login.HandleCreateRoleRsp(msg); });
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_HEARTBEAT_RESP_MSG_2003(const std::shared_ptr<const Msg::SC_HEARTBEAT_RESP_MSG_2003>& msg) {
  // No log line is written here, since heartbeats arrive in long runs and would bury the other
  // entries.
  if (GameManager* gm = GMR()) gm->NetSystem()->HandleHeartbeatRsp(msg);
  return MsgOutcome::Handled;
}

// ---- role -------------------------------------------------------------------------------

MsgOutcome MsgReceiveCenter::HandleSC_ROLE_INFO_MSG_2100(const std::shared_ptr<const Msg::SC_ROLE_INFO_MSG_2100>& msg) {
  engine::Log::Info("HandleSC_ROLE_INFO_MSG_2100");
  // No event follows, so code that shows role data is not notified from here.
  if (auto cache = Cache()) cache->HandleRoleInfoRsp(*msg);
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_ROLE_FAST_MATCH_INFO_MSG_2101(const std::shared_ptr<const Msg::SC_ROLE_FAST_MATCH_INFO_MSG_2101>&) {
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_ROLE_UPDATE_MONEY_MSG_2102(const std::shared_ptr<const Msg::SC_ROLE_UPDATE_MONEY_MSG_2102>& msg) {
  engine::Log::Info("HandleSC_ROLE_UPDATE_MONEY_MSG_2102");
  if (auto cache = Cache()) cache->HandleUpdateMoneyRsp(*msg);
  // The message goes along as the event's only value, so a listener can read the change from it or
  // the stored result from the cache.
  Dispatch(Global_Event::GE_UpdateMoneyData, {msg});
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_ROLE_LEVELUP_MSG_2103(const std::shared_ptr<const Msg::SC_ROLE_LEVELUP_MSG_2103>&) {
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_ROLE_UPDATE_EXP_MSG_2104(const std::shared_ptr<const Msg::SC_ROLE_UPDATE_EXP_MSG_2104>&) {
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_ROLE_UPDATE_BEGINNER_MSG_2105(const std::shared_ptr<const Msg::SC_ROLE_UPDATE_BEGINNER_MSG_2105>&) {
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_ROLE_ERROR_TIPS_MSG_2106(const std::shared_ptr<const Msg::SC_ROLE_ERROR_TIPS_MSG_2106>& msg) {
  engine::Log::Info("HandleSC_ROLE_ERROR_TIPS_MSG_2106");
  // This overload takes the whole message, whereas the create-role reply passes only its tips id.
  if (auto cache = Cache()) cache->ShowServerErrorCode(*msg);
  return MsgOutcome::Handled;
}

// ---- cars -------------------------------------------------------------------------------

MsgOutcome MsgReceiveCenter::HandleSC_ROLE_CAR_LIST_MSG_2200(const std::shared_ptr<const Msg::SC_ROLE_CAR_LIST_MSG_2200>& msg) {
  engine::Log::Info("HandleSC_ROLE_CAR_LIST_MSG_2200");
  // The cars must be stored before the event below, whose listeners may go straight to the car
  // list.
  if (auto cache = Cache()) cache->HandleRoleCarListRspMsg(*msg);
  // Despite its name, the event is raised here by the arrival of the car list, and again for every
  // further list; no scene state is checked.
  Dispatch(Global_Event::GE_LoadScene_Finished);
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_CREATE_ROLE_CAR_MSG_2201(const std::shared_ptr<const Msg::SC_CREATE_ROLE_CAR_MSG_2201>& msg) {
  engine::Log::Info("HandleSC_CREATE_ROLE_CAR_MSG_2201");
  // Without this test the cache would be given a car made of default values.
  if (!msg->has_rolecarinfo()) return Drop("HandleSC_CREATE_ROLE_CAR_MSG_2201", "roleCarInfo");
  if (auto cache = Cache()) cache->HandleCreateRoleCarRspMsg(*msg);
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_UPDATE_ROLE_CAR_MSG_2202(const std::shared_ptr<const Msg::SC_UPDATE_ROLE_CAR_MSG_2202>& msg) {
  engine::Log::Info("HandleSC_UPDATE_ROLE_CAR_MSG_2202");
  if (!msg->has_rolecarinfo()) return Drop("HandleSC_UPDATE_ROLE_CAR_MSG_2202", "roleCarInfo");
  // The changed car reaches the cache without an event, unlike the install and uninstall replies.
  if (auto cache = Cache()) cache->HandleUpdateRoleCarRspMsg(*msg);
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_INSTALL_COMPONENT_MSG_2203(const std::shared_ptr<const Msg::SC_INSTALL_COMPONENT_MSG_2203>& msg) {
  engine::Log::Info("HandleSC_INSTALL_COMPONENT_MSG_2203");
  if (auto cache = Cache()) cache->HandleInstallComponentRspMsg(*msg);
  // The event carries no values and goes out whatever the reply contains, so listeners have to
  // read the car's current parts from the cache.
  Dispatch(Global_Event::GE_UpdateCarProperty);
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_UNINSTALL_COMPONENT_MSG_2204(const std::shared_ptr<const Msg::SC_UNINSTALL_COMPONENT_MSG_2204>& msg) {
  engine::Log::Info("HandleSC_UNINSTALL_COMPONENT_MSG_2204");
  if (auto cache = Cache()) cache->HandleUnInstallComponentRspMsg(*msg);
  // Removal raises the same event as installation, so a listener cannot tell the two apart and
  // should recompute from the cached car.
  Dispatch(Global_Event::GE_UpdateCarProperty);
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_UPDATE_ANGLE_MSG_2205(const std::shared_ptr<const Msg::SC_UPDATE_ANGLE_MSG_2205>& msg) {
  engine::Log::Info("HandleSC_UPDATE_ANGLE_MSG_2205");
  // A new angle is stored only; GE_UpdateCarProperty is not raised for a rotation.
  if (auto cache = Cache()) cache->HandleRotateComponentRspMsg(*msg);
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_CHANGE_CAR_NAME_MSG_2206(const std::shared_ptr<const Msg::SC_CHANGE_CAR_NAME_MSG_2206>& msg) {
  engine::Log::Info("HandleSC_CHANGE_CAR_NAME_MSG_2206");
  if (auto cache = Cache()) cache->HandleChangeCarNameRspMsg(*msg);
  // The cast fixes the type of the event value to a 32-bit integer, whatever type the message
  // field has, and listeners have to read it as that. Only the car's id is sent; the new name is
  // to be looked up in the cache.
  Dispatch(Global_Event::GE_ChangeCarName, {static_cast<std::int32_t>(msg->carinstanceid())});
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_UPDATE_ROLE_BATTLE_CAR_MSG_2207(const std::shared_ptr<const Msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207>& msg) {
  engine::Log::Info("HandleSC_UPDATE_ROLE_BATTLE_CAR_MSG_2207");
  if (auto cache = Cache()) cache->HandleChangeBattleCarRspMsg(*msg);
  // No id is sent, so listeners have to ask the cache which car is now the battle car.
  Dispatch(Global_Event::GE_ChangeBattleCar);
  return MsgOutcome::Handled;
}

// ---- goods ------------------------------------------------------------------------------

MsgOutcome MsgReceiveCenter::HandleSC_ROLE_GOODS_LIST_MSG_2300(const std::shared_ptr<const Msg::SC_ROLE_GOODS_LIST_MSG_2300>& msg) {
  engine::Log::Info("HandleSC_ROLE_GOODS_LIST_MSG_2300");
  // The list goes to the cache alone; GE_UpdateItemBagData is raised for a single updated item,
  // not for this list.
  if (auto cache = Cache()) cache->HandleSyncItemRspMsg(*msg);
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_DELETE_ROLE_GOODS_MSG_2301(const std::shared_ptr<const Msg::SC_DELETE_ROLE_GOODS_MSG_2301>& msg) {
  engine::Log::Info("HandleSC_DELETE_ROLE_GOODS_MSG_2301");
  if (auto cache = Cache()) cache->HandleDeleteItemRspMsg(*msg);
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_UPDATE_ROLE_GOODS_MSG_2302(const std::shared_ptr<const Msg::SC_UPDATE_ROLE_GOODS_MSG_2302>& msg) {
  engine::Log::Info("HandleSC_UPDATE_ROLE_GOODS_MSG_2302");
  // Both steps below read this record, so a message without it would store a default item and then
  // announce it.
  if (!msg->has_rolegoods()) return Drop("HandleSC_UPDATE_ROLE_GOODS_MSG_2302", "roleGoods");
  if (auto cache = Cache()) cache->HandleAddOrUpdateItemRspMsg(*msg);
  // The values go by position: first the goods type, then the id of the item's record. Swapping
  // them would still compile, as both are 32-bit integers.
  Dispatch(Global_Event::GE_UpdateItemBagData, {static_cast<std::int32_t>(msg->rolegoods().goodstype()),
                                                static_cast<std::int32_t>(msg->rolegoods().id())});
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_ROLE_GOODS_SEE_MSG_2303(const std::shared_ptr<const Msg::SC_ROLE_GOODS_SEE_MSG_2303>& msg) {
  engine::Log::Info("HandleSC_ROLE_GOODS_SEE_MSG_2303");
  // The cache takes the whole reply, and no event tells the screens about it.
  if (auto cache = Cache()) cache->HandleCheckComponentRspMsg(*msg);
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_SELL_GOODS_MSG_2305(const std::shared_ptr<const Msg::SC_SELL_GOODS_MSG_2305>& msg) {
  engine::Log::Info("HandleSC_SELL_GOODS_MSG_2305");
  // The cache is brought up to date first; the lists below are then built from the message, so
  // they still describe sold items that the cache may no longer hold.
  if (auto cache = Cache()) cache->HandleSaleItemRspMsg(*msg);
  std::vector<SaleItem> sold;
  for (const auto& info : msg->sellsussgoodsinfos()) {
    // Here the type comes first and then the instance id, while a RewardItem below starts with the
    // goods id and has the type second.
    sold.emplace_back(static_cast<ItemType>(info.goodstype()), info.goodsinstanceid(), info.sellnum());
  }
  std::vector<RewardItem> rewards;
  for (const auto& info : msg->rewardgoodsinfos()) {
    // A reward is named by its goods id, not by an instance id as a sold item is.
    rewards.emplace_back(info.goodsid(), static_cast<ItemType>(info.goodstype()), info.rewardnum(), false);
  }
  // The event goes out even when one or both lists are empty, so listeners must cope with that.
  // Sold items come first, rewards second; both vectors are moved from and must not be used
  // afterwards.
  Dispatch(Global_Event::GE_SaleItemBagData, {std::move(sold), std::move(rewards)});
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_CHAMPION_DROP_BOX_MSG_2306(const std::shared_ptr<const Msg::SC_CHAMPION_DROP_BOX_MSG_2306>&) {
  engine::Log::Info("HandleSC_CHAMPION_DROP_BOX_MSG_2306");
  return MsgOutcome::Handled;
}

// ---- quick match and tournament ---------------------------------------------------------

MsgOutcome MsgReceiveCenter::HandleSC_ROLE_FAST_MATCH_JOIN_MSG_2400(const std::shared_ptr<const Msg::SC_ROLE_FAST_MATCH_JOIN_MSG_2400>& msg) {
  engine::Log::Info("HandleSC_ROLE_FAST_MATCH_JOIN_MSG_2400");
  // The opponent's car is required: dropping the message here keeps the event below from opening a
  // match without one.
  if (!msg->has_targetcarinfo()) return Drop("HandleSC_ROLE_FAST_MATCH_JOIN_MSG_2400", "targetCarInfo");
  // The reply travels as an event and not to the quick-match system, because the lobby listens for
  // it: it closes the black waiting cover and then shows the quick-match screen with this message.
  Dispatch(Global_Event::GE_EnterFastMatch, {msg});
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_ROLE_BATTLE_START_MSG_2401(const std::shared_ptr<const Msg::SC_ROLE_BATTLE_START_MSG_2401>& msg) {
  engine::Log::Info("HandleSC_ROLE_BATTLE_START_MSG_2401");
  // The id is written straight into the battle system and kept nowhere else by this handler, so
  // that system has to exist when the message arrives.
  Deliver<BattleSystem>([&](BattleSystem& battle) { battle.serverBattleId = msg->battleid(); });
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_BATTLE_RESULT_MSG_2402(const std::shared_ptr<const Msg::SC_BATTLE_RESULT_MSG_2402>& msg) {
  engine::Log::Info("HandleSC_BATTLE_RESULT_MSG_2402");
  // The battle system gets the shared message and can keep it for as long as the result is shown.
  Deliver<BattleSystem>([&](BattleSystem& battle) { battle.ShowGameResult(msg); });
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_ROLE_FAST_MATCH_REFRESH_MSG_2403(const std::shared_ptr<const Msg::SC_ROLE_FAST_MATCH_REFRESH_MSG_2403>& msg) {
  engine::Log::Info("HandleSC_ROLE_FAST_MATCH_REFRESH_MSG_2403");
  if (!msg->has_targetcarinfo()) return Drop("HandleSC_ROLE_FAST_MATCH_REFRESH_MSG_2403", "targetCarInfo");
  // A refresh goes directly to the quick-match system, unlike the join reply, which is raised as
  // an event for the lobby.
  Deliver<QuickMatchUISystem>([&](QuickMatchUISystem& quick) { quick.HandleRefreshMatch(msg); });
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_GET_CHAMPION_BATTLE_INFO_MSG_2404(const std::shared_ptr<const Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>& msg) {
  engine::Log::Info("HandleSC_GET_CHAMPION_BATTLE_INFO_MSG_2404");
  // This reply goes to the net system, not to the tournament screen that handles the join, start
  // and room updates.
  if (GameManager* gm = GMR()) gm->NetSystem()->HandleChampionInfoRsp(msg);
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_JOIN_CHAMPION_MSG_2405(const std::shared_ptr<const Msg::SC_JOIN_CHAMPION_MSG_2405>& msg) {
  // Without a room the screen shows the room as gone, so the reply is not dropped.
  Deliver<TournamentUISystem>([&](TournamentUISystem& tournament) { tournament.HandleJoinChampionRsp(msg); });
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_BEGIN_TAG_MATH_CHAMPION_MSG_2406(const std::shared_ptr<const Msg::SC_BEGIN_TAG_MATH_CHAMPION_MSG_2406>& msg) {
  Deliver<TournamentUISystem>([&](TournamentUISystem& tournament) { tournament.HandleBeginGameRsp(msg); });
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_CHAMPION_BATTLE_RESULT_MSG_2409(const std::shared_ptr<const Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409>& msg) {
  engine::Log::Info("HandleSC_CHAMPION_BATTLE_RESULT_MSG_2409");
  // The system is fetched directly, not through Deliver, so that its absence also gets an error
  // entry here; the outcome is Handled in both cases.
  if (auto battle = GetSystem<BattleSystem>()) battle->HandleChampionEndRsp(msg);
  else engine::Log::Error("HandleChampionEndRsp Error!");
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_CHAMPION_BATTLE_RESULT_MSG_2410(const std::shared_ptr<const Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2410>& msg) {
  // The message types 2409 and 2410 share a name up to the number, but 2409 ends the championship
  // while this one goes to the exit handler. Take care not to swap them.
  if (auto battle = GetSystem<BattleSystem>()) battle->HandleChampionExitRsp(msg);
  else engine::Log::Error("HandleChampionEndRsp Error!");
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_UPDATE_CHAMPION_ROOM_MSG_2411(const std::shared_ptr<const Msg::SC_UPDATE_CHAMPION_ROOM_MSG_2411>& msg) {
  engine::Log::Info("HandleSC_UPDATE_CHAMPION_ROOM_MSG_2411");
  // The room update is passed on unchecked, so the tournament system has to deal with a message
  // that lacks a room.
  Deliver<TournamentUISystem>([&](TournamentUISystem& tournament) { tournament.HandleUpdateChampionRsp(msg); });
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_ROLE_TOTAL_WIN_TIMES_MSG_2412(const std::shared_ptr<const Msg::SC_ROLE_TOTAL_WIN_TIMES_MSG_2412>& msg) {
  engine::Log::Info("HandleSC_ROLE_TOTAL_WIN_TIMES_MSG_2412：" + std::to_string(msg->total_win_times()));
  // The message holds the total, so it replaces the count and is not added to it: receiving 5 and
  // then 6 leaves 6, and a repeated message changes nothing.
  if (auto cache = Cache()) cache->QuickMatchTotalWinCount = msg->total_win_times();
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_UPDATE_ROLE_FAST_MATCH_TIMES_MSG_2413(const std::shared_ptr<const Msg::SC_UPDATE_ROLE_FAST_MATCH_TIMES_MSG_2413>& msg) {
  engine::Log::Info("HandleSC_UPDATE_ROLE_FAST_MATCH_TIMES_MSG_2413：" + std::to_string(msg->total_win_times()));
  // This writes the same field as message 2412, so whichever of the two arrives last sets the
  // count.
  if (auto cache = Cache()) cache->QuickMatchTotalWinCount = msg->total_win_times();
  return MsgOutcome::Handled;
}

// ---- chests and crowns ------------------------------------------------------------------

MsgOutcome MsgReceiveCenter::HandleSC_ROLE_CHEST_LIST_MSG_2500(const std::shared_ptr<const Msg::SC_ROLE_CHEST_LIST_MSG_2500>& msg) {
  engine::Log::Info("HandleSC_ROLE_CHEST_LIST_MSG_2500");
  // The chest list is only stored; a screen that is already open gets no event from here.
  if (auto cache = Cache()) cache->HandleChestListMsg(*msg);
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_ROLE_CROWN_MSG_2501(const std::shared_ptr<const Msg::SC_ROLE_CROWN_MSG_2501>& msg) {
  engine::Log::Info("HandleSC_ROLE_CROWN_MSG_2501");
  // Crowns are stored in the same way, separately from the chests, so neither message may be
  // relied on to refresh the other.
  if (auto cache = Cache()) cache->HandleCrownListMsg(*msg);
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_RETURN_UNLOCK_MSG_2502(const std::shared_ptr<const Msg::SC_RETURN_UNLOCK_MSG_2502>& msg) {
  engine::Log::Info("HandleSC_RETURN_UNLOCK_MSG_2502");
  // An accepted unlock is stored from its chest record.
  if (msg->issucess() && !msg->has_chest()) return Drop("HandleSC_RETURN_UNLOCK_MSG_2502", "chest");
  // A refusal passes the test above even without a chest record, so the loot system must check the
  // success flag before it reads the chest.
  Deliver<LootUISystem>([&](LootUISystem& loot) { loot.OnUnlockChest(msg); });
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_WATCH_AD_REDUCE_CHEST_TIME_MSG_2503(const std::shared_ptr<const Msg::SC_WATCH_AD_REDUCE_CHEST_TIME_MSG_2503>&) {
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_CHEST_REWARD_INFO_MSG_2504(const std::shared_ptr<const Msg::SC_CHEST_REWARD_INFO_MSG_2504>& msg) {
  engine::Log::Info("HandleSC_CHEST_REWARD_INFO_MSG_2504");
  // The rewards go straight to the loot system; nothing is put into the cache by this handler.
  Deliver<LootUISystem>([&](LootUISystem& loot) { loot.OnOpenChest(msg); });
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_ADD_CROWN_TO_CHEST_MSG_2505(const std::shared_ptr<const Msg::SC_ADD_CROWN_TO_CHEST_MSG_2505>& msg) {
  engine::Log::Info("HandleSC_ADD_CROWN_TO_CHEST_MSG_2505");
  // An accepted placing is stored from its chest record.
  if (msg->success() && !msg->has_chest()) return Drop("HandleSC_ADD_CROWN_TO_CHEST_MSG_2505", "chest");
  // As with unlocking, a refused placing arrives here possibly without a chest, and the loot
  // system has to tell the two outcomes apart.
  Deliver<LootUISystem>([&](LootUISystem& loot) { loot.OnAddCrownToChest(msg); });
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_CHEST_ADD_INFO_MSG_2506(const std::shared_ptr<const Msg::SC_CHEST_ADD_INFO_MSG_2506>& msg) {
  engine::Log::Info("HandleSC_CHEST_ADD_INFO_MSG_2506");
  // Only the template id is passed on, to the battle system; the cache is not changed here, so
  // this does not add the chest to the stored list.
  Deliver<BattleSystem>([&](BattleSystem& battle) { battle.OnChestAdd(msg->templateid()); });
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_ADD_CROWN_INFO_MSG_2507(const std::shared_ptr<const Msg::SC_ADD_CROWN_INFO_MSG_2507>& msg) {
  engine::Log::Info("HandleSC_ADD_CROWN_INFO_MSG_2507");
  // The crown counterpart of the chest notice above: again just the template id, with no change to
  // the cached crowns.
  Deliver<BattleSystem>([&](BattleSystem& battle) { battle.OnCrownAdd(msg->templateid()); });
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_ABANDON_CROWN_REQ_2508(const std::shared_ptr<const Msg::SC_ABANDON_CROWN_REQ_2508>& msg) {
  engine::Log::Info("HandleSC_ABANDON_CROWN_REQ_2508");
  // Although its name says REQ, this is a message from the server, and the loot system treats it
  // as the answer to giving up a crown.
  Deliver<LootUISystem>([&](LootUISystem& loot) { loot.OnAdabdonCrownMsg(msg); });
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_SEND_CHEST_WIN_TIMES_2509(const std::shared_ptr<const Msg::SC_SEND_CHEST_WIN_TIMES_2509>& msg) {
  engine::Log::Info("HandleSC_SEND_CHEST_WIN_TIMES_2509");
  engine::Log::Info("宝箱连胜次数：" + std::to_string(msg->chestwintimes()));
  // The count is stored before the battle system shows it, and it is stored even when no battle
  // system is present, so it can still be read later.
  if (auto cache = Cache()) cache->WinChestCount(msg->chestwintimes());
  Deliver<BattleSystem>([&](BattleSystem& battle) { battle.OnShowWinChestCount(msg->chestwintimes()); });
  return MsgOutcome::Handled;
}

MsgOutcome MsgReceiveCenter::HandleSC_SEND_CROWN_WIN_TIMES_2510(const std::shared_ptr<const Msg::SC_SEND_CROWN_WIN_TIMES_2510>& msg) {
  engine::Log::Info("HandleSC_SEND_CROWN_WIN_TIMES_2510");
  engine::Log::Info("皇冠连胜次数：" + std::to_string(msg->crownwintimes()));
  // The crown streak is kept apart from the chest streak, with its own cache entry and its own
  // display call; the order, cache and then display, is the same.
  if (auto cache = Cache()) cache->WinCrownCount(msg->crownwintimes());
  Deliver<BattleSystem>([&](BattleSystem& battle) { battle.OnShowWinCrownCount(msg->crownwintimes()); });
  return MsgOutcome::Handled;
}
