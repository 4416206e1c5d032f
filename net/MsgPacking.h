#pragma once
// The inbound message table: frame id -> decoder of the 48 server messages.
#include <cstdint>
#include <memory>
#include <vector>

#include "net/ZmBasePack.h"

// Packs that nobody holds any more, kept per message type to be parsed into again: a
// message reparsed in place reuses its own storage and that of its records. Bounded in
// count per type and in the body bytes that the kept packs were parsed from.
struct ZmPackPool {
  static constexpr std::size_t kPerType = 256;
  static constexpr std::size_t kBudget = 262144;  // body bytes over all kept packs
  static constexpr int kLargestBody = 16384;      // larger messages are not kept

  /// Keeps the pack when the bounds allow it.
  void Give(std::shared_ptr<ZmBasePack> pack) {
    auto& list = free[pack->Slot()];
    const auto length = static_cast<std::size_t>(pack->bodyLength);
    if (pack->bodyLength > kLargestBody || list.size() >= kPerType || bytes + length > kBudget) return;
    bytes += length;
    list.push_back(std::move(pack));
  }
  /// A kept pack of the slot, or none.
  std::shared_ptr<ZmBasePack> Take(int slot) {
    auto& list = free[slot];
    if (list.empty()) return nullptr;
    std::shared_ptr<ZmBasePack> pack = std::move(list.back());
    list.pop_back();
    bytes -= static_cast<std::size_t>(pack->bodyLength);
    return pack;
  }

  std::vector<std::shared_ptr<ZmBasePack>> free[kServerMsgCount];
  std::size_t bytes = 0;
};

class MsgPacking {
 public:
  enum class Result { Ok, UnknownId, BadBody };

  /// A new pack for the id with the parsed body, or none: `result` says whether the id has
  /// no decoder or the body does not parse.
  static std::shared_ptr<ZmBasePack> PackagingMsg(int id, ZmMsgReceiver* receiver, const std::uint8_t* buff,
                                                  int length, Result& result, ZmPackPool* pool = nullptr);
  /// True when the id has a decoder.
  static bool HasDecoder(int id);
};
