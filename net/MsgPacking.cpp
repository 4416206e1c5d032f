#include "net/MsgPacking.h"

namespace {

template <class T>
std::shared_ptr<ZmBasePack> Decode(ZmMsgReceiver* receiver, const std::uint8_t* buff, int length,
                                   MsgPacking::Result& result, ZmPackPool* pool) {
  std::shared_ptr<ZmMsgPack<T>> pack;
  if (pool != nullptr) pack = std::static_pointer_cast<ZmMsgPack<T>>(pool->Take(ServerMsgSlotOf<T>::value));
  if (pack) {
    pack->msgReceiver = receiver;  // parsing clears what the message held before
  } else {
    pack = std::make_shared<ZmMsgPack<T>>(receiver);
  }
  pack->bodyLength = length;
  if (!pack->msg.ParseFromArray(buff, length)) {
    result = MsgPacking::Result::BadBody;
    return nullptr;
  }
  result = MsgPacking::Result::Ok;
  return pack;
}

}  // namespace

std::shared_ptr<ZmBasePack> MsgPacking::PackagingMsg(int id, ZmMsgReceiver* receiver, const std::uint8_t* buff,
                                                     int length, Result& result, ZmPackPool* pool) {
  switch (id) {
#define VELMORAN_DECODE_CASE(Name, Id, ...) \
  case Id:                             \
    return Decode<Msg::Name>(receiver, buff, length, result, pool);
    VELMORAN_SERVER_MESSAGES(VELMORAN_DECODE_CASE)
#undef VELMORAN_DECODE_CASE
    default:
      result = Result::UnknownId;
      return nullptr;
  }
}

bool MsgPacking::HasDecoder(int id) {
  switch (id) {
#define VELMORAN_KNOWN_CASE(Name, Id, ...) case Id:
    VELMORAN_SERVER_MESSAGES(VELMORAN_KNOWN_CASE)
#undef VELMORAN_KNOWN_CASE
    return true;
    default:
      return false;
  }
}
