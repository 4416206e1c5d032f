#include "net/WebReplyBody.h"

#include <curl/curl.h>

#include "framework/core/ClientSettings.h"

void WebReplyBody::Attach(void* easy) {
  const ClientSettings& settings = ClientSettings::Current();
  limit = settings.webReplyLimit;
  timeoutMs = settings.webTimeoutMs;
  CURL* e = static_cast<CURL*>(easy);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebReplyBody::Collect);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
  // A declared length over the cap fails before any of the body is read; a body without
  // one is cut where it passes the cap.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
  // From the start of the transfer to its end, connecting included.
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
}

std::string WebReplyBody::Failure(int result) const {
  if (result == CURLE_OK) return {};
  if (overLimit || result == CURLE_FILESIZE_EXCEEDED) {
    return "reply body larger than " + std::to_string(limit) + " bytes";
  }
  if (result == CURLE_OPERATION_TIMEDOUT) return "transfer not finished within " + std::to_string(timeoutMs) + " ms";
  return curl_easy_strerror(static_cast<CURLcode>(result));
}

std::size_t WebReplyBody::Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* self = static_cast<WebReplyBody*>(user);
  const std::size_t n = size * count;
  if (n > self->limit - self->body.size()) {
    // Taking less than was handed ends the transfer with a write error.
    self->overLimit = true;
    return 0;
  }
  self->body.append(data, n);
  return n;
}
