#pragma once
// The login server's server list: POST "/cgi-bin/serverlist" with "Content-Type: Protobuf"
// and one frame of CL_SERVER_LIST_REQ_101 as the body; the reply body is one frame of
// LC_SERVER_LIST_RSP_102 naming this server's game port.
#include <memory>
#include <thread>

namespace httplib {
class Server;
}

namespace server {

class ServerListEndpoint {
 public:
  /// Binds 127.0.0.1:port (0 picks a free port); check Port() for the outcome.
  ServerListEndpoint(int port, int gamePort);
  ~ServerListEndpoint();
  /// The bound port, or -1 when binding failed.
  int Port() const { return port; }
  /// Serves on a thread of its own until Stop().
  void Start();
  void Stop();

 private:
  std::unique_ptr<httplib::Server> http;
  std::thread thread;
  int port = -1;
};

}  // namespace server
