#include "net/ZmMsgHandler.h"

#include <exception>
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

void ZmMsgHandler::Enqueue(std::int16_t id, const std::uint8_t* body, int length) {
  MsgPacking::Result result = MsgPacking::Result::Ok;
  std::unique_ptr<ZmBasePack> pack = MsgPacking::PackagingMsg(id, msgReceiver, body, length, result);
  if (result == MsgPacking::Result::UnknownId) {
    engine::Log::Error("MessageID : " + std::to_string(id) + " is a Wrong Msg!");
    return;
  }
  if (result == MsgPacking::Result::BadBody) {
    engine::Log::Error("MessageID : " + std::to_string(id) + " has a body that does not decode; it is dropped");
    return;
  }
  std::lock_guard<std::mutex> lock(sysOb);
  packQueue.push_back(std::move(pack));
}

bool ZmMsgHandler::HandleReceiveMsg(FrameReassembler& stream, const std::uint8_t* data, std::size_t n) {
  return stream.Feed(data, n, [this](std::int16_t id, const std::uint8_t* body, int length) {
    Enqueue(id, body, length);
  });
}

void ZmMsgHandler::ClearQueue() {
  std::deque<std::unique_ptr<ZmBasePack>> dropped;
  {
    std::lock_guard<std::mutex> lock(sysOb);
    dropped.swap(packQueue);
  }
}

std::size_t ZmMsgHandler::QueuedCount() const {
  std::lock_guard<std::mutex> lock(sysOb);
  return packQueue.size();
}

void ZmMsgHandler::Update() {
  while (true) {
    std::unique_ptr<ZmBasePack> pack;
    {
      std::lock_guard<std::mutex> lock(sysOb);
      if (packQueue.empty()) return;
      pack = std::move(packQueue.front());
      packQueue.pop_front();
    }
    try {
      pack->Excute();
    } catch (const std::exception& e) {
      // A handler that fails must not take the frame loop or the other messages with it.
      engine::Log::Error(std::string("A message handler failed: ") + e.what());
    }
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
