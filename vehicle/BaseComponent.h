#pragma once
// A component of one entity; it may own sub-components. Per frame its
// sub-components run before it, per step after it.
#include <memory>
#include <vector>

#include "framework/core/Base.h"

class BaseSystem;
class BaseEntity;

class BaseComponent : public Base {
 public:
  /// LateTick on each sub-component by position (the length read again before each).
  void Tick() override;
  /// Its own fixed-step work, then FixedTick on each sub-component by position.
  void FixedTick() override;

  const std::vector<std::shared_ptr<BaseComponent>>& Components() const { return components; }

  /// Its system and entity (not owned); set by BaseEntity::AddComponent before Init.
  std::weak_ptr<BaseSystem> system;
  std::weak_ptr<BaseEntity> entity;
  /// The component it hangs under; none for one added straight to an entity.
  std::weak_ptr<BaseComponent> parent;

 protected:
  std::vector<std::shared_ptr<BaseComponent>> components;
};
