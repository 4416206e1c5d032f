#pragma once
// One HTTP transfer (GET, or PUT of a byte body) on a libcurl multi handle of its own,
// moved on without blocking by Poll(), which the caller runs once per frame. It starts on
// the first Poll(), reports download and upload progress from 0 to 1, and keeps the reply
// body. Only http and https are spoken, so a url can never read or write a local file. The
// reply body and the transfer's time are bounded by the client's settings (WebReplyBody).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/WebReplyBody.h"

class ZmWebTransfer {
 public:
  using Bytes = std::vector<std::uint8_t>;

  /// A GET of url, not started yet.
  static std::shared_ptr<ZmWebTransfer> Get(const std::string& url);
  /// A PUT of body to url with the one request header "headerName: headerValue", not started
  /// yet. A header that is not a plain HTTP token and value makes the transfer end at once
  /// as a failure (nothing is sent).
  static std::shared_ptr<ZmWebTransfer> Put(const std::string& url, Bytes body, const std::string& headerName,
                                           const std::string& headerValue);

  ~ZmWebTransfer();
  ZmWebTransfer(const ZmWebTransfer&) = delete;
  ZmWebTransfer& operator=(const ZmWebTransfer&) = delete;

  /// Starts the transfer on the first call, then moves it on; true once it has finished.
  bool Poll();
  /// True once the transfer has finished, well or not.
  bool IsDone() const { return done; }
  /// True when it finished with a reply whose status is below 400.
  bool Succeeded() const { return done && error.empty(); }
  /// Why it failed: the transport's error text, the bound it passed, or "HTTP <status>";
  /// empty on success.
  const std::string& Error() const { return error; }
  /// The reply's HTTP status (0 without a reply).
  long Status() const { return status; }
  /// The reply body received so far.
  const std::string& Body() const { return reply.Text(); }
  /// Share of the reply body received, 0 to 1 (1 once finished).
  float DownloadProgress() const;
  /// Share of the request body sent, 0 to 1 (1 once finished).
  float UploadProgress() const;

 private:
  ZmWebTransfer();
  void Fail(std::string why);
  static std::size_t Supply(char* buffer, std::size_t size, std::size_t count, void* user);
  static int Progress(void* user, std::int64_t dlTotal, std::int64_t dlNow, std::int64_t ulTotal,
                      std::int64_t ulNow);

  void* easy = nullptr;   // CURL
  void* multi = nullptr;  // CURLM
  void* headers = nullptr;  // curl_slist
  bool started = false;
  bool done = false;
  std::string error;
  long status = 0;
  Bytes upload;
  std::size_t uploaded = 0;
  WebReplyBody reply;
  std::int64_t downTotal = 0, downNow = 0, upTotal = 0, upNow = 0;
};
