#pragma once
// A scripted TCP peer on loopback for what a well-behaved server never does: closing at
// once, sending malformed frames, splitting and joining frames at chosen bytes. It records
// every byte it receives, per connection.
#include <asio.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "net/Messages.h"

class RawPeer {
 public:
  using Bytes = std::vector<std::uint8_t>;

  struct Frame {
    int id;
    Bytes body;
  };

  explicit RawPeer(bool closeOnAccept = false)
      : acceptor(context, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)), closeOnAccept(closeOnAccept) {
    Accept();
    thread = std::thread([this] { context.run(); });
  }

  ~RawPeer() {
    asio::post(context, [this] {
      asio::error_code ec;
      acceptor.close(ec);
      for (auto& c : connections) c->socket.close(ec);
    });
    context.stop();
    thread.join();
  }

  int Port() const { return acceptor.local_endpoint().port(); }

  // A loopback port on which nothing listens: bound once, then released.
  static int ClosedPort() {
    asio::io_context io;
    asio::ip::tcp::acceptor a(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    return a.local_endpoint().port();
  }

  std::size_t Connections() {
    std::lock_guard<std::mutex> lock(mutex);
    return connections.size();
  }

  bool WaitForConnections(std::size_t n, int timeoutMs = 5000) {
    return WaitUntil([&] { return Connections() >= n; }, timeoutMs);
  }

  // Writes bytes to the latest connection (blocking until written).
  void Write(const Bytes& bytes) {
    std::promise<void> done;
    asio::post(context, [&] {
      asio::error_code ec;
      if (!connections.empty()) asio::write(connections.back()->socket, asio::buffer(bytes), ec);
      done.set_value();
    });
    done.get_future().wait();
  }

  // Writes bytes in pieces of the given sizes (the last piece takes the rest), with a pause
  // between pieces so that each arrives in a read of its own.
  void WriteInPieces(const Bytes& bytes, const std::vector<std::size_t>& sizes) {
    std::size_t at = 0;
    for (std::size_t size : sizes) {
      if (at >= bytes.size()) break;
      const std::size_t n = std::min(size, bytes.size() - at);
      Write(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + n)));
      at += n;
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    if (at < bytes.size()) Write(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end()));
  }

  void CloseLatest() {
    std::promise<void> done;
    asio::post(context, [&] {
      asio::error_code ec;
      if (!connections.empty()) connections.back()->socket.close(ec);
      done.set_value();
    });
    done.get_future().wait();
  }

  // The complete frames at the start of a byte stream (split here, independently of the
  // client's codec).
  static std::vector<Frame> SplitFrames(const Bytes& in) {
    std::vector<Frame> frames;
    std::size_t at = 0;
    while (in.size() - at >= 6) {
      const std::size_t length = (std::size_t{in[at]} << 24) | (std::size_t{in[at + 1]} << 16) |
                                 (std::size_t{in[at + 2]} << 8) | in[at + 3];
      if (in.size() - at - 6 < length) break;
      frames.push_back({(in[at + 4] << 8) | in[at + 5], Bytes(in.begin() + static_cast<std::ptrdiff_t>(at + 6),
                                                              in.begin() + static_cast<std::ptrdiff_t>(at + 6 + length))});
      at += 6 + length;
    }
    return frames;
  }

  // The frames received on a connection so far.
  std::vector<Frame> Frames(std::size_t connection) {
    std::lock_guard<std::mutex> lock(mutex);
    if (connection >= connections.size()) return {};
    return SplitFrames(connections[connection]->received);
  }

  std::size_t BytesReceived(std::size_t connection) {
    std::lock_guard<std::mutex> lock(mutex);
    return connection < connections.size() ? connections[connection]->received.size() : 0;
  }

  template <class F>
  static bool WaitUntil(F done, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

 private:
  struct Connection {
    explicit Connection(asio::ip::tcp::socket s) : socket(std::move(s)) {}
    asio::ip::tcp::socket socket;
    Bytes received;
    std::uint8_t buf[65536];
  };

  void Accept() {
    acceptor.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
      if (error) return;
      auto connection = std::make_shared<Connection>(std::move(socket));
      {
        std::lock_guard<std::mutex> lock(mutex);
        connections.push_back(connection);
      }
      if (closeOnAccept) {
        asio::error_code ec;
        connection->socket.close(ec);
      } else {
        Read(connection);
      }
      Accept();
    });
  }

  void Read(const std::shared_ptr<Connection>& c) {
    c->socket.async_read_some(asio::buffer(c->buf), [this, c](const asio::error_code& error, std::size_t n) {
      if (error) return;
      {
        std::lock_guard<std::mutex> lock(mutex);
        c->received.insert(c->received.end(), c->buf, c->buf + n);
      }
      Read(c);
    });
  }

  asio::io_context context;
  asio::ip::tcp::acceptor acceptor;
  bool closeOnAccept;
  std::mutex mutex;
  std::vector<std::shared_ptr<Connection>> connections;
  std::thread thread;
};

/// The account names of the sign-in requests the peer's first connection received, in order.
inline std::vector<std::string> LoginAccounts(RawPeer& peer) {
  std::vector<std::string> names;
  for (const auto& frame : peer.Frames(0)) {
    Msg::CS_LOGIN_REQ_MSG_1000 got;
    EXPECT_TRUE(got.ParseFromArray(frame.body.data(), static_cast<int>(frame.body.size())));
    names.push_back(got.accountid());
  }
  return names;
}
