#pragma once
// Hands a scene object's trigger and collision callbacks on to logic code: per
// kind, one single handler and then a list of further handlers. A handler that
// changes the list being relayed ends that relay with an error; the next event
// sees the changed list.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/core/ZmBehaviour.h"

namespace engine {
class Collider;
struct Collision;
class GameObject;
}  // namespace engine

/// A list of handlers that a relay can tell was changed while it walked it.
template <class H>
class ZmHandlerList {
 public:
  /// Appends a handler (duplicates are kept).
  void Add(H handler) {
    items_.push_back(std::move(handler));
    ++version_;
  }
  /// Removes the first equal handler; false when there is none.
  bool Remove(const H& handler) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
      if (*it == handler) {
        items_.erase(it);
        ++version_;
        return true;
      }
    }
    return false;
  }
  void Clear() {
    items_.clear();
    ++version_;
  }
  std::size_t Count() const { return items_.size(); }
  const H& operator[](std::size_t i) const { return items_[i]; }
  std::uint64_t Version() const { return version_; }

 private:
  std::vector<H> items_;
  std::uint64_t version_ = 0;
};

class ColliderListener : public ZmBehaviour {
 public:
  using TriggerEnterHandler = engine::Delegate<void(engine::Collider*, engine::GameObject*)>;
  using TriggerExitHandler = TriggerEnterHandler;
  using CollisionEnterHandler = engine::Delegate<void(const engine::Collision&, engine::GameObject*)>;
  using CollisionStayHandler = CollisionEnterHandler;
  using CollisionExitHandler = CollisionEnterHandler;

  TriggerEnterHandler onTriggerEnterHandle;
  TriggerExitHandler onTriggerExitHandle;
  CollisionEnterHandler onCollisionEnterHandle;
  CollisionStayHandler onCollisionStayHandle;
  CollisionExitHandler onCollisionExitHandle;
  ZmHandlerList<TriggerEnterHandler> onTriggerEnterHandles;
  ZmHandlerList<TriggerExitHandler> onTriggerExitHandles;
  ZmHandlerList<CollisionEnterHandler> onCollisionEnterHandles;
  ZmHandlerList<CollisionStayHandler> onCollisionStayHandles;
  ZmHandlerList<CollisionExitHandler> onCollisionExitHandles;

  /// Drops every single handler and empties every list.
  void ClearAllHandler();

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

 private:
  template <class H, class A>
  void Relay(const char* kind, const H& single, const ZmHandlerList<H>& list, A&& arg);
};
