#pragma once
// The registry of live scene objects and behaviours, and the lifecycle rules
// that tie them together: waking, enabling, deferred destruction.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {

class World {
 public:
  /// Every live object in creation order (roots and children).
  static const std::vector<std::shared_ptr<GameObject>>& Objects();
  /// Root objects in creation order.
  static std::vector<GameObject*> Roots();
  /// Behaviours in creation order; entries of released behaviours are nullptr until compacted.
  static const std::vector<Behaviour*>& Behaviours();

  /// Live behaviours of type T (active ones unless includeInactive), in creation order.
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Behaviour* b : Behaviours()) {
      if (!b || b->IsReleased()) continue;
      if (!includeInactive && !b->gameObject()->ActiveInHierarchy()) continue;
      if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
    }
    return out;
  }
  /// The first live object with this name at any depth, or nullptr.
  static GameObject* FindByName(const std::string& name);

  /// Marks for destruction (see GameObject::Destroy).
  static void Destroy(Object* object);
  /// Applies the destructions asked for so far (stepOnly: only those asked inside a fixed step).
  static void ApplyPendingDestroys(bool stepOnly = false);
  /// The loop tells the world whether a fixed step is running.
  static void SetInStep(bool inStep);
  /// Destroys every object not marked persistent, now (a scene load).
  static void DestroyScene();
  /// Destroys everything now and forgets every object (tests, shut-down).
  static void Clear();
  /// Drops released entries from the behaviour list (between walks only).
  static void Compact();

  /// While a construction scope is open, added behaviours do not wake (templates wake whole).
  static void BeginConstruction();
  static void EndConstruction();
  static bool Constructing();

  /// Wakes and enables the behaviours of an object tree that became active.
  static void ActivateTree(GameObject* root);
  /// Disables the behaviours of an object tree that became inactive.
  static void DeactivateTree(GameObject* root);
  /// Wakes and (when enabled) enables one behaviour whose object is active.
  static void ActivateBehaviour(Behaviour* b);
  /// Runs the start entry point of every live behaviour that has not started, in creation order.
  static void RunStarts();
  /// Runs an entry point on every started, enabled and active behaviour in creation order;
  /// behaviours added during the walk wait for the next one.
  static void RunEntryPoint(void (Behaviour::*entry)(), const char* entryName);
  /// Runs one entry point, logging a failure instead of letting it escape.
  static void CallEntry(Behaviour* b, void (Behaviour::*entry)(), const char* entryName);

 private:
  friend class GameObject;
  friend class Behaviour;
  static void Register(const std::shared_ptr<GameObject>& object);
  static void RegisterBehaviour(Behaviour* b);
  static void Release(Object* object);
  static void ReleaseObject(GameObject* g);
  static void ReleaseComponent(Component* c, bool detach);
};

}  // namespace engine
