#pragma once
// The game's handler table: one handler per server message, run on the main thread in
// arrival order. Each hands its message to the player state, a screen, the running fight or
// the network system, then raises the global events by which screens learn of the change.
// A message whose needed record is absent is logged and dropped: no state changes, no event
// is raised and the guide is not told of it.
#include <memory>
#include <string>

#include "framework/core/GameManager.h"
#include "net/ZmMsgReceiver.h"

class MsgReceiveCenter : public ZmMsgReceiver {
 public:
#define VELMORAN_OVERRIDE_HANDLER(Name, Id) \
  void Handle##Name(const std::shared_ptr<const Msg::Name>& msg) override;
  VELMORAN_SERVER_MESSAGES(VELMORAN_OVERRIDE_HANDLER)
#undef VELMORAN_OVERRIDE_HANDLER

  /// Tells the beginner guide the message's full type name, unless its handler dropped it.
  void ReportToGuide(const std::string& fullTypeName) override;

  /// The manager.
  static GameManager* GMR() { return GameManager::Instance(); }
  /// The manager's system of type T, or none after the manager's warning.
  template <class T>
  static std::shared_ptr<T> GetSystem() {
    GameManager* gm = GMR();
    return gm ? gm->GetSystem<T>() : nullptr;
  }

 private:
  /// Logs that the handler's message lacks the record and marks it dropped; returns true.
  bool Drop(const char* handler, const char* record);

  bool dropped = false;  // the running handler dropped its message
};
