#include "net/MsgPacking.h"

#include <atomic>

#include "engine/log/Guard.h"

namespace {

template <class T>
[[gnu::always_inline]] inline bool Decode(std::shared_ptr<ZmBasePack>& pack, ZmMsgReceiver* receiver,
                                          const std::uint8_t* buff, int length) {
  if (pack == nullptr || pack.use_count() != 1) {
    pack = std::make_shared<ZmMsgPack<T>>(receiver);
  } else {
    // The last other owner may have let go on another thread: see its reads before writing.
    std::atomic_thread_fence(std::memory_order_acquire);
  }
  auto* typed = static_cast<ZmMsgPack<T>*>(pack.get());
  typed->msgReceiver = receiver;
  typed->bodyLength = length;
  // Every server message is proto3, with no required field to check after the parse.
  return typed->msg.ParsePartialFromArray(buff, length);
}

template <class T>
bool Run(std::shared_ptr<ZmBasePack>& pack, ZmMsgReceiver* receiver, const std::uint8_t* buff, int length) {
  if (!Decode<T>(pack, receiver, buff, length)) return false;
  // A handler that fails must not take the frame loop or the other messages with it.
  engine::Guarded("A message handler", [&] { static_cast<ZmMsgPack<T>*>(pack.get())->Excute(pack); });
  return true;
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
  std::array<MsgPacking::Decoder, kServerMsgCount> decoders{}, runners{};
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
constinit const std::array<MsgPacking::Decoder, kServerMsgCount> MsgPacking::runners = MakeSlotTables().runners;

std::shared_ptr<ZmBasePack> MsgPacking::PackagingMsg(int id, ZmMsgReceiver* receiver, const std::uint8_t* buff,
                                                     int length, Result& result) {
  const int slot = SlotOf(id);
  if (slot < 0) {
    result = Result::UnknownId;
    return nullptr;
  }
  std::shared_ptr<ZmBasePack> pack;
  if (!decoders[slot](pack, receiver, buff, length)) {
    result = Result::BadBody;
    return nullptr;
  }
  result = Result::Ok;
  return pack;
}
