#pragma once
// HTTP requests to the login server: one frame POSTed as the body, the reply body fed to
// the codec. Requests run in a libcurl multi handle that the main thread polls once per
// rendered frame; nothing blocks. Each reply body and each request's time are bounded by
// the client's settings (WebReplyBody); a request past either bound fails like a network error.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/ZmMsgHandler.h"

class ZmHTTPConnector {
 public:
  ZmHTTPConnector();
  ~ZmHTTPConnector();
  ZmHTTPConnector(const ZmHTTPConnector&) = delete;
  ZmHTTPConnector& operator=(const ZmHTTPConnector&) = delete;

  /// The server-list endpoint on a "host:port": "http://host:port/cgi-bin/serverlist".
  static std::string ServerListUrl(std::string_view hostAndPort);

  /// Stores the codec (which must outlive the connector) and restarts the keys at 0.
  void Init(ZmMsgHandler* handler);
  /// Frames the message and POSTs the frame to url with "Content-Type: Protobuf".
  template <class T>
  void PostMsg(std::uint16_t msgID, const T& pack, const std::string& url) {
    PostFrame(ZmMsgHandler::HandleMsg(msgID, pack), url);
  }
  /// POSTs one whole frame to url with "Content-Type: Protobuf".
  void PostFrame(Bytes frame, const std::string& url);
  /// Starts a GET of url; its reply body is fed to the codec like a POST's.
  void GetMsg(const std::string& url);
  /// Main thread, once per frame: feeds the bodies of the finished requests to the codec
  /// (a network error, a body over the cap or a request past its time is only logged, and
  /// none of its body is fed) and forgets those requests.
  void Poll();

  /// The key of the next request.
  std::int32_t RequestCount() const { return requestCount; }
  /// Requests started and not yet collected by a poll.
  std::size_t PendingCount() const { return requestDic.size(); }

 private:
  struct Request;
  void Start(std::unique_ptr<Request> request);
  void ReceiveMsg(const Request& request);

  std::int32_t requestCount = 0;
  ZmMsgHandler* msgHandler = nullptr;
  std::map<std::int32_t, std::unique_ptr<Request>> requestDic;
  std::vector<std::int32_t> clearList;
  void* multi = nullptr;     // CURLM
  FrameReassembler stream;   // each reply body is a stream of its own
};
