// The web-transfer behaviour against a real HTTP peer on loopback: a GET and a PUT run as
// routines over engine frames on the manual clock, progress comes each frame before the one
// response, and every kind of failure reaches the callback as a failure.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "net/Messages.h"
#include "net/ZmNetManager.h"
#include "HttpPeer.h"
#include "support/TempDir.h"

namespace {

// A tiny HTTP peer: GET /list answers a sizeable body, PUT /upload stores what it got,
// PUT /broken answers 500; anything else is 404.
class LoopbackPeer {
 public:
  // What a handler saw of one request. The probe header and body are copied out, because the
  // request belongs to the server.
  struct Seen {
    std::string method, path, probeHeader, body;
  };

  LoopbackPeer()
      : http([this](httplib::Server& routes) {
          routes.Get("/list", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            // Large enough that the transfer is more than a token few bytes, which gives progress
            // something to report.
            res.set_content(std::string(200000, 'x'), "text/plain");
          });
          routes.Put("/upload", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content("stored", "text/plain");
          });
          routes.Put("/broken", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.status = 500;
          });
        }) {}

  std::string Url(const std::string& path) const { return http.Url(path); }
  // Returns a copy taken under the lock, so a test can inspect it while the peer's handlers may
  // still be adding records.
  std::vector<Seen> SeenSoFar() {
    std::lock_guard<std::mutex> lock(mutex);
    return seen;
  }

 private:
  // Called by the handlers, outside the test's own thread, hence the lock. Requests that match no
  // route never get here, so a 404 leaves no record.
  void Record(const httplib::Request& req) {
    std::lock_guard<std::mutex> lock(mutex);
    seen.push_back({req.method, req.path, req.get_header_value("X-Probe"), req.body});
  }

  std::mutex mutex;
  std::vector<Seen> seen;
  HttpPeer http;  // last: it stops serving before the records go
};

// A loopback port that nothing listens on.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in addr is still zero, which asks the system to choose a free one.
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  // Reads back the port the system chose. Closing the socket afterwards leaves that port without a
  // listener, so a connection to it is refused.
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

class ZmNetManagerTest : public ::testing::Test {
 protected:
  struct Response {
    // Both arguments of the callback are kept, with the request reduced to whether one was passed.
    bool isSucess;
    bool reqGiven;
  };

  void SetUp() override {
    engine::Engine::Reset();
    manager = ZmNetManager::Instance();
    ASSERT_NE(manager, nullptr);
  }
  // Runs before the fixture's members are destroyed, while the lists the delegates write to still
  // exist.
  void TearDown() override { engine::Engine::Reset(); }

  ZmNetManager::ResponseDelegate OnResponse() {
    // The lambda holds the fixture by plain pointer, so it must not be called once the fixture is
    // gone. The progress delegate has the same limit.
    return ZmNetManager::ResponseDelegate::FromFunction([this](bool ok, std::shared_ptr<ZmWebRequest> req) {
      responses.push_back({ok, req != nullptr});
      // Both delegates add to this one list, which is how a test can tell that progress came
      // before the response.
      order.push_back("response");
    });
  }
  ZmNetManager::ProgressDelegate OnProgress() {
    return ZmNetManager::ProgressDelegate::FromFunction([this](float down, float up) {
      progress.emplace_back(down, up);
      order.push_back("progress");
    });
  }

  // Engine frames on the manual clock, 1 ms of real time apart, until done() holds or
  // 10 s of real time have passed.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before any frame runs, so one that already holds returns true
    // without moving the engine.
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      // The transfer and the peer need real time, which the manual clock does not give them.
      // Without this pause the loop would race through frames while the bytes are still on their
      // way.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      engine::Engine::Frame(0.02f);
    }
    return true;
  }
  void PumpFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Frame(0.02f);
  }
  std::size_t ErrorLines(const engine::LogCapture& cap) const {
    std::size_t n = 0;
    // rfind with position 0 matches only at the start of the text, so this adds 1 for each line
    // that begins with the prefix.
    for (const auto& e : cap.Entries()) n += e.text.rfind("error is :", 0) == 0;
    return n;
  }

  ZmNetManager* manager = nullptr;
  LoopbackPeer peer;
  std::vector<Response> responses;
  std::vector<std::pair<float, float>> progress;
  std::vector<std::string> order;
};

