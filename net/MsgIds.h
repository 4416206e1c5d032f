#pragma once
// The frame ids of the framed messages (the lists in MsgFwd.h): the number after the last
// underscore of each name. Records have no id, so sending one does not compile.
#include <cstdint>

#include "net/MsgFwd.h"

template <class T>
struct MsgId;  // defined for framed messages only

#define VELMORAN_DEFINE_MSG_ID(Name, Id, Request) \
  template <>                                     \
  struct MsgId<Msg::Name> {                       \
    static constexpr std::uint16_t value = Id;    \
    static constexpr bool isRequest = Request;    \
  };
#define VELMORAN_DEFINE_REQUEST_ID(Name, Id) VELMORAN_DEFINE_MSG_ID(Name, Id, true)
#define VELMORAN_DEFINE_SERVER_ID(Name, Id, ...) VELMORAN_DEFINE_MSG_ID(Name, Id, false)
VELMORAN_REQUEST_MESSAGES(VELMORAN_DEFINE_REQUEST_ID)
VELMORAN_SERVER_MESSAGES(VELMORAN_DEFINE_SERVER_ID)
#undef VELMORAN_DEFINE_REQUEST_ID
#undef VELMORAN_DEFINE_SERVER_ID
#undef VELMORAN_DEFINE_MSG_ID

// Server messages numbered 0..47 in table order (for per-type storage).
enum ServerMsgSlot : int {
#define VELMORAN_SLOT(Name, ...) kSlot_##Name,
  VELMORAN_SERVER_MESSAGES(VELMORAN_SLOT)
#undef VELMORAN_SLOT
  kServerMsgCount
};
template <class T>
struct ServerMsgSlotOf;
#define VELMORAN_SLOT_OF(Name, ...)                   \
  template <>                                         \
  struct ServerMsgSlotOf<Msg::Name> {                 \
    static constexpr int value = kSlot_##Name;        \
  };
VELMORAN_SERVER_MESSAGES(VELMORAN_SLOT_OF)
#undef VELMORAN_SLOT_OF

/// The frame id of a framed message type (records have none: a compile error).
template <class T>
inline constexpr std::uint16_t MsgIdOf = MsgId<T>::value;

/// Ids above this go to the game server over TCP; the others to the login server over HTTP.
inline constexpr std::uint16_t kLastLoginServerMsgId = 999;
