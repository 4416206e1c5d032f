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

void ZmMsgHandler::FrameQueue::Add(const std::uint8_t* begin, const std::uint8_t* end, int slot) {
  const std::size_t at = bytes.size();
  const std::size_t to = at + static_cast<std::size_t>(end - begin);
  if (!runs.empty() && runs.back().slot == slot) runs.back().end = to;  // runs lie back to back
  else runs.push_back({at, to, static_cast<std::int16_t>(slot)});
  bytes.insert(bytes.end(), begin, end);
}

void ZmMsgHandler::FrameQueue::Append(FrameQueue& other) {
  if (runs.empty()) {
    Swap(other);  // the queues trade their storage
  } else {
    const std::size_t base = bytes.size();
    bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
    for (Run run : other.runs) {
      run.begin += base;
      run.end += base;
      runs.push_back(run);
    }
  }
  other.Clear();
}

std::size_t ZmMsgHandler::FrameQueue::FrameCount() const {
  std::size_t count = 0;
  for (const Run& run : runs) {
    for (std::size_t at = run.begin; at != run.end; ++count) {
      at += PACKET_HEADER_SIZE + static_cast<std::size_t>(FrameReassembler::ReadLength(bytes.data() + at));
    }
  }
  return count;
}

bool ZmMsgHandler::HandleReceiveMsg(FrameReassembler& stream, const std::uint8_t* data, std::size_t n) {
  // The frames of one feed are gathered outside the lock and queued under it together, as
  // they came: a run of whole frames of one type in the input is copied at once. The scratch
  // queue is per thread (TCP and HTTP feed from different threads).
  thread_local FrameQueue scratch;
  FrameQueue& gathered = scratch;
  // Whole frames of the input of one known id, not yet gathered.
  const std::uint8_t* runBegin = nullptr;
  const std::uint8_t* runEnd = nullptr;
  int runId = kNoId;
  int runSlot = -1;
  const std::uint8_t* const cachedBody = stream.Cache() + PACKET_HEADER_SIZE;
  const auto onFrame = [&](std::int16_t id, const std::uint8_t* body, int length) __attribute__((always_inline)) {
    const std::uint8_t* frame = body - PACKET_HEADER_SIZE;
    if (id == runId && frame == runEnd) {  // the run goes on
      runEnd = body + length;
      return;
    }
    const int slot = MsgPacking::SlotOf(id);
    if (slot < 0) {
      LogUnknownId(id);  // the run ends before it: it is left out
      return;
    }
    if (runBegin != nullptr) gathered.Add(runBegin, runEnd, runSlot);
    if (body == cachedBody) {
      // Completed in the reassembly cache, which is cleared as soon as this returns.
      gathered.Add(frame, body + length, slot);
      runBegin = runEnd = nullptr;
      runId = kNoId;
      return;
    }
    runBegin = frame;
    runEnd = body + length;
    runId = id;
    runSlot = slot;
  };
  const bool ok = stream.Feed(data, n, onFrame);
  if (runBegin != nullptr) gathered.Add(runBegin, runEnd, runSlot);
  if (!gathered.Empty()) {
    std::lock_guard<std::mutex> lock(sysOb);
    packQueue.Append(gathered);
  }
  return ok;
}

void ZmMsgHandler::ClearQueue() {
  std::lock_guard<std::mutex> lock(sysOb);
  packQueue.Clear();
  clearCount.fetch_add(1, std::memory_order_release);
}

std::size_t ZmMsgHandler::QueuedCount() const {
  std::lock_guard<std::mutex> lock(sysOb);
  return packQueue.FrameCount();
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
      if (packQueue.Empty()) break;
      draining.Swap(packQueue);  // both keep their storage across drains
      clears = clearCount.load(std::memory_order_relaxed);
    }
    const MsgPacking::Drain drain{msgReceiver, draining.bytes.data(), clearCount, clears};
    for (const FrameQueue::Run& run : draining.runs) {
      if (!MsgPacking::RunnerAt(run.slot)(reused[run.slot], drain, run)) break;
    }
    draining.Clear();
    if (draining.bytes.capacity() > kKeptQueueBytes) Bytes().swap(draining.bytes);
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
