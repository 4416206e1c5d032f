#pragma once
// UI objects by their exact run-time type, one object per type, not owned: the
// one implementation behind the UI registries of GameManager and ZmUIManager.
// An entry whose object has been destroyed holds nothing.
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Object.h"
#include "framework/core/ZmBehaviour.h"

class ZmUIRegistry {
 public:
  /// Stores ui under its exact run-time type. When a live object of that type is stored already,
  /// logs duplicateError as an error and keeps that object. A null ui is ignored.
  void Register(ZmBehaviour* ui, std::string_view duplicateError);
  /// Removes the entry of ui's type when it holds this very object (a refused duplicate that goes
  /// leaves the live object registered).
  void UnRegister(ZmBehaviour* ui);
  /// The live object stored under the type, or none.
  ZmBehaviour* Find(std::type_index type) const;
  /// The object stored under T when it is a T, or none.
  template <class T>
  T* Get() const {
    return dynamic_cast<T*>(Find(std::type_index(typeid(T))));
  }
  void Clear() { objects.clear(); }

 private:
  std::unordered_map<std::type_index, engine::Handle<ZmBehaviour>> objects;
};