TEST_F(ZmNetManagerTest, GetReportsProgressOnEveryTestThenOneSuccess) {
  engine::LogCapture cap;
  manager->GetMsg(peer.Url("/list"), OnResponse(), OnProgress());
  // Created on the routine's first step; started only when its wait is first tested.
  EXPECT_TRUE(progress.empty());
  // Real time passes but no frame runs. The peer must still have seen nothing, which shows that
  // the request waits for the engine and not for the clock.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(peer.SeenSoFar().empty());

  ASSERT_TRUE(PumpUntil([&] { return !responses.empty(); }));
  PumpFrames(5);  // the routine has ended: nothing more arrives

  ASSERT_EQ(responses.size(), 1u);
  EXPECT_TRUE(responses[0].isSucess);
  // The callback gets a null request even on success, so a listener must not dereference it.
  EXPECT_FALSE(responses[0].reqGiven);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(order.back(), "response");
  // Together with the line above: all entries but the last are progress, and there is exactly one
  // response.
  EXPECT_EQ(order.size(), progress.size() + 1);
  for (std::size_t i = 0; i < progress.size(); ++i) {
    EXPECT_GE(progress[i].first, 0.0f);
    EXPECT_LE(progress[i].first, 1.0f);
    EXPECT_GE(progress[i].second, 0.0f);
    EXPECT_LE(progress[i].second, 1.0f);
    // The first report has none before it to compare with. Equal neighbours are allowed, since a
    // frame may pass without new bytes.
    if (i > 0) {
      EXPECT_GE(progress[i].first, progress[i - 1].first);
    }
  }
  // The upload side also ends at 1, although a GET sends no body.
  EXPECT_EQ(progress.back(), std::make_pair(1.0f, 1.0f));

  const auto seen = peer.SeenSoFar();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].path, "/list");
  EXPECT_EQ(ErrorLines(cap), 0u);
}

TEST_F(ZmNetManagerTest, PostMsgPutsTheMessageBytesWithItsOneHeader) {
  Msg::CL_SERVER_LIST_REQ_101 msg;
  msg.set_accountid("acc-7");
  engine::LogCapture cap;
  // Both uploads are started before any frame is pumped, so they are under way together, and the
  // callbacks must come once for each.
  manager->PostMsg(msg, peer.Url("/upload"), "X-Probe", "seven", OnResponse());
  manager->PostMsg(msg, peer.Url("/upload"), "X-Probe", "eight", OnResponse(), OnProgress());
  ASSERT_TRUE(PumpUntil([&] { return responses.size() == 2; }));

  for (const Response& r : responses) {
    EXPECT_TRUE(r.isSucess);
    EXPECT_FALSE(r.reqGiven);
  }
  // Only the second asked for progress; its body has gone out whole by the end.
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), std::make_pair(1.0f, 1.0f));

  auto seen = peer.SeenSoFar();
  ASSERT_EQ(seen.size(), 2u);
  std::vector<std::string> headers;
  for (const auto& s : seen) {
    EXPECT_EQ(s.method, "PUT");
    EXPECT_EQ(s.path, "/upload");
    EXPECT_EQ(s.body, msg.SerializeAsString());  // the bare message, no frame header
    headers.push_back(s.probeHeader);
  }
  // The two uploads may reach the peer in either order, so the headers are sorted before
  // comparing. Each value must appear once, which shows that neither request took the other's
  // header.
  std::sort(headers.begin(), headers.end());
  EXPECT_EQ(headers, (std::vector<std::string>{"eight", "seven"}));
  EXPECT_EQ(ErrorLines(cap), 0u);
}

