#pragma once
// The inbound message table: frame id -> slot and decoder of the 48 server messages.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "net/ZmBasePack.h"

class MsgPacking {
 public:
  enum class Result { Ok, UnknownId, BadBody };

  /// A new pack of the decoder's message type with the parsed body; none when it does not parse.
  using Decoder = std::shared_ptr<ZmBasePack> (*)(ZmMsgReceiver* receiver, const std::uint8_t* buff, int length);

  /// A received frame waiting for the drain: where its body lies in the queue's bytes.
  struct QueuedFrame {
    std::size_t body;  // offset in bytes
    std::int32_t length;
    std::int16_t id;
    std::int16_t slot;
  };
  /// The frames a drain runs and what ends it early: the receiver is read again for each
  /// frame, and a change of `clearCount` from `clears` (a ClearQueue from a handler) stops it.
  struct Drain {
    ZmMsgReceiver* const& receiver;
    const std::uint8_t* bytes;
    const QueuedFrame* end;
    const std::atomic<std::uint64_t>& clearCount;
    std::uint64_t clears;
  };
  /// Parses and runs the frames from `frame` on while they are of the runner's type, each into
  /// the message `pack` holds when nobody else holds that one (parsing clears what it held
  /// before), else into a fresh pack that takes its place, then runs it as `Excute` does (a
  /// handler that fails is logged and the run goes on); a body that does not parse is logged
  /// and dropped. Returns the first frame not run, or none when the queue was cleared meanwhile.
  using Runner = const QueuedFrame* (*)(std::shared_ptr<ZmBasePack>& pack, const Drain& drain,
                                        const QueuedFrame* frame);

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
  /// The runner of a slot of the server-message table.
  static Runner RunnerAt(int slot) { return runners[slot]; }
  /// True when the id has a decoder.
  static bool HasDecoder(int id) { return SlotOf(id) >= 0; }

  /// Messages with larger bodies are parsed into fresh storage each time and not kept.
  static constexpr int kLargestReused = 131072;

  // The game server's ids lie in [2000, 2512); the login server's one answer is apart.
  static constexpr int kFirstGameId = 2000;
  static constexpr int kGameIdSpan = 512;

 private:
  static const std::array<std::int8_t, kGameIdSpan> gameSlots;  // by id - kFirstGameId; -1 for none
  static const std::array<Decoder, kServerMsgCount> decoders;   // by slot
  static const std::array<Runner, kServerMsgCount> runners;     // by slot
};
