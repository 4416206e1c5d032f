#pragma once
// One client connection of the game port: bytes in, answers and pushes out, within the
// limits an operator sets.
#include <asio.hpp>

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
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
  /// Bytes that unfinished frames may hold across all connections (each may hold a frame of
  /// up to kMaxBodySize): a connection whose unfinished frame would take the total beyond is
  /// closed, whatever its own share.
  std::size_t maxHeldBytes = std::size_t{64} << 20;
};

// The bytes that unfinished frames hold across all connections, against the cap. Refusals
// come in bursts (many connections filling at once): the first of a burst is logged, and the
// end of it with how many were refused.
class HeldBytes {
 public:
  explicit HeldBytes(std::size_t cap) : cap(cap) {}
  /// A connection that counted `counted` bytes now holds `now`. False when that takes the
  /// total beyond the cap: it is to read no more, and counts nothing (counted is 0).
  bool Hold(std::size_t& counted, std::size_t now);
  /// A closed connection's bytes are free again; counted becomes 0.
  void Release(std::size_t& counted);

 private:
  // Logs the end of a burst once the total is down to 3/4 of the cap.
  void EndBurstWhenLow();
  const std::size_t cap;
  std::size_t total = 0;
  std::size_t refused = 0;  // connections refused in this burst; 0: no burst
};

class GameSession : public std::enable_shared_from_this<GameSession> {
 public:
  GameSession(asio::ip::tcp::socket socket, ServerContext& context, const SessionLimits& limits,
              std::shared_ptr<HeldBytes> held, int number);
  void Start();

 private:
  void Read();
  /// Answers a share of the waiting frames, then lets the other connections run before the
  /// next share; once none wait, reads again, or closes with stop's why when it is set.
  void AnswerWaiting(std::optional<std::string> stop);
  void WaitIdle();
  bool Send(std::string frame);
  void Write();
  /// Reads no more and closes once the queued replies are written; an empty why is not logged.
  void CloseWhenSent(const std::string& why);
  /// Closes the socket once; every completion that comes after it returns at once. The write
  /// queue stays as it is: a write in flight still reads its front. An empty why is not logged.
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
  std::shared_ptr<HeldBytes> held;
  std::size_t heldCounted = 0;  // what this connection counts in held
  std::optional<std::string> closeWhenSent;  // why, once reading has stopped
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
  const std::shared_ptr<HeldBytes> held;
  int connections = 0;
  bool starved = false;  // accepting failed; waiting before the next try
};

}  // namespace server
