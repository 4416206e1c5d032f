#include "net/MsgPacking.h"

namespace {

template <class T>
ZmBasePack* Decode(ZmMsgReceiver* receiver, const std::uint8_t* buff, int length, ZmPackPool* pool) {
  auto* pack = pool != nullptr ? static_cast<ZmMsgPack<T>*>(pool->Take(ServerMsgSlotOf<T>::value)) : nullptr;
  if (pack != nullptr) {
    pack->msgReceiver = receiver;  // parsing clears what the message held before
  } else {
    auto made = std::make_shared<ZmMsgPack<T>>(receiver);
    pack = made.get();
    pack->held = std::move(made);
  }
  pack->bodyLength = length;
  // Every server message is proto3, with no required field to check after the parse.
  if (!pack->msg.ParsePartialFromArray(buff, length)) {
    ReleaseHeld(pack);
    return nullptr;
  }
  return pack;
}

constexpr int kFirstGameId = MsgPacking::kFirstGameId;
constexpr int kGameIdSpan = MsgPacking::kGameIdSpan;

#define VELMORAN_CHECK_ID_RANGE(Name, Id, ...) \
  static_assert(Id == 102 || (Id >= kFirstGameId && Id < kFirstGameId + kGameIdSpan), #Name);
VELMORAN_SERVER_MESSAGES(VELMORAN_CHECK_ID_RANGE)
#undef VELMORAN_CHECK_ID_RANGE

constexpr std::array<MsgPacking::Decoder, kGameIdSpan> GameDecoders() {
  std::array<MsgPacking::Decoder, kGameIdSpan> table{};
#define VELMORAN_DECODER_ENTRY(Name, Id, ...) \
  if (Id >= kFirstGameId) table[Id - kFirstGameId] = &Decode<Msg::Name>;
  VELMORAN_SERVER_MESSAGES(VELMORAN_DECODER_ENTRY)
#undef VELMORAN_DECODER_ENTRY
  return table;
}

}  // namespace

constinit const std::array<MsgPacking::Decoder, MsgPacking::kGameIdSpan> MsgPacking::gameDecoders = GameDecoders();
constinit const MsgPacking::Decoder MsgPacking::loginDecoder = &Decode<Msg::LC_SERVER_LIST_RSP_102>;

std::shared_ptr<ZmBasePack> MsgPacking::PackagingMsg(int id, ZmMsgReceiver* receiver, const std::uint8_t* buff,
                                                     int length, Result& result, ZmPackPool* pool) {
  const Decoder decoder = DecoderOf(id);
  if (decoder == nullptr) {
    result = Result::UnknownId;
    return nullptr;
  }
  ZmBasePack* pack = decoder(receiver, buff, length, pool);
  if (pack == nullptr) {
    result = Result::BadBody;
    return nullptr;
  }
  result = Result::Ok;
  return std::move(pack->held);
}
