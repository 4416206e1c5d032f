/*
 * Declares the callbacks that the frame codec reaches through its receiver pointer.
 * NetSystem::Init builds one object of this class and hands it to the codec, and NetSystem::Update
 * runs the codec, which calls the override for the message that arrived. The MsgOutcome a handler
 * returns separates handled messages from dropped ones. The static lookups at the end give the
 * manager and its systems, either of which may be absent.
 */
#pragma once
// The game's handler table: one handler per server message, run on the main thread in
// arrival order. Each hands its message to the player state, a screen, the running fight or
// the network system, then raises the global events by which screens learn of the change.
// A message whose needed record is absent is logged and dropped: no state changes, no event
// is raised and the guide is not told of it.
#include <memory>
#include <string>

#include "framework/core/GameManager.h"
#include "net/ZmMsgReceiver.h"

// Has no data members of its own, so whatever a handler must remember between messages has to be
// kept elsewhere. The shared pointer to a const message lets a handler keep the message past the
// call without copying it, but not edit it. With override, a signature that differs from the base
// is a compile error; without it, a mistyped handler would never be called.
class MsgReceiveCenter : public ZmMsgReceiver {
 public:
  // login, heartbeat and login server
  MsgOutcome HandleLC_SERVER_LIST_RSP_102(const std::shared_ptr<const Msg::LC_SERVER_LIST_RSP_102>& msg) override;
  // Answers the login request, which goes out over the game-server socket as its id is above 999.
  // The 102 reply above belongs to the HTTP exchange with the login server. Both connectors feed
  // the same codec, so both kinds end in this table.
  MsgOutcome HandleSC_LOGIN_RESP_MSG_2000(const std::shared_ptr<const Msg::SC_LOGIN_RESP_MSG_2000>& msg) override;
  MsgOutcome HandleSC_CREATE_RESP_MSG_2001(const std::shared_ptr<const Msg::SC_CREATE_RESP_MSG_2001>& msg) override;
  // NetSystem::HandleHeartbeatRsp takes this message type; it recomputes the server-time offset
  // from each reply, so the newest reply replaces the earlier offset.
  MsgOutcome HandleSC_HEARTBEAT_RESP_MSG_2003(const std::shared_ptr<const Msg::SC_HEARTBEAT_RESP_MSG_2003>& msg) override;
  // role
  MsgOutcome HandleSC_ROLE_INFO_MSG_2100(const std::shared_ptr<const Msg::SC_ROLE_INFO_MSG_2100>& msg) override;
  MsgOutcome HandleSC_ROLE_FAST_MATCH_INFO_MSG_2101(const std::shared_ptr<const Msg::SC_ROLE_FAST_MATCH_INFO_MSG_2101>& msg) override;
  MsgOutcome HandleSC_ROLE_UPDATE_MONEY_MSG_2102(const std::shared_ptr<const Msg::SC_ROLE_UPDATE_MONEY_MSG_2102>& msg) override;
  MsgOutcome HandleSC_ROLE_LEVELUP_MSG_2103(const std::shared_ptr<const Msg::SC_ROLE_LEVELUP_MSG_2103>& msg) override;
  MsgOutcome HandleSC_ROLE_UPDATE_EXP_MSG_2104(const std::shared_ptr<const Msg::SC_ROLE_UPDATE_EXP_MSG_2104>& msg) override;
  MsgOutcome HandleSC_ROLE_UPDATE_BEGINNER_MSG_2105(const std::shared_ptr<const Msg::SC_ROLE_UPDATE_BEGINNER_MSG_2105>& msg) override;
  MsgOutcome HandleSC_ROLE_ERROR_TIPS_MSG_2106(const std::shared_ptr<const Msg::SC_ROLE_ERROR_TIPS_MSG_2106>& msg) override;
  // cars
  MsgOutcome HandleSC_ROLE_CAR_LIST_MSG_2200(const std::shared_ptr<const Msg::SC_ROLE_CAR_LIST_MSG_2200>& msg) override;
  MsgOutcome HandleSC_CREATE_ROLE_CAR_MSG_2201(const std::shared_ptr<const Msg::SC_CREATE_ROLE_CAR_MSG_2201>& msg) override;
  MsgOutcome HandleSC_UPDATE_ROLE_CAR_MSG_2202(const std::shared_ptr<const Msg::SC_UPDATE_ROLE_CAR_MSG_2202>& msg) override;
  MsgOutcome HandleSC_INSTALL_COMPONENT_MSG_2203(const std::shared_ptr<const Msg::SC_INSTALL_COMPONENT_MSG_2203>& msg) override;
  MsgOutcome HandleSC_UNINSTALL_COMPONENT_MSG_2204(const std::shared_ptr<const Msg::SC_UNINSTALL_COMPONENT_MSG_2204>& msg) override;
  MsgOutcome HandleSC_UPDATE_ANGLE_MSG_2205(const std::shared_ptr<const Msg::SC_UPDATE_ANGLE_MSG_2205>& msg) override;
  MsgOutcome HandleSC_CHANGE_CAR_NAME_MSG_2206(const std::shared_ptr<const Msg::SC_CHANGE_CAR_NAME_MSG_2206>& msg) override;
  MsgOutcome HandleSC_UPDATE_ROLE_BATTLE_CAR_MSG_2207(const std::shared_ptr<const Msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207>& msg) override;
  // goods
  MsgOutcome HandleSC_ROLE_GOODS_LIST_MSG_2300(const std::shared_ptr<const Msg::SC_ROLE_GOODS_LIST_MSG_2300>& msg) override;
  MsgOutcome HandleSC_DELETE_ROLE_GOODS_MSG_2301(const std::shared_ptr<const Msg::SC_DELETE_ROLE_GOODS_MSG_2301>& msg) override;
  MsgOutcome HandleSC_UPDATE_ROLE_GOODS_MSG_2302(const std::shared_ptr<const Msg::SC_UPDATE_ROLE_GOODS_MSG_2302>& msg) override;
  MsgOutcome HandleSC_ROLE_GOODS_SEE_MSG_2303(const std::shared_ptr<const Msg::SC_ROLE_GOODS_SEE_MSG_2303>& msg) override;
  MsgOutcome HandleSC_SELL_GOODS_MSG_2305(const std::shared_ptr<const Msg::SC_SELL_GOODS_MSG_2305>& msg) override;
  MsgOutcome HandleSC_CHAMPION_DROP_BOX_MSG_2306(const std::shared_ptr<const Msg::SC_CHAMPION_DROP_BOX_MSG_2306>& msg) override;
  // quick match and tournament
  MsgOutcome HandleSC_ROLE_FAST_MATCH_JOIN_MSG_2400(const std::shared_ptr<const Msg::SC_ROLE_FAST_MATCH_JOIN_MSG_2400>& msg) override;
  MsgOutcome HandleSC_ROLE_BATTLE_START_MSG_2401(const std::shared_ptr<const Msg::SC_ROLE_BATTLE_START_MSG_2401>& msg) override;
  MsgOutcome HandleSC_BATTLE_RESULT_MSG_2402(const std::shared_ptr<const Msg::SC_BATTLE_RESULT_MSG_2402>& msg) override;
  MsgOutcome HandleSC_ROLE_FAST_MATCH_REFRESH_MSG_2403(const std::shared_ptr<const Msg::SC_ROLE_FAST_MATCH_REFRESH_MSG_2403>& msg) override;
  // NetSystem::HandleChampionInfoRsp takes this message type and passes the shared pointer itself
  // to the tournament screen, so the screen reads the received message and not a rebuilt one.
  MsgOutcome HandleSC_GET_CHAMPION_BATTLE_INFO_MSG_2404(const std::shared_ptr<const Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>& msg) override;
  MsgOutcome HandleSC_JOIN_CHAMPION_MSG_2405(const std::shared_ptr<const Msg::SC_JOIN_CHAMPION_MSG_2405>& msg) override;
  MsgOutcome HandleSC_BEGIN_TAG_MATH_CHAMPION_MSG_2406(const std::shared_ptr<const Msg::SC_BEGIN_TAG_MATH_CHAMPION_MSG_2406>& msg) override;
  // The table has no override for 2407 or 2408, as it has none for 2304: the ids are not a dense
  // range to index by.
  MsgOutcome HandleSC_CHAMPION_BATTLE_RESULT_MSG_2409(const std::shared_ptr<const Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409>& msg) override;
  // Shares its wording with the handler above and differs only in the id. 2409 and 2410 are
  // separate message types, so check the number before changing either.
  MsgOutcome HandleSC_CHAMPION_BATTLE_RESULT_MSG_2410(const std::shared_ptr<const Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2410>& msg) override;
  MsgOutcome HandleSC_UPDATE_CHAMPION_ROOM_MSG_2411(const std::shared_ptr<const Msg::SC_UPDATE_CHAMPION_ROOM_MSG_2411>& msg) override;
  MsgOutcome HandleSC_ROLE_TOTAL_WIN_TIMES_MSG_2412(const std::shared_ptr<const Msg::SC_ROLE_TOTAL_WIN_TIMES_MSG_2412>& msg) override;
  MsgOutcome HandleSC_UPDATE_ROLE_FAST_MATCH_TIMES_MSG_2413(const std::shared_ptr<const Msg::SC_UPDATE_ROLE_FAST_MATCH_TIMES_MSG_2413>& msg) override;
  // chests and crowns
  MsgOutcome HandleSC_ROLE_CHEST_LIST_MSG_2500(const std::shared_ptr<const Msg::SC_ROLE_CHEST_LIST_MSG_2500>& msg) override;
  MsgOutcome HandleSC_ROLE_CROWN_MSG_2501(const std::shared_ptr<const Msg::SC_ROLE_CROWN_MSG_2501>& msg) override;
  MsgOutcome HandleSC_RETURN_UNLOCK_MSG_2502(const std::shared_ptr<const Msg::SC_RETURN_UNLOCK_MSG_2502>& msg) override;
  MsgOutcome HandleSC_WATCH_AD_REDUCE_CHEST_TIME_MSG_2503(const std::shared_ptr<const Msg::SC_WATCH_AD_REDUCE_CHEST_TIME_MSG_2503>& msg) override;
  MsgOutcome HandleSC_CHEST_REWARD_INFO_MSG_2504(const std::shared_ptr<const Msg::SC_CHEST_REWARD_INFO_MSG_2504>& msg) override;
  MsgOutcome HandleSC_ADD_CROWN_TO_CHEST_MSG_2505(const std::shared_ptr<const Msg::SC_ADD_CROWN_TO_CHEST_MSG_2505>& msg) override;
  MsgOutcome HandleSC_CHEST_ADD_INFO_MSG_2506(const std::shared_ptr<const Msg::SC_CHEST_ADD_INFO_MSG_2506>& msg) override;
  MsgOutcome HandleSC_ADD_CROWN_INFO_MSG_2507(const std::shared_ptr<const Msg::SC_ADD_CROWN_INFO_MSG_2507>& msg) override;
  // Despite REQ in its name this is a message the client receives, like the others here; requests
  // the client sends, such as the login, start with CS.
  MsgOutcome HandleSC_ABANDON_CROWN_REQ_2508(const std::shared_ptr<const Msg::SC_ABANDON_CROWN_REQ_2508>& msg) override;
  MsgOutcome HandleSC_SEND_CHEST_WIN_TIMES_2509(const std::shared_ptr<const Msg::SC_SEND_CHEST_WIN_TIMES_2509>& msg) override;
  MsgOutcome HandleSC_SEND_CROWN_WIN_TIMES_2510(const std::shared_ptr<const Msg::SC_SEND_CROWN_WIN_TIMES_2510>& msg) override;

  /// Tells the beginner guide the message's full type name (after a handled message only).
  void ReportToGuide(const std::string& fullTypeName) override;

  /// The manager.
  static GameManager* GMR() { return GameManager::Instance(); }
  /// The manager's system of type T, or none after the manager's warning.
  template <class T>
  static std::shared_ptr<T> GetSystem() {
    // Reads the instance once, so the pointer that is tested is also the one used.
    GameManager* gm = GMR();
    // An empty result means no manager or no such system, so callers test it before use. While the
    // caller holds the shared pointer, the system stays alive even if the manager lets go of it.
    return gm ? gm->GetSystem<T>() : nullptr;
  }

 private:
  /// Logs that the handler's message lacks the record; the handler returns what it gives.
  static MsgOutcome Drop(const char* handler, const char* record);
};
