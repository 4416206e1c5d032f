#pragma once
// Reassembles one byte stream into frames: a 4-byte big-endian body length (the body
// alone), a 2-byte big-endian message id, then the body. Each transport owns one, so two
// streams never share a cache.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class FrameReassembler {
 public:
  static constexpr int PACKET_BODYLENGTH_SIZE = 4;
  static constexpr int PACKET_ID_SIZE = 2;
  static constexpr int PACKET_HEADER_SIZE = 6;
  static constexpr int CACHE_SIZE = 524288;  // bytes; the longest frame it can hold
  static constexpr int MAX_BODY_LENGTH = CACHE_SIZE - PACKET_HEADER_SIZE;

  // Called once per complete frame, in stream order; the body is valid during the call.
  using FrameSink = std::function<void(std::int16_t id, const std::uint8_t* body, int length)>;

  FrameReassembler();

  /// Appends n bytes and hands every complete frame to the sink. Returns false when the
  /// stream is broken (a body length below 0 or above MAX_BODY_LENGTH): the error is logged,
  /// the held bytes are dropped and the caller must end the stream.
  bool Feed(const std::uint8_t* data, std::size_t n, const FrameSink& sink);
  /// Drops the held bytes (the cache reads all zero again).
  void Reset();

  /// Bytes of an incomplete frame held at the front of the cache.
  int Held() const { return buffTail; }
  /// The reassembly cache, CACHE_SIZE bytes.
  const std::uint8_t* Cache() const { return cacheBuff.get(); }

 private:
  enum class Consumed { All, Partial, Broken };
  Consumed HandlePack(const std::uint8_t* buff, int cacheLength, int& readPos, const FrameSink& sink);
  void ZeroCache();

  std::unique_ptr<std::uint8_t[]> cacheBuff;
  int buffTail = 0;
  int dirtyEnd = 0;  // the cache is zero from here on
};
