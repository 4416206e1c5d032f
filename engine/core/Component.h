#pragma once
// A component attached to a scene object.
#include <cstddef>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  /// The object this component is attached to.
  GameObject* gameObject() const { return owner_; }
  /// The object's transform.
  Transform& transform() const;
  /// The kind name of this component (its registered name, else its plain class name).
  virtual std::string KindName() const;
  /// Bytes of the component's own record: its concrete class when added by type, else the base.
  std::size_t RecordSize() const { return recordSize_ ? recordSize_ : sizeof(Component); }

 protected:
  // Engine notifications for components that keep outside state (physics, UI).
  /// After the component is attached, before any wake.
  virtual void OnAttached() {}
  /// The object's active-in-hierarchy state changed.
  virtual void OnHierarchyActiveChanged(bool /*active*/) {}
  /// The object or one of its ancestors got a new parent.
  virtual void OnTransformParentChanged() {}
  /// The destruction is about to take effect: before any disable or destroy callback of the
  /// object (or of the tree being destroyed with it), while everything still stands.
  virtual void OnReleasing() {}
  /// The destruction takes effect (after any destroy callbacks).
  virtual void OnRemoved() {}

 private:
  friend class GameObject;
  friend class World;
  friend class Transform;
  GameObject* owner_ = nullptr;
  std::size_t recordSize_ = 0;
};

}  // namespace engine
