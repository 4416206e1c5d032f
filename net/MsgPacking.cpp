#include "net/MsgPacking.h"

#include <atomic>
#include <string>

#include "engine/log/Guard.h"
#include "engine/log/Log.h"

namespace {

template <class T>
std::shared_ptr<ZmBasePack> Decode(ZmMsgReceiver* receiver, const std::uint8_t* buff, int length) {
  auto pack = std::make_shared<ZmMsgPack<T>>(receiver);
  if (!pack->Parse(buff, length)) return nullptr;
  return pack;
}

[[gnu::cold]] [[gnu::noinline]] void LogBadBody(int id) {
  engine::Log::Error("MessageID : " + std::to_string(id) + " has a body that does not decode; it is dropped");
}

// One call per run of frames of one type: heartbeats and updates come in long runs. The run
// holds its message pointer itself and hands it to each handler, so a frame costs its parse,
// its handler and its report, and no indirect call or hand-over of its own.
template <class T>
const MsgPacking::QueuedFrame* Run(std::shared_ptr<ZmBasePack>& pack, const MsgPacking::Drain& drain,
                                   const MsgPacking::QueuedFrame* frame) {
  constexpr int slot = ServerMsgSlotOf<T>::value;
  auto* typed = static_cast<ZmMsgPack<T>*>(pack.get());
  std::shared_ptr<const T> message;
  if (typed != nullptr) message = std::shared_ptr<const T>(std::move(pack), typed->msg);
  // The pack goes back to its place however the run ends.
  struct GiveBack {
    std::shared_ptr<const T>& message;
    std::shared_ptr<ZmBasePack>& pack;
    ZmMsgPack<T>*& typed;
    ~GiveBack() {
      if (message != nullptr) pack = std::shared_ptr<ZmBasePack>(std::move(message), typed);
      else pack.reset();
    }
  } giveBack{message, pack, typed};
  for (; frame != drain.end && frame->slot == slot; ++frame) {
    if (drain.clearCount.load(std::memory_order_acquire) != drain.clears) return nullptr;  // cleared meanwhile
    ZmMsgReceiver* const receiver = drain.receiver;
    if (message == nullptr || message.use_count() != 1) {
      auto fresh = std::make_shared<ZmMsgPack<T>>(receiver);
      typed = fresh.get();
      message = std::shared_ptr<const T>(std::move(fresh), typed->msg);
    } else {
      // The last other owner may have let go on another thread: see its reads before writing.
      std::atomic_thread_fence(std::memory_order_acquire);
    }
    typed->msgReceiver = receiver;
    const bool parsed = typed->Parse(drain.bytes + frame->body, frame->length);
    // A message on an arena is made anew for each parse.
    if (message.get() != typed->msg) message = std::shared_ptr<const T>(std::move(message), typed->msg);
    if (!parsed) {
      LogBadBody(frame->id);
    } else if (receiver != nullptr) {
      // A handler that fails must not take the frame loop or the other messages with it.
      engine::Guarded("A message handler", [&] { ZmMsgPack<T>::Deliver(*receiver, message); });
    }
    if (frame->length > MsgPacking::kLargestReused) message.reset();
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

struct SlotTables {
  std::array<MsgPacking::Decoder, kServerMsgCount> decoders{};
  std::array<MsgPacking::Runner, kServerMsgCount> runners{};
};

constexpr SlotTables MakeSlotTables() {
  SlotTables tables;
#define VELMORAN_SLOT_TABLES_ENTRY(Name, ...)                 \
  tables.decoders[kSlot_##Name] = &Decode<Msg::Name>;         \
  tables.runners[kSlot_##Name] = &Run<Msg::Name>;
  VELMORAN_SERVER_MESSAGES(VELMORAN_SLOT_TABLES_ENTRY)
#undef VELMORAN_SLOT_TABLES_ENTRY
  return tables;
}

}  // namespace

constinit const std::array<std::int8_t, MsgPacking::kGameIdSpan> MsgPacking::gameSlots = GameSlots();
constinit const std::array<MsgPacking::Decoder, kServerMsgCount> MsgPacking::decoders = MakeSlotTables().decoders;
constinit const std::array<MsgPacking::Runner, kServerMsgCount> MsgPacking::runners = MakeSlotTables().runners;

std::shared_ptr<ZmBasePack> MsgPacking::PackagingMsg(int id, ZmMsgReceiver* receiver, const std::uint8_t* buff,
                                                     int length, Result& result) {
  const int slot = SlotOf(id);
  if (slot < 0) {
    result = Result::UnknownId;
    return nullptr;
  }
  std::shared_ptr<ZmBasePack> pack = decoders[slot](receiver, buff, length);
  result = pack ? Result::Ok : Result::BadBody;
  return pack;
}
