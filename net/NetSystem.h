#pragma once
// The core system of the network layer: sends any message by its type to the
// game server, closes the connection, and handles the heartbeat reply.
//
// Until the connection to the game server is built onto this system, no
// connection is ever open, so every send is dropped without notice, as sends
// while disconnected are. A send observer (tests) sees every message handed to
// SendMsg, whether or not a connection takes it.
#include <cstdint>
#include <functional>
#include <memory>

#include <google/protobuf/message_lite.h>

#include "framework/core/BaseSystem.h"
#include "net/Messages.h"
#include "net/MsgIds.h"

class NetSystem : public BaseSystem {
 public:
  /// Sees every message given to SendMsg: its frame id and the message.
  using SendObserver = std::function<void(std::uint16_t msgId, const google::protobuf::MessageLite& msg)>;

  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}
  void PreProcess(const engine::Values&) override {}

  /// Frames and sends one message to the game server; dropped without notice when not connected.
  template <class T>
  void SendMsg(const T& message) {
    SendMessage(MsgIdOf<T>, message);
  }
  /// Sets the manager's heartbeatTime to -1, then closes the game-server connection.
  void CloseNetEnv();
  /// The heartbeat reply: stamps the manager's heartbeatTime and sets the server-time offset.
  void HandleHeartbeatRsp(const std::shared_ptr<const Msg::SC_HEARTBEAT_RESP_MSG_2003>& msg);
  /// True while the game-server connection is open.
  bool IsConnected() const { return connected; }

  /// Installs the observer of sends (empty: none); it outlives every NetSystem.
  static void SetSendObserver(SendObserver observer);

 private:
  void SendMessage(std::uint16_t msgId, const google::protobuf::MessageLite& message);

  bool connected = false;
  int heartbeatReplies = 0;
};
