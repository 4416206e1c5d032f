#pragma once
// A decoded server message with the receiver that handles it. Packs are parsed and run
// (`Excute`) on the main thread.
#include <memory>
#include <string>
#include <utility>

#include "net/Messages.h"
#include "net/ZmMsgReceiver.h"

class ZmBasePack {
 public:
  explicit ZmBasePack(int slot) : slot(slot) {}
  virtual ~ZmBasePack() = default;
  /// Runs the message's handler, then reports the message to the guide unless the handler
  /// dropped it. `self` is the shared owner of this pack: the handler's message pointer is
  /// made from it and `self` owns the pack again afterwards (with the handler's copies, if
  /// it kept any, and also when the handler fails), so running a pack changes no count.
  virtual void Excute(std::shared_ptr<ZmBasePack>& self) = 0;
  /// The message type's place in the server-message table.
  int Slot() const { return slot; }

  int bodyLength = 0;  // bytes of the frame body it was parsed from

 private:
  int slot;
};

// The message lives inside its pack (one allocation with the pack); handlers get a shared
// pointer to it that keeps the pack alive as long as they hold it.
template <class T>
class ZmMsgPack final : public ZmBasePack {
 public:
  explicit ZmMsgPack(ZmMsgReceiver* receiver) : ZmBasePack(ServerMsgSlotOf<T>::value), msgReceiver(receiver) {}

  void Excute(std::shared_ptr<ZmBasePack>& self) override {
    if (msgReceiver == nullptr) return;
    MsgOutcome outcome = MsgOutcome::Dropped;
    {
      std::shared_ptr<const T> message(std::move(self), &msg);
      struct GiveBack {
        std::shared_ptr<const T>& message;
        std::shared_ptr<ZmBasePack>& self;
        ZmBasePack* pack;
        ~GiveBack() { self = std::shared_ptr<ZmBasePack>(std::move(message), pack); }
      } giveBack{message, self, this};
      outcome = ZmMsgReceiverCall<T>::Run(*msgReceiver, message);
    }
    if (outcome == MsgOutcome::Handled) msgReceiver->ReportToGuide(FullName());
  }

  /// The message type's full name ("com.tovi.velmoran.message.SC_ROLE_INFO_MSG_2100").
  static const std::string& FullName() {
    static const std::string& name = T::descriptor()->full_name();
    return name;
  }

  T msg;
  ZmMsgReceiver* msgReceiver;
};

// One pack class per server message, named after it.
#define VELMORAN_DEFINE_PACK_NAME(Name, ...) using Name##_Pack = ZmMsgPack<Msg::Name>;
VELMORAN_SERVER_MESSAGES(VELMORAN_DEFINE_PACK_NAME)
#undef VELMORAN_DEFINE_PACK_NAME
