#include "ServerListEndpoint.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>
#include <vector>

#include "LoginServerMessage.pb.h"
#include "ServerLog.h"
#include "TextChecks.h"
#include "WireFrames.h"

namespace server {
namespace msg = com::tovi::velmoran::message;

namespace {
// A request is one small frame: a peer that takes longer than this between two reads or
// writes, or idles on a kept-alive connection, loses it and frees its worker thread.
constexpr int kTimeoutSeconds = 2;
constexpr std::size_t kMaxBodyBytes = 64 * 1024;
}  // namespace

ServerListEndpoint::ServerListEndpoint(int wantedPort, int gamePort) : http(std::make_unique<httplib::Server>()) {
  http->set_read_timeout(kTimeoutSeconds, 0);
  http->set_write_timeout(kTimeoutSeconds, 0);
  http->set_keep_alive_timeout(kTimeoutSeconds);
  http->set_payload_max_length(kMaxBodyBytes);
  // Not the library's default SO_REUSEPORT: with it a second server binds a port this one
  // listens on, and the kernel shares the requests between the two.
  http->set_socket_options([](int socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  http->Post("/cgi-bin/serverlist", [gamePort](const httplib::Request& req, httplib::Response& res) {
    if (req.get_header_value("Content-Type") != "Protobuf") {
      LogInfo("server list asked without \"Content-Type: Protobuf\"; refused");
      res.status = 415;
      res.set_content("Content-Type must be Protobuf", "text/plain");
      return;
    }
    FrameSplitter splitter;
    std::vector<Frame> frames;
    msg::CL_SERVER_LIST_REQ_101 request;
    if (!splitter.Append(req.body.data(), req.body.size(), frames) || frames.size() != 1 || splitter.Held() != 0 ||
        frames[0].id != 101 || !request.ParseFromString(frames[0].body)) {
      LogInfo("server list asked with a body that is not one CL_SERVER_LIST_REQ_101 frame; refused");
      res.status = 400;
      res.set_content("the body must be one CL_SERVER_LIST_REQ_101 frame", "text/plain");
      return;
    }
    // The game port's rule: an account with a control character would forge log lines, and
    // the game port refuses it anyway.
    if (HasControl(request.accountid())) {
      LogInfo("server list asked for an account with a control character; refused");
      res.status = 400;
      res.set_content("the account holds a control character", "text/plain");
      return;
    }
    LogInfo("server list asked for account \"" + request.accountid() + "\"");
    msg::LC_SERVER_LIST_RSP_102 reply;
    msg::SERVER_GROUP* group = reply.add_groups();
    group->set_groupid(1);
    group->set_servername("Local");
    group->set_serverip("127.0.0.1");
    group->set_serverport(gamePort);
    group->set_serverstate(1);
    res.set_content(EncodeFrame(102, reply), "Protobuf");
  });
  port = wantedPort == 0 ? http->bind_to_any_port("127.0.0.1") : (http->bind_to_port("127.0.0.1", wantedPort) ? wantedPort : -1);
}

ServerListEndpoint::~ServerListEndpoint() { Stop(); }

// Returns once the listener runs: a stop before that would find nothing to stop, and the
// listener would then accept forever.
void ServerListEndpoint::Start() {
  thread = std::thread([this] { http->listen_after_bind(); });
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!http->is_running() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!http->is_running()) LogError("the server-list endpoint did not start listening");
}

void ServerListEndpoint::Stop() {
  http->stop();
  if (thread.joinable()) thread.join();
}

}  // namespace server
