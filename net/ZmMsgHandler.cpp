#include "net/ZmMsgHandler.h"

#include <string>

#include "engine/log/Log.h"
#include "net/MsgPacking.h"

Bytes ZmMsgHandler::BuildFrame(std::uint16_t msgID, const google::protobuf::MessageLite& pack) {
  const std::size_t bodyLength = pack.ByteSizeLong();
  Bytes frame(PACKET_HEADER_SIZE + bodyLength);
  frame[0] = static_cast<std::uint8_t>(bodyLength >> 24);
  frame[1] = static_cast<std::uint8_t>(bodyLength >> 16);
  frame[2] = static_cast<std::uint8_t>(bodyLength >> 8);
  frame[3] = static_cast<std::uint8_t>(bodyLength);
  frame[4] = static_cast<std::uint8_t>(msgID >> 8);
  frame[5] = static_cast<std::uint8_t>(msgID);
  pack.SerializeWithCachedSizesToArray(frame.data() + PACKET_HEADER_SIZE);
  return frame;
}

namespace {

[[gnu::cold]] [[gnu::noinline]] void LogUnknownId(int id) {
  engine::Log::Error("MessageID : " + std::to_string(id) + " is a Wrong Msg!");
}

constexpr int kNoId = 1 << 16;  // no frame has it

}  // namespace

void ZmMsgHandler::FrameQueue::Append(FrameQueue& other) {
  if (frames.empty()) {
    Swap(other);  // the queues trade their storage
  } else {
    const std::size_t base = bytes.size();
    bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
    for (Frame frame : other.frames) {
      frame.body += base;
      frames.push_back(frame);
    }
  }
  other.Clear();
}

thread_local ZmMsgHandler::FrameQueue ZmMsgHandler::feedScratch;

bool ZmMsgHandler::HandleReceiveMsg(FrameReassembler& stream, const std::uint8_t* data, std::size_t n) {
  // The frames of one feed are gathered outside the lock and queued under it together, as
  // they came: a run of whole frames in the input is copied at once.
  FrameQueue& gathered = feedScratch;
  const std::uint8_t* runBegin = nullptr;  // known frames of the input not yet gathered
  const std::uint8_t* runEnd = nullptr;
  std::size_t runAt = 0;  // where the run goes in the gathered bytes
  // Runs of one message type are common: the id is looked up only when it changes.
  int lastId = kNoId;
  int slot = -1;
  const std::uint8_t* const cachedBody = stream.Cache() + PACKET_HEADER_SIZE;
  const auto onFrame = [&](std::int16_t id, const std::uint8_t* body, int length) __attribute__((always_inline)) {
    if (id != lastId) {
      lastId = id;
      slot = MsgPacking::SlotOf(id);
    }
    if (slot < 0) {
      LogUnknownId(id);  // the run ends before it: it is left out
      return;
    }
    const std::uint8_t* frame = body - PACKET_HEADER_SIZE;
    if (body == cachedBody) {
      // Completed in the reassembly cache, which is cleared as soon as this returns.
      gathered.frames.push_back({gathered.bytes.size() + PACKET_HEADER_SIZE, length, id, static_cast<std::int16_t>(slot)});
      gathered.bytes.insert(gathered.bytes.end(), frame, body + length);
      return;
    }
    if (frame != runEnd) {
      if (runBegin != nullptr) gathered.bytes.insert(gathered.bytes.end(), runBegin, runEnd);
      runBegin = frame;
      runAt = gathered.bytes.size();
    }
    runEnd = body + length;
    gathered.frames.push_back({runAt + static_cast<std::size_t>(body - runBegin), length, id,
                               static_cast<std::int16_t>(slot)});
  };
  const bool ok = stream.Feed(data, n, onFrame);
  if (runBegin != nullptr) gathered.bytes.insert(gathered.bytes.end(), runBegin, runEnd);
  if (!gathered.frames.empty()) {
    std::lock_guard<std::mutex> lock(sysOb);
    packQueue.Append(gathered);
  }
  gathered.Trim();  // it may hold the queue's storage now
  return ok;
}

