#include "net/ZmSocketConnector.h"

#include <chrono>
#include <exception>
#include <future>
#include <thread>
#include <vector>

#include <asio.hpp>

#include "engine/log/Guard.h"
#include "framework/core/ClientSettings.h"

// Everything that touches the socket runs on the one background thread; the main thread
// reaches it through posted work. The status and the connection generation are shared and
// locked; a completion that belongs to a replaced or closed connection sees an old
// generation and does nothing. The Io is the current socket that sends are handed to.
struct ZmSocketConnector::Io final : ZmSendSocket {
  explicit Io(ZmSocketConnector& owner)
      : owner(owner), work(asio::make_work_guard(context)), recvBuf(MAX_PACKET_SIZE) {
    thread = std::thread([this] {
      threadId = std::this_thread::get_id();
      started.set_value();
      context.run();
    });
    started.get_future().wait();
  }

  ~Io() {
    Run([this] {
      silent = true;
      CloseSocket();
    });
    work.reset();
    context.stop();
    thread.join();
  }

  // Runs fn on the background thread and waits for it (at once when already there).
  void Run(const std::function<void()>& fn) {
    if (std::this_thread::get_id() == threadId) {
      fn();
      return;
    }
    std::promise<void> done;
    asio::post(context, [&] {
      fn();
      done.set_value();
    });
    done.get_future().wait();
  }

  std::uint64_t Generation() {
    std::lock_guard<std::mutex> lock(stateMutex);
    return generation;
  }

  void SetStatus(ConnectStatus value) {
    std::lock_guard<std::mutex> lock(stateMutex);
    status = value;
  }

  // Closes the current socket, drops unsent frames and queued received ones, and moves to a new
  // generation so that completions still pending for it are ignored. A receive still pending
  // (a close from this side) would find the socket gone: that is noted here, as it completes
  // doing nothing.
  void CloseSocket() {
    timer.cancel();
    if (socket) {
      asio::error_code ec;
      if (connected) {
        socket->shutdown(asio::ip::tcp::socket::shutdown_both, ec);
        if (ec && !silent) engine::Log::Error("SocketShutdown");
      }
      socket->close(ec);
      if (ec && !silent) engine::Log::Error("mSocket.Close()");
      if (!silent && owner.msgHandler != nullptr) {
        engine::GuardedReport([this] { owner.msgHandler->ClearQueue(); },
                              [](std::string_view) { engine::Log::Error("msgHandler.ClearQueue()"); });
      }
      socket.reset();
    }
    connected = false;
    stream.Reset();
    {
      std::lock_guard<std::mutex> lock(stateMutex);
      ++generation;
      status = ConnectStatus::DISCONNECTED;
    }
    if (receiving) {
      receiving = false;
      if (!silent) engine::Log::Info("Note! Socket is disconnect!");
    }
    DropUnsent();
  }

  // Forgets the frames not yet written; their senders hear that they never left.
  void DropUnsent() {
    std::deque<Outgoing> dropped;
    dropped.swap(writeQueue);
    if (silent) return;  // the connector is going: nobody waits for an outcome
    for (Outgoing& out : dropped) {
      if (out.done) out.done(false);
    }
  }

  void Connect(const std::string& ip, int port, const ConnectDelegate& del) {
    CloseSocket();
    inboundLimit = ClientSettings::Current().inboundQueueLimit;
    SetStatus(ConnectStatus::CONNECTING);
    const std::uint64_t gen = Generation();
    asio::error_code ec;
    const asio::ip::address_v4 address = asio::ip::make_address_v4(ip, ec);
    if (ec || port < 0 || port > 65535) {
      owner.QueueResult(false, del);
      CloseSocket();
      engine::Log::Info("Cannot connect to \"" + ip + "\" port " + std::to_string(port) +
                        ": not a numeric IPv4 address and port");
      return;
    }
    socket = std::make_shared<asio::ip::tcp::socket>(context);
    timer.expires_after(std::chrono::milliseconds(CONNECT_TIMEOUT_MS));
    timer.async_wait([this, gen, del](const asio::error_code& error) {
      if (error || gen != Generation()) return;
      owner.QueueResult(false, del);
      CloseSocket();
      engine::Log::Info("Connect timed out");
    });
    socket->async_connect(asio::ip::tcp::endpoint(address, static_cast<unsigned short>(port)),
                          [this, gen, del](const asio::error_code& error) { OnConnect(gen, del, error); });
  }

