// The bounds of the client's HTTP transfers against a real HTTP peer on loopback: a reply
// body over the cap and a transfer past its time each end as a failure with one clear
// line, through both doors, the network system's server-list POST (whose reply is then
// fed to nobody) and the web-transfer routines (whose callback hears false).
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "HttpPeer.h"
#include "support/NetSystemTest.h"
#include "net/Messages.h"
#include "net/ZmNetManager.h"

namespace {

using engine::LogLevel;

// Serves the server-list path (POST, GET and PUT alike) in the way the test last chose:
// the whole body with its length, the body again and again without end, nothing at all, or
// a byte of the body every 20 ms.
class BoundsPeer {
 public:
  enum class Mode { Whole, Endless, Silent, Trickle };

  BoundsPeer()
      : http([this](httplib::Server& routes) {
          const auto serve = [this](const httplib::Request&, httplib::Response& res) { Serve(res); };
          routes.Post("/cgi-bin/serverlist", serve);
          routes.Get("/cgi-bin/serverlist", serve);
          routes.Put("/cgi-bin/serverlist", serve);
        }) {}
  ~BoundsPeer() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
    }
    wake.notify_all();
  }

  void Answer(Mode how, std::string with) {
    std::lock_guard<std::mutex> lock(mutex);
    mode = how;
    body = std::move(with);
  }
  std::string HostAndPort() const { return "127.0.0.1:" + std::to_string(http.port); }
  std::string Url() const { return http.Url("/cgi-bin/serverlist"); }

 private:
  void Serve(httplib::Response& res) {
    std::unique_lock<std::mutex> lock(mutex);
    const std::string bytes = body;
    switch (mode) {
      case Mode::Whole:
        res.set_content(bytes, "Protobuf");
        return;
      case Mode::Silent:
        // Holds the request unanswered until the peer goes.
        wake.wait_for(lock, std::chrono::seconds(60), [this] { return stopping; });
        return;
      case Mode::Endless:
      case Mode::Trickle: {
        const bool slow = mode == Mode::Trickle;
        lock.unlock();
        res.set_chunked_content_provider("Protobuf", [this, bytes, slow](std::size_t, httplib::DataSink& sink) {
          if (Stopping()) return false;
          if (!slow) return sink.write(bytes.data(), bytes.size());
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          return sink.write(bytes.data(), 1);
        });
        return;
      }
    }
  }
  bool Stopping() {
    std::lock_guard<std::mutex> lock(mutex);
    return stopping;
  }

  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  Mode mode = Mode::Whole;
  std::string body;
  HttpPeer http;  // last: it stops serving before the state above goes
};

class WebBounds : public NetSystemTest {
 protected:
  using Mode = BoundsPeer::Mode;

  // One door, and the way the peer answers through it.
  struct Case {
    std::string name;
    Mode mode;
    bool viaManager;  // the web-transfer routine, else the network system's POST
    bool put = false;  // the routine's PUT, else its GET
  };

  void SetUp() override {
    NetSystemTest::SetUp();
    ClientSettings::Current().serverListHost = peer.HostAndPort();
    Msg::LC_SERVER_LIST_RSP_102 list;
    auto* group = list.add_groups();
    group->set_servername("north");
    group->set_serverip("127.0.0.1");
    group->set_serverport(10001);
    const Bytes bytes = ZmMsgHandler::HandleMsg(MsgIdOf<Msg::LC_SERVER_LIST_RSP_102>, list);
    frame.assign(bytes.begin(), bytes.end());
  }

