#pragma once
// A wheel in a wheel hole of a car body: its wheel collider set up from the
// wheel table, registered with the body, the driving commands turned into
// torques from its horsepower attributes, the sideways-friction swaps of a
// flick, the suspension switch and the skid trail.
#include <cstdint>
#include <memory>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/BaseSubView.h"
#include "vehicle/BaseVehicleComponent.h"

#include "engine/render/Render.h"
#include "tables/vehicle_parts/VehiclePartTables.h"

class BattleSystem;
class BodyComponent;

/// The view on a wheel's anchor object.
class WheelSubView : public BaseSubView {
 public:
  void ZmInit() override {}
  void ZmUpdate() override {}
};

class WheelComponent : public BaseVehicleComponent {
 public:
  /// Loads the wheel under the body's "Wheels", sets up its collider and registers it with the body.
  void Init() override;
  /// Full brake (the largest float), so a showroom wheel never rolls.
  void InitLobby() override;
  /// Fight set-up: suspension travel, view, skid trail, the body's wheel lists, camp tags and
  /// trigger sorting, steering data from the row.
  void InitBattle() override;
  void Update() override {}
  /// The skid check while _isCheckSpin is set.
  void FixedUpdate() override;
  /// Leaves the body's wheels-by-hole, then destroys the wheel's root object.
  void OnDestroy() override;

  /// True: suspension distance 0; false: the row's hangDistance.
  void SetWheelSuspensionDistanceToZero(bool setZero);
  /// Write a friction curve from the row to the collider (forward; sideways normal; sideways
  /// while flicking for steer-locked and for steering wheels).
  void ResetForwardFriction();
  void ResetSidewaysFriction();
  void SetSidewaysFriction();
  void SetSidewaysFrictionFront();
  /// Brake 0; motor torque = truncated (WheelTorque - the body's airResisCoff x speed km/h).
  void ApplyDrive(float speed);
  /// Brake 0; motor torque = minus truncated ReverseTorque (speed is not used).
  void ApplyReverse(float speed);
  /// Motor 0; brake torque = truncated BrakeTorque.
  void ApplyBrake();
  /// Motor 0; brake torque = truncated MaxHandbrakeTorque.
  void ApplyHandBrake();
  /// Skid trail on where the wheel slips past the row's thresholds (nothing once the fight ended).
  void CheckSpin();
  /// Switches the skid trail's emission off.
  void StopWheelTrail();
  /// Creates the wheel AI and attaches it (it stays for the rest of the fight).
  void AddAI();

  /// The part's horsepower attributes (PT_Horsepower, PT_BackHorsepower, PT_BrakeHorsepower,
  /// PT_HandbrakeHorsepower), in N m.
  int WheelTorque() const;
  int ReverseTorque() const;
  int BrakeTorque() const;
  int MaxHandbrakeTorque() const;

  /// The collider on the anchor's child "WheelCollider".
  engine::Handle<engine::WheelCollider> wheelCollider;
  engine::Handle<WheelSubView> wheelSubView;
  /// The hole steers (from the hole row at creation).
  bool isSterringWheel = false;
  /// Largest steer angle, degrees.
  float maximumSteerAngle = 35.0f;
  /// Steering gain.
  float steerSensitivity = 0.05f;
  /// The wheel's table row.
  const Component_WheelLib* wheelLib = nullptr;
  /// Working copy that every friction operation fills and hands to the collider.
  engine::WheelFrictionCurve wheelfrictioncurvesideway;
  /// The car's body (set by Init).
  std::weak_ptr<BodyComponent> bodyComponent;
  /// The running fight (set by InitBattle).
  std::weak_ptr<BattleSystem> _battleSystem;
  /// The skid trail (made by InitBattle).
  engine::Handle<engine::TrailRenderer> wheelTrail;
  float _slipLimit = 0.3f;
  /// While set, each physics step runs the skid check; nothing of the car sets it.
  bool _isCheckSpin = false;
  /// The hole steers the other way: steer angles are written negated.
  bool isReverse = false;
  /// Local scale of the wheel object (the hole's part scale).
  engine::Vector3 m_SelfScale{1, 1, 1};
  /// Kinematic rigid body of the trigger listener Init made (the triggers of the wheel's colliders).
  engine::Handle<engine::Rigidbody> m_Rigid;

 private:
  void WriteSideways(float stiffness);
  /// Fills the working copy field by field and returns it.
  const engine::WheelFrictionCurve& FillCurve(float extremumSlip, float extremumValue, float asymptoteSlip,
                                              float asymptoteValue, float stiffness);
  /// Motor torque 0, brake torque as given.
  void Brake(int torque);
  /// Loads the skid-trail object of that PrefabPath id under the view and keeps its child
  /// "trail"'s trail, switched off.
  void LoadTrail(int pathId);
};
