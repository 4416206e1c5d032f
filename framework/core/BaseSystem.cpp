/*
 * Runs the top level of the logic tree: both ticks pass down the entity list through the same
 * helpers that entities use for components. An entity knows its system before its Init, which may
 * add components that copy that link.
 */
#include "framework/core/BaseSystem.h"

#include "framework/core/BaseEntity.h"
#include "framework/core/LogicChildren.h"

void BaseSystem::Tick() { ZmLateTickAll(entities); }

void BaseSystem::FixedTick() {
  ZmFixedTickWithChildren(*this, entities);
}

void BaseSystem::AddEntity(const std::shared_ptr<BaseEntity>& entity) {
  if (!ZmAppendChild(entities, entity, "This entity has been added before!")) return;
  entity->system = std::static_pointer_cast<BaseSystem>(weak_from_this().lock());
  entity->Init();
}

void BaseSystem::RemoveEntity(const std::shared_ptr<BaseEntity>& entity) { RemoveEntity(entity.get()); }

void BaseSystem::RemoveEntity(BaseEntity* entity) {
  ZmRemoveChild(entities, entity, "This entity has been removed before!");
}
