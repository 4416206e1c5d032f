#include "lobby/LobbySystem.h"

#include "framework/core/GameManager.h"
#include "lobby/LobbyVehicleEntity.h"
#include "state/CacheSystem.h"

void LobbySystem::Init() {
  if (GameManager* gm = GMR()) gm->StartHeartbeat();
}

std::shared_ptr<LobbyVehicleEntity> LobbySystem::GetCarByGuid(std::int32_t guid) const {
  for (const auto& car : m_LobbyVehicleEntities)
    if (car && car->guid == guid) return car;
  return nullptr;
}

std::shared_ptr<LobbyVehicleEntity> LobbySystem::GetCurrentShowCar() const {
  auto cache = CacheSystem();
  if (!cache) return nullptr;
  for (const auto& car : m_LobbyVehicleEntities)
    if (car && car->carData && car->carData->index == cache->currentCarIndexSelected) return car;
  return nullptr;
}
