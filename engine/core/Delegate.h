#pragma once
// Callbacks with identity: a target object plus a method. Two delegates are
// equal when both are the same, so a delegate built afresh from the same object
// and method equals a registered one. Scene objects (engine::Object) are held
// weakly: once destroyed, the delegate is skipped. Other targets owned by a
// std::shared_ptr (logic objects) are held strongly.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/TypeName.h"

namespace engine {

class Object;

namespace detail {
struct MethodBytes {
  std::array<unsigned char, 2 * sizeof(void*)> bytes{};
  template <class M>
  static MethodBytes Of(M method) {
    static_assert(sizeof(M) <= 2 * sizeof(void*), "member pointer too large");
    MethodBytes b;
    std::memcpy(b.bytes.data(), &method, sizeof(M));
    return b;
  }
  bool operator==(const MethodBytes&) const = default;
};
std::weak_ptr<const void> WeakOfObject(const Object* obj);
bool IsReleasedObject(const Object* obj);
std::uint64_t NextFunctionId();
}  // namespace detail

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  /// Binds method of obj; obj may be const or not.
  template <class T, class C, class... P>
  Delegate(T* obj, R (C::*method)(P...)) {
    static_assert(std::is_base_of_v<C, T>);
    Bind(obj, method, [obj, method](A... a) -> R { return (obj->*method)(std::forward<A>(a)...); });
  }
  template <class T, class C, class... P>
  Delegate(const T* obj, R (C::*method)(P...) const) {
    static_assert(std::is_base_of_v<C, T>);
    Bind(obj, method, [obj, method](A... a) -> R { return (obj->*method)(std::forward<A>(a)...); });
  }

  /// A delegate around a plain function; it equals only its own copies.
  static Delegate FromFunction(std::function<R(A...)> fn) {
    Delegate d;
    d.fn_ = std::move(fn);
    d.functionId_ = detail::NextFunctionId();
    return d;
  }

  /// True when the delegate is set and its target still lives.
  explicit operator bool() const { return IsCallable(); }
  bool IsSet() const { return static_cast<bool>(fn_); }
  bool IsCallable() const {
    if (!fn_) return false;
    // A destroyed scene object may outlive its destruction briefly (the end-of-frame work holds it).
    if (weakTarget_ && (weak_.expired() || (object_ && detail::IsReleasedObject(object_)))) return false;
    return true;
  }
  /// Calls the method; does nothing (returns R{}) when the target is gone or the delegate empty.
  R operator()(A... a) const {
    if (!IsCallable()) {
      if constexpr (std::is_void_v<R>) return;
      else return R{};
    }
    return fn_(std::forward<A>(a)...);
  }
  bool operator==(const Delegate& o) const {
    if (!fn_ || !o.fn_) return !fn_ && !o.fn_;
    if (functionId_ || o.functionId_) return functionId_ == o.functionId_;
    return target_ == o.target_ && method_ == o.method_;
  }
  /// A copy that no longer keeps its target alive: for a delegate that its own target
  /// stores, which would otherwise hold the target (and itself) forever.
  Delegate Weakened() const {
    Delegate d = *this;
    if (d.strong_) {
      d.weak_ = d.strong_;
      d.strong_.reset();
      d.weakTarget_ = true;
    }
    return d;
  }
  /// True when the delegate keeps alive the object that owner owns.
  template <class T>
  bool KeepsAlive(const std::shared_ptr<T>& owner) const {
    return strong_ && owner && !strong_.owner_before(owner) && !owner.owner_before(strong_);
  }
  template <class T>
  bool KeepsAlive(const std::weak_ptr<T>& owner) const {
    return strong_ && !strong_.owner_before(owner) && !owner.owner_before(strong_);
  }
  /// The target object's address (nullptr for plain functions).
  const void* Target() const { return target_; }
  /// The target's plain class name, for log lines.
  const std::string& TargetTypeName() const { return targetType_; }

 private:
  template <class T, class M, class F>
  void Bind(T* obj, M method, F&& fn) {
    target_ = static_cast<const void*>(obj);
    method_ = detail::MethodBytes::Of(method);
    targetType_ = obj ? PlainTypeName(typeid(*obj)) : std::string();
    fn_ = std::forward<F>(fn);
    if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>) {
      weak_ = detail::WeakOfObject(obj);
      object_ = obj;
      weakTarget_ = true;
    } else if constexpr (requires { obj->weak_from_this(); }) {
      strong_ = std::static_pointer_cast<const void>(obj->weak_from_this().lock());
    }
  }

  std::function<R(A...)> fn_;
  const void* target_ = nullptr;
  detail::MethodBytes method_;
  std::uint64_t functionId_ = 0;
  std::shared_ptr<const void> strong_;
  std::weak_ptr<const void> weak_;
  const Object* object_ = nullptr;
  bool weakTarget_ = false;
  std::string targetType_;
};

/// An ordered list of delegates, added and removed by identity: removing a delegate built
/// afresh from the same target and method takes out the one added.
template <class Sig>
class DelegateList;

template <class... A>
class DelegateList<void(A...)> {
 public:
  using Item = Delegate<void(A...)>;
  /// Appends a delegate (one added twice runs twice; an empty one is ignored).
  void Add(Item d) {
    if (d.IsSet()) list_.push_back(std::move(d));
  }
  /// Removes the last delegate equal to d; false when there is none.
  bool Remove(const Item& d) {
    for (std::size_t i = list_.size(); i-- > 0;)
      if (list_[i] == d) {
        list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    return false;
  }
  bool Contains(const Item& d) const {
    for (const Item& e : list_)
      if (e == d) return true;
    return false;
  }
  int Count() const { return static_cast<int>(list_.size()); }
  void Clear() { list_.clear(); }
  /// Calls every delegate whose target lives, in order. Adds and removes made by a call
  /// take effect from the next Invoke.
  void Invoke(A... a) const {
    const std::vector<Item> snapshot = list_;
    for (const Item& d : snapshot) d(a...);
  }

 private:
  std::vector<Item> list_;
};

}  // namespace engine
