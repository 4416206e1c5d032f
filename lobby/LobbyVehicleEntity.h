#pragma once
// A car built for display in the lobby: its root object and the hole markers
// the assembly logic makes for it.
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "vehicle/VehicleEntity.h"
#include "vehicle/VehicleTypes.h"

class LobbyVehicleEntity : public VehicleEntity {
 public:
  LobbyVehicleEntity() { m_VehicleType = Vehicle_Type::VT_Lobby; }

  /// Finds or makes the root "car_<guid>" under the creation parent, builds the car and stands it
  /// on its wheels.
  void Init() override;
  /// Destroys the root object when it still exists.
  void OnDestroy() override;

  /// The root's local position becomes (0, car height, 0); nothing without a body.
  void AutoSetCarPosY(const BodyComponent* body);
  /// Switches the suspension travel of every wheel of the car.
  void SetWheelSuspensionDistanceToZero(bool setZero);

  /// Hole markers by kind, each named by its hole id.
  std::map<EComponent_Type, std::vector<engine::Handle<engine::GameObject>>> m_ProjectorList;
  /// The car's root object.
  engine::Handle<engine::GameObject> m_RootTransform;
  /// The object under which the root is made; none: the scene root.
  engine::Handle<engine::GameObject> m_createParentTrans;
};
