#pragma once
// A car built for display in the lobby: its root object and the hole markers
// the assembly logic makes for it.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "vehicle/VehicleEntity.h"
#include "vehicle/VehicleTypes.h"

class BaseVehicleComponent;

class LobbyVehicleEntity : public VehicleEntity {
 public:
  LobbyVehicleEntity() { m_VehicleType = Vehicle_Type::VT_Lobby; }

  /// Finds or makes the root "car_<guid>" under the creation parent (none: the lobby's car parent),
  /// builds the car and stands it on its wheels.
  void Init() override;
  /// Destroys the root object when it still exists.
  void OnDestroy() override;

  /// The root's local position becomes (0, car height, 0); nothing without a body.
  void AutoSetCarPosY(const BodyComponent* body);
  /// Switches the suspension travel of every wheel of the car.
  void SetWheelSuspensionDistanceToZero(bool setZero);

  /// Shows or hides the marker roots "ProjectorRoot_2".."_4" under the body: CT_VehicleBody with
  /// visible shows all three, another kind only its own, visible false hides all; every hole of a
  /// shown kind is made visible (its part, or its marker when the hole is empty).
  void ShowComponentHole(EComponent_Type eType, bool visible);
  /// One hole (or the whole body) by kind; other kinds do nothing.
  void SetComponentVisible(EComponent_Type eType, bool visible, std::int32_t holeID);
  /// The body's object active or not, then its marker roots likewise; nothing without a body.
  void SetBodyVisible(bool visible);
  /// A hole with an installed part shows or hides the part and never its marker; an empty hole
  /// shows or hides its marker.
  void SetWeaponVisible(std::int32_t holeID, bool visible);
  void SetAssistVisible(std::int32_t holeID, bool visible);
  void SetWheelVisible(std::int32_t holeID, bool visible);
  /// The first marker of that kind named after the hole, active or not; nothing when absent.
  void SetMyProjectVisible(EComponent_Type eType, std::int32_t holeID, bool visible);
  /// Every hole of that kind in the cached car's body data made visible.
  void ResetComponentVisible(EComponent_Type type);

  /// Hole markers by kind, each named by its hole id.
  std::map<EComponent_Type, std::vector<engine::Handle<engine::GameObject>>> m_ProjectorList;
  /// The car's root object.
  engine::Handle<engine::GameObject> m_RootTransform;
  /// The object under which the root is made; none: the lobby's car parent.
  engine::Handle<engine::GameObject> m_createParentTrans;
};
