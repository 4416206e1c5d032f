#pragma once
// The UI event system: hit tests screen points against the graphics of every
// canvas in drawing order (later siblings and higher sorting orders on top)
// and turns the pointer input of engine::Input into UI events: enter and
// exit, press, release, click, drags, drops and scrolls. An event reaches the
// nearest object, from the hit graphic upwards, that has an enabled handler for
// it; so a blocker in front of a button swallows the button's click.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/log/Guard.h"
#include "engine/ui/EventData.h"

namespace engine {

class EventSystem {
 public:
  /// Every raycast-target graphic under the screen point, topmost first.
  static std::vector<RaycastResult> RaycastAll(Vector2 screen);
  /// True when the pointer (-1 mouse; a finger id) was over a UI graphic at its last event.
  static bool IsPointerOverGameObject(int pointerId = -1);

  /// The selected object (pressed selectables and triggers become selected).
  static GameObject* CurrentSelectedGameObject();
  /// Selects an object: the old one gets its deselect event, the new one its select event.
  static void SetSelectedGameObject(GameObject* g);

  /// When off, pointer input reaches no UI object (default on).
  static void SetEnabled(bool enabled);
  static bool IsEnabled();

  /// The nearest object from g upwards with an enabled handler H, or nullptr.
  template <class H>
  static GameObject* GetEventHandler(GameObject* g) {
    for (; g; g = g->Parent())
      if (HasHandler<H>(g)) return g;
    return nullptr;
  }
  /// True when an enabled behaviour of g implements H.
  template <class H>
  static bool HasHandler(const GameObject* g) {
    for (const auto& c : g->Components()) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (b && !b->IsReleased() && b->IsActiveAndEnabled() && dynamic_cast<H*>(b)) return true;
    }
    return false;
  }
  /// Runs fn on every enabled handler H of g, in component order; false when g has none.
  template <class H, class F>
  static bool Execute(GameObject* g, F&& fn) {
    if (!g || g->IsReleased()) return false;
    std::vector<Handle<Behaviour>> handlers;
    for (const auto& c : g->Components()) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (b && !b->IsReleased() && b->IsActiveAndEnabled() && dynamic_cast<H*>(b)) handlers.emplace_back(b);
    }
    for (auto& h : handlers) {
      Behaviour* b = h.Get();
      if (!b || !b->IsActiveAndEnabled()) continue;
      Guarded("UI event handler", [&] { fn(*dynamic_cast<H*>(b)); });
    }
    return !handlers.empty();
  }
  /// Runs the event on the nearest object from g upwards that handles it; returns that object.
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* g, F&& fn) {
    GameObject* target = GetEventHandler<H>(g);
    if (target) Execute<H>(target, fn);
    return target;
  }

  /// Hooks the UI into the frame (idempotent; again after Engine::Reset). UI components call it.
  static void EnsureInstalled();
  /// Brings every rectangle and dirty layout up to date (hit tests do this first).
  static void UpdateLayout();
};

}  // namespace engine
