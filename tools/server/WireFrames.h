#pragma once
// Frames on the wire: 4-byte big-endian body length (the body alone), 2-byte big-endian
// message id, proto3 body.
#include <cstdint>
#include <string>
#include <vector>

#include <google/protobuf/message_lite.h>

namespace server {

constexpr std::size_t kHeaderSize = 6;
constexpr std::int64_t kMaxBodySize = 1 << 20;  // a request longer than this is refused

struct Frame {
  std::uint16_t id = 0;
  std::string body;
};

std::string EncodeFrame(std::uint16_t id, const google::protobuf::MessageLite& msg);

// Splits a byte stream into frames.
class FrameSplitter {
 public:
  /// Appends bytes and moves every complete frame to out. False when a frame declares a
  /// length below 0 or above kMaxBodySize: the stream is broken.
  bool Append(const char* data, std::size_t n, std::vector<Frame>& out);
  /// Bytes of the unfinished frame held.
  std::size_t Held() const { return buffer.size(); }
  /// Forgets the unfinished frame and gives its memory back.
  void Drop() { std::string().swap(buffer); }

 private:
  std::string buffer;
};

}  // namespace server
