#pragma once
// An entity of one system (a car, the shared time span): it owns its
// components and ticks them after itself per step, before itself per frame.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/core/Base.h"

class BaseSystem;
class BaseComponent;
class EntityProperty;

class BaseEntity : public Base {
 protected:
  // The first member, in the object's first 64 bytes with Base's walk fields (checked in
  // BaseEntity.cpp).
  std::vector<std::shared_ptr<BaseComponent>> components;

 public:
  /// LateTick on each component by position (the length read again before each).
  void Tick() override;
  /// Its own fixed-step work, then FixedTick on each component by position.
  void FixedTick() override;

  const std::vector<std::shared_ptr<BaseComponent>>& Components() const { return components; }
  /// Appends the component, gives it this entity's system and this entity, then calls its Init.
  void AddComponent(const std::shared_ptr<BaseComponent>& component);
  /// Calls the component's OnDestroy, then removes it.
  void RemoveComponent(const std::shared_ptr<BaseComponent>& component);
  void RemoveComponent(BaseComponent* component);

  /// The view of type T of this entity's system; without a system, none with an error
  /// (framework/ui/SystemViews.cpp).
  template <class T>
  T* GetView() {
    return dynamic_cast<T*>(FindSystemView(std::type_index(typeid(T)), engine::PlainTypeName<T>()));
  }
  engine::Behaviour* FindSystemView(std::type_index type, const std::string& typeName);

  int guid = 0;
  /// The entity's attribute totals; a car makes fresh ones when it is built (none before).
  std::shared_ptr<EntityProperty> m_EntityProperty;
  /// Its system (not owned); set by BaseSystem::AddEntity.
  std::weak_ptr<BaseSystem> system;
};
