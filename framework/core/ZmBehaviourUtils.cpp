// The behaviour utilities of ZmBehaviour: transform setters, geometry, point
// scaling, routines, object loading and tween groups.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "framework/core/Base.h"
#include "framework/core/ZmBehaviour.h"
#include "framework/data/ZmResources.h"
#include "framework/tween/ZmTweener.h"
#include "tables/vehicle_parts/VehiclePartTables.h"

using engine::Transform;
using engine::Vector3;

// The setters below reach their transform through this, directly or by way of another overload.
// The tests run left to right, so a null trans is never dereferenced.
engine::Transform& ZmBehaviour::Target(Transform* trans) const {
  if (!trans || !trans->gameObject() || trans->gameObject()->IsDestroyed()) return transform();
  return *trans;
}

// ---- transform setters ----

namespace {
// Sets one component (0 x, 1 y, 2 z) of a vector the transform reports, keeping the others.
template <class Get, class Set>
void SetComponent(Transform& t, int axis, float value, Get get, Set set) {
  // Works on a copy and writes the whole vector back: axis 1 with value 5 turns (1, 2, 3) into (1,
  // 5, 3).
  Vector3 v = (t.*get)();
  v[axis] = value;
  (t.*set)(v);
}
using Getter = Vector3 (Transform::*)() const;
using RefGetter = const Vector3& (Transform::*)() const;
using Setter = void (Transform::*)(const Vector3&);
// The casts pick one overload of each member, and the return type must match exactly:
// LocalPosition returns a reference, hence RefGetter, while the Euler and world getters return by
// value and need Getter.
void Local(Transform& t, int axis, float v) {
  SetComponent(t, axis, v, static_cast<RefGetter>(&Transform::LocalPosition), static_cast<Setter>(&Transform::SetLocalPosition));
}
// The two angles not being set are written back as LocalEulerAngles reports them.
void Euler(Transform& t, int axis, float v) {
  SetComponent(t, axis, v, static_cast<Getter>(&Transform::LocalEulerAngles), static_cast<Setter>(&Transform::SetLocalEulerAngles));
}
void World(Transform& t, int axis, float v) {
  SetComponent(t, axis, v, static_cast<Getter>(&Transform::Position), static_cast<Setter>(&Transform::SetPosition));
}
}  // namespace

void ZmBehaviour::SetX(float x, Transform* trans) { Local(Target(trans), 0, x); }
void ZmBehaviour::SetY(float y, Transform* trans) { Local(Target(trans), 1, y); }
void ZmBehaviour::SetZ(float z, Transform* trans) { Local(Target(trans), 2, z); }
void ZmBehaviour::SetPosition(float x, float y, Transform* trans) {
  // Resolved once, so that z is read from the same transform that is then written.
  Transform& t = Target(trans);
  t.SetLocalPosition({x, y, t.LocalPosition().z});
}
void ZmBehaviour::SetPostion(const engine::Vector2& p, Transform* trans) { SetPosition(p.x, p.y, trans); }
void ZmBehaviour::SetPosition(float x, float y, float z, Transform* trans) { Target(trans).SetLocalPosition({x, y, z}); }
void ZmBehaviour::SetPostion(const Vector3& p, Transform* trans) { Target(trans).SetLocalPosition(p); }

void ZmBehaviour::SetRotateX(float x, Transform* trans) { Euler(Target(trans), 0, x); }
void ZmBehaviour::SetRotateY(float y, Transform* trans) { Euler(Target(trans), 1, y); }
void ZmBehaviour::SetRotateZ(float z, Transform* trans) { Euler(Target(trans), 2, z); }
void ZmBehaviour::SetRotate(float x, float y, float z, Transform* trans) { Target(trans).SetLocalEulerAngles({x, y, z}); }
void ZmBehaviour::SetRotate(const Vector3& euler, Transform* trans) { Target(trans).SetLocalEulerAngles(euler); }

void ZmBehaviour::SetGlobalX(float x, Transform* trans) { World(Target(trans), 0, x); }
void ZmBehaviour::SetGlobalY(float y, Transform* trans) { World(Target(trans), 1, y); }
void ZmBehaviour::SetGlobalZ(float z, Transform* trans) { World(Target(trans), 2, z); }
void ZmBehaviour::SetGlobalPosition(float x, float y, Transform* trans) {
  // World z is read back before the write, so the target keeps its depth even under a moved
  // parent.
  Transform& t = Target(trans);
  t.SetPosition({x, y, t.Position().z});
}
void ZmBehaviour::SetGlobalPostion(const engine::Vector2& p, Transform* trans) { SetGlobalPosition(p.x, p.y, trans); }

