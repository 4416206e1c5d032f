#pragma once
// Reassembles one byte stream into frames: a 4-byte big-endian body length (the body
// alone), a 2-byte big-endian message id, then the body. Each transport owns one, so two
// streams never share a cache.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

class FrameReassembler {
 public:
  static constexpr int PACKET_BODYLENGTH_SIZE = 4;
  static constexpr int PACKET_ID_SIZE = 2;
  static constexpr int PACKET_HEADER_SIZE = 6;
  static constexpr int CACHE_SIZE = 524288;  // bytes; the longest frame it can hold
  static constexpr int MAX_BODY_LENGTH = CACHE_SIZE - PACKET_HEADER_SIZE;

  FrameReassembler() : cacheBuff(new std::uint8_t[CACHE_SIZE]()) {}

  /// Appends n bytes and calls sink(std::int16_t id, const std::uint8_t* body, int length)
  /// for every complete frame, in stream order (the body is valid during the call). Returns
  /// false when the stream is broken (a body length below 0 or above MAX_BODY_LENGTH): the
  /// error is logged, the held bytes are dropped and the caller must end the stream.
  template <class Sink>
  bool Feed(const std::uint8_t* data, std::size_t n, Sink&& sink);
  /// Drops the held bytes (the cache reads all zero again).
  void Reset() {
    std::memset(cacheBuff.get(), 0, static_cast<std::size_t>(buffTail));
    buffTail = 0;
  }

  /// Bytes of an incomplete frame held at the front of the cache.
  int Held() const { return buffTail; }
  /// The reassembly cache, CACHE_SIZE bytes.
  const std::uint8_t* Cache() const { return cacheBuff.get(); }

  /// The body length and the id of a frame header.
  static std::int32_t ReadLength(const std::uint8_t* p) {
    return static_cast<std::int32_t>((std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                                     (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]});
  }
  static std::int16_t ReadId(const std::uint8_t* p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((p[0] << 8) | p[1]));
  }

 private:
  static void LogHalfPack();
  static void LogBadLength(std::int16_t id, std::int32_t length);
  void Hold(const std::uint8_t* data, std::size_t n) {
    if (n == 0) return;
    std::memcpy(cacheBuff.get() + buffTail, data, n);
    buffTail += static_cast<int>(n);
  }

  std::unique_ptr<std::uint8_t[]> cacheBuff;
  int buffTail = 0;  // bytes held; the cache is zero behind them
};

template <class Sink>
bool FrameReassembler::Feed(const std::uint8_t* data, std::size_t n, Sink&& sink) {
  // A frame that a read leaves incomplete waits in the cache, and only the bytes that
  // complete it are copied there; whole frames are taken straight from the input. So the
  // cache never holds more than one frame and never overflows.
  if (n == 0 && buffTail == 0) {
    LogHalfPack();  // an empty feed: there is not even a header
    return true;
  }
  while (buffTail > 0) {
    if (buffTail < PACKET_HEADER_SIZE) {
      const std::size_t take = std::min<std::size_t>(n, PACKET_HEADER_SIZE - buffTail);
      Hold(data, take);
      data += take;
      n -= take;
      if (buffTail < PACKET_HEADER_SIZE) {
        LogHalfPack();
        return true;
      }
    }
    const std::int32_t bodyLength = ReadLength(cacheBuff.get());
    const std::int16_t id = ReadId(cacheBuff.get() + PACKET_BODYLENGTH_SIZE);
    if (bodyLength < 0 || bodyLength > MAX_BODY_LENGTH) {
      LogBadLength(id, bodyLength);
      Reset();
      return false;
    }
    const std::size_t missing = static_cast<std::size_t>(PACKET_HEADER_SIZE + bodyLength - buffTail);
    const std::size_t take = std::min(n, missing);
    Hold(data, take);
    data += take;
    n -= take;
    if (take < missing) {
      LogHalfPack();
      return true;
    }
    sink(id, cacheBuff.get() + PACKET_HEADER_SIZE, bodyLength);
    Reset();
  }
  while (n > 0) {
    if (n < static_cast<std::size_t>(PACKET_HEADER_SIZE)) {
      Hold(data, n);
      LogHalfPack();
      return true;
    }
    const std::int32_t bodyLength = ReadLength(data);
    const std::int16_t id = ReadId(data + PACKET_BODYLENGTH_SIZE);
    if (bodyLength < 0 || bodyLength > MAX_BODY_LENGTH) {
      LogBadLength(id, bodyLength);
      return false;
    }
    const std::size_t size = static_cast<std::size_t>(PACKET_HEADER_SIZE + bodyLength);
    if (n < size) {
      Hold(data, n);
      LogHalfPack();
      return true;
    }
    sink(id, data + PACKET_HEADER_SIZE, bodyLength);
    data += size;
    n -= size;
  }
  return true;
}
