/*
 * Converts between protobuf messages and length-prefixed frames. EncodeFrame builds one outgoing
 * frame, while FrameSplitter gathers received bytes across calls and cuts them into frames,
 * keeping an incomplete tail for the next Append.
 */
#include "WireFrames.h"

namespace server {
namespace {
constexpr std::size_t kKeptCapacity = 64 * 1024;
}

std::string EncodeFrame(std::uint16_t id, const google::protobuf::MessageLite& msg) {
  const std::string body = msg.SerializeAsString();
  const auto length = static_cast<std::uint32_t>(body.size());
  std::string frame;
  frame.reserve(kHeaderSize + body.size());
  // The length counts the body without the header: 300 bytes go out as 00 00 01 2C.
  frame.push_back(static_cast<char>(length >> 24));
  frame.push_back(static_cast<char>(length >> 16));
  frame.push_back(static_cast<char>(length >> 8));
  frame.push_back(static_cast<char>(length));
  frame.push_back(static_cast<char>(id >> 8));
  frame.push_back(static_cast<char>(id));
  frame += body;
  return frame;
}

bool FrameSplitter::Append(const char* data, std::size_t n, std::vector<Frame>& out) {
  buffer.append(data, n);
  std::size_t pos = 0;
  while (buffer.size() - pos >= kHeaderSize) {
    const auto* p = reinterpret_cast<const unsigned char*>(buffer.data() + pos);
    const auto length = static_cast<std::int32_t>((std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                                                  (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]});
    // Checked before waiting for the body, so a bad length never makes the buffer grow towards it.
    // Frames already cut in this call stay in out.
    if (length < 0 || length > kMaxBodySize) {
      buffer.clear();
      return false;
    }
    if (buffer.size() - pos - kHeaderSize < static_cast<std::size_t>(length)) break;
    Frame frame;
    frame.id = static_cast<std::uint16_t>((p[4] << 8) | p[5]);
    frame.body = buffer.substr(pos + kHeaderSize, static_cast<std::size_t>(length));
    out.push_back(std::move(frame));
    pos += kHeaderSize + static_cast<std::size_t>(length);
  }
  // Erasing once after the loop moves the tail a single time, however many frames were cut.
  buffer.erase(0, pos);
  // A long frame grew the buffer: what a connection keeps between frames is what it holds,
  // not the most it ever held.
  if (buffer.capacity() > kKeptCapacity && buffer.size() < kKeptCapacity) buffer.shrink_to_fit();
  return true;
}

}  // namespace server
