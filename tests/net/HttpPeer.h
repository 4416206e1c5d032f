#pragma once
// A real HTTP server on a loopback port of its own, answering on threads of its own the
// routes the test registers when it is made.
#include <httplib.h>

#include <functional>
#include <string>
#include <thread>

class HttpPeer {
 public:
  explicit HttpPeer(const std::function<void(httplib::Server&)>& routes) {
    routes(http);
    port = http.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { http.listen_after_bind(); });
  }
  ~HttpPeer() {
    http.stop();
    if (thread.joinable()) thread.join();
  }
  HttpPeer(const HttpPeer&) = delete;
  HttpPeer& operator=(const HttpPeer&) = delete;

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  int port = -1;

 private:
  httplib::Server http;
  std::thread thread;
};
