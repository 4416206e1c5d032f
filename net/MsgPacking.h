#pragma once
// The inbound message table: frame id -> decoder of the 48 server messages.
#include <cstdint>
#include <memory>

#include "net/ZmBasePack.h"

class MsgPacking {
 public:
  enum class Result { Ok, UnknownId, BadBody };

  /// A new pack for the id with the parsed body, or none: `result` says whether the id has
  /// no decoder or the body does not parse.
  static std::unique_ptr<ZmBasePack> PackagingMsg(int id, ZmMsgReceiver* receiver, const std::uint8_t* buff,
                                                  int length, Result& result);
  /// True when the id has a decoder.
  static bool HasDecoder(int id);
};
