#pragma once
// A reference from one component to a scene object or a component, set in code
// or, in templates, by a path relative to the component's own object resolved
// at first use (so it can name objects built after the component). A path is
// "/"-separated names of direct children; ".." steps to the parent; "" or "."
// is the object itself.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

/// The object named by a relative path from anchor, or nullptr.
GameObject* ResolveObjectPath(GameObject* anchor, std::string_view path);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target) {}
  Ref& operator=(T* target) {
    handle_ = Handle<T>(target);
    path_.clear();
    anchor_.Reset();
    return *this;
  }
  /// Refers to the object (or its first component of kind T) at path from anchor.
  void SetPath(GameObject* anchor, std::string path) {
    handle_.Reset();
    anchor_ = Handle<GameObject>(anchor);
    path_ = std::move(path);
  }
  /// The target, or nullptr when unset, unresolved or destroyed.
  T* Get() const {
    if (T* t = handle_.Get()) return t;
    if (path_.empty() || resolved_) return nullptr;
    GameObject* g = ResolveObjectPath(anchor_.Get(), path_);
    if (!g) return nullptr;
    T* t = nullptr;
    if constexpr (std::is_same_v<T, GameObject>) t = g;
    else t = g->GetComponent<T>();
    if (t) {
      handle_ = Handle<T>(t);
      resolved_ = true;
    }
    return t;
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const T* p) const { return Get() == p; }
  const std::string& Path() const { return path_; }

 private:
  mutable Handle<T> handle_;
  mutable bool resolved_ = false;
  std::string path_;
  Handle<GameObject> anchor_;
};

}  // namespace engine
