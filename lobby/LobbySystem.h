#pragma once
// The lobby scene's system: its showroom cars. Entering the lobby starts the heartbeat.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/BaseSystem.h"

class LobbyVehicleEntity;

class LobbySystem : public BaseSystem {
 public:
  void Init() override;
  void Update() override {}
  void FixedUpdate() override {}
  void PreProcess(const engine::Values&) override {}

  /// The first showroom car with that guid, or none.
  std::shared_ptr<LobbyVehicleEntity> GetCarByGuid(std::int32_t guid) const;
  /// The first showroom car whose car data's index is the player state's selected car index, or none.
  std::shared_ptr<LobbyVehicleEntity> GetCurrentShowCar() const;

  /// The showroom cars, one per car of the role, then the cars made later in the garage.
  std::vector<std::shared_ptr<LobbyVehicleEntity>> m_LobbyVehicleEntities;
};
