#pragma once
// Tweens a transform's local (or world) position.
#include "engine/core/Transform.h"
#include "framework/tween/ZmTweener.h"

class ZmTweenPosition : public ZmTweener {
 public:
  engine::Vector3 from{};
  engine::Vector3 to{};
  /// Work on the world position instead of the local one.
  bool worldSpace = false;

  engine::Transform& cachedTransform() const { return transform(); }
  engine::Vector3 value() const;
  void SetValue(const engine::Vector3& v);
  engine::Vector3 position() const { return value(); }
  void SetPosition(const engine::Vector3& v) { SetValue(v); }

  void OnUpdate(float factor, bool isFinished) override;
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { SetValue(from); }
  void SetCurrentValueToEnd() { SetValue(to); }

  /// Starts a tween from the present position to pos (at once, without finish callbacks, for a
  /// duration of 0 or less).
  static ZmTweenPosition* Begin(engine::GameObject* go, float duration, const engine::Vector3& pos);
  static ZmTweenPosition* Begin(engine::GameObject* go, float duration, const engine::Vector3& pos, bool worldSpace);
  static ZmTweenPosition* Begin(engine::Component* c, float duration, const engine::Vector3& pos) {
    return c ? Begin(c->gameObject(), duration, pos) : nullptr;
  }
};
