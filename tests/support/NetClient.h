#pragma once
// The client's network parts wired as the network system wires them, pumped frame by
// frame from the test's thread: HTTP poll, connect results, then the inbound drain.
#include <chrono>
#include <functional>
#include <thread>

#include "net/MsgIds.h"
#include "net/ZmHTTPConnector.h"
#include "net/ZmMsgHandler.h"
#include "net/ZmSocketConnector.h"
#include "support/RecordingReceiver.h"

struct NetClient {
  NetClient() {
    codec.SetReceiver(&receiver);
    http.Init(&codec);
    socket.Init(&codec);
  }

  void Frame() {
    http.Poll();
    socket.Update();
    codec.Update();
    ++frames;
  }

  // Pumps frames (1 ms apart) until done() holds or the time runs out; true when it held.
  bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frame();
    }
    return true;
  }

  void PumpFor(int ms) {
    PumpUntil([] { return false; }, ms);
  }

  // Connects and pumps until the callback has reported; returns its outcome.
  bool Connect(int port, const std::string& ip = "127.0.0.1") {
    int result = -1;
    socket.ConnectServer(ip, port, [&result](bool ok) { result = ok ? 1 : 0; });
    PumpUntil([&] { return result != -1; });
    return result == 1;
  }

  template <class T>
  void Send(const T& msg) {
    socket.SendMsg(MsgIdOf<T>, msg);
  }

  std::size_t Handled() const {
    std::lock_guard<std::mutex> lock(receiver.mutex);
    return receiver.handled.size();
  }

  RecordingReceiver receiver;
  ZmMsgHandler codec;
  ZmHTTPConnector http;
  ZmSocketConnector socket;
  int frames = 0;
};
