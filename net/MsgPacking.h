#pragma once
// The inbound message table: frame id -> decoder of the 48 server messages.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "net/ZmBasePack.h"

// Packs that nobody holds any more, kept per message type to be parsed into again: a
// message reparsed in place reuses its own storage and that of its records. A kept pack is
// owned through its own `held` reference. Bounded in count per type (enough for every
// frame of a full read of the smallest messages) and in the memory that the kept packs
// stand for, counted as their body bytes plus a pack's own.
struct ZmPackPool {
  static constexpr std::size_t kPerType = 4096;
  static constexpr std::size_t kPackCost = 128;     // bytes a pack costs beyond its body
  static constexpr std::size_t kBudget = 1u << 20;  // over all kept packs
  static constexpr int kLargestBody = 131072;       // larger messages are not kept

  ZmPackPool() = default;
  ZmPackPool(const ZmPackPool&) = delete;
  ZmPackPool& operator=(const ZmPackPool&) = delete;
  ~ZmPackPool() {
    for (auto& list : free) {
      for (ZmBasePack* pack : list) ReleaseHeld(pack);
    }
  }

  /// Keeps the pack (which `held` owns) when the bounds allow it, else lets it go.
  void Give(ZmBasePack* pack) {
    const int slot = pack->Slot();
    const std::size_t cost = Cost(*pack);
    if (pack->bodyLength > kLargestBody || free[slot].size() >= kPerType || bytes + cost > kBudget) {
      ReleaseHeld(pack);
      return;
    }
    bytes += cost;
    slotBytes[slot] += cost;
    free[slot].push_back(pack);
  }
  /// Keeps the pack (which `held` owns) whatever the bounds, unless its message is too large
  /// to keep: for a pool that is only handed on, as the bounds apply where it is merged.
  void Collect(ZmBasePack* pack) {
    if (pack->bodyLength > kLargestBody) {
      ReleaseHeld(pack);
      return;
    }
    const int slot = pack->Slot();
    const std::size_t cost = Cost(*pack);
    bytes += cost;
    slotBytes[slot] += cost;
    free[slot].push_back(pack);
  }
  /// A kept pack of the slot (still owned through `held`), or none.
  ZmBasePack* Take(int slot) {
    auto& list = free[slot];
    if (list.empty()) return nullptr;
    ZmBasePack* pack = list.back();
    list.pop_back();
    // A read decodes hundreds of packs before the drain runs them, so the kept ones have
    // left the cache by the time they are taken again: fetch the ones taken next.
    if (list.size() >= kFetchAhead) Prefetch(list[list.size() - kFetchAhead]);
    const std::size_t cost = Cost(*pack);
    bytes -= cost;
    slotBytes[slot] -= cost;
    return pack;
  }
  /// Takes over the packs of another pool (within the bounds; the others are let go) and
  /// leaves it empty.
  void Merge(ZmPackPool& other) {
    for (int slot = 0; slot < kServerMsgCount; ++slot) {
      auto& from = other.free[slot];
      if (from.empty()) continue;
      auto& to = free[slot];
      if (to.size() + from.size() <= kPerType && bytes + other.slotBytes[slot] <= kBudget) {
        to.insert(to.end(), from.begin(), from.end());
        bytes += other.slotBytes[slot];
        slotBytes[slot] += other.slotBytes[slot];
      } else {
        for (ZmBasePack* pack : from) Give(pack);
      }
      from.clear();
      other.slotBytes[slot] = 0;
    }
    other.bytes = 0;
  }
  bool Empty() const { return bytes == 0; }

  static std::size_t Cost(const ZmBasePack& pack) { return static_cast<std::size_t>(pack.bodyLength) + kPackCost; }
  /// Starts fetching the pack's first bytes: its shared owner's counts just before it, the
  /// pack and the start of its message.
  static void Prefetch(const ZmBasePack* pack) {
    const char* at = reinterpret_cast<const char*>(pack);
    __builtin_prefetch(at - 16, 1);
    __builtin_prefetch(at + 48, 1);
  }
  static constexpr std::size_t kFetchAhead = 4;

  std::vector<ZmBasePack*> free[kServerMsgCount];
  std::size_t slotBytes[kServerMsgCount] = {};
  std::size_t bytes = 0;
};

class MsgPacking {
 public:
  enum class Result { Ok, UnknownId, BadBody };

  /// Parses a body into a pack of one message type, taken from the pool when it has one:
  /// the pack (owned through its `held`), or none when the body does not parse.
  using Decoder = ZmBasePack* (*)(ZmMsgReceiver* receiver, const std::uint8_t* buff, int length, ZmPackPool* pool);

  /// A new pack for the id with the parsed body, or none: `result` says whether the id has
  /// no decoder or the body does not parse.
  static std::shared_ptr<ZmBasePack> PackagingMsg(int id, ZmMsgReceiver* receiver, const std::uint8_t* buff,
                                                  int length, Result& result, ZmPackPool* pool = nullptr);
  /// The decoder of the id, or none.
  static Decoder DecoderOf(int id) {
    const auto game = static_cast<unsigned>(id - kFirstGameId);
    if (game < gameDecoders.size()) return gameDecoders[game];
    return id == MsgIdOf<Msg::LC_SERVER_LIST_RSP_102> ? loginDecoder : nullptr;
  }
  /// True when the id has a decoder.
  static bool HasDecoder(int id) { return DecoderOf(id) != nullptr; }

  // The game server's ids lie in [2000, 2512); the login server's one answer is apart.
  static constexpr int kFirstGameId = 2000;
  static constexpr int kGameIdSpan = 512;

 private:
  static const std::array<Decoder, kGameIdSpan> gameDecoders;  // by id - kFirstGameId
  static const Decoder loginDecoder;
};
