#include "framework/core/BaseEntity.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "vehicle/BaseComponent.h"

void BaseEntity::Tick() {
  for (std::size_t i = 0; i < components.size(); ++i) components[i]->LateTick();
}

void BaseEntity::FixedTick() {
  Base::FixedTick();
  for (std::size_t i = 0; i < components.size(); ++i) components[i]->FixedTick();
}

void BaseEntity::AddComponent(const std::shared_ptr<BaseComponent>& component) {
  if (!component) return;
  if (std::find(components.begin(), components.end(), component) != components.end()) {
    engine::Log::Error("This component has been added before!");
    return;
  }
  components.push_back(component);
  component->system = system;
  component->entity = std::static_pointer_cast<BaseEntity>(weak_from_this().lock());
  component->parent.reset();
  component->Init();
}

void BaseEntity::RemoveComponent(const std::shared_ptr<BaseComponent>& component) {
  RemoveComponent(component.get());
}

void BaseEntity::RemoveComponent(BaseComponent* component) {
  auto it =
      std::find_if(components.begin(), components.end(), [component](const auto& c) { return c.get() == component; });
  if (!component || it == components.end()) {
    engine::Log::Error("This component has been removed before!");
    return;
  }
  std::shared_ptr<BaseComponent> keep = *it;
  keep->OnDestroy();
  it = std::find(components.begin(), components.end(), keep);
  if (it != components.end()) components.erase(it);
  Base::ReleaseAfterWalk(std::move(keep));
}
