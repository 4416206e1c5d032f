// The TCP connector against scripted loopback peers: connect results, sends that must go
// nowhere, peers that close, malformed frames, split and joined frames, send order.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "framework/core/ClientSettings.h"
#include "support/NetClient.h"
#include "support/NetTestUtil.h"
#include "support/RawPeer.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Status = ZmSocketConnector::ConnectStatus;

Bytes MoneyFrame(int gold) {
  Msg::SC_ROLE_UPDATE_MONEY_MSG_2102 m;
  m.set_gold(gold);
  return ZmMsgHandler::HandleMsg(2102, m);
}

std::vector<int> Golds(const RecordingReceiver& r) {
  std::vector<int> golds;
  for (const auto& h : r.handled) {
    if (h.id == 2102) golds.push_back(std::static_pointer_cast<const Msg::SC_ROLE_UPDATE_MONEY_MSG_2102>(h.msg)->gold());
  }
  return golds;
}

TEST(TcpConnector, ARefusedConnectReportsFalseOnALaterFrameThenInvalid) {
  LogCapture log;
  NetClient client;
  std::vector<bool> results;
  client.socket.ConnectServer("127.0.0.1", RawPeer::ClosedPort(), [&](bool ok) { results.push_back(ok); });
  EXPECT_TRUE(results.empty());  // never inside the call
  ASSERT_TRUE(client.PumpUntil([&] { return !results.empty(); }));
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(client.socket.Status(), Status::INVALID);
  EXPECT_GE(log.CountLevel(LogLevel::Info), 1u);  // the failure's own text
  client.PumpFor(50);
  EXPECT_EQ(results.size(), 1u);
}

TEST(TcpConnector, AnAddressThatIsNotNumericIPv4ReportsFailure) {
  LogCapture log;
  NetClient client;
  std::vector<bool> results;
  client.socket.ConnectServer("game.example", 10001, [&](bool ok) { results.push_back(ok); });
  ASSERT_TRUE(client.PumpUntil([&] { return !results.empty(); }));
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_TRUE(log.Contains("not a numeric IPv4 address"));
  EXPECT_EQ(client.socket.Status(), Status::INVALID);
}

TEST(TcpConnector, APeerThatClosesAtOnceIsReportedAsTheConnectorSays) {
  RawPeer peer(/*closeOnAccept=*/true);
  LogCapture log;
  NetClient client;
  std::vector<bool> results;
  client.socket.ConnectServer("127.0.0.1", peer.Port(), [&](bool ok) { results.push_back(ok); });
  ASSERT_TRUE(client.PumpUntil([&] { return log.Count(LogLevel::Error, "Error! Receive a wrong msg!") == 1; }));
  ASSERT_TRUE(client.PumpUntil([&] { return !results.empty(); }));
  EXPECT_EQ(results, std::vector<bool>{true});
  client.Frame();
  EXPECT_EQ(client.socket.Status(), Status::INVALID);
  client.PumpFor(30);
  EXPECT_EQ(results.size(), 1u);
}

TEST(TcpConnector, ALocalCloseIsNotedAndTheStatusReadsDisconnectedUntilTheNextFrame) {
  RawPeer peer;
  NetClient client;
  ASSERT_TRUE(client.Connect(peer.Port()));
  EXPECT_EQ(client.socket.Status(), Status::CONNECTED);
  int disconnects = 0;
  client.socket.onDisConnect = [&] { ++disconnects; };
  LogCapture log;
  client.socket.CloseNetEnv();
  // The receive that was waiting finds the socket gone.
  EXPECT_EQ(log.Count(LogLevel::Info, "Note! Socket is disconnect!"), 1u);
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(client.socket.Status(), Status::DISCONNECTED);
  client.Frame();
  EXPECT_EQ(client.socket.Status(), Status::INVALID);
  EXPECT_EQ(disconnects, 1);
  // Closing again, or a close by the peer of a new connection, notes nothing more.
  client.socket.CloseNetEnv();
  ASSERT_TRUE(client.Connect(peer.Port()));
  ASSERT_TRUE(peer.WaitForConnections(2));
  peer.CloseLatest();
  ASSERT_TRUE(client.PumpUntil([&] { return log.Count(LogLevel::Error, "Error! Receive a wrong msg!") == 1; }));
  EXPECT_EQ(log.Count(LogLevel::Info, "Note! Socket is disconnect!"), 1u);
}