  // Starts the case's transfer and pumps until it has ended: for the network system, until
  // the connector has forgotten its request; for the routine, until its callback has run.
  // True when the caller got the reply: the list reached its handler, or the callback heard
  // true.
  bool Run(const Case& c, const engine::LogCapture& cap) {
    bool answered = false, outcome = false;
    if (!c.viaManager) {
      gm->NetSystem()->SendMsg(Msg::CL_SERVER_LIST_REQ_101());
      EXPECT_TRUE(PumpUntil([&] { return gm->NetSystem()->HttpConnector()->PendingCount() == 0; }));
    } else {
      auto onResponse = ZmNetManager::ResponseDelegate::FromFunction([&](bool ok, std::shared_ptr<ZmWebRequest>) {
        answered = true;
        outcome = ok;
      });
      if (c.put) {
        ZmNetManager::Instance()->PostMsg(Msg::CL_SERVER_LIST_REQ_101(), peer.Url(), "X-Probe", "1", onResponse);
      } else {
        ZmNetManager::Instance()->GetMsg(peer.Url(), onResponse);
      }
      EXPECT_TRUE(PumpUntil([&] { return answered; }));
    }
    PumpFor(30);  // anything fed late would be handled by now
    // One list at the most, and none from the routine, whose reply goes to no codec.
    const std::size_t lists = cap.Count(LogLevel::Info, "HandleLC_SERVER_LIST_RSP_102");
    EXPECT_LE(lists, c.viaManager ? 0u : 1u);
    return c.viaManager ? outcome : lists == 1;
  }

  // Runs the case against the peer answering body its way: the caller hears of a failure,
  // no sooner than atLeast after the start, and the one line logged is line.
  void ExpectFailure(const Case& c, const std::string& body, const std::string& line,
                     std::chrono::milliseconds atLeast = std::chrono::milliseconds(0)) {
    SCOPED_TRACE(c.name);
    engine::LogCapture cap;
    peer.Answer(c.mode, body);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Run(c, cap));
    EXPECT_GE(std::chrono::steady_clock::now() - start, atLeast);
    EXPECT_EQ(cap.Count(LogLevel::Info, line), 1u);
    EXPECT_EQ(ErrorLines(cap), 1u);
  }

  static std::size_t ErrorLines(const engine::LogCapture& cap) {
    std::size_t n = 0;
    for (const auto& e : cap.Entries()) n += e.text.rfind("error is :", 0) == 0;
    return n;
  }

  BoundsPeer peer;
  std::string frame;  // one whole server-list reply frame
};

TEST_F(WebBounds, AReplyBodyOverTheCapFailsItsTransferAndNoneOfItIsUsed) {
  const std::size_t cap = frame.size();
  ClientSettings::Current().webReplyLimit = cap;
  const std::string line = "error is :reply body larger than " + std::to_string(cap) + " bytes";
  const std::string overByOne = frame + "x";
  const std::vector<Case> over = {
      {"POST, length declared over the cap", Mode::Whole, false},
      {"POST, frames without end", Mode::Endless, false},
      {"GET, length declared over the cap", Mode::Whole, true},
      {"PUT, frames without end", Mode::Endless, true, true},
  };
  // Whole frames come before the cut of an endless body: none of them reaches a handler.
  for (const Case& c : over) ExpectFailure(c, c.mode == Mode::Whole ? overByOne : frame, line);
  // A body of exactly the cap is taken whole.
  for (const Case& c : {Case{"POST at the cap", Mode::Whole, false}, Case{"GET at the cap", Mode::Whole, true}}) {
    SCOPED_TRACE(c.name);
    engine::LogCapture cap;
    peer.Answer(Mode::Whole, frame);
    EXPECT_TRUE(Run(c, cap));
    EXPECT_EQ(ErrorLines(cap), 0u);
  }
}

TEST_F(WebBounds, ATransferPastItsTimeFailsOnceThatTimeHasPassed) {
  constexpr long kTimeoutMs = 400;
  ClientSettings::Current().webTimeoutMs = kTimeoutMs;
  const std::string line = "error is :transfer not finished within " + std::to_string(kTimeoutMs) + " ms";
  const std::vector<Case> stalls = {
      {"POST, no reply at all", Mode::Silent, false},
      {"POST, a reply that trickles", Mode::Trickle, false},
      {"GET, no reply at all", Mode::Silent, true},
      {"PUT, a reply that trickles", Mode::Trickle, true, true},
  };
  for (const Case& c : stalls) ExpectFailure(c, frame, line, std::chrono::milliseconds(kTimeoutMs));
}

}  // namespace
