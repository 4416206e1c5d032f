#pragma once
// The framework's own registry of UI objects that do not go through the game
// manager: UI objects by their exact type, window-event listeners by window
// type, and global listener lists keyed by an integer event id (a space apart
// from the manager's global events). Lists keep registration order.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Values.h"
#include "framework/core/ZmBehaviour.h"
#include "framework/core/ZmSingleton.h"
#include "framework/core/ZmUIRegistry.h"
#include "framework/ui/ZmUIEventListener.h"

class ZmUIBase;

class ZmUIManager : public ZmSingleton<ZmUIManager> {
 public:
  ZmUIManager() = default;

  /// Stores the object under its exact run-time type; a type already present keeps its object
  /// and the error "Error! This message has been registered!" is logged.
  void RegisterUI(ZmUIBase* value);
  /// Removes the entry of the object's type when it holds this very object.
  void UnRegisterUI(ZmUIBase* value);
  /// The object stored under T, or none.
  template <class T>
  T* GetRegisterUI() {
    return autoDispatcherDic.Get<T>();
  }

  /// Adds a listener of window type T (an equal one is refused with an error).
  template <class T>
  void SetEventCallBack(ZmUIEventListener* listener) {
    SetEventCallBack(std::type_index(typeid(T)), listener);
  }
  /// Calls every listener of T in order; an error when T has none.
  template <class T>
  void DispatcherEvent(int eventType, const engine::Values& values) {
    DispatcherEvent(std::type_index(typeid(T)), eventType, values);
  }
  /// Drops T's whole list.
  template <class T>
  void RemoveEventCallBack() {
    dispatcherDic.erase(std::type_index(typeid(T)));
  }

  void RegisterGlobalEvent(int type, const ZmBehaviour::ParamsDelegate& listener);
  void DispatcherGlobalEvent(int type, const engine::Values& values);
  /// Drops the whole list of the id.
  void RemoveGlobalEvent(int type) { dispatcherGlobalEventDic.erase(type); }

  /// Empties all three registries.
  void Clear();

 private:
  // A listener and, when it is a scene object or a logic object, a watch on its life.
  struct ListenerRef {
    ZmUIEventListener* listener = nullptr;
    std::weak_ptr<const void> life;
    bool watched = false;
    bool Alive() const { return !watched || !life.expired(); }
  };
  void SetEventCallBack(std::type_index type, ZmUIEventListener* listener);
  void DispatcherEvent(std::type_index type, int eventType, const engine::Values& values);

  ZmUIRegistry autoDispatcherDic;
  std::unordered_map<std::type_index, std::vector<ListenerRef>> dispatcherDic;
  std::unordered_map<int, std::vector<ZmBehaviour::ParamsDelegate>> dispatcherGlobalEventDic;
};