TEST(TcpConnector, ASendCallbackHearsWhetherTheFrameLeft) {
  RawPeer peer;
  NetClient client;
  Msg::CS_LOGIN_REQ_MSG_1000 login;
  login.set_accountid("told");
  std::mutex mutex;
  std::vector<bool> outcomes;
  const auto tell = [&](bool sent) {
    std::lock_guard<std::mutex> lock(mutex);
    outcomes.push_back(sent);
  };
  const auto told = [&] {
    std::lock_guard<std::mutex> lock(mutex);
    return outcomes;
  };
  // No socket before the first connect: nothing is sent and nobody is told.
  ZmMsgHandler::HandleSendMsg(MsgIdOf<Msg::CS_LOGIN_REQ_MSG_1000>, login, client.socket.Socket(), tell);
  EXPECT_EQ(client.socket.Socket(), nullptr);
  ASSERT_TRUE(client.Connect(peer.Port()));
  ZmMsgHandler::HandleSendMsg(MsgIdOf<Msg::CS_LOGIN_REQ_MSG_1000>, login, client.socket.Socket(), tell);
  ASSERT_TRUE(RawPeer::WaitUntil([&] { return told().size() == 1; }, 5000));
  EXPECT_EQ(told(), std::vector<bool>{true});
  // Told once the frame is with the kernel: the peer reads it on its own thread, a moment later.
  EXPECT_TRUE(RawPeer::WaitUntil([&] { return LoginAccounts(peer) == std::vector<std::string>{"told"}; }, 5000));
  // Frames far larger than the socket buffers, then a close at once: those not yet written
  // when it comes are told that they never left, after every one that did.
  Msg::CS_ADD_GOODS_MSG_1304 big;
  big.set_info(std::string(2 << 20, 'g'));
  constexpr int kBig = 8;
  for (int i = 0; i < kBig; ++i) ZmMsgHandler::HandleSendMsg(1304, big, client.socket.Socket(), tell);
  client.socket.CloseNetEnv();
  EXPECT_EQ(client.socket.Socket(), nullptr);
  const std::vector<bool> all = told();
  ASSERT_EQ(all.size(), 1u + kBig);
  EXPECT_FALSE(all.back());
  EXPECT_TRUE(std::is_sorted(all.rbegin(), all.rend()));  // trues, then falses
}

TEST(TcpConnector, SendsBeforeConnectWhileConnectingAndAfterCloseGoNowhereAndLogNoSendLine) {
  RawPeer peer;
  NetClient client;
  Msg::CS_LOGIN_REQ_MSG_1000 login;
  const auto accounts = [&] { return LoginAccounts(peer); };
  {
    LogCapture log;
    login.set_accountid("before");
    client.Send(login);
    int result = -1;
    client.socket.ConnectServer("127.0.0.1", peer.Port(), [&](bool ok) { result = ok; });
    // On loopback the connect may complete before this send, so it is either dropped or
    // arrives first; whether it was dropped cannot be read off the status afterwards.
    login.set_accountid("connecting");
    client.Send(login);
    ASSERT_TRUE(client.PumpUntil([&] { return result == 1; }));
    login.set_accountid("connected");
    client.Send(login);
    // Closing before the last frame has left would drop it with the other unsent frames.
    ASSERT_TRUE(RawPeer::WaitUntil(
        [&] {
          const auto names = accounts();
          return !names.empty() && names.back() == "connected";
        },
        5000));
    client.socket.CloseNetEnv();
    login.set_accountid("closed");
    client.Send(login);
    client.PumpFor(50);
    const auto names = accounts();
    const std::vector<std::string> connectingWent{"connecting", "connected"};
    const std::vector<std::string> connectingDropped{"connected"};
    EXPECT_EQ(names, names.size() == 2 ? connectingWent : connectingDropped);
    // The close's own note is the only line.
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Info, "Note! Socket is disconnect!"), 1u);
  }
  // The next send after a new connect goes out normally.
  ASSERT_TRUE(client.Connect(peer.Port()));
  login.set_accountid("again");
  client.Send(login);
  ASSERT_TRUE(RawPeer::WaitUntil([&] { return peer.Frames(1).size() == 1; }, 5000));
}

