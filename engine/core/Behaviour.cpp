/*
 * Keeps a behaviour's enabled state, its table of methods callable by name, and its link to the
 * engine's scheduler. Delayed calls and routines are passed to Engine with this behaviour as their
 * owner, which is how they are later found and cancelled.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loop/Engine.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Off a live object only the flag changes; no entry point runs.
  if (IsReleased() || !gameObject() || !gameObject()->ActiveInHierarchy()) return;
  if (enabled) {
    // A first enable still owes the wake, so World's activation takes over from here.
    if (!woken_ && !World::Constructing()) {
      World::ActivateBehaviour(this);
      return;
    }
    if (woken_ && !enableCalled_) {
      // Updated before the callback, so a SetEnabled made inside it sees the current state and
      // enable and disable calls stay paired.
      enableCalled_ = true;
      World::CallEntry(this, &Behaviour::OnEnabled, "OnEnabled");
    }
  } else if (enableCalled_) {
    enableCalled_ = false;
    World::CallEntry(this, &Behaviour::OnDisabled, "OnDisabled");
  }
}

bool Behaviour::IsActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->ActiveInHierarchy();
}

void Behaviour::RegisterMethod(const std::string& name, std::function<void()> fn) {
  // The wrapper drops the argument so both kinds of method fit one table; a repeated name replaces
  // the earlier entry.
  methods_[name] = [fn = std::move(fn)](const std::any&) { fn(); };
}

void Behaviour::RegisterMethodWithArg(const std::string& name, std::function<void(const std::any&)> fn) {
  methods_[name] = std::move(fn);
}

bool Behaviour::HasMethod(const std::string& name) const { return methods_.count(name) != 0; }

bool Behaviour::CallMethod(const std::string& name, const std::any& arg) {
  auto it = methods_.find(name);
  if (it == methods_.end()) return false;
  auto fn = it->second;  // the method may register others
  fn(arg);
  return true;
}

void Behaviour::InvokeByName(const std::string& name, float delaySeconds, TimeKind kind) {
  Engine::ScheduleCall(this, name, delaySeconds, kind);
}

bool Behaviour::IsInvokingByName(const std::string& name) const { return Engine::IsCallPending(this, name); }

void Behaviour::CancelInvokeByName(const std::string& name) { Engine::CancelCalls(this, &name); }

void Behaviour::CancelAllInvokes() { Engine::CancelCalls(this, nullptr); }

RoutineHandle Behaviour::StartRoutine(Routine routine) { return Engine::StartRoutine(this, std::move(routine)); }

void Behaviour::StopAllRoutines() { Engine::StopRoutines(this); }

}  // namespace engine
