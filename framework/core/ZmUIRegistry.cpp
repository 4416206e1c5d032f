/*
 * Keeps a map from exact run-time type to one live object, where the first one registered wins
 * until it is unregistered or destroyed.
 */
#include "framework/core/ZmUIRegistry.h"

#include "engine/log/Log.h"

void ZmUIRegistry::Register(ZmBehaviour* ui, std::string_view duplicateError) {
  if (!ui) return;
  auto [it, added] = objects.try_emplace(std::type_index(typeid(*ui)), ui);
  if (added) return;
  if (it->second) {
    engine::Log::Error(duplicateError);
    return;
  }
  // The stored handle's object is gone, so the newcomer takes over the entry; try_emplace leaves
  // an existing entry untouched.
  it->second = engine::Handle<ZmBehaviour>(ui);
}

void ZmUIRegistry::UnRegister(ZmBehaviour* ui) {
  if (!ui) return;
  auto it = objects.find(std::type_index(typeid(*ui)));
  // typeid sees the dynamic type, so call this before the derived part of ui is destroyed, or the
  // lookup misses its entry.
  if (it != objects.end() && it->second.Get() == ui) objects.erase(it);
}

ZmBehaviour* ZmUIRegistry::Find(std::type_index type) const {
  auto it = objects.find(type);
  return it == objects.end() ? nullptr : it->second.Get();
}