TEST(TcpConnector, FramesLeaveWholeAndInSendOrder) {
  RawPeer peer;
  NetClient client;
  ASSERT_TRUE(client.Connect(peer.Port()));
  // Many sends of mixed sizes in one burst, one far larger than a socket buffer.
  std::vector<std::string> sent;
  for (int i = 0; i < 200; ++i) {
    Msg::CS_ADD_GOODS_MSG_1304 gm;
    gm.set_info(std::to_string(i) + std::string(i == 50 ? 300000 : i * 7, 'g'));
    client.Send(gm);
    sent.push_back(gm.info());
  }
  ASSERT_TRUE(RawPeer::WaitUntil([&] { return peer.Frames(0).size() == sent.size(); }, 10000));
  const auto frames = peer.Frames(0);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].id, 1304);
    Msg::CS_ADD_GOODS_MSG_1304 got;
    ASSERT_TRUE(got.ParseFromArray(frames[i].body.data(), static_cast<int>(frames[i].body.size())));
    EXPECT_EQ(got.info(), sent[i]) << i;
  }
}

TEST(TcpConnector, SplitAndJoinedFramesArriveWholeAndInOrderOnTheMainThread) {
  RawPeer peer;
  NetClient client;
  ASSERT_TRUE(client.Connect(peer.Port()));
  ASSERT_TRUE(peer.WaitForConnections(1));  // the client can be connected before the peer accepts
  peer.WriteInPieces(Join({MoneyFrame(1), MoneyFrame(2), MoneyFrame(3)}), {1, 2, 3, 4, 5, 6, 7, 1});
  peer.Write(Join({MoneyFrame(4), MoneyFrame(5)}));
  ASSERT_TRUE(client.PumpUntil([&] { return client.Handled() == 5; }));
  EXPECT_EQ(Golds(client.receiver), (std::vector<int>{1, 2, 3, 4, 5}));
  for (const auto& h : client.receiver.handled) EXPECT_EQ(h.thread, std::this_thread::get_id());
}

TEST(TcpConnector, BadFramesAreLoggedAndDroppedWhileTheConnectionGoesOn) {
  RawPeer peer;
  LogCapture log;
  NetClient client;
  ASSERT_TRUE(client.Connect(peer.Port()));
  ASSERT_TRUE(peer.WaitForConnections(1));  // the client can be connected before the peer accepts
  peer.Write(Join({MoneyFrame(1), Hex("00 00 00 02 FF FF 08 01"), Hex("00 00 00 01 08 36 00"),
                   Hex("00 00 00 02 07 D2 08 01"), MoneyFrame(2)}));
  ASSERT_TRUE(client.PumpUntil([&] { return client.Handled() == 2; }));
  EXPECT_EQ(log.Count(LogLevel::Error, "MessageID : -1 is a Wrong Msg!"), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error, "MessageID : 2002 is a Wrong Msg!"), 1u);
  EXPECT_TRUE(log.Contains("MessageID : 2102 has a body that does not decode"));
  EXPECT_EQ(client.socket.Status(), Status::CONNECTED);
  peer.Write(MoneyFrame(3));
  ASSERT_TRUE(client.PumpUntil([&] { return client.Handled() == 3; }));
  EXPECT_EQ(Golds(client.receiver), (std::vector<int>{1, 2, 3}));
}

