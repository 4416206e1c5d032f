#include "net/FrameReassembler.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/log/Log.h"

namespace {

std::int32_t ReadLength(const std::uint8_t* p) {
  return static_cast<std::int32_t>((std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                                   (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]});
}

std::int16_t ReadId(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>((p[0] << 8) | p[1]));
}

}  // namespace

FrameReassembler::FrameReassembler() : cacheBuff(new std::uint8_t[CACHE_SIZE]()) {}

void FrameReassembler::ZeroCache() {
  std::memset(cacheBuff.get(), 0, static_cast<std::size_t>(dirtyEnd));
  dirtyEnd = 0;
}

void FrameReassembler::Reset() {
  ZeroCache();
  buffTail = 0;
}

FrameReassembler::Consumed FrameReassembler::HandlePack(const std::uint8_t* buff, int cacheLength, int& readPos,
                                                        const FrameSink& sink) {
  while (true) {
    const int left = cacheLength - readPos;
    if (left < PACKET_HEADER_SIZE) {
      engine::Log::Warning("Note! This buff maybe have half pack");
      return Consumed::Partial;
    }
    const std::int32_t bodyLength = ReadLength(buff + readPos);
    const std::int16_t id = ReadId(buff + readPos + PACKET_BODYLENGTH_SIZE);
    if (bodyLength < 0 || bodyLength > MAX_BODY_LENGTH) {
      engine::Log::Error("Frame of message " + std::to_string(id) + " declares a body of " +
                         std::to_string(bodyLength) + " bytes; the stream is broken");
      return Consumed::Broken;
    }
    if (left - PACKET_HEADER_SIZE < bodyLength) {
      engine::Log::Warning("Note! This buff maybe have half pack");
      return Consumed::Partial;
    }
    sink(id, buff + readPos + PACKET_HEADER_SIZE, bodyLength);
    readPos += PACKET_HEADER_SIZE + bodyLength;
    if (readPos >= cacheLength) return Consumed::All;
  }
}

bool FrameReassembler::Feed(const std::uint8_t* data, std::size_t n, const FrameSink& sink) {
  // Appends in pieces that fit behind the held bytes, so the cache never overflows: copy
  // what fits, take the complete frames, compact, repeat. With nothing held, frames are
  // taken straight from the input and only an incomplete tail is copied.
  do {
    if (buffTail == 0 && n > 0) {
      const int length = static_cast<int>(std::min<std::size_t>(n, CACHE_SIZE));
      int readPos = 0;
      const Consumed result = HandlePack(data, length, readPos, sink);
      if (result == Consumed::Broken) {
        Reset();
        return false;
      }
      if (result == Consumed::Partial) {
        // What is left of this piece is the start of one frame that fits the cache.
        const int tail = length - readPos;
        std::memcpy(cacheBuff.get(), data + readPos, static_cast<std::size_t>(tail));
        buffTail = tail;
        dirtyEnd = std::max(dirtyEnd, tail);
        readPos = length;
      }
      data += readPos;
      n -= static_cast<std::size_t>(readPos);
      continue;
    }
    const std::size_t room = static_cast<std::size_t>(CACHE_SIZE - buffTail);
    const std::size_t take = std::min(n, room);
    std::memcpy(cacheBuff.get() + buffTail, data, take);
    data += take;
    n -= take;
    const int total = buffTail + static_cast<int>(take);
    dirtyEnd = std::max(dirtyEnd, total);
    int readPos = 0;
    const Consumed result = HandlePack(cacheBuff.get(), total, readPos, sink);
    if (result == Consumed::Broken) {
      Reset();
      return false;
    }
    if (result == Consumed::All) {
      Reset();
    } else {
      std::memmove(cacheBuff.get(), cacheBuff.get() + readPos, static_cast<std::size_t>(total - readPos));
      buffTail = total - readPos;
    }
  } while (n > 0);
  return true;
}
