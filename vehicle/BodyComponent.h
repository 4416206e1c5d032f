#pragma once
// The root part of a car: loads the body object with its rigid body and view,
// keeps the install positions and angles of the body's holes, keeps the wheel
// lists the driving logic works on, sets up its physics for the showroom or
// the fight, attaches the body AI or the keyboard drive, and reports the car's
// horizontal speed.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "tables/vehicle_parts/VehiclePartTables.h"
#include "vehicle/BaseVehicleComponent.h"
#include "vehicle/HoleMap.h"
#include "vehicle/VehicleTypes.h"

class BodyView;
class WheelComponent;
class BodyAIComponent;

class BodyComponent : public BaseVehicleComponent {
 public:
  BodyComponent() = default;

  /// Loads the body object (template placement kept), adds its view and rigid body.
  void Init() override;
  /// Does nothing.
  void InitSuspension() {}
  /// Showroom set-up: under the lobby car's root, mass 10000, discrete, centre of mass at the origin.
  void InitLobby() override;
  /// Fight set-up: named "Body"; mass, centre of mass, continuous collision detection, the car's
  /// links to body and view, the contact relay, camp tags of the body colliders, downforce.
  void InitBattle() override;
  void Update() override {}
  void FixedUpdate() override {}
  /// Destroys the body object (and every part object below it).
  void OnDestroy() override;

  /// Horizontal speed of the body's rigid body, km/h (the vertical component does not count).
  float CurrentSpeed() const;
  /// Creates the body AI and attaches it.
  void AddAI();
  /// Detaches the body AI; nothing when none is attached.
  void RemoveAi();
  /// Creates the keyboard drive and attaches it.
  void AddManualControl();
  /// Sets paint zone componentID (0 to 2) of the renderer of "BodyMeshs/Mesh".
  void SetComponentColor(std::int32_t componentID, const engine::Color& color);
  /// Reads paint zone componentID (0 to 2) of "BodyMeshs/Body_Geo" or else "BodyMeshs/mesh";
  /// (0, 0, 0, 0) without a renderer or for another zone.
  engine::Color GetComponentColor(std::int32_t componentID) const;

  /// Suspension point of each wheel hole (read by nothing of the car).
  HoleMap m_SuspensionPossDic;
  /// Install position of each hole, by part kind, in the body's local space.
  std::map<EComponent_Type, HoleMap> InstallPosDic;
  /// Angles (degrees) that a hole gives its part, by part kind.
  std::map<EComponent_Type, HoleMap> EulerAnglesDic;
  /// The view on the body object (added by Init).
  engine::Handle<BodyView> m_BodyView;
  /// The body's table row (set at creation).
  const Component_CarBodyLib* bodyLib = nullptr;
  /// The body object's rigid body (added by Init).
  engine::Handle<engine::Rigidbody> m_Rigid;
  /// Downforce; the row's downForce in a fight.
  float downforce = 100.0f;
  /// Air-resistance coefficient the wheels subtract (times the speed) from their drive torque.
  float airResisCoff = kDefaultAirResisCoff;
  static constexpr float kDefaultAirResisCoff = 10.5f;
  /// Wheels in steering holes, the other wheels, and all wheels, in the order their InitBattle ran.
  std::vector<std::shared_ptr<WheelComponent>> steeringWheels;
  std::vector<std::shared_ptr<WheelComponent>> steerLockWheels;
  std::vector<std::shared_ptr<WheelComponent>> wheels;
  /// Wheels by the hole they sit in; a hole is a key only while its list is not empty.
  std::map<std::int32_t, std::vector<std::shared_ptr<WheelComponent>>> holdAndWheels;
  /// The body AI while one is attached (kept after RemoveAi).
  std::shared_ptr<BodyAIComponent> _bodyAi;
};
