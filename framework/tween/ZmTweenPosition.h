#pragma once
// Tweens a transform's local (or world) position.
#include "engine/core/Transform.h"
#include "framework/tween/ZmValueTween.h"

class ZmTweenPosition : public ZmValueTween<ZmTweenPosition, engine::Vector3> {
 public:
  ZmTweenPosition() : ZmValueTween(engine::Vector3{}, engine::Vector3{}) {}
  /// Work on the world position instead of the local one.
  bool worldSpace = false;

  engine::Transform& cachedTransform() const { return transform(); }
  engine::Vector3 value() const;
  void SetValue(const engine::Vector3& v);
  engine::Vector3 position() const { return value(); }
  void SetPosition(const engine::Vector3& v) { SetValue(v); }

  /// Starts a tween from the present position to pos (at once, without finish callbacks, for a
  /// duration of 0 or less).
  static ZmTweenPosition* Begin(engine::GameObject* go, float duration, const engine::Vector3& pos);
  static ZmTweenPosition* Begin(engine::GameObject* go, float duration, const engine::Vector3& pos, bool worldSpace);
  static ZmTweenPosition* Begin(engine::Component* c, float duration, const engine::Vector3& pos) {
    return c ? Begin(c->gameObject(), duration, pos) : nullptr;
  }
};
