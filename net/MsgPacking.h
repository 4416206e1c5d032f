#pragma once
// The inbound message table: frame id -> slot and runner of the 48 server messages.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "net/ZmBasePack.h"

class MsgPacking {
 public:
  /// A received frame waiting for the drain: where its body lies in the queue's bytes.
  struct QueuedFrame {
    std::size_t body;  // offset in bytes
    std::int32_t length;
    std::int16_t id;
    std::int16_t slot;
  };
  /// The frames a drain runs and what ends it early: the receiver is read again for each
  /// frame, and a change of `clearCount` from `clears` (a ClearQueue meanwhile) stops it.
  struct Drain {
    ZmMsgReceiver* const& receiver;
    const std::uint8_t* bytes;
    const QueuedFrame* end;
    const std::atomic<std::uint64_t>& clearCount;
    std::uint64_t clears;
  };
  /// One pack per message type, by slot: the one the type's next frame is parsed into.
  using Packs = std::array<std::shared_ptr<ZmBasePack>, kServerMsgCount>;
  using Runner = const QueuedFrame* (*)(std::shared_ptr<ZmBasePack>& pack, const Drain& drain,
                                        const QueuedFrame* frame);

  /// Packs the frames from `frame` on while they are of its message type and runs each pack
  /// (`Excute`) in turn. A body is parsed into the type's pack in `packs` when nobody else
  /// holds it (parsing drops what it held), else into a new pack that takes its place there.
  /// A body that does not parse is logged and dropped; a handler that fails is logged and the
  /// run goes on; with no receiver the bodies are only parsed. Returns the first frame not
  /// run: the end of the run, or the frame at which a clear stopped it.
  static const QueuedFrame* PackagingMsg(const Drain& drain, const QueuedFrame* frame, Packs& packs) {
    return runners[frame->slot](packs[frame->slot], drain, frame);
  }
  /// The id's place in the server-message table, or -1 when it has no pack.
  static int SlotOf(int id) {
    const auto game = static_cast<unsigned>(id - kFirstGameId);
    if (game < gameSlots.size()) return gameSlots[game];
    return id == MsgIdOf<Msg::LC_SERVER_LIST_RSP_102> ? kSlot_LC_SERVER_LIST_RSP_102 : -1;
  }

  /// Messages with larger bodies are parsed into fresh storage each time and not kept.
  static constexpr int kLargestReused = 131072;

  // The game server's ids lie in [2000, 2512); the login server's one answer is apart.
  static constexpr int kFirstGameId = 2000;
  static constexpr int kGameIdSpan = 512;

 private:
  static const std::array<std::int8_t, kGameIdSpan> gameSlots;  // by id - kFirstGameId; -1 for none
  static const std::array<Runner, kServerMsgCount> runners;     // by slot
};