// ---- geometry ----

Vector3 ZmBehaviour::GetPointRotateAxisWithPoint(float angle, const Vector3& circlePoint, const Vector3& curPoint,
                                                 const Vector3& axisDir) {
  // Rotates the offset from circlePoint, then adds the centre back. With angle 180 about the up
  // axis, centre (1, 0, 0) and point (3, 0, 0), the offset (2, 0, 0) becomes (-2, 0, 0) and the
  // result is (-1, 0, 0).
  return engine::Quaternion::AngleAxis(angle, axisDir) * (curPoint - circlePoint) + circlePoint;
}
Vector3 ZmBehaviour::GetPointRotateAxisWithPoint(float angle, const Vector3& circlePoint, const Vector3& curPoint) {
  return GetPointRotateAxisWithPoint(angle, circlePoint, curPoint, Vector3::Up());
}
Vector3 ZmBehaviour::GetPointRotateAxis(float angle, const Vector3& circlePoint) const {
  // The start point is the local position, so circlePoint must be given in the parent's space too.
  // The result is returned without moving this object; a caller that wants the move passes it to
  // SetPostion.
  return GetPointRotateAxisWithPoint(angle, circlePoint, transform().LocalPosition(), Vector3::Up());
}
Vector3 ZmBehaviour::GetPointRotateAxis(float angle, const Vector3& circlePoint, const Vector3& axisDir) const {
  return GetPointRotateAxisWithPoint(angle, circlePoint, transform().LocalPosition(), axisDir);
}

float ZmBehaviour::GetAngleRotateToPoint(const Vector3& desPoint) const {
  // Both points count as directions from the parent's origin, so their lengths do not matter: (1,
  // 0, 0) and (0, 0, 5) are 90 degrees apart.
  return Vector3::Angle(transform().LocalPosition(), desPoint);
}
float ZmBehaviour::GetAngleRotateToPoint(const Vector3& circlePoint, const Vector3& desPoint) const {
  return GetAngleRotateToPoint(circlePoint, transform().LocalPosition(), desPoint);
}
float ZmBehaviour::GetAngleRotateToPoint(const Vector3& circlePoint, const Vector3& srcPoint, const Vector3& desPoint) {
  // Subtracting the centre first makes the angle the one seen from circlePoint: centre (1, 1, 0),
  // source (2, 1, 0) and destination (1, 4, 0) give offsets (1, 0, 0) and (0, 3, 0), so 90
  // degrees.
  return Vector3::Angle(srcPoint - circlePoint, desPoint - circlePoint);
}
Vector3 ZmBehaviour::GetAxisRotateToPoint(const Vector3& desPoint) const {
  // The order of the operands sets the sign: swapping them reverses the axis. Parallel vectors
  // give (0, 0, 0), which names no axis.
  return Vector3::Cross(transform().LocalPosition(), desPoint);
}
Vector3 ZmBehaviour::GetAxisRotateToPoint(const Vector3& circlePoint, const Vector3& desPoint) const {
  return GetAxisRotateToPoint(circlePoint, transform().LocalPosition(), desPoint);
}
Vector3 ZmBehaviour::GetAxisRotateToPoint(const Vector3& circlePoint, const Vector3& srcPoint, const Vector3& desPoint) {
  // The length grows with the offsets: (2, 0, 0) and (0, 3, 0) give (0, 0, 6), so normalise it
  // where a unit axis is needed.
  return Vector3::Cross(srcPoint - circlePoint, desPoint - circlePoint);
}

// The logic base carries the same curves and parser; one implementation serves both.
Vector3 ZmBehaviour::GetBezierPoint2Power(const Vector3& startPoint, const Vector3& controlPoint,
                                          const Vector3& endPoint, float t) {
  return Base::GetBezierPoint2Power(startPoint, controlPoint, endPoint, t);
}
Vector3 ZmBehaviour::GetBezierPoint3Power(const Vector3& startPoint, const Vector3& startControl,
                                          const Vector3& endControl, const Vector3& endPoint, float t) {
  return Base::GetBezierPoint3Power(startPoint, startControl, endControl, endPoint, t);
}
Vector3 ZmBehaviour::GetVectorFromString(const std::string& str) { return Base::GetVectorFromString(str); }

