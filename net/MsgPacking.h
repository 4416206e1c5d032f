#pragma once
// The inbound message table: frame id -> slot and decoder of the 48 server messages.
#include <array>
#include <cstdint>
#include <memory>

#include "net/ZmBasePack.h"

class MsgPacking {
 public:
  enum class Result { Ok, UnknownId, BadBody };

  /// Parses a body into `pack`, a pack of the decoder's message type or none: into the
  /// message it holds when nobody else holds that one (parsing clears what it held before),
  /// else into a fresh pack that takes its place. False when the body does not parse.
  using Decoder = bool (*)(std::shared_ptr<ZmBasePack>& pack, ZmMsgReceiver* receiver, const std::uint8_t* buff,
                           int length);

  /// A new pack for the id with the parsed body, or none: `result` says whether the id has
  /// no decoder or the body does not parse.
  static std::shared_ptr<ZmBasePack> PackagingMsg(int id, ZmMsgReceiver* receiver, const std::uint8_t* buff,
                                                  int length, Result& result);
  /// The id's place in the server-message table, or -1 when it has no decoder.
  static int SlotOf(int id) {
    const auto game = static_cast<unsigned>(id - kFirstGameId);
    if (game < gameSlots.size()) return gameSlots[game];
    return id == MsgIdOf<Msg::LC_SERVER_LIST_RSP_102> ? kSlot_LC_SERVER_LIST_RSP_102 : -1;
  }
  /// The decoder of a slot of the server-message table followed, when the body parsed, by
  /// the pack's `Excute` (a handler that fails is logged and the call returns as usual).
  static Decoder RunnerAt(int slot) { return runners[slot]; }
  /// True when the id has a decoder.
  static bool HasDecoder(int id) { return SlotOf(id) >= 0; }

  // The game server's ids lie in [2000, 2512); the login server's one answer is apart.
  static constexpr int kFirstGameId = 2000;
  static constexpr int kGameIdSpan = 512;

 private:
  static const std::array<std::int8_t, kGameIdSpan> gameSlots;  // by id - kFirstGameId; -1 for none
  static const std::array<Decoder, kServerMsgCount> decoders;   // by slot
  static const std::array<Decoder, kServerMsgCount> runners;    // by slot
};
