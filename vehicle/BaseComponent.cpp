#include "vehicle/BaseComponent.h"

#include <algorithm>

#include "framework/core/LogicChildren.h"

void BaseComponent::Tick() { ZmLateTickAll(components); }

void BaseComponent::FixedTick() {
  ZM_CHECK_IN_LOGIC_WALK_BYTES(BaseComponent, components)
  // A walk pulls whole components through memory; within two cache lines the part data's pointer
  // and the three links stay with the walked fields (the part data itself lives apart).
  static_assert(sizeof(BaseComponent) <= 128);
  ZmFixedTickWithChildren(*this, components);
}

const InstalledPart& BaseComponent::Installed() const {
  static const InstalledPart none;
  return installed ? *installed : none;
}

InstalledPart& BaseComponent::EditInstalled() {
  if (!installed) installed = std::make_unique<InstalledPart>();
  return *installed;
}

void BaseComponent::AddSubComponent(const std::shared_ptr<BaseComponent>& component) {
  if (!component || std::find(components.begin(), components.end(), component) != components.end()) return;
  components.push_back(component);
  component->system = system;
  component->entity = entity;
  component->parentComponent = std::static_pointer_cast<BaseComponent>(shared_from_this());
  component->Init();
}

void BaseComponent::RemoveSubComponent(const std::shared_ptr<BaseComponent>& component) {
  RemoveSubComponent(component.get());
}

void BaseComponent::RemoveSubComponent(BaseComponent* component) {
  auto it = std::find_if(components.begin(), components.end(), [component](const auto& c) { return c.get() == component; });
  if (!component || it == components.end()) return;
  std::shared_ptr<BaseComponent> keep = *it;
  keep->OnDestroy();
  // OnDestroy may have changed the list: find the child again.
  it = std::find(components.begin(), components.end(), keep);
  if (it != components.end()) components.erase(it);
  Base::ReleaseAfterWalk(std::move(keep));
}

void BaseComponent::RemoveAllSubComponent() {
  // Walked by position: an OnDestroy may add or remove children of this very list.
  std::vector<std::shared_ptr<BaseComponent>> ended;
  for (std::size_t i = 0; i < components.size(); ++i) {
    ended.push_back(components[i]);
    components[i]->OnDestroy();
  }
  components.clear();
  for (auto& c : ended) Base::ReleaseAfterWalk(std::move(c));
}
