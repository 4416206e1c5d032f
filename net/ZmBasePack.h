#pragma once
// A decoded server message with the receiver that handles it. Packs are made on the thread
// that fed the codec and run (`Excute`) on the main thread.
#include <memory>
#include <utility>

#include "net/Messages.h"
#include "net/ZmMsgReceiver.h"

class ZmBasePack {
 public:
  virtual ~ZmBasePack() = default;
  /// Runs the message's handler, then reports the message to the guide unless the handler
  /// dropped it. `self` is the shared owner of this pack; the handler's message pointer shares it.
  virtual void Excute(const std::shared_ptr<ZmBasePack>& self) = 0;
  /// The message type's place in the server-message table.
  virtual int Slot() const = 0;

  int bodyLength = 0;  // bytes of the frame body it was parsed from
};

// The message lives inside its pack (one allocation with the pack); handlers get a shared
// pointer to it that keeps the pack alive as long as they hold it.
template <class T>
class ZmMsgPack final : public ZmBasePack {
 public:
  explicit ZmMsgPack(ZmMsgReceiver* receiver) : msgReceiver(receiver) {}

  void Excute(const std::shared_ptr<ZmBasePack>& self) override {
    if (msgReceiver == nullptr) return;
    if (ZmMsgReceiverCall<T>::Run(*msgReceiver, std::shared_ptr<const T>(self, &msg)) == MsgOutcome::Handled) {
      msgReceiver->ReportToGuide(T::descriptor()->full_name());
    }
  }
  int Slot() const override { return ServerMsgSlotOf<T>::value; }

  T msg;
  ZmMsgReceiver* msgReceiver;
};

// One pack class per server message, named after it.
#define VELMORAN_DEFINE_PACK_NAME(Name, ...) using Name##_Pack = ZmMsgPack<Msg::Name>;
VELMORAN_SERVER_MESSAGES(VELMORAN_DEFINE_PACK_NAME)
#undef VELMORAN_DEFINE_PACK_NAME
