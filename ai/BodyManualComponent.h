#pragma once
// The keyboard drive of a battle car, for testing: arrow keys drive, reverse
// and steer, the space bar brakes. Each command acts once, on its key's edge;
// the torques stay in the wheels until the next command.
#include <memory>

#include "vehicle/BaseComponent.h"

class RoomVehicleEntity;
class BodyComponent;

class BodyManualComponent : public BaseComponent {
 public:
  /// Which steering key is held.
  enum class SteeringType : int { None = 0, Left = 1, Right = 2 };

  void Init() override;
  void Update() override {}
  /// Reads the key edges and drives the wheels.
  void FixedUpdate() override;

  SteeringType steeringType = SteeringType::None;
  /// The car and its body (not owned).
  std::weak_ptr<RoomVehicleEntity> _vehicleEntity;
  std::weak_ptr<BodyComponent> _bodyComponent;
};