  void OnConnect(std::uint64_t gen, const ConnectDelegate& del, asio::error_code error) {
    if (gen != Generation()) return;
    timer.cancel();
    if (!error) socket->set_option(asio::ip::tcp::no_delay(true), error);
    if (error) {
      owner.QueueResult(false, del);
      CloseSocket();
      engine::Log::Info(error.message());
      return;
    }
    // Connected before the result is queued: the callback may send at once.
    connected = true;
    SetStatus(ConnectStatus::CONNECTED);
    owner.QueueResult(true, del);
    Receive(gen);
  }

  void Receive(std::uint64_t gen) {
    receiving = true;
    socket->async_read_some(asio::buffer(recvBuf.data(), recvBuf.size()),
                            [this, gen](const asio::error_code& error, std::size_t n) { OnReceive(gen, error, n); });
  }

  void OnReceive(std::uint64_t gen, const asio::error_code& error, std::size_t n) {
    if (gen != Generation()) return;
    receiving = false;
    if (!socket || !connected) {
      engine::Log::Info("Note! Socket is disconnect!");
      CloseSocket();
      return;
    }
    if (error == asio::error::eof || (!error && (n == 0 || n > recvBuf.size()))) {
      CloseSocket();
      engine::Log::Error("Error! Receive a wrong msg!");
      return;
    }
    if (error) {
      CloseSocket();
      engine::Log::Info(error.message());
      return;
    }
    if (owner.msgHandler != nullptr && !owner.msgHandler->HandleReceiveMsg(stream, recvBuf.data(), n)) {
      // A frame length outside the format: the stream cannot be resynchronised.
      CloseSocket();
      engine::Log::Error("Error! Receive a wrong msg!");
      return;
    }
    // The main thread is far behind (or the peer floods): the queue must not grow without end.
    if (owner.msgHandler != nullptr) {
      const std::size_t queued = owner.msgHandler->QueuedBytes();
      if (queued > inboundLimit) {
        engine::Log::Error("Received frames waiting for the game take " + std::to_string(queued) +
                           " bytes, more than the inbound limit of " + std::to_string(inboundLimit) +
                           ": the connection is closed");
        CloseSocket();
        return;
      }
    }
    Receive(gen);
  }

  void Send(std::uint64_t gen, Bytes frame, SendCallback done) {
    if (gen != Generation() || !connected) {
      if (done) done(false);  // closed after the frame was handed over
      return;
    }
    writeQueue.push_back({std::move(frame), std::move(done)});
    if (writeQueue.size() == 1) Write(gen);
  }

  void Write(std::uint64_t gen) {
    // A large frame leaves in several writes, each started on the socket when the last one
    // completes: the handler keeps the socket object alive until the last of them, also when
    // a close forgets the socket meanwhile.
    asio::async_write(*socket, asio::buffer(writeQueue.front().frame),
                      [this, gen, keep = socket](const asio::error_code& error, std::size_t) {
                        if (gen != Generation()) return;
                        if (error) {
                          // The receive side notices a broken connection; unsent frames go.
                          engine::Log::Info("Send failed: " + error.message());
                          DropUnsent();
                          return;
                        }
                        SendCallback done = std::move(writeQueue.front().done);
                        writeQueue.pop_front();
                        if (!writeQueue.empty()) Write(gen);
                        if (done) done(true);
                      });
  }

  bool Connected() const override {
    std::lock_guard<std::mutex> lock(stateMutex);
    return status == ConnectStatus::CONNECTED;
  }

  void BeginSend(Bytes frame, SendCallback callback) override { owner.SendFrame(std::move(frame), std::move(callback)); }

  // A frame waiting to be written, with whoever waits for its outcome.
  struct Outgoing {
    Bytes frame;
    SendCallback done;
  };

