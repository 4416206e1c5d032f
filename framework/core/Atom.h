#pragma once
// Root of the logic object tree: shortcuts to the manager, its core systems and
// its system operations. Atom has no state; every shortcut forwards to
// GameManager. The system templates are defined in GameManager.h, which Base.h
// brings in.
#include <memory>
#include <string_view>

#include "engine/core/Values.h"
#include "engine/log/Log.h"

class GameManager;
class NetSystem;
class CacheSystem;
class LogicSystem;
class UtilsSystem;

class Atom {
 public:
  /// The manager (created on first access); none once the application is quitting.
  static GameManager* GMR();
  /// The core systems, created on first use.
  static std::shared_ptr<::NetSystem> NetSystem();
  static std::shared_ptr<::CacheSystem> CacheSystem();
  static std::shared_ptr<::LogicSystem> LogicSystem();
  static std::shared_ptr<::UtilsSystem> UtilsSystem();

  /// Sends the message through the network system when there is one (NetSystem::SendMsg);
  /// the caller includes net/NetSystem.h. Net only keeps the system's type open until then.
  template <class T, class Net = ::NetSystem>
  static void SendMsg(const T& message) {
    if (std::shared_ptr<Net> net = NetSystem()) net->SendMsg(message);
  }
  /// The same after logging infoLine as information.
  template <class T, class Net = ::NetSystem>
  static void SendMsg(std::string_view infoLine, const T& message) {
    engine::Log::Info(infoLine);
    SendMsg<T, Net>(message);
  }

  // The manager's system operations (see GameManager).
  template <class T>
  static std::shared_ptr<T> AddSystem();
  template <class T>
  static std::shared_ptr<T> AddSystem(const engine::Values& values);
  template <class T>
  static std::shared_ptr<T> GetSystem();
  template <class T>
  static std::shared_ptr<T> ShowUISystem();
  template <class T>
  static std::shared_ptr<T> ShowUISystem(const engine::Values& values);
  template <class T>
  static void HideUISystem();
  template <class T>
  static void RemoveSystem();
};
