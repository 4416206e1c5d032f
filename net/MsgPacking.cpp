#include "net/MsgPacking.h"

namespace {

template <class T>
std::unique_ptr<ZmBasePack> Decode(ZmMsgReceiver* receiver, const std::uint8_t* buff, int length,
                                   MsgPacking::Result& result) {
  auto msg = std::make_shared<T>();
  if (!msg->ParseFromArray(buff, length)) {
    result = MsgPacking::Result::BadBody;
    return nullptr;
  }
  result = MsgPacking::Result::Ok;
  return std::make_unique<ZmMsgPack<T>>(receiver, std::move(msg));
}

}  // namespace

std::unique_ptr<ZmBasePack> MsgPacking::PackagingMsg(int id, ZmMsgReceiver* receiver, const std::uint8_t* buff,
                                                     int length, Result& result) {
  switch (id) {
#define VELMORAN_DECODE_CASE(Name, Id) \
  case Id:                             \
    return Decode<Msg::Name>(receiver, buff, length, result);
    VELMORAN_SERVER_MESSAGES(VELMORAN_DECODE_CASE)
#undef VELMORAN_DECODE_CASE
    default:
      result = Result::UnknownId;
      return nullptr;
  }
}

bool MsgPacking::HasDecoder(int id) {
  switch (id) {
#define VELMORAN_KNOWN_CASE(Name, Id) case Id:
    VELMORAN_SERVER_MESSAGES(VELMORAN_KNOWN_CASE)
#undef VELMORAN_KNOWN_CASE
    return true;
    default:
      return false;
  }
}