  ZmSocketConnector& owner;
  asio::io_context context;
  asio::executor_work_guard<asio::io_context::executor_type> work;
  std::thread thread;
  std::thread::id threadId;
  std::promise<void> started;

  // Background thread only.
  std::shared_ptr<asio::ip::tcp::socket> socket;
  asio::steady_timer timer{context};
  bool connected = false;
  bool receiving = false;  // a receive is pending on the socket
  bool silent = false;     // set while the connector is destroyed
  std::size_t inboundLimit = 0;  // of the connection's queued frames, in bytes
  std::vector<std::uint8_t> recvBuf;
  std::deque<Outgoing> writeQueue;
  FrameReassembler stream;

  // Shared, under stateMutex.
  mutable std::mutex stateMutex;
  ConnectStatus status = ConnectStatus::INVALID;
  std::uint64_t generation = 0;
};

ZmSocketConnector::ZmSocketConnector() : io(std::make_unique<Io>(*this)) {}

ZmSocketConnector::~ZmSocketConnector() { io.reset(); }

void ZmSocketConnector::Init(ZmMsgHandler* handler) { msgHandler = handler; }

void ZmSocketConnector::QueueResult(bool success, const ConnectDelegate& del) {
  if (!del) return;
  std::lock_guard<std::mutex> lock(sysOb);
  (success ? connectSucQueue : connectFailQueue).push_back(del);
}

void ZmSocketConnector::ConnectServer(const std::string& ip, int port, ConnectDelegate del) {
  {
    std::lock_guard<std::mutex> lock(io->stateMutex);
    io->status = ConnectStatus::CONNECTING;
  }
  io->Run([&] { io->Connect(ip, port, del); });
}

void ZmSocketConnector::CloseNetEnv() {
  io->Run([this] { io->CloseSocket(); });
}

ZmSocketConnector::ConnectStatus ZmSocketConnector::Status() const {
  std::lock_guard<std::mutex> lock(io->stateMutex);
  return io->status;
}

void ZmSocketConnector::SetConnectStatus(ConnectStatus status) { io->SetStatus(status); }

ZmSendSocket* ZmSocketConnector::Socket() {
  const ConnectStatus status = Status();
  return status == ConnectStatus::CONNECTING || status == ConnectStatus::CONNECTED ? io.get() : nullptr;
}

void ZmSocketConnector::SendFrame(Bytes frame, ZmSendSocket::SendCallback callback) {
  std::uint64_t gen = 0;
  bool open = false;
  {
    std::lock_guard<std::mutex> lock(io->stateMutex);
    open = io->status == ConnectStatus::CONNECTED;
    gen = io->generation;
  }
  if (!open) {
    if (callback) callback(false);  // closed since the sender looked
    return;
  }
  try {
    // The work holds the Io itself: while the connector is destroyed `io` already reads null,
    // and the Io's destructor still runs the work queued before it.
    Io* target = io.get();
    asio::post(target->context, [target, gen, f = std::move(frame), c = std::move(callback)]() mutable {
      target->Send(gen, std::move(f), std::move(c));
    });
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
}

void ZmSocketConnector::ReceivePack(const std::uint8_t* buff, std::size_t n) {
  io->Run([&] {
    if (msgHandler != nullptr) msgHandler->HandleReceiveMsg(io->stream, buff, n);
  });
}

void ZmSocketConnector::Update() {
  bool disconnected = false;
  {
    std::lock_guard<std::mutex> lock(io->stateMutex);
    if (io->status == ConnectStatus::DISCONNECTED) {
      io->status = ConnectStatus::INVALID;
      disconnected = true;
    }
  }
  if (disconnected && onDisConnect) onDisConnect();

  ConnectDelegate failed;
  ConnectDelegate succeeded;
  {
    std::lock_guard<std::mutex> lock(sysOb);
    if (!connectFailQueue.empty()) {
      failed = std::move(connectFailQueue.front());
      connectFailQueue.pop_front();
    }
    if (!connectSucQueue.empty()) {
      succeeded = std::move(connectSucQueue.front());
      connectSucQueue.pop_front();
    }
  }
  if (failed) failed(false);
  if (succeeded) succeeded(true);
}
