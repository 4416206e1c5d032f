#pragma once
// Base class of every scene behaviour of the game. It maps the engine's entry
// points onto ten hooks in a fixed order, and owns one-shot frame timers on the
// scene clock and frame-gap callbacks, both driven by the per-frame entry point
// after ZmUpdate.
#include <any>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/SlotMap.h"
#include "engine/core/Values.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Threads.h"
#include "engine/math/Math.h"
#include "framework/core/ZmSharedCalls.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The callback types, thread utilities and texts come from ZmSharedCalls, as the logic base's.
class ZmBehaviour : public engine::Behaviour, public ZmSharedCalls {
 public:

  /// A pending or active frame timer (a value record).
  struct InvokeItem {
    float startTime = 0;
    float duration = 0;
    VoidDelegate del;
    ObjectDelegate delObj;
    std::any obj;
  };
  /// A registered frame-gap callback.
  struct TickItem {
    VoidDelegate del;
    int tickGap = 1;
    int curTickCount = 0;
  };

  ZmBehaviour() = default;

  /// Queues a frame timer calling del once, time seconds of scene clock from now.
  void Invoke(VoidDelegate del, float time);
  /// Queues a frame timer calling del(obj) once, time seconds of scene clock from now.
  void Invoke(ObjectDelegate del, float time, std::any obj);
  /// Registers a callback run every tickGap frames of this object.
  void RegisterTick(VoidDelegate del, int tickGap);
  /// Removes the frame-gap callback equal to del.
  void UnRegisterTick(const VoidDelegate& del);
  /// True when no registered frame-gap callback equals del.
  bool CheckRegisterTick(const VoidDelegate& del) const;

  /// The timer key after last (after 2147483646 comes 0), skipping keys that live timers still hold.
  template <class Map>
  static int NextTimerKey(int last, const Map& live) {
    int key = last;
    do key = key + 1 == INT_MAX ? 0 : key + 1;
    while (live.Contains(key));
    return key;
  }

  // Hooks, in slot order. All empty here.
  virtual void ZmInit() {}
  virtual void ZmAwake() {}
  virtual void ZmOnEnable() {}
  virtual void ZmStart() {}
  virtual void ZmUpdate() {}
  virtual void ZmOnDestroy() {}
  virtual void RegisterUI() {}
  virtual void UnRegisterUI() {}
  virtual void UIStart() {}
  virtual void UIOnEnable() {}

  // The engine's entry points, mapped onto the hooks.
  void OnWake() override;
  void OnEnabled() override;
  void OnStart() override;
  void OnDestroyed() override;
  void OnFrame() override;

  // Read access for tests and tools.
  int InvokeCountKey() const { return invokeCount; }
  std::size_t PendingTimerCount() const { return invokeList.size(); }
  std::size_t ActiveTimerCount() const { return invokeDic.Size(); }
  int TickCount() const { return tickCount; }
  const std::vector<TickItem>& TickList() const { return tickList; }
  /// Sets the key counter (tests of the key wrap).
  void SetInvokeCountForTest(int value) { invokeCount = value; }

 protected:
  float ratio = -1.0f;
  engine::Vector2 mUISize{1136.0f, 640.0f};

 private:
  void InvokeUpdate();
  void SlowUpdate();

  int invokeCount = -1;
  std::vector<InvokeItem> invokeList;
  engine::SlotMap<int, InvokeItem> invokeDic;
  int tickCount = 0;
  std::vector<TickItem> tickList;

  // ==== Behaviour utilities (framework/core/ZmBehaviourUtils.cpp) ========================
  // Transform setters, geometry, design-space point scaling, delayed calls as routines,
  // worker threads, object loading and tween groups. A transform argument that is none or
  // whose object is destroyed stands for this behaviour's own transform.
 public:
  /// Sets one component of the local position.
  void SetX(float x, engine::Transform* trans = nullptr);
  void SetY(float y, engine::Transform* trans = nullptr);
  void SetZ(float z, engine::Transform* trans = nullptr);
  /// Sets local x and y (z kept).
  void SetPosition(float x, float y, engine::Transform* trans = nullptr);
  void SetPostion(const engine::Vector2& p, engine::Transform* trans = nullptr);
  /// Sets the whole local position.
  void SetPosition(float x, float y, float z, engine::Transform* trans = nullptr);
  void SetPostion(const engine::Vector3& p, engine::Transform* trans = nullptr);
  /// Sets one local Euler angle (degrees).
  void SetRotateX(float x, engine::Transform* trans = nullptr);
  void SetRotateY(float y, engine::Transform* trans = nullptr);
  void SetRotateZ(float z, engine::Transform* trans = nullptr);
  /// Sets all three local Euler angles (degrees).
  void SetRotate(float x, float y, float z, engine::Transform* trans = nullptr);
  void SetRotate(const engine::Vector3& euler, engine::Transform* trans = nullptr);
  /// Sets one component of the world position.
  void SetGlobalX(float x, engine::Transform* trans = nullptr);
  void SetGlobalY(float y, engine::Transform* trans = nullptr);
  void SetGlobalZ(float z, engine::Transform* trans = nullptr);
  /// Sets world x and y (world z kept).
  void SetGlobalPosition(float x, float y, engine::Transform* trans = nullptr);
  void SetGlobalPostion(const engine::Vector2& p, engine::Transform* trans = nullptr);

