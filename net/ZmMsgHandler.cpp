#include "net/ZmMsgHandler.h"

#include <string>

#include "engine/log/Guard.h"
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

constexpr std::size_t kPrefetchAhead = 4;  // packs
constexpr int kNoId = 1 << 16;             // no frame has it

}  // namespace

ZmMsgHandler::~ZmMsgHandler() {
  for (ZmBasePack* pack : packQueue) ReleaseHeld(pack);
}

bool ZmMsgHandler::HandleReceiveMsg(FrameReassembler& stream, const std::uint8_t* data, std::size_t n) {
  // The packs of one feed are decoded outside the lock and queued under it together. The
  // scratch list and the pool a feed decodes into are per thread (TCP and HTTP feed from
  // different threads); a feed first takes over the packs that the drains have given back.
  thread_local std::vector<ZmBasePack*> decodedList;
  thread_local ZmPackPool ownPool;
  thread_local std::unique_ptr<ZmPackPool> takenPool = std::make_unique<ZmPackPool>();
  std::vector<ZmBasePack*>& decoded = decodedList;
  ZmPackPool* from = &ownPool;
  decoded.clear();
  {
    std::lock_guard<std::mutex> lock(sysOb);
    pool.swap(takenPool);
  }
  if (!takenPool->Empty()) from->Merge(*takenPool);
  ZmMsgReceiver* receiver = msgReceiver;
  // Runs of one message type are common: the decoder is looked up only when the id changes.
  int lastId = kNoId;
  MsgPacking::Decoder decoder = nullptr;
  const auto onFrame = [&](std::int16_t id, const std::uint8_t* body, int length) __attribute__((always_inline)) {
    if (id != lastId) {
      lastId = id;
      decoder = MsgPacking::DecoderOf(id);
    }
    if (decoder == nullptr) {
      LogUnknownId(id);
      return;
    }
    ZmBasePack* pack = decoder(receiver, body, length, from);
    if (pack == nullptr) {
      LogBadBody(id);
      return;
    }
    decoded.push_back(pack);
  };
  const bool ok = stream.Feed(data, n, onFrame);
  if (!decoded.empty()) {
    std::lock_guard<std::mutex> lock(sysOb);
    if (packQueue.empty()) {
      packQueue.swap(decoded);  // the lists trade their storage
    } else {
      packQueue.insert(packQueue.end(), decoded.begin(), decoded.end());
    }
  }
  decoded.clear();
  return ok;
}

void ZmMsgHandler::ClearQueue() {
  std::vector<ZmBasePack*> dropped;
  {
    std::lock_guard<std::mutex> lock(sysOb);
    dropped.swap(packQueue);
    clearCount.fetch_add(1, std::memory_order_release);
  }
  for (ZmBasePack* pack : dropped) ReleaseHeld(pack);
}

std::size_t ZmMsgHandler::QueuedCount() const {
  std::lock_guard<std::mutex> lock(sysOb);
  return packQueue.size();
}

void ZmMsgHandler::Update() {
  if (inDrain) return;
  inDrain = true;
  // Takes the whole queue under one lock, then runs it outside; repeats while the feeding
  // thread adds more.
  while (true) {
    std::uint64_t clears = 0;
    {
      std::lock_guard<std::mutex> lock(sysOb);
      // The packs run so far go to the next feed (which merges them into its own pool, within
      // the bounds).
      if (pool->Empty()) {
        pool.swap(recycled);
      } else {
        pool->Merge(*recycled);
      }
      if (packQueue.empty()) break;
      draining.swap(packQueue);  // both keep their capacity across drains
      clears = clearCount.load(std::memory_order_relaxed);
    }
    std::size_t next = 0;
    for (; next < draining.size(); ++next) {
      if (clearCount.load(std::memory_order_acquire) != clears) break;  // cleared meanwhile
      ZmBasePack* pack = draining[next];
      // Packs were filled a whole read ago: fetch the ones a few places on while this one runs.
      if (next + kPrefetchAhead < draining.size()) ZmPackPool::Prefetch(draining[next + kPrefetchAhead]);
      // A handler that fails must not take the frame loop or the other messages with it.
      engine::Guarded("A message handler", [&] { pack->Excute(pack->held); });
      // Nobody kept the message: its pack can take a later frame of its type.
      if (pack->held.use_count() == 1) {
        recycled->Collect(pack);
      } else {
        ReleaseHeld(pack);
      }
    }
    for (; next < draining.size(); ++next) ReleaseHeld(draining[next]);
    draining.clear();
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
