/*
 * Keeps an entity's component list through the shared child helpers and walks it on both ticks. A
 * new component is linked to its system and entity before its Init runs, so Init can already use
 * both.
 */
#include "framework/core/BaseEntity.h"

#include "framework/core/LogicChildren.h"
#include "vehicle/BaseComponent.h"

void BaseEntity::Tick() { ZmLateTickAll(components); }

void BaseEntity::FixedTick() {
  ZM_CHECK_IN_LOGIC_WALK_BYTES(BaseEntity, components)
  ZmFixedTickWithChildren(*this, components);
}

void BaseEntity::AddComponent(const std::shared_ptr<BaseComponent>& component) {
  if (!ZmAppendChild(components, component, "This component has been added before!")) return;
  component->system = system;
  // The entity must be held by a shared_ptr when components are added; otherwise lock() gives null
  // here.
  component->entity = std::static_pointer_cast<BaseEntity>(weak_from_this().lock());
  component->parentComponent.reset();
  component->Init();
}

void BaseEntity::RemoveComponent(const std::shared_ptr<BaseComponent>& component) {
  RemoveComponent(component.get());
}

void BaseEntity::RemoveComponent(BaseComponent* component) {
  ZmRemoveChild(components, component, "This component has been removed before!");
}
