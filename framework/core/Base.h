#pragma once
// A logic object: the life-cycle virtuals, the per-frame and per-step cascade
// into its children, and the services that run inside its per-step walk
// (fixed-step timers, step-gap callbacks, a transform tween, asynchronous
// loads), with the stateless helpers that logic objects share.
//
// Logic objects are held by std::shared_ptr. Removing one from its owner calls
// its OnDestroy at once; the object itself is freed only after the walk that
// removed it (ReleaseAfterWalk), so code still running on it stays safe.
#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/SlotMap.h"
#include "engine/core/Values.h"
#include "engine/loop/Threads.h"
#include "engine/math/Math.h"
#include "engine/physics/Collision.h"
#include "framework/core/Atom.h"
#include "framework/core/ZmBehaviour.h"
#include "framework/core/ZmSharedCalls.h"

namespace engine {
class GameObject;
class Transform;
class ResourceRequest;
}  // namespace engine
class ColliderListener;

/// The first bytes of a logic object, where the fields every frame and step walk reads are kept
/// (the vtable pointer, the step count, the services pointer, then a derived class's child list).
inline constexpr std::size_t kLogicWalkBytes = 64;
/// True when a field at that offset and of that size lies in those first bytes.
constexpr bool InLogicWalkBytes(std::size_t offset, std::size_t size) { return offset + size <= kLogicWalkBytes; }

// The callback types, thread utilities and texts come from ZmSharedCalls, as the behaviour base's.
class Base : public Atom, public std::enable_shared_from_this<Base>, public ZmSharedCalls {
 public:
  /// A fixed-step timer (a value record).
  struct InvokeFixedItem {
    int startTick = 0;
    float duration = 0;
    VoidDelegate del;
    ObjectDelegate delObj;
    std::any obj;
  };
  /// A step-gap callback (its count is the object's own step count).
  using TickItem = ZmBehaviour::TickItem;
  enum class TweenType { Position = 0, Rotation = 1, Scale = 2 };
  /// A linear tween of a scene object's local transform, advanced per step.
  struct TweenInfo {
    engine::Vector3 from;
    engine::Vector3 to;
    engine::Handle<engine::GameObject> go;
    float duration = 0;
    int startTick = 0;
    TweenType type = TweenType::Position;
  };
  /// A pending asynchronous load of an object template.
  struct AsyncLoad {
    std::shared_ptr<engine::ResourceRequest> req;
    ObjectDelegate del;
  };

  Base() = default;
  Base(const Base&) = delete;
  Base& operator=(const Base&) = delete;
  virtual ~Base() = default;

  // Life-cycle virtuals, in slot order.
  /// Called when the object is added to its owner.
  virtual void Init() = 0;
  /// Parts of a car built for the lobby.
  virtual void InitLobby() {}
  /// Parts of a car built for a fight.
  virtual void InitBattle() {}
  /// The object's per-frame work.
  virtual void Update() = 0;
  /// The object's per-physics-step work.
  virtual void FixedUpdate() = 0;
  /// Called when the object is removed from its owner.
  virtual void OnDestroy() {}
  /// The per-frame cascade into the children.
  virtual void Tick() {}
  /// Tick, then Update.
  virtual void LateTick();
  /// The per-step cascade: FixedUpdate, then the fixed-step services.
  virtual void FixedTick();

  // Fixed-step services.
  /// Queues a timer calling del once the steps since now, times the step length, reach time seconds.
  void InvokeFixed(VoidDelegate del, float time);
  void InvokeFixed(ObjectDelegate del, float time, std::any obj);
  /// Registers a callback run every tickGap steps of this object (a gap below 1 is taken as 1).
  void RegisterFixedTick(VoidDelegate del, int tickGap);
  /// True when no registered step-gap callback equals del.
  bool CheckRegisterFixedTick(const VoidDelegate& del) const;
  void UnRegisterFixedTick(const VoidDelegate& del);
  /// Starts a linear tween of go's local position, rotation (Euler angles) or scale over duration
  /// seconds of steps; returns its key. A duration of 0 or less applies `to` at once.
  int PlayTween(const engine::Vector3& from, const engine::Vector3& to, engine::GameObject* go, float duration,
                TweenType type);
  /// Stops the tween with that key (nothing when it has ended).
  void StopTween(int index);
  /// Loads the template at path asynchronously; on the step it is ready, an instance at the scene
  /// root is handed to del (as engine::GameObject*).
  void AsyncLoadObject(const std::string& path, ObjectDelegate del);

  // Frame-time forwarders: timers and frame-gap callbacks of the manager.
  static void Invoke(ZmBehaviour::VoidDelegate del, float time);
  static void Invoke(ZmBehaviour::ObjectDelegate del, float time, std::any obj);
  static void RegisterTick(ZmBehaviour::VoidDelegate del, int tickGap);
  static void UnRegisterTick(const ZmBehaviour::VoidDelegate& del);

