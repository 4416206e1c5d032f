#pragma once
// The receiver of decoded server messages: one handler per server message, run on the
// main thread, then the report to the beginner guide. The game's receiver is the handler
// table `MsgReceiveCenter`. A handler that keeps the message, or a record inside it, keeps
// the shared pointer (or one aliasing it); once no pointer is held the codec may parse a
// later frame into the same storage.
#include <memory>
#include <string>

#include "net/MsgIds.h"

/// What a handler did with its message. A dropped message lacked a record it needs: it
/// changed nothing, raised no event, and the guide is not told of it.
enum class MsgOutcome { Handled, Dropped };

class ZmMsgReceiver {
 public:
  virtual ~ZmMsgReceiver() = default;

  // login, heartbeat and login server
  virtual MsgOutcome HandleLC_SERVER_LIST_RSP_102(const std::shared_ptr<const Msg::LC_SERVER_LIST_RSP_102>& msg) = 0;
  virtual MsgOutcome HandleSC_LOGIN_RESP_MSG_2000(const std::shared_ptr<const Msg::SC_LOGIN_RESP_MSG_2000>& msg) = 0;
  virtual MsgOutcome HandleSC_CREATE_RESP_MSG_2001(const std::shared_ptr<const Msg::SC_CREATE_RESP_MSG_2001>& msg) = 0;
  virtual MsgOutcome HandleSC_HEARTBEAT_RESP_MSG_2003(const std::shared_ptr<const Msg::SC_HEARTBEAT_RESP_MSG_2003>& msg) = 0;
  // role
  virtual MsgOutcome HandleSC_ROLE_INFO_MSG_2100(const std::shared_ptr<const Msg::SC_ROLE_INFO_MSG_2100>& msg) = 0;
  virtual MsgOutcome HandleSC_ROLE_FAST_MATCH_INFO_MSG_2101(const std::shared_ptr<const Msg::SC_ROLE_FAST_MATCH_INFO_MSG_2101>& msg) = 0;
  virtual MsgOutcome HandleSC_ROLE_UPDATE_MONEY_MSG_2102(const std::shared_ptr<const Msg::SC_ROLE_UPDATE_MONEY_MSG_2102>& msg) = 0;
  virtual MsgOutcome HandleSC_ROLE_LEVELUP_MSG_2103(const std::shared_ptr<const Msg::SC_ROLE_LEVELUP_MSG_2103>& msg) = 0;
  virtual MsgOutcome HandleSC_ROLE_UPDATE_EXP_MSG_2104(const std::shared_ptr<const Msg::SC_ROLE_UPDATE_EXP_MSG_2104>& msg) = 0;
  virtual MsgOutcome HandleSC_ROLE_UPDATE_BEGINNER_MSG_2105(const std::shared_ptr<const Msg::SC_ROLE_UPDATE_BEGINNER_MSG_2105>& msg) = 0;
  virtual MsgOutcome HandleSC_ROLE_ERROR_TIPS_MSG_2106(const std::shared_ptr<const Msg::SC_ROLE_ERROR_TIPS_MSG_2106>& msg) = 0;
  // cars
  virtual MsgOutcome HandleSC_ROLE_CAR_LIST_MSG_2200(const std::shared_ptr<const Msg::SC_ROLE_CAR_LIST_MSG_2200>& msg) = 0;
  virtual MsgOutcome HandleSC_CREATE_ROLE_CAR_MSG_2201(const std::shared_ptr<const Msg::SC_CREATE_ROLE_CAR_MSG_2201>& msg) = 0;
  virtual MsgOutcome HandleSC_UPDATE_ROLE_CAR_MSG_2202(const std::shared_ptr<const Msg::SC_UPDATE_ROLE_CAR_MSG_2202>& msg) = 0;
  virtual MsgOutcome HandleSC_INSTALL_COMPONENT_MSG_2203(const std::shared_ptr<const Msg::SC_INSTALL_COMPONENT_MSG_2203>& msg) = 0;
  virtual MsgOutcome HandleSC_UNINSTALL_COMPONENT_MSG_2204(const std::shared_ptr<const Msg::SC_UNINSTALL_COMPONENT_MSG_2204>& msg) = 0;
  virtual MsgOutcome HandleSC_UPDATE_ANGLE_MSG_2205(const std::shared_ptr<const Msg::SC_UPDATE_ANGLE_MSG_2205>& msg) = 0;
  virtual MsgOutcome HandleSC_CHANGE_CAR_NAME_MSG_2206(const std::shared_ptr<const Msg::SC_CHANGE_CAR_NAME_MSG_2206>& msg) = 0;
  virtual MsgOutcome HandleSC_UPDATE_ROLE_BATTLE_CAR_MSG_2207(const std::shared_ptr<const Msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207>& msg) = 0;
  // goods
  virtual MsgOutcome HandleSC_ROLE_GOODS_LIST_MSG_2300(const std::shared_ptr<const Msg::SC_ROLE_GOODS_LIST_MSG_2300>& msg) = 0;
  virtual MsgOutcome HandleSC_DELETE_ROLE_GOODS_MSG_2301(const std::shared_ptr<const Msg::SC_DELETE_ROLE_GOODS_MSG_2301>& msg) = 0;
  virtual MsgOutcome HandleSC_UPDATE_ROLE_GOODS_MSG_2302(const std::shared_ptr<const Msg::SC_UPDATE_ROLE_GOODS_MSG_2302>& msg) = 0;
  virtual MsgOutcome HandleSC_ROLE_GOODS_SEE_MSG_2303(const std::shared_ptr<const Msg::SC_ROLE_GOODS_SEE_MSG_2303>& msg) = 0;
  virtual MsgOutcome HandleSC_SELL_GOODS_MSG_2305(const std::shared_ptr<const Msg::SC_SELL_GOODS_MSG_2305>& msg) = 0;
  virtual MsgOutcome HandleSC_CHAMPION_DROP_BOX_MSG_2306(const std::shared_ptr<const Msg::SC_CHAMPION_DROP_BOX_MSG_2306>& msg) = 0;
  // quick match and tournament
  virtual MsgOutcome HandleSC_ROLE_FAST_MATCH_JOIN_MSG_2400(const std::shared_ptr<const Msg::SC_ROLE_FAST_MATCH_JOIN_MSG_2400>& msg) = 0;
  virtual MsgOutcome HandleSC_ROLE_BATTLE_START_MSG_2401(const std::shared_ptr<const Msg::SC_ROLE_BATTLE_START_MSG_2401>& msg) = 0;
  virtual MsgOutcome HandleSC_BATTLE_RESULT_MSG_2402(const std::shared_ptr<const Msg::SC_BATTLE_RESULT_MSG_2402>& msg) = 0;
  virtual MsgOutcome HandleSC_ROLE_FAST_MATCH_REFRESH_MSG_2403(const std::shared_ptr<const Msg::SC_ROLE_FAST_MATCH_REFRESH_MSG_2403>& msg) = 0;
  virtual MsgOutcome HandleSC_GET_CHAMPION_BATTLE_INFO_MSG_2404(const std::shared_ptr<const Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>& msg) = 0;
  virtual MsgOutcome HandleSC_JOIN_CHAMPION_MSG_2405(const std::shared_ptr<const Msg::SC_JOIN_CHAMPION_MSG_2405>& msg) = 0;
  virtual MsgOutcome HandleSC_BEGIN_TAG_MATH_CHAMPION_MSG_2406(const std::shared_ptr<const Msg::SC_BEGIN_TAG_MATH_CHAMPION_MSG_2406>& msg) = 0;
  virtual MsgOutcome HandleSC_CHAMPION_BATTLE_RESULT_MSG_2409(const std::shared_ptr<const Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409>& msg) = 0;
  virtual MsgOutcome HandleSC_CHAMPION_BATTLE_RESULT_MSG_2410(const std::shared_ptr<const Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2410>& msg) = 0;
  virtual MsgOutcome HandleSC_UPDATE_CHAMPION_ROOM_MSG_2411(const std::shared_ptr<const Msg::SC_UPDATE_CHAMPION_ROOM_MSG_2411>& msg) = 0;
  virtual MsgOutcome HandleSC_ROLE_TOTAL_WIN_TIMES_MSG_2412(const std::shared_ptr<const Msg::SC_ROLE_TOTAL_WIN_TIMES_MSG_2412>& msg) = 0;
  virtual MsgOutcome HandleSC_UPDATE_ROLE_FAST_MATCH_TIMES_MSG_2413(const std::shared_ptr<const Msg::SC_UPDATE_ROLE_FAST_MATCH_TIMES_MSG_2413>& msg) = 0;
  // chests and crowns
  virtual MsgOutcome HandleSC_ROLE_CHEST_LIST_MSG_2500(const std::shared_ptr<const Msg::SC_ROLE_CHEST_LIST_MSG_2500>& msg) = 0;
  virtual MsgOutcome HandleSC_ROLE_CROWN_MSG_2501(const std::shared_ptr<const Msg::SC_ROLE_CROWN_MSG_2501>& msg) = 0;
  virtual MsgOutcome HandleSC_RETURN_UNLOCK_MSG_2502(const std::shared_ptr<const Msg::SC_RETURN_UNLOCK_MSG_2502>& msg) = 0;
  virtual MsgOutcome HandleSC_WATCH_AD_REDUCE_CHEST_TIME_MSG_2503(const std::shared_ptr<const Msg::SC_WATCH_AD_REDUCE_CHEST_TIME_MSG_2503>& msg) = 0;
  virtual MsgOutcome HandleSC_CHEST_REWARD_INFO_MSG_2504(const std::shared_ptr<const Msg::SC_CHEST_REWARD_INFO_MSG_2504>& msg) = 0;
  virtual MsgOutcome HandleSC_ADD_CROWN_TO_CHEST_MSG_2505(const std::shared_ptr<const Msg::SC_ADD_CROWN_TO_CHEST_MSG_2505>& msg) = 0;
  virtual MsgOutcome HandleSC_CHEST_ADD_INFO_MSG_2506(const std::shared_ptr<const Msg::SC_CHEST_ADD_INFO_MSG_2506>& msg) = 0;
  virtual MsgOutcome HandleSC_ADD_CROWN_INFO_MSG_2507(const std::shared_ptr<const Msg::SC_ADD_CROWN_INFO_MSG_2507>& msg) = 0;
  virtual MsgOutcome HandleSC_ABANDON_CROWN_REQ_2508(const std::shared_ptr<const Msg::SC_ABANDON_CROWN_REQ_2508>& msg) = 0;
  virtual MsgOutcome HandleSC_SEND_CHEST_WIN_TIMES_2509(const std::shared_ptr<const Msg::SC_SEND_CHEST_WIN_TIMES_2509>& msg) = 0;
  virtual MsgOutcome HandleSC_SEND_CROWN_WIN_TIMES_2510(const std::shared_ptr<const Msg::SC_SEND_CROWN_WIN_TIMES_2510>& msg) = 0;

  // Runs after each handled message with its full type name
  // ("com.tovi.velmoran.message.SC_ROLE_INFO_MSG_2100"); the guide reads the id off its end.
  virtual void ReportToGuide(const std::string& fullTypeName) = 0;
};

// Calls the handler of message type T: the handler named beside T in the server-message list.
template <class T>
struct ZmMsgReceiverCall;

#define VELMORAN_DEFINE_RECEIVER_CALL(Name, Id, Handler)                                         \
  template <>                                                                                   \
  struct ZmMsgReceiverCall<Msg::Name> {                                                         \
    static MsgOutcome Run(ZmMsgReceiver& receiver, const std::shared_ptr<const Msg::Name>& msg) { \
      return receiver.Handler(msg);                                                             \
    }                                                                                           \
  };
VELMORAN_SERVER_MESSAGES(VELMORAN_DEFINE_RECEIVER_CALL)
#undef VELMORAN_DEFINE_RECEIVER_CALL
