#pragma once
// The network layer as the game sees it: one system that owns the frame codec, the TCP
// connection to the game server, the HTTP connection to the login server and the table of
// server-message handlers. Game code connects through it and sends every request through
// it by the message's type; every server message reaches its handler on the main thread in
// the per-frame update.
//
// A send observer (tests) sees every message handed to SendMsg, whether or not a
// connection takes it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <google/protobuf/message_lite.h>

#include "framework/core/BaseSystem.h"
#include "net/Messages.h"
#include "net/MsgIds.h"
#include "net/ZmSocketConnector.h"

class MsgReceiveCenter;
class ZmHTTPConnector;
class ZmMsgHandler;

class NetSystem : public BaseSystem {
 public:
  /// Sees every message given to SendMsg: its frame id and the message.
  using SendObserver = std::function<void(std::uint16_t msgId, const google::protobuf::MessageLite& msg)>;
  using ConnectDelegate = ZmSocketConnector::ConnectDelegate;

  NetSystem();
  /// Closes the connection and joins the connector's thread, whatever OnDestroy did.
  ~NetSystem() override;

  /// Builds the handler table, the codec, the HTTP connector and the TCP connector.
  void Init() override;
  /// Polls HTTP, reports connect results, then runs the handlers of every message that has arrived.
  void Update() override;
  void FixedUpdate() override {}
  void PreProcess(const engine::Values&) override {}

  /// Starts a connect to the game server; del gets the outcome on the main thread in a later Update.
  void ConnectServer(const std::string& ip, int port, ConnectDelegate del);
  /// Frames and sends one message: ids above 999 to the game server (dropped without notice
  /// while not connected), the others as a POST to the server list of the run-time settings.
  template <class T>
  void SendMsg(const T& message) {
    SendMessage(MsgIdOf<T>, message);
  }
  /// Sets the manager's heartbeatTime to -1, then closes the game-server connection.
  void CloseNetEnv();
  /// True while the game-server connection is open.
  bool IsConnecting() const;
  bool IsConnected() const { return IsConnecting(); }
  /// The heartbeat reply: stamps the manager's heartbeatTime and sets the server-time offset.
  void HandleHeartbeatRsp(const std::shared_ptr<const Msg::SC_HEARTBEAT_RESP_MSG_2003>& msg);
  /// The tournament information: hides the main screen, closes the waiting cover, opens the tournament screen.
  void HandleChampionInfoRsp(const std::shared_ptr<const Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>& msg);

  /// The handler table (none before Init).
  MsgReceiveCenter* MsgReceiver() const { return msgReceiver.get(); }
  ZmMsgHandler* MsgHandler() const { return msgHandler.get(); }
  ZmHTTPConnector* HttpConnector() const { return httpConnector.get(); }
  ZmSocketConnector* SocketConnector() const { return socketConnector.get(); }

  /// Installs the observer of sends (empty: none); it outlives every NetSystem.
  static void SetSendObserver(SendObserver observer);

 private:
  void SendMessage(std::uint16_t msgId, const google::protobuf::MessageLite& message);

  // Destroyed in reverse order: the connectors before the codec they feed, the codec (and its
  // packs) before the handler table they point at.
  std::unique_ptr<MsgReceiveCenter> msgReceiver;
  std::unique_ptr<ZmMsgHandler> msgHandler;
  std::unique_ptr<ZmHTTPConnector> httpConnector;
  std::unique_ptr<ZmSocketConnector> socketConnector;
  int count = 0;  // heartbeat replies
};
