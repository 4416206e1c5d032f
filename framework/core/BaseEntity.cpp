#include "framework/core/BaseEntity.h"

#include "framework/core/LogicChildren.h"
#include "vehicle/BaseComponent.h"

void BaseEntity::Tick() { ZmLateTickAll(components); }

void BaseEntity::FixedTick() {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  static_assert(InLogicWalkBytes(offsetof(BaseEntity, components), sizeof(components)));
#pragma GCC diagnostic pop
  Base::FixedTick();
  ZmFixedTickAll(components);
}

void BaseEntity::AddComponent(const std::shared_ptr<BaseComponent>& component) {
  if (!ZmAppendChild(components, component, "This component has been added before!")) return;
  component->system = system;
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
