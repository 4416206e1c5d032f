/*
 * Stores UI objects and listeners and passes events on to the listeners. Adding a listener appends
 * it to the list of its key unless it is already there, and a dispatch copies that list and calls
 * the copy in order. A dispatch to a key without a list only logs an error, so listeners have to
 * be added first.
 */
#include "framework/ui/ZmUIManager.h"

#include "engine/log/Log.h"
#include "framework/core/Base.h"
#include "framework/ui/ZmUIBase.h"

void ZmUIManager::RegisterUI(ZmUIBase* value) {
  autoDispatcherDic.Register(value, "Error! This message has been registered!");
}

void ZmUIManager::UnRegisterUI(ZmUIBase* value) { autoDispatcherDic.UnRegister(value); }

void ZmUIManager::SetEventCallBack(std::type_index type, ZmUIEventListener* listener) {
  if (!listener) return;
  ListenerRef ref;
  ref.listener = listener;
  // The listener is held by raw pointer, so its life is watched through the object behind it. An
  // engine object is watched in every case, a Base only when a shared_ptr owns it. Other listeners
  // count as alive, so their list must be dropped before they die.
  if (auto* object = dynamic_cast<engine::Object*>(listener)) {
    ref.life = std::static_pointer_cast<const void>(object->weak_from_this().lock());
    ref.watched = true;
  } else if (auto* logic = dynamic_cast<Base*>(listener)) {
    ref.life = std::static_pointer_cast<const void>(logic->weak_from_this().lock());
    ref.watched = !ref.life.expired();
  }
  auto& list = dispatcherDic[type];
  // Only a living entry counts as a duplicate, since a new listener may get the address of a dead
  // one.
  for (const ListenerRef& r : list)
    if (r.listener == listener && r.Alive()) {
      engine::Log::Error("Error! This listener has been registered!");
      return;
    }
  list.push_back(ref);
}

void ZmUIManager::DispatcherEvent(std::type_index type, int eventType, const engine::Values& values) {
  auto it = dispatcherDic.find(type);
  if (it == dispatcherDic.end()) {
    engine::Log::Error("Error! This listener not exist!");
    return;
  }
  // The listeners it started with, even when a listener drops the list.
  const std::vector<ListenerRef> listeners = it->second;
  // Alive is asked just before each call, so a listener destroyed by an earlier one is skipped.
  for (const ListenerRef& r : listeners)
    if (r.Alive()) r.listener->OnEventHanlde(eventType, values);
}

void ZmUIManager::RegisterGlobalEvent(int type, const ZmBehaviour::ParamsDelegate& listener) {
  auto& list = dispatcherGlobalEventDic[type];
  for (const auto& l : list)
    if (l == listener) {
      engine::Log::Error("Error! This listener has been registered!");
      return;
    }
  list.push_back(listener);
}

void ZmUIManager::DispatcherGlobalEvent(int type, const engine::Values& values) {
  auto it = dispatcherGlobalEventDic.find(type);
  if (it == dispatcherGlobalEventDic.end()) {
    engine::Log::Error("Error! This listener not exist!");
    return;
  }
  const std::vector<ZmBehaviour::ParamsDelegate> listeners = it->second;
  for (const auto& l : listeners) l(values);
}

void ZmUIManager::Clear() {
  autoDispatcherDic.Clear();
  dispatcherDic.clear();
  dispatcherGlobalEventDic.clear();
}
