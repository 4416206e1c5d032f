#pragma once
// The reply body of one HTTP transfer and the bounds the transfer runs under, taken from the
// client's settings when it is attached: a body larger than the cap, or a transfer that has
// not finished in time, ends the transfer as a failure. A peer that sends without end or
// stalls then costs neither unbounded memory nor a request that never finishes.
#include <cstddef>
#include <string>

class WebReplyBody {
 public:
  WebReplyBody() = default;
  // The transport keeps this object's address.
  WebReplyBody(const WebReplyBody&) = delete;
  WebReplyBody& operator=(const WebReplyBody&) = delete;

  /// Collects the reply body of easy (a CURL handle) here and bounds its transfer.
  void Attach(void* easy);
  /// The body received so far (never more than the cap).
  const std::string& Text() const { return body; }
  /// Why the transfer failed, given the transport's result code; empty when it did not.
  std::string Failure(int result) const;

 private:
  static std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user);

  std::string body;
  std::size_t limit = 0;
  long timeoutMs = 0;
  bool overLimit = false;
};
