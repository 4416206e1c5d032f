#pragma once
// The shared part of the tween kinds that blend one value between two ends and write it into a
// target: the ends, the blend on each update and the copies between the ends and the target.
// A kind says how to read and write its target (value, SetValue) and, where the plain
// unclamped blend does not fit its value, its own Blend.
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/ObjectRef.h"
#include "framework/tween/ZmTweener.h"

/// A component on the tween's own object, looked up at first use and kept.
template <class C>
class ZmTweenTarget {
 public:
  C* Get(const engine::Component& self) {
    if (!mHandle) mHandle = engine::Handle<C>(self.gameObject()->GetComponent<C>());
    return mHandle.Get();
  }

 private:
  engine::Handle<C> mHandle;
};

/// Derived is the kind itself; V the type of from and to.
template <class Derived, class V>
class ZmValueTween : public ZmTweener {
 public:
  V from;
  V to;

  void OnUpdate(float factor, bool) override { self().SetEndValue(Derived::Blend(from, to, factor)); }
  void SetStartToCurrentValue() override { from = self().EndValue(); }
  void SetEndToCurrentValue() override { to = self().EndValue(); }
  void SetCurrentValueToStart() { self().SetEndValue(from); }
  void SetCurrentValueToEnd() { self().SetEndValue(to); }

  /// from at factor 0, to at factor 1, straight on beyond them; whole values rounded to the
  /// nearest (half to even).
  static V Blend(const V& a, const V& b, float f) {
    if constexpr (std::is_integral_v<V>) {
      return static_cast<V>(engine::Mathf::RoundToIntHalfEven(Blend1(static_cast<float>(a), static_cast<float>(b), f)));
    } else {
      return Blend1(a, b, f);
    }
  }

 protected:
  ZmValueTween(const V& start, const V& end) : from(start), to(end) {}

  // How an end reads and writes the target: the target's value itself, unless the kind keeps its
  // ends in another form than its value.
  V EndValue() { return self().value(); }
  void SetEndValue(const V& v) { self().SetValue(v); }

 private:
  template <class T>
  static T Blend1(const T& a, const T& b, float f) { return a * (1.0f - f) + b * f; }
  Derived& self() { return static_cast<Derived&>(*this); }
};
