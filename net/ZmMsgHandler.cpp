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

[[gnu::cold]] [[gnu::noinline]] void LogBadBody(int id) {
  engine::Log::Error("MessageID : " + std::to_string(id) + " has a body that does not decode; it is dropped");
}

constexpr int kNoId = 1 << 16;  // no frame has it

}  // namespace

bool ZmMsgHandler::HandleReceiveMsg(FrameReassembler& stream, const std::uint8_t* data, std::size_t n) {
  // The frames of one feed are gathered outside the lock and queued under it together, as
  // they came: a run of whole frames in the input is copied at once. The scratch buffer is
  // per thread (TCP and HTTP feed from different threads).
  thread_local Bytes scratch;
  Bytes& frames = scratch;
  frames.clear();
  std::size_t count = 0;
  const std::uint8_t* runBegin = nullptr;  // known frames of the input not yet gathered
  const std::uint8_t* runEnd = nullptr;
  const auto gatherRun = [&] {
    frames.insert(frames.end(), runBegin, runEnd);
    runBegin = runEnd = nullptr;
  };
  // Runs of one message type are common: the id is looked up only when it changes.
  int lastId = kNoId;
  bool known = false;
  const std::uint8_t* const cachedBody = stream.Cache() + PACKET_HEADER_SIZE;
  const auto onFrame = [&](std::int16_t id, const std::uint8_t* body, int length) __attribute__((always_inline)) {
    if (id != lastId) {
      lastId = id;
      known = MsgPacking::HasDecoder(id);
    }
    if (!known) {
      LogUnknownId(id);  // the run ends before it: it is left out
      return;
    }
    ++count;
    const std::uint8_t* frame = body - PACKET_HEADER_SIZE;
    if (body == cachedBody) {
      // Completed in the reassembly cache, which is cleared as soon as this returns.
      frames.insert(frames.end(), frame, body + length);
      return;
    }
    if (frame != runEnd) {
      if (runBegin != nullptr) gatherRun();
      runBegin = frame;
    }
    runEnd = body + length;
  };
  const bool ok = stream.Feed(data, n, onFrame);
  if (runBegin != nullptr) gatherRun();
  if (count > 0) {
    std::lock_guard<std::mutex> lock(sysOb);
    if (packQueue.empty()) {
      packQueue.swap(frames);  // the buffers trade their storage
    } else {
      packQueue.insert(packQueue.end(), frames.begin(), frames.end());
    }
    queuedFrames += count;
  }
  return ok;
}

void ZmMsgHandler::ClearQueue() {
  std::lock_guard<std::mutex> lock(sysOb);
  packQueue.clear();
  queuedFrames = 0;
  clearCount.fetch_add(1, std::memory_order_release);
}

std::size_t ZmMsgHandler::QueuedCount() const {
  std::lock_guard<std::mutex> lock(sysOb);
  return queuedFrames;
}

void ZmMsgHandler::Update() {
  if (inDrain) return;
  inDrain = true;
  // Takes the whole queue under one lock, then parses and runs it outside; repeats while
  // the feeding thread adds more.
  while (true) {
    std::uint64_t clears = 0;
    {
      std::lock_guard<std::mutex> lock(sysOb);
      if (queuedFrames == 0) break;
      draining.swap(packQueue);  // both keep their storage across drains
      queuedFrames = 0;
      clears = clearCount.load(std::memory_order_relaxed);
    }
    const std::uint8_t* at = draining.data();
    const std::uint8_t* const end = at + draining.size();
    int lastId = kNoId;
    int slot = 0;
    MsgPacking::Decoder run = nullptr;
    while (at < end) {
      if (clearCount.load(std::memory_order_acquire) != clears) break;  // cleared meanwhile
      const std::int32_t length = FrameReassembler::ReadLength(at);
      const std::int16_t id = FrameReassembler::ReadId(at + PACKET_BODYLENGTH_SIZE);
      const std::uint8_t* body = at + PACKET_HEADER_SIZE;
      at = body + length;
      if (id != lastId) {
        lastId = id;
        slot = MsgPacking::SlotOf(id);  // known: the feed queued only such frames
        run = MsgPacking::RunnerAt(slot);
      }
      std::shared_ptr<ZmBasePack>& pack = reused[slot];
      if (!run(pack, msgReceiver, body, length)) LogBadBody(id);
      if (length > kLargestReused) pack.reset();
    }
    draining.clear();
    if (draining.capacity() > kKeptQueueBytes) Bytes().swap(draining);
  }
  inDrain = false;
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