void ZmMsgHandler::ClearQueue() {
  FrameQueue dropped;
  {
    std::lock_guard<std::mutex> lock(sysOb);
    dropped.Swap(packQueue);
    clearCount.fetch_add(1, std::memory_order_release);
  }
  LogUndecodable(dropped, dropped.frames.data());
}

void ZmMsgHandler::LogUndecodable(const FrameQueue& dropped, const FrameQueue::Frame* from) {
  MsgPacking::Packs packs;
  ZmMsgReceiver* const none = nullptr;
  const std::atomic<std::uint64_t> noClears{0};
  const MsgPacking::Drain check{none, dropped.bytes.data(), dropped.frames.data() + dropped.frames.size(), noClears, 0};
  while (from != check.end) from = MsgPacking::PackagingMsg(check, from, packs);
}

std::size_t ZmMsgHandler::QueuedCount() const {
  std::lock_guard<std::mutex> lock(sysOb);
  return packQueue.frames.size();
}

std::size_t ZmMsgHandler::QueuedBytes() const {
  std::lock_guard<std::mutex> lock(sysOb);
  return packQueue.Size();
}

std::size_t ZmMsgHandler::LargestQueueStorage() const {
  std::lock_guard<std::mutex> lock(sysOb);
  return std::max({packQueue.Storage(), draining.Storage(), feedScratch.Storage()});
}

void ZmMsgHandler::Update() {
  if (inDrain) return;
  inDrain = true;
  // However the drain ends: the frames it took go, with storage above the kept size, and
  // the next drain runs.
  struct Leave {
    ZmMsgHandler& codec;
    ~Leave() {
      codec.draining.Clear();
      codec.draining.Trim();
      codec.inDrain = false;
    }
  } leave{*this};
  // Takes the whole queue under one lock, then parses and runs it outside; repeats while
  // the feeding thread adds more.
  while (true) {
    std::uint64_t clears = 0;
    {
      std::lock_guard<std::mutex> lock(sysOb);
      if (packQueue.frames.empty()) break;
      // Both keep their storage across drains: the drain's is trimmed after each pass, so an
      // empty waiting queue never holds more than the kept size.
      draining.Swap(packQueue);
      clears = clearCount.load(std::memory_order_relaxed);
    }
    const FrameQueue::Frame* frame = draining.frames.data();
    const MsgPacking::Drain drain{msgReceiver, draining.bytes.data(), frame + draining.frames.size(), clearCount,
                                  clears};
    while (frame != drain.end) {
      frame = MsgPacking::PackagingMsg(drain, frame, reused);
      if (clearCount.load(std::memory_order_acquire) != clears) {
        LogUndecodable(draining, frame);  // the frames not yet run are dropped
        break;
      }
    }
    draining.Clear();
    draining.Trim();
  }
}

void ZmMsgHandler::DoCrypt(std::span<std::uint8_t> buf, std::string_view password) {
  if (password.empty()) return;
  for (std::size_t i = 0; i < buf.size(); ++i) {
    const auto key = static_cast<std::uint8_t>(password[i % password.size()]);
    const unsigned shift = key & 7u;
    const auto x = static_cast<std::uint8_t>(buf[i] ^ key);
    buf[i] = static_cast<std::uint8_t>((x >> shift) | (x << ((8u - shift) & 7u)));
  }
}

void ZmMsgHandler::UnCrypt(std::span<std::uint8_t> buf, std::string_view password) {
  if (password.empty()) return;
  for (std::size_t i = 0; i < buf.size(); ++i) {
    const auto key = static_cast<std::uint8_t>(password[i % password.size()]);
    const unsigned shift = key & 7u;
    const std::uint8_t x = buf[i];
    buf[i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>((x << shift) | (x >> ((8u - shift) & 7u))) ^ key);
  }
}
