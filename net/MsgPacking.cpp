#include "net/MsgPacking.h"

#include <atomic>
#include <string>

#include "engine/log/Guard.h"
#include "engine/log/Log.h"

namespace {

[[gnu::cold]] [[gnu::noinline]] void LogBadBody(int id) {
  engine::Log::Error("MessageID : " + std::to_string(id) + " has a body that does not decode; it is dropped");
}

// One call per run of frames of one type: heartbeats and updates come in long runs, and
// each frame of a run costs its parse, its handler and its report, with no indirect call of
// its own.
template <class T>
const MsgPacking::QueuedFrame* Run(std::shared_ptr<ZmBasePack>& pack, const MsgPacking::Drain& drain,
                                   const MsgPacking::QueuedFrame* frame) {
  constexpr int slot = ServerMsgSlotOf<T>::value;
  for (; frame != drain.end && frame->slot == slot; ++frame) {
    if (drain.clearCount.load(std::memory_order_acquire) != drain.clears) break;  // cleared meanwhile
    ZmMsgReceiver* const receiver = drain.receiver;
    if (pack == nullptr || pack.use_count() != 1) {
      pack = std::make_shared<ZmMsgPack<T>>(receiver);
    } else {
      // The last other owner may have let go on another thread: see its reads before writing.
      std::atomic_thread_fence(std::memory_order_acquire);
    }
    auto& typed = static_cast<ZmMsgPack<T>&>(*pack);
    typed.msgReceiver = receiver;
    if (!typed.Parse(drain.bytes + frame->body, frame->length)) {
      LogBadBody(frame->id);
    } else if (receiver != nullptr) {
      // A handler that fails must not take the frame loop or the other messages with it.
      engine::Guarded("A message handler", [&] { typed.Excute(pack); });
    }
    if (frame->length > MsgPacking::kLargestReused) pack.reset();
  }
  return frame;
}

constexpr int kFirstGameId = MsgPacking::kFirstGameId;
constexpr int kGameIdSpan = MsgPacking::kGameIdSpan;

#define VELMORAN_CHECK_ID_RANGE(Name, Id, ...) \
  static_assert(Id == 102 || (Id >= kFirstGameId && Id < kFirstGameId + kGameIdSpan), #Name);
VELMORAN_SERVER_MESSAGES(VELMORAN_CHECK_ID_RANGE)
#undef VELMORAN_CHECK_ID_RANGE
static_assert(kServerMsgCount <= 127, "slots are kept in bytes");

constexpr std::array<std::int8_t, kGameIdSpan> GameSlots() {
  std::array<std::int8_t, kGameIdSpan> table{};
  for (std::int8_t& slot : table) slot = -1;
#define VELMORAN_SLOT_ENTRY(Name, Id, ...) \
  if (Id >= kFirstGameId) table[Id - kFirstGameId] = kSlot_##Name;
  VELMORAN_SERVER_MESSAGES(VELMORAN_SLOT_ENTRY)
#undef VELMORAN_SLOT_ENTRY
  return table;
}

constexpr std::array<MsgPacking::Runner, kServerMsgCount> Runners() {
  std::array<MsgPacking::Runner, kServerMsgCount> table{};
#define VELMORAN_RUNNER_ENTRY(Name, ...) table[kSlot_##Name] = &Run<Msg::Name>;
  VELMORAN_SERVER_MESSAGES(VELMORAN_RUNNER_ENTRY)
#undef VELMORAN_RUNNER_ENTRY
  return table;
}

}  // namespace

constinit const std::array<std::int8_t, MsgPacking::kGameIdSpan> MsgPacking::gameSlots = GameSlots();
constinit const std::array<MsgPacking::Runner, kServerMsgCount> MsgPacking::runners = Runners();
