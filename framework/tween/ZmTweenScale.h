#pragma once
// Tweens a transform's local scale.
#include "engine/core/Transform.h"
#include "framework/tween/ZmTweener.h"

class ZmTweenScale : public ZmTweener {
 public:
  engine::Vector3 from{1, 1, 1};
  engine::Vector3 to{1, 1, 1};

  engine::Transform& cachedTransform() const { return transform(); }
  engine::Vector3 value() const { return transform().LocalScale(); }
  void SetValue(const engine::Vector3& v) { transform().SetLocalScale(v); }
  engine::Vector3 scale() const { return value(); }
  void SetScale(const engine::Vector3& v) { SetValue(v); }

  void OnUpdate(float factor, bool isFinished) override;
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { SetValue(from); }
  void SetCurrentValueToEnd() { SetValue(to); }

  static ZmTweenScale* Begin(engine::GameObject* go, float duration, const engine::Vector3& scale);
  static ZmTweenScale* Begin(engine::Component* c, float duration, const engine::Vector3& scale) {
    return c ? Begin(c->gameObject(), duration, scale) : nullptr;
  }
};
