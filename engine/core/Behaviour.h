#pragma once
// A component with the engine's entry points: wake, enable, start (before the
// first frame), per frame, per fixed step, disable, destroy; and the physics
// callbacks. Also: methods callable by name, delayed calls by name and routines.
#include <any>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

class Collider;
struct Collision;
class Routine;
class RoutineHandle;

/// Which clock a delayed call counts.
enum class TimeKind { Scaled, Unscaled };

class Behaviour : public Component {
 public:
  Behaviour() = default;
  ~Behaviour() override;

  bool Enabled() const { return enabled_; }
  /// Enables or disables the behaviour (runs the enable or disable entry point when live).
  void SetEnabled(bool enabled);
  /// Enabled and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  bool HasWoken() const { return woken_; }
  bool HasStarted() const { return started_; }

  // Entry points.
  /// Once, when the object first becomes live (inside AddComponent on an active object).
  virtual void OnWake() {}
  /// Each time the behaviour becomes enabled and active.
  virtual void OnEnabled() {}
  /// Once, before the behaviour's first frame.
  virtual void OnStart() {}
  /// Each rendered frame while enabled and active.
  virtual void OnFrame() {}
  /// Each rendered frame while enabled and active, after every OnFrame, delayed call and routine.
  virtual void OnLateFrame() {}
  /// Each fixed physics step while enabled and active.
  virtual void OnFixedStep() {}
  /// Each time the behaviour stops being enabled and active.
  virtual void OnDisabled() {}
  /// When the destruction takes effect (only for a behaviour that woke).
  virtual void OnDestroyed() {}

  // Physics callbacks, inside the physics step on the main thread.
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

  // Methods by name.
  /// Makes a method callable by name (without argument).
  void RegisterMethod(const std::string& name, std::function<void()> fn);
  /// Makes a method callable by name with one loosely typed argument.
  void RegisterMethodWithArg(const std::string& name, std::function<void(const std::any&)> fn);
  bool HasMethod(const std::string& name) const;
  /// Calls a method by name; returns false when there is none.
  bool CallMethod(const std::string& name, const std::any& arg = {});

  /// Calls the named method once after delay seconds of the given clock.
  void InvokeByName(const std::string& name, float delaySeconds, TimeKind kind = TimeKind::Scaled);
  /// True when a delayed call of this name is pending on this behaviour.
  bool IsInvokingByName(const std::string& name) const;
  /// Cancels every pending delayed call of this name on this behaviour.
  void CancelInvokeByName(const std::string& name);
  /// Cancels every pending delayed call on this behaviour.
  void CancelAllInvokes();

  /// Starts a routine on this behaviour; it runs at once until its first wait.
  RoutineHandle StartRoutine(Routine routine);
  /// Stops every routine of this behaviour.
  void StopAllRoutines();

 private:
  friend class World;
  friend class Engine;
  bool enabled_ = true;
  bool woken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  std::unordered_map<std::string, std::function<void(const std::any&)>> methods_;
};

}  // namespace engine
