/*
 * Every engine callback goes through one relay, which calls the single handler of its kind and
 * then the list in the order of adding. Each handler gets the event's argument and this listener's
 * own object.
 */
#include "framework/core/ColliderListener.h"

#include "engine/log/Log.h"

template <class H, class A>
void ColliderListener::Relay(const char* kind, const H& single, const ZmHandlerList<H>& list, A&& arg) {
  engine::GameObject* self = gameObject();
  if (single.IsSet()) {
    H handler = single;  // the handler may replace itself
    handler(arg, self);
  }
  // Read after the single handler has run, so that handler may still edit the list: the relay then
  // walks the edited one.
  const std::uint64_t version = list.Version();
  for (std::size_t i = 0; i < list.Count(); ++i) {
    if (list.Version() != version) {
      engine::Log::Error(std::string("ColliderListener: the ") + kind +
                         " handlers changed while they were called; the rest of this event is skipped");
      return;
    }
    // The copy keeps the running handler alive even if it removes itself or clears the list.
    H handler = list[i];
    handler(arg, self);
  }
  // Catches a change that ended the loop before its own check: when the first of three handlers
  // clears the list, Count() is 0 and the loop just stops.
  if (list.Version() != version)
    engine::Log::Error(std::string("ColliderListener: the ") + kind + " handlers changed while they were called");
}

void ColliderListener::ClearAllHandler() {
  onTriggerEnterHandle = {};
  onTriggerExitHandle = {};
  onCollisionEnterHandle = {};
  onCollisionStayHandle = {};
  onCollisionExitHandle = {};
  onTriggerEnterHandles.Clear();
  onTriggerExitHandles.Clear();
  onCollisionEnterHandles.Clear();
  onCollisionStayHandles.Clear();
  onCollisionExitHandles.Clear();
}

void ColliderListener::OnTriggerEnter(engine::Collider* other) {
  Relay("trigger-enter", onTriggerEnterHandle, onTriggerEnterHandles, other);
}

void ColliderListener::OnTriggerExit(engine::Collider* other) {
  Relay("trigger-exit", onTriggerExitHandle, onTriggerExitHandles, other);
}

void ColliderListener::OnCollisionEnter(const engine::Collision& collision) {
  Relay("collision-enter", onCollisionEnterHandle, onCollisionEnterHandles, collision);
}

void ColliderListener::OnCollisionStay(const engine::Collision& collision) {
  Relay("collision-stay", onCollisionStayHandle, onCollisionStayHandles, collision);
}

void ColliderListener::OnCollisionExit(const engine::Collision& collision) {
  Relay("collision-exit", onCollisionExitHandle, onCollisionExitHandles, collision);
}