TEST(TcpConnector, ALengthOutsideTheFormatEndsTheConnection) {
  for (const char* badHeader : {"FF FF FF FF 08 36", "00 08 00 00 08 36"}) {
    SCOPED_TRACE(badHeader);
    RawPeer peer;
    LogCapture log;
    NetClient client;
    ASSERT_TRUE(client.Connect(peer.Port()));
    ASSERT_TRUE(peer.WaitForConnections(1));  // the client can be connected before the peer accepts
    peer.Write(Hex(badHeader));
    ASSERT_TRUE(client.PumpUntil([&] { return log.Count(LogLevel::Error, "Error! Receive a wrong msg!") == 1; }));
    EXPECT_TRUE(log.Contains("the stream is broken"));
    client.Frame();
    EXPECT_EQ(client.socket.Status(), Status::INVALID);
    ASSERT_TRUE(client.Connect(peer.Port()));
    ASSERT_TRUE(peer.WaitForConnections(2));  // the client can be connected before the peer accepts
    peer.Write(MoneyFrame(4));
    ASSERT_TRUE(client.PumpUntil([&] { return client.Handled() == 1; }));
    EXPECT_EQ(Golds(client.receiver), std::vector<int>{4});
  }
}

TEST(TcpConnector, AHalfFrameOfAClosedConnectionDoesNotLeakIntoTheNext) {
  RawPeer peer;
  LogCapture log;
  NetClient client;
  ASSERT_TRUE(client.Connect(peer.Port()));
  ASSERT_TRUE(peer.WaitForConnections(1));  // the client can be connected before the peer accepts
  const Bytes frame = MoneyFrame(9);
  peer.Write(Bytes(frame.begin(), frame.begin() + 7));
  ASSERT_TRUE(client.PumpUntil([&] { return log.Count(LogLevel::Warning, "Note! This buff maybe have half pack") == 1; }));
  peer.CloseLatest();
  ASSERT_TRUE(client.PumpUntil([&] { return client.socket.Status() == Status::INVALID; }));
  ASSERT_TRUE(client.Connect(peer.Port()));
  ASSERT_TRUE(peer.WaitForConnections(2));  // the client can be connected before the peer accepts
  peer.Write(MoneyFrame(4));
  ASSERT_TRUE(client.PumpUntil([&] { return client.Handled() == 1; }));
  client.PumpFor(20);
  EXPECT_EQ(Golds(client.receiver), std::vector<int>{4});
}

// A peer that sends a body that does not decode and closes at once: the close drops the
// frame before the game drains it, and the body is logged all the same.
TEST(TcpConnector, AnUndecodableBodyIsLoggedWhenThePeerClosesBeforeTheDrain) {
  RawPeer peer;
  LogCapture log;
  NetClient client;
  ASSERT_TRUE(client.Connect(peer.Port()));
  ASSERT_TRUE(peer.WaitForConnections(1));  // the client can be connected before the peer accepts
  peer.Write(RawFrame(2000, Hex("00")));
  peer.CloseLatest();
  ASSERT_TRUE(RawPeer::WaitUntil([&] { return client.socket.Status() == Status::DISCONNECTED; }, 5000));
  const std::string line = "MessageID : 2000 has a body that does not decode; it is dropped";
  EXPECT_EQ(log.Count(LogLevel::Error, line), 1u);
  client.Frame();
  EXPECT_EQ(client.Handled(), 0u);
  EXPECT_EQ(log.Count(LogLevel::Error, line), 1u);
}

// A peer that floods while the game does not drain: past the inbound limit the connection is
// closed with a line that says so, its queued frames go, and the client goes on.
TEST(TcpConnector, APeerThatFloodsPastTheInboundLimitIsClosed) {
  struct Limit {
    explicit Limit(std::size_t bytes) : previous(ClientSettings::Current().inboundQueueLimit) {
      ClientSettings::Current().inboundQueueLimit = bytes;
    }
    ~Limit() { ClientSettings::Current().inboundQueueLimit = previous; }
    std::size_t previous;
  } limit(1u << 20);
  RawPeer peer;
  LogCapture log;
  NetClient client;
  ASSERT_TRUE(client.Connect(peer.Port()));
  ASSERT_TRUE(peer.WaitForConnections(1));  // the client can be connected before the peer accepts
  // Empty heartbeats, 6 bytes on the wire and 22 in the queue each: several times the limit.
  const Bytes beat = RawFrame(2003, {});
  Bytes flood;
  for (int i = 0; i < 400000; ++i) flood.insert(flood.end(), beat.begin(), beat.end());
  peer.Write(flood);  // ends when the client has closed
  const std::string line = "more than the inbound limit of 1048576: the connection is closed";
  ASSERT_TRUE(RawPeer::WaitUntil([&] { return log.Contains(line); }, 10000));
  ASSERT_TRUE(RawPeer::WaitUntil([&] { return client.socket.Status() == Status::DISCONNECTED; }, 5000));
  EXPECT_EQ(client.codec.QueuedCount(), 0u);
  ASSERT_TRUE(client.PumpUntil([&] { return client.socket.Status() == Status::INVALID; }));
  EXPECT_EQ(client.Handled(), 0u);
  ASSERT_TRUE(client.Connect(peer.Port()));
  ASSERT_TRUE(peer.WaitForConnections(2));
  peer.Write(MoneyFrame(4));
  ASSERT_TRUE(client.PumpUntil([&] { return client.Handled() == 1; }));
  EXPECT_EQ(Golds(client.receiver), std::vector<int>{4});
  std::size_t closes = 0;
  for (const auto& e : log.Entries()) closes += e.text.find(line) != std::string::npos;
  EXPECT_EQ(closes, 1u);
}

