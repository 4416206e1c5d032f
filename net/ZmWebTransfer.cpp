/*
 * Carries one HTTP GET or PUT through libcurl, on an easy handle driven by a multi handle of its
 * own. Get and Put only set the request up; the first Poll starts it and later ones move it on
 * until it is done. During a Poll, libcurl calls Supply for body bytes and Progress for the
 * counters behind the two progress shares. A failed set-up also sets done and a reason in error,
 * so the first Poll returns true.
 */
#include "net/ZmWebTransfer.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include <curl/curl.h>

namespace {

CURL* Easy(void* handle) { return static_cast<CURL*>(handle); }
CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

// A header name must be an HTTP token; a value must not end the header line.
bool IsToken(const std::string& name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
  });
}
bool IsHeaderValue(const std::string& value) {
  return std::none_of(value.begin(), value.end(),
                      [](unsigned char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

// A finished transfer counts as 1 even if it failed or had no body, and an unknown total (0)
// counts as 0. Otherwise 256 of 1024 bytes gives 0.25.
float Share(std::int64_t now, std::int64_t total, bool done) {
  if (done) return 1.0f;
  if (total <= 0) return 0.0f;
  return std::clamp(static_cast<float>(static_cast<double>(now) / static_cast<double>(total)), 0.0f, 1.0f);
}

}  // namespace

ZmWebTransfer::ZmWebTransfer() {
  // libcurl's global set-up has to come before the handles are made; call_once keeps it to one run
  // even when transfers are created on several threads.
  static std::once_flag globalInit;
  std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  easy = curl_easy_init();
  multi = curl_multi_init();
  if (easy == nullptr || multi == nullptr) {
    // With done set, Get and Put return the object before they touch a handle.
    Fail("cannot create an HTTP request");
    return;
  }
  CURL* e = Easy(easy);
  // Only the web: a file:, ftp: or other url is refused before anything is read or written.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // Like the game's other connections, the peer is reached directly.
  curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
  reply.Attach(e);
  using ProgressFn = int (*)(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
  // Adapts libcurl's callback to Progress, as curl_off_t need not be the same type as
  // std::int64_t.
  ProgressFn progress = [](void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
    return ZmWebTransfer::Progress(user, dlTotal, dlNow, ulTotal, ulNow);
  };
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, progress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
}

// The easy handle leaves the multi handle before either is freed, and the header list goes after
// them because libcurl uses it without copying.
ZmWebTransfer::~ZmWebTransfer() {
  if (started && multi != nullptr && easy != nullptr) curl_multi_remove_handle(Multi(multi), Easy(easy));
  if (easy != nullptr) curl_easy_cleanup(Easy(easy));
  if (multi != nullptr) curl_multi_cleanup(Multi(multi));
  if (headers != nullptr) curl_slist_free_all(static_cast<curl_slist*>(headers));
}

std::shared_ptr<ZmWebTransfer> ZmWebTransfer::Get(const std::string& url) {
  std::shared_ptr<ZmWebTransfer> t(new ZmWebTransfer());
  if (t->done) return t;
  curl_easy_setopt(Easy(t->easy), CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(Easy(t->easy), CURLOPT_URL, url.c_str());
  return t;
}

std::shared_ptr<ZmWebTransfer> ZmWebTransfer::Put(const std::string& url, Bytes body, const std::string& headerName,
                                                 const std::string& headerValue) {
  std::shared_ptr<ZmWebTransfer> t(new ZmWebTransfer());
  if (t->done) return t;
  if (!IsToken(headerName) || !IsHeaderValue(headerValue)) {
    t->Fail("bad request header \"" + headerName + "\"");
    return t;
  }
  // Kept in the object, since Supply reads it during later Polls.
  t->upload = std::move(body);
  curl_slist* list = curl_slist_append(nullptr, (headerName + ": " + headerValue).c_str());
  // No wait for a "100 Continue" before the body.
  list = curl_slist_append(list, "Expect:");
  t->headers = list;
  CURL* e = Easy(t->easy);
  curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(e, CURLOPT_READFUNCTION, &ZmWebTransfer::Supply);
  curl_easy_setopt(e, CURLOPT_READDATA, t.get());
  curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(t->upload.size()));
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  return t;
}

bool ZmWebTransfer::Poll() {
  if (done) return true;
  if (!started) {
    started = true;
    if (curl_multi_add_handle(Multi(multi), Easy(easy)) != CURLM_OK) {
      // Reset so that the destructor does not remove a handle that was not added.
      started = false;
      Fail("cannot start an HTTP request");
      return true;
    }
  }
  int running = 0;
  curl_multi_perform(Multi(multi), &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(multi), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    done = true;
    // A failure reported here keeps its own reason and skips the status check. With none, a 404
    // becomes "HTTP 404" and a status below 400 leaves error empty.
    error = reply.Failure(message->data.result);
    if (!error.empty()) break;
    curl_easy_getinfo(Easy(easy), CURLINFO_RESPONSE_CODE, &status);
    // A reply that says the request failed is a failure, not a success without a body.
    if (status >= 400) error = "HTTP " + std::to_string(status);
  }
  return done;
}

float ZmWebTransfer::DownloadProgress() const { return Share(downNow, downTotal, done); }
float ZmWebTransfer::UploadProgress() const { return Share(upNow, upTotal, done); }

void ZmWebTransfer::Fail(std::string why) {
  done = true;
  error = std::move(why);
}

std::size_t ZmWebTransfer::Supply(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<ZmWebTransfer*>(user);
  // Takes no more than fits: with 100 bytes left and room for 64, the calls give 64, then 36, then
  // 0, which tells libcurl that the body has ended.
  const std::size_t n = std::min(size * count, t->upload.size() - t->uploaded);
  if (n > 0) std::memcpy(buffer, t->upload.data() + t->uploaded, n);
  t->uploaded += n;
  return n;
}

int ZmWebTransfer::Progress(void* user, std::int64_t dlTotal, std::int64_t dlNow, std::int64_t ulTotal,
                            std::int64_t ulNow) {
  auto* t = static_cast<ZmWebTransfer*>(user);
  t->downTotal = dlTotal;
  t->downNow = dlNow;
  t->upTotal = ulTotal;
  t->upNow = ulNow;
  // 0 lets the transfer go on; a value such as 1 would make libcurl abort it.
  return 0;
}
