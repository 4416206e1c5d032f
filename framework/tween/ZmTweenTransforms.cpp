// The tween kinds that drive a transform: position, rotation, rotation onto a
// point, scale and the whole local pose.
#include <cmath>

#include "engine/math/Math.h"
#include "framework/tween/ZmTweenPosition.h"
#include "framework/tween/ZmTweenRotation.h"
#include "framework/tween/ZmTweenScale.h"
#include "framework/tween/ZmTweenTransform.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
// Not clamped: a curve that overshoots carries the value past its end. From 0 to 10, a factor of
// 1.2 gives 12.
Vector3 Blend(const Vector3& from, const Vector3& to, float f) { return from * (1.0f - f) + to * f; }
}  // namespace

// ---- position ----

Vector3 ZmTweenPosition::value() const {
  // worldSpace picks the space here and in SetValue alike, so an end read in one space is never
  // written back in the other.
  return worldSpace ? transform().Position() : transform().LocalPosition();
}

void ZmTweenPosition::SetValue(const Vector3& v) {
  if (worldSpace) transform().SetPosition(v);
  else transform().SetLocalPosition(v);
}

ZmTweenPosition* ZmTweenPosition::Begin(engine::GameObject* go, float duration, const Vector3& pos) {
  return BeginFromValue<ZmTweenPosition>(go, duration, 0.0f, pos);
}

ZmTweenPosition* ZmTweenPosition::Begin(engine::GameObject* go, float duration, const Vector3& pos, bool worldSpace) {
  ZmTweenPosition* t = ZmTweener::Begin<ZmTweenPosition>(go, duration, 0.0f);
  if (!t) return nullptr;
  // The space must be set before value() is read, or the start would be taken in the space left
  // from an earlier use.
  t->worldSpace = worldSpace;
  t->from = t->value();
  t->to = pos;
  // Both ends must be in place by now, because a duration of 0 or less samples the end pose inside
  // this call.
  return t->EndAtOnceIf(t, duration);
}

// ---- rotation ----

void ZmTweenRotation::OnUpdate(float factor, bool) {
  // Blends the two orientations themselves. The other path blends each angle as a plain number, so
  // a y from 350 to 10 passes through 180 halfway, and ends more than a full turn apart really
  // spin.
  if (quaternionLerp) {
    SetValue(Quaternion::Slerp(Quaternion::Euler(from), Quaternion::Euler(to), factor));
    return;
  }
  using engine::Mathf::Lerp;
  SetValue(Quaternion::Euler(Lerp(from.x, to.x, factor), Lerp(from.y, to.y, factor), Lerp(from.z, to.z, factor)));
}

ZmTweenRotation* ZmTweenRotation::Begin(engine::GameObject* go, float duration, const Quaternion& rot) {
  ZmTweenRotation* t = ZmTweener::Begin<ZmTweenRotation>(go, duration, 0.0f);
  if (!t) return nullptr;
  // The ends are kept as Euler angles, since OnUpdate rebuilds a quaternion from them in both of
  // its modes.
  t->from = t->value().EulerAngles();
  t->to = rot.EulerAngles();
  return t->EndAtOnceIf(t, duration);
}

void ZmTweenRotationBySphere::OnUpdate(float factor, bool) {
  engine::Transform& own = transform();
  // Start and target are worked out once, at the first update, so moving the two objects
  // afterwards does not change the turn.
  if (!isInit) {
    startQuater = own.LocalRotation();
    // Stays the target when either object is gone or no axis is found; the start is then blended
    // towards identity.
    targetQuater = Quaternion::Identity();
    engine::GameObject* rotate = rotateTrans.Get();
    engine::GameObject* target = targetTrans.Get();
    if (rotate && target) {
      const Vector3 a = rotate->transform().LocalPosition();
      const Vector3 b = target->transform().LocalPosition();
      // The local positions are used as directions. The cross product is the axis that carries a
      // onto b: from (1, 0, 0) to (0, 1, 0) it is (0, 0, 1), a quarter turn about z.
      const Vector3 axis = Vector3::Cross(a, b);
      // Parallel or zero vectors give no axis: no turn.
      if (axis.SqrMagnitude() > 1e-12f) targetQuater = Quaternion::AngleAxis(Vector3::Angle(a, b), axis);
    }
    isInit = true;
  }
  // The factor is clamped, so unlike the position and scale blends a curve cannot push this turn
  // past its ends. Normalising keeps the result a valid rotation.
  own.SetLocalRotation(Quaternion::Lerp(startQuater, targetQuater, engine::Mathf::Clamp01(factor)).Normalized());
}

ZmTweenRotationBySphere* ZmTweenRotationBySphere::Begin(engine::GameObject* go, float duration,
                                                        engine::Transform* target, engine::Transform* rotate) {
  ZmTweenRotationBySphere* t = ZmTweener::Begin<ZmTweenRotationBySphere>(go, duration, 0.0f);
  if (!t) return nullptr;
  // Cleared before EndAtOnceIf, which may update at once, so that a reused tween takes its start
  // and target afresh.
  t->isInit = false;
  t->targetTrans = target ? target->gameObject() : nullptr;
  t->rotateTrans = rotate ? rotate->gameObject() : nullptr;
  return t->EndAtOnceIf(t, duration);
}

// ---- scale ----

ZmTweenScale* ZmTweenScale::Begin(engine::GameObject* go, float duration, const Vector3& scale) {
  return BeginFromValue<ZmTweenScale>(go, duration, 0.0f, scale);
}

// ---- the whole pose ----

void ZmTweenTransform::OnUpdate(float factor, bool isFinished) {
  // Without a target nothing is written and no start pose is kept, but the factor still advances
  // and the run still finishes.
  engine::GameObject* target = to.Get();
  if (!target) return;
  engine::Transform& own = transform();
  if (!mKept) {
    // The start pose is kept once, at the first update that has a target.
    mKept = true;
    mPos = own.LocalPosition();
    mRot = own.LocalRotation();
    mScale = own.LocalScale();
    // Only the position comes from the other object; rotation and scale still start from this
    // one's own.
    if (engine::GameObject* start = from.Get()) mPos = start->transform().LocalPosition();
  }
  // The goal is read anew on each update, so a target that moves during the run is followed.
  const engine::Transform& goal = target->transform();
  own.SetLocalPosition(Blend(mPos, goal.LocalPosition(), factor));
  own.SetLocalScale(Blend(mScale, goal.LocalScale(), factor));
  own.SetLocalRotation(Quaternion::Slerp(mRot, goal.LocalRotation(), factor));
  // Comes after the pose is written, because those local values were blended for the old parent.
  // Looping and ping-pong runs do not report a finish, so they do not re-parent.
  if (isFinished && parentWhenFinished) own.SetParent(&target->transform(), true);
}

ZmTweenTransform* ZmTweenTransform::Begin(engine::GameObject* go, float duration, engine::Transform* toTrans) {
  return Begin(go, duration, nullptr, toTrans);
}

ZmTweenTransform* ZmTweenTransform::Begin(engine::GameObject* go, float duration, engine::Transform* fromTrans,
                                          engine::Transform* toTrans) {
  ZmTweenTransform* t = ZmTweener::Begin<ZmTweenTransform>(go, duration, 0.0f);
  if (!t) return nullptr;
  t->from = fromTrans ? fromTrans->gameObject() : nullptr;
  t->to = toTrans ? toTrans->gameObject() : nullptr;
  return t->EndAtOnceIf(t, duration);
}
