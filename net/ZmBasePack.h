#pragma once
// A decoded server message with the receiver that handles it. Packs are made on the thread
// that fed the codec and run (`Excute`) on the main thread.
#include <memory>
#include <utility>

#include "net/ZmMsgReceiver.h"

class ZmBasePack {
 public:
  virtual ~ZmBasePack() = default;
  /// Runs the message's handler, then reports the message to the guide.
  virtual void Excute() = 0;
};

template <class T>
class ZmMsgPack final : public ZmBasePack {
 public:
  ZmMsgPack(ZmMsgReceiver* receiver, std::shared_ptr<const T> message)
      : msg(std::move(message)), msgReceiver(receiver) {}

  void Excute() override {
    if (msgReceiver == nullptr) return;
    ZmMsgReceiverCall<T>::Run(*msgReceiver, msg);
    msgReceiver->ReportToGuide(T::descriptor()->full_name());
  }

  std::shared_ptr<const T> msg;
  ZmMsgReceiver* msgReceiver;
};

// One pack class per server message, named after it.
#define VELMORAN_DEFINE_PACK_NAME(Name, Id) using Name##_Pack = ZmMsgPack<Msg::Name>;
VELMORAN_SERVER_MESSAGES(VELMORAN_DEFINE_PACK_NAME)
#undef VELMORAN_DEFINE_PACK_NAME
