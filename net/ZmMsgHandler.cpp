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

bool ZmMsgHandler::HandleReceiveMsg(FrameReassembler& stream, const std::uint8_t* data, std::size_t n) {
  // The packs of one feed are decoded outside the lock and queued under it together. The
  // scratch list and the pool a feed decodes into are per thread (TCP and HTTP feed from
  // different threads); a feed swaps its pool with the one the drain refilled.
  thread_local std::vector<std::shared_ptr<ZmBasePack>> decoded;
  thread_local std::unique_ptr<ZmPackPool> spare = std::make_unique<ZmPackPool>();
  decoded.clear();
  {
    std::lock_guard<std::mutex> lock(sysOb);
    pool.swap(spare);
  }
  const bool ok = stream.Feed(data, n, [this](std::int16_t id, const std::uint8_t* body, int length) {
    MsgPacking::Result result = MsgPacking::Result::Ok;
    std::shared_ptr<ZmBasePack> pack = MsgPacking::PackagingMsg(id, msgReceiver, body, length, result, spare.get());
    if (result == MsgPacking::Result::UnknownId) {
      engine::Log::Error("MessageID : " + std::to_string(id) + " is a Wrong Msg!");
    } else if (result == MsgPacking::Result::BadBody) {
      engine::Log::Error("MessageID : " + std::to_string(id) + " has a body that does not decode; it is dropped");
    } else {
      decoded.push_back(std::move(pack));
    }
  });
  if (!decoded.empty()) {
    std::lock_guard<std::mutex> lock(sysOb);
    packQueue.insert(packQueue.end(), std::make_move_iterator(decoded.begin()), std::make_move_iterator(decoded.end()));
  }
  decoded.clear();
  return ok;
}

void ZmMsgHandler::ClearQueue() {
  std::vector<std::shared_ptr<ZmBasePack>> dropped;
  {
    std::lock_guard<std::mutex> lock(sysOb);
    dropped.swap(packQueue);
    clearCount.fetch_add(1, std::memory_order_release);
  }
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
      for (std::shared_ptr<ZmBasePack>& pack : recycled) pool->Give(std::move(pack));
      recycled.clear();
      if (packQueue.empty()) break;
      draining.swap(packQueue);  // both keep their capacity across drains
      clears = clearCount.load(std::memory_order_relaxed);
    }
    for (std::shared_ptr<ZmBasePack>& slot : draining) {
      if (clearCount.load(std::memory_order_acquire) != clears) break;  // cleared meanwhile
      std::shared_ptr<ZmBasePack> pack = std::move(slot);
      // A handler that fails must not take the frame loop or the other messages with it.
      engine::Guarded("A message handler", [&] { pack->Excute(pack); });
      // Nobody kept the message: its pack can take a later frame of its type.
      if (pack.use_count() == 1) recycled.push_back(std::move(pack));
    }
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
