#pragma once
// Tweens a transform's local rotation between two sets of Euler angles
// (degrees), blended angle by angle or, with quaternionLerp, spherically.
#include "engine/core/Transform.h"
#include "framework/tween/ZmValueTween.h"

/// Its ends are Euler angles, its value a rotation.
class ZmTweenRotation : public ZmValueTween<ZmTweenRotation, engine::Vector3> {
 public:
  ZmTweenRotation() : ZmValueTween(engine::Vector3{}, engine::Vector3{}) {}
  bool quaternionLerp = false;

  engine::Transform& cachedTransform() const { return transform(); }
  engine::Quaternion value() const { return transform().LocalRotation(); }
  void SetValue(const engine::Quaternion& q) { transform().SetLocalRotation(q); }
  engine::Quaternion rotation() const { return value(); }
  void SetRotation(const engine::Quaternion& q) { SetValue(q); }

  /// Angle by angle, or spherically with quaternionLerp.
  void OnUpdate(float factor, bool isFinished) override;

  static ZmTweenRotation* Begin(engine::GameObject* go, float duration, const engine::Quaternion& rot);
  static ZmTweenRotation* Begin(engine::Component* c, float duration, const engine::Quaternion& rot) {
    return c ? Begin(c->gameObject(), duration, rot) : nullptr;
  }

 private:
  friend ZmValueTween;
  engine::Vector3 EndValue() { return value().EulerAngles(); }
  void SetEndValue(const engine::Vector3& v) { SetValue(engine::Quaternion::Euler(v)); }
};

/// Turns the object from its rotation at the first update to the rotation that carries one
/// point (rotateTrans's local position) onto another (targetTrans's).
class ZmTweenRotationBySphere : public ZmTweener {
 public:
  engine::Ref<engine::GameObject> targetTrans;
  engine::Ref<engine::GameObject> rotateTrans;
  bool isInit = false;
  engine::Quaternion startQuater;
  engine::Quaternion targetQuater;

  void OnUpdate(float factor, bool isFinished) override;

  static ZmTweenRotationBySphere* Begin(engine::GameObject* go, float duration, engine::Transform* targetTrans,
                                        engine::Transform* rotateTrans);
  static ZmTweenRotationBySphere* Begin(engine::Component* c, float duration, engine::Transform* targetTrans,
                                        engine::Transform* rotateTrans) {
    return c ? Begin(c->gameObject(), duration, targetTrans, rotateTrans) : nullptr;
  }
};
