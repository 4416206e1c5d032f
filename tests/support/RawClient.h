#pragma once
// A scripted TCP client on loopback for what a well-behaved client never does: malformed
// frames, frames split at every byte, never reading. Non-blocking underneath, so every wait
// has a time limit.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "support/LoopbackSocket.h"
#include "support/RawPeer.h"

class RawClient {
 public:
  using Bytes = RawPeer::Bytes;

  // receiveBuffer > 0: see ConnectLoopback.
  explicit RawClient(int port, int receiveBuffer = 0) : fd(ConnectLoopback(port, receiveBuffer)), connected(fd >= 0) {
    if (connected) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  ~RawClient() {
    if (fd >= 0) close(fd);
  }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool Connected() const { return connected; }

  // Writes every byte (in as few writes as the socket allows); false when the peer closed or
  // the bytes were not taken in time.
  bool Write(const Bytes& bytes, int timeoutMs = 5000) {
    const auto end = Deadline(timeoutMs);
    std::size_t at = 0;
    while (at < bytes.size()) {
      const ssize_t n = send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (n > 0) {
        at += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
      if (std::chrono::steady_clock::now() > end) return false;
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 10);
    }
    return true;
  }

  // Writes each byte on its own, with a pause between, so that each arrives in a read of its own.
  bool WriteBytewise(const Bytes& bytes) {
    for (std::uint8_t byte : bytes) {
      if (!Write(Bytes{byte})) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Reads until count frames have come (or the peer closed, or the time ran out); returns
  // every frame received so far.
  std::vector<RawPeer::Frame> Frames(std::size_t count, int timeoutMs = 5000) {
    const auto end = Deadline(timeoutMs);
    while (RawPeer::SplitFrames(received).size() < count && !closed && std::chrono::steady_clock::now() < end) {
      ReadSome(10);
    }
    return RawPeer::SplitFrames(received);
  }

  // Takes what has come, without waiting; true once the peer closed.
  bool Closed() {
    ReadSome(0);
    return closed;
  }

  // Reads (keeping what comes) until the peer closes; true when it did within the time.
  bool ClosedWithin(int timeoutMs) {
    const auto end = Deadline(timeoutMs);
    while (!closed && std::chrono::steady_clock::now() < end) ReadSome(10);
    return closed;
  }

 private:
  static std::chrono::steady_clock::time_point Deadline(int timeoutMs) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  }

  void ReadSome(int waitMs) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return;
    std::uint8_t buf[65536];
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n > 0) {
      received.insert(received.end(), buf, buf + n);
    } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      closed = true;
    }
  }

  int fd = -1;
  bool connected = false;
  bool closed = false;  // the peer ended the connection
  Bytes received;
};
