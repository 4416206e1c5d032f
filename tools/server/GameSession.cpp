#include "GameSession.h"

#include <cstdio>

#include "ServerLog.h"

namespace server {
namespace {

// How long the listener waits after an accept failed for want of descriptors or memory: the
// refused connection stays in the backlog, so accepting again at once would spin.
constexpr std::chrono::milliseconds kAcceptRetry{200};

// Frames of one connection answered before the other connections get their turn: a burst of
// requests that each commit must not keep every other player's heartbeat waiting.
constexpr std::size_t kFramesPerTurn = 16;

std::string Seconds(std::chrono::milliseconds ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(ms.count()) / 1000.0);
  return text;
}

}  // namespace

bool HeldBytes::Hold(std::size_t& counted, std::size_t now) {
  total = total - counted + now;
  counted = now;
  // Only a connection that grew can take the total beyond: each refusal brings it back under.
  if (total > cap) {
    if (refused++ == 0) {
      LogInfo("unfinished frames hold " + std::to_string(total) + " bytes across connections, above the cap of " +
              std::to_string(cap) + "; connections whose frames grow beyond it are closed");
    }
    Release(counted);
    return false;
  }
  EndBurstWhenLow();
  return true;
}

void HeldBytes::Release(std::size_t& counted) {
  total -= counted;
  counted = 0;
  EndBurstWhenLow();
}

void HeldBytes::EndBurstWhenLow() {
  if (refused == 0 || total > cap / 4 * 3) return;
  LogInfo("unfinished frames hold " + std::to_string(total) + " bytes again; " + std::to_string(refused) +
          (refused == 1 ? " connection was" : " connections were") + " closed at the cap");
  refused = 0;
}

GameSession::GameSession(asio::ip::tcp::socket socket, ServerContext& context, const SessionLimits& limits,
                         std::shared_ptr<HeldBytes> held, int number)
    : socket(std::move(socket)),
      idle(this->socket.get_executor()),
      limits(limits),
      name("connection " + std::to_string(number)),
      requests(context, name, [this](std::string frame) { return Send(std::move(frame)); }),
      readBuf(65536),
      held(std::move(held)) {}

void GameSession::Start() {
  asio::error_code ec;
  socket.set_option(asio::ip::tcp::no_delay(true), ec);
  LogInfo(name + " opened");
  lastFrame = std::chrono::steady_clock::now();
  WaitIdle();
  Read();
}

void GameSession::Read() {
  socket.async_read_some(asio::buffer(readBuf), [this, self = shared_from_this()](const asio::error_code& error,
                                                                                  std::size_t n) {
    if (closed) return;
    if (error) {
      Close(error == asio::error::eof ? "closed by the client" : error.message());
      return;
    }
    const SessionRequests::Fed fed = requests.Feed(readBuf.data(), n);
    if (fed.frames > 0) lastFrame = std::chrono::steady_clock::now();
    // In both cases the frames before are still answered.
    std::optional<std::string> stop;
    if (!held->Hold(heldCounted, requests.Held())) {
      requests.DropHeld();
      stop = "";  // logged once for the whole burst
    } else if (fed.broken) {
      stop = "sent a frame with a bad length";
    }
    AnswerWaiting(std::move(stop));
  });
}

// Nothing more is read while frames wait: what waits came from one read.
void GameSession::AnswerWaiting(std::optional<std::string> stop) {
  const bool more = requests.Answer(kFramesPerTurn);
  if (closed) return;  // a reply overflowed the write queue
  if (more) {
    // Nothing is read meanwhile, so the idle time counts from the last turn.
    lastFrame = std::chrono::steady_clock::now();
    asio::post(socket.get_executor(), [this, self = shared_from_this(), stop = std::move(stop)]() mutable {
      if (!closed) AnswerWaiting(std::move(stop));
    });
  } else if (stop) {
    CloseWhenSent(*stop);
  } else {
    Read();
  }
}

// Wakes when the idle time would run out and closes if no frame came since; a frame moves
// only lastFrame, so the timer is never cancelled and re-armed per frame.
void GameSession::WaitIdle() {
  idle.expires_at(lastFrame + limits.idleTimeout);
  idle.async_wait([this, self = shared_from_this()](const asio::error_code&) {
    if (closed) return;
    if (std::chrono::steady_clock::now() - lastFrame >= limits.idleTimeout) {
      Close("sent no frame for " + Seconds(limits.idleTimeout) + " s; closed");
      return;
    }
    WaitIdle();
  });
}

void GameSession::Close(const std::string& why) {
  if (closed) return;
  closed = true;
  if (!why.empty()) LogInfo(name + " " + why);
  requests.DropHeld();
  held->Release(heldCounted);
  asio::error_code ec;
  idle.cancel();
  socket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
  socket.close(ec);
}

bool GameSession::Send(std::string frame) {
  if (closed) return false;
  if (!writeQueue.empty() && queuedBytes + frame.size() > limits.maxQueuedBytes) {
    Close("does not read what it is sent (" + std::to_string(queuedBytes) + " bytes wait); closed");
    return false;
  }
  queuedBytes += frame.size();
  writeQueue.push_back(std::move(frame));
  if (writeQueue.size() == 1) Write();
  return true;
}

void GameSession::Write() {
  asio::async_write(socket, asio::buffer(writeQueue.front()),
                    [this, self = shared_from_this()](const asio::error_code& error, std::size_t) {
                      if (closed) return;
                      if (error) {
                        Close("write failed: " + error.message());
                        return;
                      }
                      queuedBytes -= writeQueue.front().size();
                      writeQueue.pop_front();
                      if (!writeQueue.empty()) {
                        Write();
                      } else if (closeWhenSent) {
                        Close(*closeWhenSent);
                      }
                    });
}

void GameSession::CloseWhenSent(const std::string& why) {
  if (writeQueue.empty()) {
    Close(why);
  } else {
    closeWhenSent = why;
  }
}

GameListener::GameListener(asio::io_context& io, ServerContext& context, const SessionLimits& limits,
                           unsigned short port)
    : acceptor(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), port)),
      retry(io),
      context(context),
      limits(limits),
      held(std::make_shared<HeldBytes>(limits.maxHeldBytes)) {
  Accept();
}

void GameListener::Accept() {
  acceptor.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
    if (!acceptor.is_open() || error == asio::error::operation_aborted) return;
    if (!error) {
      if (starved) LogInfo("accepting connections again");
      starved = false;
      std::make_shared<GameSession>(std::move(socket), context, limits, held, ++connections)->Start();
      Accept();
      return;
    }
    // A connection that went away before it was taken costs nothing; anything else (out of
    // descriptors or memory) lasts, so wait before trying again.
    if (error == asio::error::connection_aborted || error == asio::error::interrupted ||
        error == asio::error::try_again) {
      Accept();
      return;
    }
    if (!starved) {
      LogError("cannot accept a connection (" + error.message() + "); trying again every " +
               std::to_string(kAcceptRetry.count()) + " ms");
    }
    starved = true;
    retry.expires_after(kAcceptRetry);
    retry.async_wait([this](const asio::error_code& waited) {
      if (!waited) Accept();
    });
  });
}

}  // namespace server