// The tolerance is absolute and the bound itself is excluded. It also decides below whether ratio
// is still unset and whether a delay counts as zero.
bool ZmBehaviour::FloatEqual(float a, float b) { return std::fabs(b - a) < 0.0001f; }

// ---- point scaling ----

engine::Vector2 ZmBehaviour::GetUnifyPoint2(const engine::Vector2& point) {
  const float w = static_cast<float>(engine::Device::ScreenWidth());
  const float h = static_cast<float>(engine::Device::ScreenHeight());
  // A ratio of -1 marks it as not yet computed; real sizes give a positive value. It is the
  // screen's aspect divided by the design's, so a 1280 by 640 screen against 1136 by 640 gives
  // about 1.127. Later changes to mUISize or the screen do not update it, although w and h are
  // read on each call.
  if (FloatEqual(ratio, -1.0f)) ratio = (w / h) * (mUISize.y / mUISize.x);
  float x = point.x * (mUISize.x / w);
  float y;
  if (ratio > 1.0f) {
    // Wider than the design: the height matches.
    x *= ratio;
    // With the ratio taken from the current sizes, the width cancels out of x, and both axes scale
    // by mUISize.y / h. On a 1280 by 640 screen that factor is 1, so x runs up to 1280, past the
    // design width of 1136.
    y = point.y * (mUISize.y / h);
  } else {
    // Here dividing by ratio cancels the height, and both axes scale by mUISize.x / w. On a 960 by
    // 640 screen the factor is about 1.183, so x ends at 1136 and y at about 757.
    y = point.y * (mUISize.y / h) / ratio;
  }
  return {x, y};
}

Vector3 ZmBehaviour::GetUnifyPoint(const Vector3& point) {
  const engine::Vector2 p = GetUnifyPoint2({point.x, point.y});
  return {p.x, p.y, 0.0f};
}

// ---- routines ----

engine::Routine ZmBehaviour::RunVoidInvoke(VoidDelegate del, float time) {
  // The parameters are taken by value because they live in the coroutine's own frame across the
  // wait; references could dangle by the time it resumes.
  if (FloatEqual(time, 0.0f)) co_await engine::WaitForEndOfFrame{};
  else co_await engine::WaitForSeconds{time};
  // An unset delegate still waits out the delay, then ends without a call.
  if (del.IsSet()) del();
}

engine::RoutineHandle ZmBehaviour::RoutineInvoke(VoidDelegate del, float time) {
  return StartRoutine(RunVoidInvoke(std::move(del), time));
}

// ---- object loading ----

engine::GameObject* ZmBehaviour::DynamicLoadObject(const std::string& path, Transform* parent,
                                                   const std::optional<std::string>& name, bool isNormal, bool,
                                                   bool) {
  // Loaded through the game's front end, which reads "\\" as "/".
  auto tmpl = std::dynamic_pointer_cast<engine::TemplateAsset>(ZmResources::Load(path));
  // The cast gives null both when nothing was loaded and when the asset at path is of another
  // kind, so the two cases share one message.
  if (!tmpl) {
    engine::Log::Error("找不到文件！" + path);
    return nullptr;
  }
  // Passes on the path the loaded asset reports instead of the caller's text, which may contain
  // backslashes.
  return Base::DynamicLoadObject(tmpl->Path(), parent, name, isNormal);
}

engine::GameObject* ZmBehaviour::DynamicLoadObject(int pathId, Transform* parent,
                                                   const std::optional<std::string>& name, bool isNormal) {
  const PrefabPath* row = PrefabPathManager::Instance().getPrefabPath(pathId, PrefabPathManager::PrefabPathType::id);
  if (!row) return nullptr;
  // A row whose path holds no template is still logged by this overload; a missing row returned
  // silently above.
  return DynamicLoadObject(row->path, parent, name, isNormal, false, false);
}

// ---- tween groups ----

void ZmBehaviour::PlayTweenGroup(engine::GameObject* go, const std::string& tweenName) {
  if (!go) return;
  for (ZmTweener* tween : go->GetComponentsInChildren<ZmTweener>()) {
    // Tweens without a name are skipped before the comparison, which would otherwise dereference
    // an empty name.
    if (!tween->tweenName || *tween->tweenName != tweenName) continue;
    // The reset must come before Play, so that a tween stopped halfway starts again from its
    // beginning.
    tween->ResetToBeginning();
    tween->Play(true);
  }
}

void ZmBehaviour::PlayTweenGroup(Transform* trans, const std::string& tweenName) {
  if (trans) PlayTweenGroup(trans->gameObject(), tweenName);
}
