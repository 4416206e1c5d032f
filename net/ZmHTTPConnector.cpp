/*
 * Carries frames over HTTP without blocking: a POST or GET becomes a Request that owns all its
 * transfer needs, and Start hands it to the multi handle and files it under a running key. Poll
 * then advances the transfers, notes which have ended and passes each good body to ReceiveMsg,
 * which queues its frames in the codec. Message handlers do not run here but later, when the
 * codec's Update drains that queue.
 */
#include "net/ZmHTTPConnector.h"

#include <mutex>

#include <curl/curl.h>

#include "engine/log/Log.h"
#include "net/WebReplyBody.h"

// libcurl keeps raw pointers to the upload bytes, the reply and the Request itself, so a Request
// stays at one heap address until its transfer is removed from the multi handle.
struct ZmHTTPConnector::Request {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  Bytes upload;
  WebReplyBody reply;
  bool done = false;
  CURLcode result = CURLE_OK;

  ~Request() {
    // The easy handle goes first because it still refers to the header list.
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (headers != nullptr) curl_slist_free_all(headers);
  }
};

namespace {

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

}  // namespace

ZmHTTPConnector::ZmHTTPConnector() {
  static std::once_flag globalInit;
  std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi = curl_multi_init();
}

ZmHTTPConnector::~ZmHTTPConnector() {
  // Each easy handle must leave the multi handle before its Request frees it; the multi handle
  // itself is cleaned up last.
  for (auto& [key, request] : requestDic) curl_multi_remove_handle(Multi(multi), request->easy);
  requestDic.clear();
  curl_multi_cleanup(Multi(multi));
}

std::string ZmHTTPConnector::ServerListUrl(std::string_view hostAndPort) {
  return "http://" + std::string(hostAndPort) + "/cgi-bin/serverlist";
}

void ZmHTTPConnector::Init(ZmMsgHandler* handler) {
  requestCount = 0;
  msgHandler = handler;
}

void ZmHTTPConnector::PostFrame(Bytes frame, const std::string& url) {
  auto request = std::make_unique<Request>();
  request->upload = std::move(frame);
  request->easy = curl_easy_init();
  if (request->easy == nullptr) {
    engine::Log::Error("error is :cannot create an HTTP request");
    return;
  }
  request->headers = curl_slist_append(request->headers, "Content-Type: Protobuf");
  // A header name with no value stops libcurl from adding its own Expect: 100-continue, which
  // would delay a larger POST while it waits for the server's go-ahead.
  request->headers = curl_slist_append(request->headers, "Expect:");
  curl_easy_setopt(request->easy, CURLOPT_POST, 1L);
  // libcurl does not copy these bytes, which is why the frame was moved into the Request first;
  // the URL string below is copied.
  curl_easy_setopt(request->easy, CURLOPT_POSTFIELDS, request->upload.data());
  curl_easy_setopt(request->easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->upload.size()));
  curl_easy_setopt(request->easy, CURLOPT_HTTPHEADER, request->headers);
  curl_easy_setopt(request->easy, CURLOPT_URL, url.c_str());
  Start(std::move(request));
}

void ZmHTTPConnector::GetMsg(const std::string& url) {
  auto request = std::make_unique<Request>();
  request->easy = curl_easy_init();
  if (request->easy == nullptr) {
    engine::Log::Error("error is :cannot create an HTTP request");
    return;
  }
  curl_easy_setopt(request->easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(request->easy, CURLOPT_URL, url.c_str());
  Start(std::move(request));
}

void ZmHTTPConnector::Start(std::unique_ptr<Request> request) {
  CURL* easy = request->easy;
  request->reply.Attach(easy);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // The login server is reached directly, like the game server.
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
  curl_multi_add_handle(Multi(multi), easy);
  requestDic[requestCount] = std::move(request);
  ++requestCount;
  int running = 0;
  // Gets the transfer going at once; even if it ends here, its result is collected by the next
  // Poll.
  curl_multi_perform(Multi(multi), &running);
}

void ZmHTTPConnector::ReceiveMsg(const Request& request) {
  if (msgHandler == nullptr) return;
  const std::string& body = request.reply.Text();
  const auto* data = reinterpret_cast<const std::uint8_t*>(body.data());
  if (!msgHandler->HandleReceiveMsg(stream, data, body.size())) {
    engine::Log::Error("Error! Receive a wrong msg!");
  }
  // A frame cut off at the end of a body is not completed by the next reply.
  stream.Reset();
}

void ZmHTTPConnector::Poll() {
  clearList.clear();
  int running = 0;
  curl_multi_perform(Multi(multi), &running);
  int left = 0;
  // Results are only recorded in this pass, since removing a handle invalidates its message. The
  // next loop then handles them in key order, not in order of completion.
  while (CURLMsg* message = curl_multi_info_read(Multi(multi), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Request* request = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
    if (request == nullptr) continue;
    request->done = true;
    request->result = message->data.result;
  }
  for (auto& [key, request] : requestDic) {
    if (!request->done) continue;
    // A body cut off at the cap or by the time limit is a failure too: none of it is fed.
    const std::string failure = request->reply.Failure(request->result);
    if (!failure.empty()) {
      engine::Log::Info("error is :" + failure);
    } else {
      // Whatever the HTTP status: the codec's bounds keep an error page harmless.
      ReceiveMsg(*request);
    }
    curl_multi_remove_handle(Multi(multi), request->easy);
    // Erasing here would invalidate the loop's iterator, so the keys are gathered and erased
    // afterwards.
    clearList.push_back(key);
  }
  for (const std::int32_t key : clearList) requestDic.erase(key);
}
