#pragma once
// The base of scene objects and components, and handles that read as none
// once the object they name has been destroyed.
#include <memory>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  /// True from the destroy call on (the object stays usable until the destruction takes effect).
  bool IsDestroyed() const { return destroyRequested_ || released_; }
  /// True once the destruction has taken effect.
  bool IsReleased() const { return released_; }

 private:
  friend class World;
  bool destroyRequested_ = false;
  bool released_ = false;
};

/// A weak reference to a scene object or component; Get() yields nullptr once it is gone.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* ptr) : ptr_(ptr) {
    if (ptr) weak_ = static_cast<const Object*>(ptr)->weak_from_this();
  }
  /// The object, or nullptr when it has been destroyed (or was never set).
  T* Get() const {
    if (!ptr_ || weak_.expired() || ptr_->IsReleased()) return nullptr;
    return ptr_;
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() {
    ptr_ = nullptr;
    weak_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const Object> weak_;
};

}  // namespace engine
