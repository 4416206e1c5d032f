/*
 * Blends the local scale between two vectors, both ones until set. The inherited update passes
 * each blended vector to SetValue, which writes straight to the object's transform, and Begin
 * takes the scale the object has at that moment as the start.
 */
#pragma once
// Tweens a transform's local scale.
#include "engine/core/Transform.h"
#include "framework/tween/ZmValueTween.h"

class ZmTweenScale : public ZmValueTween<ZmTweenScale, engine::Vector3> {
 public:
  ZmTweenScale() : ZmValueTween(engine::Vector3{1, 1, 1}, engine::Vector3{1, 1, 1}) {}

  engine::Transform& cachedTransform() const { return transform(); }
  engine::Vector3 value() const { return transform().LocalScale(); }
  void SetValue(const engine::Vector3& v) { transform().SetLocalScale(v); }
  engine::Vector3 scale() const { return value(); }
  void SetScale(const engine::Vector3& v) { SetValue(v); }

  static ZmTweenScale* Begin(engine::GameObject* go, float duration, const engine::Vector3& scale);
  // A null component returns before its object is asked for.
  static ZmTweenScale* Begin(engine::Component* c, float duration, const engine::Vector3& scale) {
    return c ? Begin(c->gameObject(), duration, scale) : nullptr;
  }
};
