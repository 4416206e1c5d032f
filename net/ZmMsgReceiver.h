#pragma once
// The receiver of decoded server messages: one handler per server message, run on the
// main thread, then the report to the beginner guide. The game's receiver is the handler
// table `MsgReceiveCenter`. A handler that keeps the message, or a record inside it, keeps
// the shared pointer (or one aliasing it); once no pointer is held the codec may parse a
// later frame into the same storage.
#include <memory>
#include <string>

#include "net/MsgIds.h"

class ZmMsgReceiver {
 public:
  virtual ~ZmMsgReceiver() = default;

#define VELMORAN_DECLARE_HANDLER(Name, Id) \
  virtual void Handle##Name(const std::shared_ptr<const Msg::Name>& msg) = 0;
  VELMORAN_SERVER_MESSAGES(VELMORAN_DECLARE_HANDLER)
#undef VELMORAN_DECLARE_HANDLER

  // Runs after each handler with the message's full type name
  // ("com.tovi.velmoran.message.SC_ROLE_INFO_MSG_2100"); the guide reads the id off its end.
  virtual void ReportToGuide(const std::string& fullTypeName) = 0;
};

// Calls the handler of message type T.
template <class T>
struct ZmMsgReceiverCall;

#define VELMORAN_DEFINE_RECEIVER_CALL(Name, Id)                                             \
  template <>                                                                               \
  struct ZmMsgReceiverCall<Msg::Name> {                                                     \
    static void Run(ZmMsgReceiver& receiver, const std::shared_ptr<const Msg::Name>& msg) { \
      receiver.Handle##Name(msg);                                                           \
    }                                                                                       \
  };
VELMORAN_SERVER_MESSAGES(VELMORAN_DEFINE_RECEIVER_CALL)
#undef VELMORAN_DEFINE_RECEIVER_CALL