TEST(TcpConnector, ANewConnectReplacesTheOldConnectionAndDropsItsQueuedMessages) {
  RawPeer first, second;
  NetClient client;
  ASSERT_TRUE(client.Connect(first.Port()));
  ASSERT_TRUE(first.WaitForConnections(1));  // the client can be connected before the peer accepts
  first.Write(MoneyFrame(1));
  ASSERT_TRUE(RawPeer::WaitUntil([&] { return client.codec.QueuedCount() == 1; }, 5000));
  ASSERT_TRUE(client.Connect(second.Port()));
  ASSERT_TRUE(second.WaitForConnections(1));  // the client can be connected before the peer accepts
  EXPECT_EQ(client.Handled(), 0u);
  first.Write(MoneyFrame(2));  // the old connection is closed: this goes nowhere
  second.Write(MoneyFrame(3));
  ASSERT_TRUE(client.PumpUntil([&] { return client.Handled() == 1; }));
  client.PumpFor(30);
  EXPECT_EQ(Golds(client.receiver), std::vector<int>{3});
}

TEST(TcpConnector, AConnectResultIsReportedBeforeTheMessagesOfTheSameFrame) {
  RawPeer peer;
  NetClient client;
  std::vector<std::string> order;
  client.socket.ConnectServer("127.0.0.1", peer.Port(), [&](bool) { order.push_back("connected"); });
  ASSERT_TRUE(peer.WaitForConnections(1));
  peer.Write(MoneyFrame(1));
  // Wait, without pumping, until the message is queued; then one frame reports both.
  ASSERT_TRUE(RawPeer::WaitUntil([&] { return client.codec.QueuedCount() == 1; }, 5000));
  client.socket.Update();
  order.push_back(client.Handled() == 0 ? "no message yet" : "message first");
  client.codec.Update();
  EXPECT_EQ(order, (std::vector<std::string>{"connected", "no message yet"}));
  EXPECT_EQ(client.Handled(), 1u);
}

}  // namespace

TEST(TcpConnector, ASendFromTheConnectCallbackLeaves) {
  // The login screen sends its sign-in from the success callback: by then the connection
  // must take sends. The main thread spins so that it runs the callback as early as it can.
  RawPeer peer;
  NetClient client;
  constexpr int kConnects = 60;
  for (int i = 0; i < kConnects; ++i) {
    bool reported = false;
    client.socket.ConnectServer("127.0.0.1", peer.Port(), [&](bool ok) {
      reported = true;
      ASSERT_TRUE(ok);
      Msg::CS_LOGIN_REQ_MSG_1000 login;
      login.set_accountid("n" + std::to_string(i));
      client.Send(login);
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!reported && std::chrono::steady_clock::now() < end) client.Frame();
    ASSERT_TRUE(reported);
    ASSERT_TRUE(peer.WaitForConnections(static_cast<std::size_t>(i) + 1));
    ASSERT_TRUE(RawPeer::WaitUntil([&] { return peer.Frames(static_cast<std::size_t>(i)).size() == 1; }, 5000))
        << "the send of connect " << i << " was dropped";
  }
}
