#pragma once
// A system: the top level of the logic tree under the manager. It owns its
// entities and ticks them; the manager adds, shows, hides and removes systems
// by type.
#include <memory>
#include <vector>

#include "engine/core/Values.h"
#include "framework/core/Base.h"

class BaseEntity;

class BaseSystem : public Base {
 public:
  void OnDestroy() override {}
  /// LateTick on each entity by position (the length read again before each).
  void Tick() override;
  /// Its own fixed-step work, then FixedTick on each entity by position.
  void FixedTick() override;
  /// Receives the values of AddSystem and ShowUISystem before Init or before showing.
  virtual void PreProcess(const engine::Values& values) = 0;

  const std::vector<std::shared_ptr<BaseEntity>>& Entities() const { return entities; }
  /// Appends the entity, sets its system to this one, then calls its Init.
  void AddEntity(const std::shared_ptr<BaseEntity>& entity);
  /// Calls the entity's OnDestroy, then removes it.
  void RemoveEntity(const std::shared_ptr<BaseEntity>& entity);
  void RemoveEntity(BaseEntity* entity);

 protected:
  std::vector<std::shared_ptr<BaseEntity>> entities;
};
