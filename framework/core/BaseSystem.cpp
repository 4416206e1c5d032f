#include "framework/core/BaseSystem.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "framework/core/BaseEntity.h"

void BaseSystem::Tick() {
  // By position, the length read again each time: entities may come and go meanwhile.
  for (std::size_t i = 0; i < entities.size(); ++i) entities[i]->LateTick();
}

void BaseSystem::FixedTick() {
  Base::FixedTick();
  for (std::size_t i = 0; i < entities.size(); ++i) entities[i]->FixedTick();
}

void BaseSystem::AddEntity(const std::shared_ptr<BaseEntity>& entity) {
  if (!entity) return;
  if (std::find(entities.begin(), entities.end(), entity) != entities.end()) {
    engine::Log::Error("This entity has been added before!");
    return;
  }
  entities.push_back(entity);
  entity->system = std::static_pointer_cast<BaseSystem>(weak_from_this().lock());
  entity->Init();
}

void BaseSystem::RemoveEntity(const std::shared_ptr<BaseEntity>& entity) { RemoveEntity(entity.get()); }

void BaseSystem::RemoveEntity(BaseEntity* entity) {
  auto it = std::find_if(entities.begin(), entities.end(), [entity](const auto& e) { return e.get() == entity; });
  if (!entity || it == entities.end()) {
    engine::Log::Error("This entity has been removed before!");
    return;
  }
  std::shared_ptr<BaseEntity> keep = *it;
  keep->OnDestroy();
  // OnDestroy may have changed the list: find the entity again.
  it = std::find(entities.begin(), entities.end(), keep);
  if (it != entities.end()) entities.erase(it);
  Base::ReleaseAfterWalk(std::move(keep));
}