  /// The local position turned by angle (degrees) about the up axis, or axisDir, through circlePoint.
  engine::Vector3 GetPointRotateAxis(float angle, const engine::Vector3& circlePoint) const;
  engine::Vector3 GetPointRotateAxis(float angle, const engine::Vector3& circlePoint,
                                     const engine::Vector3& axisDir) const;
  /// curPoint turned by angle (degrees) about the up axis, or axisDir, through circlePoint.
  static engine::Vector3 GetPointRotateAxisWithPoint(float angle, const engine::Vector3& circlePoint,
                                                     const engine::Vector3& curPoint);
  static engine::Vector3 GetPointRotateAxisWithPoint(float angle, const engine::Vector3& circlePoint,
                                                     const engine::Vector3& curPoint, const engine::Vector3& axisDir);
  /// Unsigned angle (degrees) between the local position and desPoint, as vectors from the origin.
  float GetAngleRotateToPoint(const engine::Vector3& desPoint) const;
  /// Between (local position - circlePoint) and (desPoint - circlePoint).
  float GetAngleRotateToPoint(const engine::Vector3& circlePoint, const engine::Vector3& desPoint) const;
  /// Between (srcPoint - circlePoint) and (desPoint - circlePoint).
  static float GetAngleRotateToPoint(const engine::Vector3& circlePoint, const engine::Vector3& srcPoint,
                                     const engine::Vector3& desPoint);
  /// The cross products of the same vectors, not normalised.
  engine::Vector3 GetAxisRotateToPoint(const engine::Vector3& desPoint) const;
  engine::Vector3 GetAxisRotateToPoint(const engine::Vector3& circlePoint, const engine::Vector3& desPoint) const;
  static engine::Vector3 GetAxisRotateToPoint(const engine::Vector3& circlePoint, const engine::Vector3& srcPoint,
                                              const engine::Vector3& desPoint);
  /// (1 - t²)·start + 2t(1 - t)·control + t²·end: control is an offset from start; t not clamped.
  static engine::Vector3 GetBezierPoint2Power(const engine::Vector3& startPoint, const engine::Vector3& controlPoint,
                                              const engine::Vector3& endPoint, float t);
  /// The cubic Bezier curve at t (not clamped).
  static engine::Vector3 GetBezierPoint3Power(const engine::Vector3& startPoint, const engine::Vector3& startControl,
                                              const engine::Vector3& endControl, const engine::Vector3& endPoint,
                                              float t);
  /// The first three of the ","-separated numbers; (0,0,0) with fewer parts (or, logged, a bad number).
  static engine::Vector3 GetVectorFromString(const std::string& str);
  /// True when |b - a| is below 0.0001.
  static bool FloatEqual(float a, float b);

  /// A screen point in pixels to the design space (mUISize); z is dropped. The screen's ratio is
  /// read at this object's first call and kept.
  engine::Vector3 GetUnifyPoint(const engine::Vector3& point);
  engine::Vector2 GetUnifyPoint2(const engine::Vector2& point);

  /// Starts on this behaviour a routine that calls del after time seconds of scaled time (0: at
  /// the end of this frame); it ends silently when this object is destroyed or deactivated first.
  engine::RoutineHandle RoutineInvoke(VoidDelegate del, float time);
  template <class T>
  engine::RoutineHandle RoutineInvoke(ObjectDelegateOf<T> del, T value, float time) {
    return StartRoutine(RunObjectInvoke<T>(std::move(del), std::move(value), time));
  }
  /// The routines alone, not started.
  static engine::Routine RunVoidInvoke(VoidDelegate del, float time);
  template <class T>
  static engine::Routine RunObjectInvoke(ObjectDelegateOf<T> del, T value, float time) {
    if (FloatEqual(time, 0.0f)) co_await engine::WaitForEndOfFrame{};
    else co_await engine::WaitForSeconds{time};
    if (del.IsSet()) del(value);
  }

  /// Instantiates the template at path under parent, keeping its world placement; isNormal resets
  /// its local placement; named name, or the path's file name without extension when name is
  /// none. A path that holds no template logs "找不到文件！" and the path and yields none.
  /// isSave and isBattleResource have no effect.
  static engine::GameObject* DynamicLoadObject(const std::string& path, engine::Transform* parent,
                                               const std::optional<std::string>& name = std::nullopt,
                                               bool isNormal = false, bool isSave = false,
                                               bool isBattleResource = false);
  /// The same with the path of a PrefabPath row; none (and nothing logged) without that row.
  static engine::GameObject* DynamicLoadObject(int pathId, engine::Transform* parent,
                                               const std::optional<std::string>& name = std::nullopt,
                                               bool isNormal = false);

  /// Restarts (reset, then played forward) every tween named tweenName on go and its active descendants.
  static void PlayTweenGroup(engine::GameObject* go, const std::string& tweenName);
  static void PlayTweenGroup(engine::Transform* trans, const std::string& tweenName);

 private:
  engine::Transform& Target(engine::Transform* trans) const;
};
