#pragma once
// The framework's web-transfer behaviour: HTTP as routines that resume over several frames,
// each ending in one response callback. Nothing in the game calls it; it is kept for tools.
//
//   ZmNetManager::Instance()->GetMsg(url, ZmNetManager::ResponseDelegate::FromFunction(
//       [](bool isSucess, std::shared_ptr<ZmWebRequest>) { ... }));
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/loop/Routine.h"
#include "framework/core/ZmBehaviourSingleton.h"
#include "net/ZmWebTransfer.h"

/// A reply body: its bytes and the same as text.
struct ZmDownloadHandler {
  ZmWebTransfer::Bytes data;
  std::string text;
};

/// A finished request as handed to a response callback.
struct ZmWebRequest {
  ZmDownloadHandler downloadHandler;
};

class ZmNetManager : public ZmBehaviourSingleton<ZmNetManager> {
 public:
  /// isSucess: false when the request failed; req: none (the reply is not handed on).
  using ResponseDelegate = engine::Delegate<void(bool isSucess, std::shared_ptr<ZmWebRequest> req)>;
  /// Shares of the reply received and of the request body sent, each 0 to 1.
  using ProgressDelegate = engine::Delegate<void(float downloadProgress, float uploadProgress)>;

  /// Starts a GET of url as a routine (nothing when url is empty).
  void GetMsg(const std::string& url, ResponseDelegate onResponse);
  /// As above, reporting progress each frame until the request has finished.
  void GetMsg(const std::string& url, ResponseDelegate onResponse, ProgressDelegate onProgress);

  /// Starts a PUT of the message's bytes (no frame header) to url with the one header
  /// "headerName: headerValue", as a routine (nothing when url is empty).
  template <class T>
  void PostMsg(const T& message, const std::string& url, const std::string& headerName,
               const std::string& headerValue, ResponseDelegate onResponse) {
    PostMsg(message, url, headerName, headerValue, std::move(onResponse), ProgressDelegate());
  }
  /// As above, reporting progress each frame until the request has finished.
  template <class T>
  void PostMsg(const T& message, const std::string& url, const std::string& headerName,
               const std::string& headerValue, ResponseDelegate onResponse, ProgressDelegate onProgress) {
    if (url.empty()) return;
    StartRoutine(Post<T>(message, url, headerName, headerValue, std::move(onResponse), std::move(onProgress)));
  }
  /// Does nothing: this manager has no connection of its own to send on.
  template <class T>
  void SendMsg(const T&) {}

 private:
  engine::Routine Get(std::string url, ResponseDelegate onResponse, ProgressDelegate onProgress);
  template <class T>
  engine::Routine Post(T message, std::string url, std::string headerName, std::string headerValue,
                       ResponseDelegate onResponse, ProgressDelegate onProgress) {
    const std::string bytes = message.SerializeAsString();
    auto request = ZmWebTransfer::Put(url, ZmWebTransfer::Bytes(bytes.begin(), bytes.end()), headerName, headerValue);
    co_await Finished(request, onProgress);
    Respond(*request, onResponse);
  }

  // The wait of a routine: each test moves the request on (starting it on the first) and
  // reports progress when asked.
  static engine::WaitUntil Finished(const std::shared_ptr<ZmWebTransfer>& request, ProgressDelegate onProgress);
  // Logs a failure and calls the response callback once.
  static void Respond(const ZmWebTransfer& request, const ResponseDelegate& onResponse);
};
