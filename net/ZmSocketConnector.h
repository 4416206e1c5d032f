#pragma once
// The client's one TCP connection to the game server. Connect and receive run on a
// background thread (asio); received bytes are reassembled there and their frames queued in
// the codec. Connect results reach the main thread through two queues that `Update` empties
// once per rendered frame. Frames leave whole, in `SendMsg` order, through one writer.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "net/ZmMsgHandler.h"

class ZmSocketConnector {
 public:
  enum class ConnectStatus : std::int32_t { INVALID = 0, CONNECTING = 1, CONNECTED = 2, DISCONNECTED = 3 };
  using ConnectDelegate = std::function<void(bool success)>;
  using DisConectDelegate = std::function<void()>;

  static constexpr int MAX_PACKET_SIZE = 524288;  // bytes of one receive
  static constexpr int CONNECT_TIMEOUT_MS = 10000;

  ZmSocketConnector();
  ~ZmSocketConnector();
  ZmSocketConnector(const ZmSocketConnector&) = delete;
  ZmSocketConnector& operator=(const ZmSocketConnector&) = delete;

  /// Stores the codec, which must outlive the connector.
  void Init(ZmMsgHandler* handler);
  /// Starts a connect to a numeric IPv4 address and returns at once; `del` gets the outcome
  /// on the main thread in a later `Update`. Replaces the current connection, if any.
  void ConnectServer(const std::string& ip, int port, ConnectDelegate del);
  /// Closes the connection and drops the queued frames; the status becomes DISCONNECTED.
  void CloseNetEnv();
  /// The connection status.
  ConnectStatus Status() const;
  /// Sets the status.
  void SetConnectStatus(ConnectStatus status);

  /// Frames and sends one message on the current socket; dropped without a log when not connected.
  template <class T>
  void SendMsg(std::uint16_t msgID, const T& pack) {
    ZmMsgHandler::HandleSendMsg(msgID, pack, Socket());
  }
  /// The current socket: none before the first connect and after a close.
  ZmSendSocket* Socket();
  /// Feeds bytes to the codec as if they had been received on the connection.
  void ReceivePack(const std::uint8_t* buff, std::size_t n);

  /// Main thread, once per frame: reports a disconnect, then at most one failed and one
  /// successful connect (the failure first).
  void Update();

  DisConectDelegate onDisConnect;

 private:
  struct Io;
  void QueueResult(bool success, const ConnectDelegate& del);
  // Starts sending one whole frame; dropped without a log when not connected.
  void SendFrame(Bytes frame, ZmSendSocket::SendCallback callback);

  std::deque<ConnectDelegate> connectSucQueue;
  std::deque<ConnectDelegate> connectFailQueue;
  std::mutex sysOb;  // guards the two queues
  ZmMsgHandler* msgHandler = nullptr;
  std::unique_ptr<Io> io;
};