  // Objects.
  /// Instantiates the template at path under parent (none: the scene root) keeping its world
  /// placement; isNormal resets the local placement; named name, or the path's file name.
  /// A missing template logs "找不到文件！" and the path and yields none.
  static engine::GameObject* DynamicLoadObject(const std::string& path, engine::Transform* parent = nullptr,
                                               const std::optional<std::string>& name = std::nullopt,
                                               bool isNormal = false);
  /// The same with the path of a PrefabPath row.
  static engine::GameObject* DynamicLoadObject(int pathId, engine::Transform* parent = nullptr,
                                               const std::optional<std::string>& name = std::nullopt,
                                               bool isNormal = false);
  /// Loads an effect ("-1": none), places it at target and starts its particle system.
  static engine::GameObject* PlayEffect(engine::GameObject* target, const std::string& effect);
  /// Plays every particle system of an effect's tree once and removes the effect when all of
  /// them have played out (a looping system counts one cycle), on the manager's clock, so it
  /// goes even when its maker has gone first: an effect inside a car never removes itself.
  static void PlayOnce(engine::GameObject* effect);
  /// Restarts every tween named tweenName on go and its active descendants (framework/core/BasePlayTweenGroup.cpp).
  static void PlayTweenGroup(engine::GameObject* go, const std::string& tweenName);

  // Collision hooks: set the single handler of the object's ColliderListener (added when missing).
  using TriggerHandler = engine::Delegate<void(engine::Collider*, engine::GameObject*)>;
  using CollisionHandler = engine::Delegate<void(const engine::Collision&, engine::GameObject*)>;
  static void AddCollisionEnter(engine::GameObject* go, CollisionHandler handler);
  static void AddCollisionExit(engine::GameObject* go, CollisionHandler handler);
  static void AddTriggerEnter(engine::GameObject* go, TriggerHandler handler);
  static void AddTriggerExit(engine::GameObject* go, TriggerHandler handler);

  /// True for the tags "MyCamp" and "EnemyCamp" in either order.
  static bool IsEnemyCamp(const std::string& myTag, const std::string& tag);
  /// True when one object is named "MyCar" and the other "Enemy".
  static bool IsEnemyCamp(const engine::GameObject* mine, const engine::GameObject* other);
  /// True when the view's object and the collision's other object are "MyCar" and "Enemy" in either order.
  template <class View>
    requires std::is_base_of_v<engine::Component, View>
  static bool IsEnemyCamp(const View* view, const engine::Collision& collision) {
    return view && IsEnemyCamp(view->gameObject(), collision.gameObject);
  }

  // Table cells: numbers separated by ",".
  /// The first three parts as a vector; (0,0,0) with fewer parts, or (with a log) a bad number.
  static engine::Vector3 GetVectorFromString(const std::string& text);
  static bool TryParseMultiDimsData(const std::string& text, std::vector<float>& out);
  static bool TryParseMultiDimsData(const std::string& text, std::vector<int>& out);
  static bool TryParseMultiDimsData(const std::string& text, engine::Vector3& out);
  static bool TryParseMultiDimsData(const std::string& text, engine::Vector2& out);

  /// (1 - t²)·start + 2t(1 - t)·control + t²·end: control is an offset from start.
  static engine::Vector3 GetBezierPoint2Power(const engine::Vector3& start, const engine::Vector3& control,
                                              const engine::Vector3& end, float t);
  /// The cubic Bezier curve.
  static engine::Vector3 GetBezierPoint3Power(const engine::Vector3& start, const engine::Vector3& startControl,
                                              const engine::Vector3& endControl, const engine::Vector3& end,
                                              float t);

  /// Keeps a removed logic object alive until the running walk has ended.
  static void ReleaseAfterWalk(std::shared_ptr<Base> object);
  /// Frees the objects kept by ReleaseAfterWalk (the manager calls it after its walks).
  static void ReleaseRemoved();

  // Read access for tests and tools.
  int TickFixedCount() const { return tickFixedCount; }
  std::size_t ActiveFixedTimerCount() const { return services ? services->invokeFixedDic.Size() : 0; }
  std::size_t TweenCount() const { return services ? services->tweenDic.Size() : 0; }
  std::size_t PendingLoadCount() const { return services ? services->asyncLoadDic.Size() : 0; }
  int InvokeFixedCountKey() const { return services ? services->invokeFixedCount : -1; }
  /// Sets the timer key counter (tests of the key wrap).
  void SetInvokeFixedCountForTest(int value) { Services().invokeFixedCount = value; }

 private:
  // The collections of the fixed-step services. Most logic objects never use them, so they live
  // in an allocation of their own, made on first use: the step of an object without one reads
  // nothing but the two fields of Base below.
  struct StepServices {
    int invokeFixedCount = -1;  // the last timer key
    int tweenCount = 0;         // the next tween key
    int asyncLoadCount = 0;     // the next load key
    std::vector<InvokeFixedItem> invokeFixedList;
    std::vector<TickItem> tickFixedList;
    engine::SlotMap<int, InvokeFixedItem> invokeFixedDic;
    engine::SlotMap<int, TweenInfo> tweenDic;
    engine::SlotMap<int, AsyncLoad> asyncLoadDic;
  };
  StepServices& Services();
  void StepServicesTick();
  void TweenTick();
  void FixedInvokeTick();
  void FixedSlowTick();
  void AsyncLoadTick();

  // Read by every step walk: they stay right behind the base classes (checked in FixedTick).
  int tickFixedCount = 0;
  std::unique_ptr<StepServices> services;  // none until a service is first used
};

// The definitions of Atom's system shortcuts.
#include "framework/core/GameManager.h"