TEST_F(ZmNetManagerTest, EveryFailureReachesTheCallbackAsAFailureWithOneLine) {
  const testing_support::TempDir temp("velmoran-netmgr");
  // Only a path inside the temporary directory; nothing creates it here. The check after the loop
  // relies on that.
  const std::filesystem::path written = temp.Path() / "written";
  Msg::CL_SERVER_LIST_REQ_101 msg;
  msg.set_accountid("acc-7");

  struct Case {
    std::string name;
    std::function<void()> start;
    std::string line;
  };
  // The lambdas capture by reference, so msg, written and the fixture must outlive the loop that
  // starts them.
  const std::vector<Case> cases = {
      {"refused", [&] { manager->GetMsg("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/list", OnResponse()); },
       "error is :Couldn't connect to server"},
      {"not found", [&] { manager->GetMsg(peer.Url("/missing"), OnResponse(), OnProgress()); }, "error is :HTTP 404"},
      {"server error", [&] { manager->PostMsg(msg, peer.Url("/broken"), "X-Probe", "1", OnResponse()); },
       "error is :HTTP 500"},
      {"local file read", [&] { manager->GetMsg("file:///etc/hostname", OnResponse()); },
       "error is :Unsupported protocol"},
      {"local file write",
       [&] { manager->PostMsg(msg, "file://" + written.string(), "X-Probe", "1", OnResponse()); },
       "error is :Unsupported protocol"},
      {"header line injected",
       [&] { manager->PostMsg(msg, peer.Url("/upload"), "X-Probe", "1\r\nX-Evil: 1", OnResponse()); },
       "error is :bad request header \"X-Probe\""},
      {"header name not a token",
       [&] { manager->PostMsg(msg, peer.Url("/upload"), "X Probe:", "1", OnResponse()); },
       "error is :bad request header \"X Probe:\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Responses build up in the fixture, so they are emptied for each case; otherwise the wait
    // below would end at once on the previous case's answer.
    responses.clear();
    engine::LogCapture cap;
    c.start();
    ASSERT_TRUE(PumpUntil([&] { return !responses.empty(); }));
    // Extra frames give a second response or a repeated log line the chance to appear before the
    // counts are checked.
    PumpFrames(3);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_FALSE(responses[0].isSucess);
    EXPECT_FALSE(responses[0].reqGiven);
    EXPECT_EQ(ErrorLines(cap), 1u);
    // The failure line is logged at Info level, so a search among errors would not find it. With
    // the count above, this proves that the one line is the expected one.
    EXPECT_EQ(cap.Count(engine::LogLevel::Info, c.line), 1u);
  }
  // The upload to a file address must fail before it touches the disk.
  EXPECT_FALSE(std::filesystem::exists(written));
  // Only the 500 reached the peer's handlers; the refused headers sent nothing.
  const auto seen = peer.SeenSoFar();
  // /missing did reach the server but matched no route, so it left no record.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].path, "/broken");
}

TEST_F(ZmNetManagerTest, WithoutUrlOrThroughSendMsgNothingHappens) {
  Msg::CL_SERVER_LIST_REQ_101 msg;
  engine::LogCapture cap;
  manager->GetMsg("", OnResponse());
  // An empty address is dropped silently: the callback is not even told of a failure, so a caller
  // waiting for a response would wait on.
  manager->GetMsg("", OnResponse(), OnProgress());
  manager->PostMsg(msg, "", "X-Probe", "1", OnResponse());
  manager->PostMsg(msg, "", "X-Probe", "1", OnResponse(), OnProgress());
  manager->SendMsg(msg);
  PumpFrames(10);
  // Leaves time for a request that had been started by mistake to reach the peer before its
  // records are checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(peer.SeenSoFar().empty());
  // Not one line at any level, in contrast to the failures above, which log one each.
  EXPECT_EQ(cap.Entries().size(), 0u);
}

}  // namespace
