#pragma once
// Moves, turns and scales the object from its own pose (or from's position)
// to another object's local pose; optionally re-parents it there at the end.
#include "engine/core/Transform.h"
#include "framework/tween/ZmTweener.h"

class ZmTweenTransform : public ZmTweener {
 public:
  /// Optional: the start position comes from its local position.
  engine::Ref<engine::GameObject> from;
  engine::Ref<engine::GameObject> to;
  bool parentWhenFinished = false;

  void OnUpdate(float factor, bool isFinished) override;

  static ZmTweenTransform* Begin(engine::GameObject* go, float duration, engine::Transform* to);
  static ZmTweenTransform* Begin(engine::GameObject* go, float duration, engine::Transform* from,
                                 engine::Transform* to);
  static ZmTweenTransform* Begin(engine::Component* c, float duration, engine::Transform* from,
                                 engine::Transform* to) {
    return c ? Begin(c->gameObject(), duration, from, to) : nullptr;
  }

 private:
  bool mKept = false;
  engine::Vector3 mPos;
  engine::Quaternion mRot;
  engine::Vector3 mScale;
};
