#pragma once
// One client connection of the game port: bytes in, answers and pushes out, within the
// limits an operator sets.
#include <asio.hpp>

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "SessionRequests.h"

namespace server {

struct SessionLimits {
  /// Bytes of frames waiting to be sent beyond which a connection that does not read is
  /// closed (a frame is always taken when nothing waits).
  std::size_t maxQueuedBytes = 1 << 20;
  /// A connection that sends no complete frame for this long is closed. Well above the
  /// client's 10-second watchdog: the client sends no heartbeat until its lobby has loaded.
  std::chrono::milliseconds idleTimeout{30000};
};

class GameSession : public std::enable_shared_from_this<GameSession> {
 public:
  GameSession(asio::ip::tcp::socket socket, ServerContext& context, const SessionLimits& limits, int number);
  void Start();

 private:
  void Read();
  void WaitIdle();
  bool Send(std::string frame);
  void Write();
  /// Reads no more and closes once the queued replies are written.
  void CloseWhenSent(const std::string& why);
  /// Closes the socket once; every completion that comes after it returns at once. The write
  /// queue stays as it is: a write in flight still reads its front.
  void Close(const std::string& why);

  asio::ip::tcp::socket socket;
  asio::steady_timer idle;
  const SessionLimits limits;
  const std::string name;  // for the log: "connection N"
  SessionRequests requests;
  std::vector<char> readBuf;
  std::deque<std::string> writeQueue;  // the front is being written
  std::size_t queuedBytes = 0;         // bytes of writeQueue
  std::chrono::steady_clock::time_point lastFrame;
  std::string closeWhenSent;  // why, once reading has stopped
  bool closed = false;
};

// Accepts connections on the game port.
class GameListener {
 public:
  GameListener(asio::io_context& io, ServerContext& context, const SessionLimits& limits, unsigned short port);
  unsigned short Port() const { return acceptor.local_endpoint().port(); }

 private:
  void Accept();
  asio::ip::tcp::acceptor acceptor;
  asio::steady_timer retry;
  ServerContext& context;
  const SessionLimits limits;
  int connections = 0;
  bool starved = false;  // accepting failed; waiting before the next try
};

}  // namespace server
