#pragma once
// A wheel on a car body, made of a suspension ray and a tyre model (our own, on
// Bullet ray casts). It acts on its attached body (the body on its object or the
// nearest ancestor's) once per physics step, before the simulation step:
//
//  - Suspension: the hard point is the object's position; the ray runs down the
//    object's -up axis for suspensionDistance + radius and ignores triggers and
//    every collider of its own car (the attached body's object and everything
//    under it). Compression x runs from 0 (fully extended) to suspensionDistance.
//    The push along up is sprungMass * g + spring * (x - targetPosition *
//    suspensionDistance) + damper * (compression speed), never pulling; past full
//    compression a stiff bump stop holds the car. sprungMass is the body's mass
//    shared among its wheels so that the car rests level about its centre of mass,
//    so a car at rest settles at the target position.
//  - Tyre: forward slip (v - w r) / max(|v|, |w r|, 1 m/s) (positive when braking,
//    negative when spinning), sideways slip v_side / max(|v_forward|, 1 m/s); each
//    friction curve maps |slip| to a coefficient, times its stiffness and the
//    suspension load, opposing the slip but never more than stops the slip in one
//    step (so a braked car stands still on a slope and large numbers stay stable).
//  - Spin: motor torque (N m, negative drives backward) spins the wheel, the road
//    reaction and wheelDampingRate slow it, brake torque (N m, >= 0) stops it
//    without reversing it; any torque up to the largest float is safe. Inertia is
//    mass * radius^2 / 2. Steer angle turns the wheel about the object's up axis
//    (degrees; positive steers right).
// On a kinematic or missing body the wheel still casts, reports its hit and pose,
// and pushes nothing. A dynamic body hit by the ray gets the opposite push.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

/// Friction coefficient as a function of slip: rises from 0 to the extremum, then
/// moves to the asymptote and stays there; multiplied by stiffness.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;
  /// The coefficient at a slip (its absolute value is used).
  float Evaluate(float slip) const;
};

// Inline: the tyre solver asks for it many times per wheel and step.
inline float WheelFrictionCurve::Evaluate(float slip) const {
  const float s = std::fabs(slip);
  const float start = std::max(0.0f, extremumSlip);
  float value;
  if (s < start) {
    // Rises from 0 and flattens at the extremum.
    const float u = s / start;
    value = extremumValue * u * (2 - u);
  } else if (asymptoteSlip > start && s < asymptoteSlip) {
    // Smooth step from the extremum to the asymptote, flat at both ends.
    const float u = (s - start) / (asymptoteSlip - start);
    value = extremumValue + (asymptoteValue - extremumValue) * u * u * (3 - 2 * u);
  } else {
    value = asymptoteValue;
  }
  if (!(value > 0)) return 0;
  return value * std::max(0.0f, stiffness);
}

/// A spring-damper: spring in N/m, damper in N s/m, target position as a 0..1 fraction.
struct JointSpring {
  float spring = 35000.0f;
  float damper = 4500.0f;
  float targetPosition = 0.5f;
};

/// The ground contact of a wheel.
struct WheelHit {
  Collider* collider = nullptr;
  Vector3 point;        // world contact point
  Vector3 normal;       // ground normal
  Vector3 forwardDir;   // rolling direction on the ground
  Vector3 sidewaysDir;  // axle direction on the ground (to the right)
  float force = 0;      // suspension push, N
  float forwardSlip = 0;
  float sidewaysSlip = 0;
};

class WheelCollider : public Component {
 public:
  WheelCollider();
  ~WheelCollider() override;

  /// Wheel mass in kg (for its spin inertia).
  float Mass() const { return mass_; }
  void SetMass(float kg) { mass_ = kg; }
  /// Radius in metres.
  float Radius() const { return radius_; }
  void SetRadius(float metres) { radius_ = metres; }
  /// Spin damping in N m s/rad.
  float WheelDampingRate() const { return dampingRate_; }
  void SetWheelDampingRate(float rate) { dampingRate_ = rate; }
  /// Suspension travel in metres (0: a rigid wheel).
  float SuspensionDistance() const { return suspensionDistance_; }
  void SetSuspensionDistance(float metres) { suspensionDistance_ = metres; }
  const JointSpring& SuspensionSpring() const { return spring_; }
  void SetSuspensionSpring(const JointSpring& spring) { spring_ = spring; }
  const WheelFrictionCurve& ForwardFriction() const { return forward_; }
  void SetForwardFriction(const WheelFrictionCurve& curve) { forward_ = curve; }
  const WheelFrictionCurve& SidewaysFriction() const { return sideways_; }
  void SetSidewaysFriction(const WheelFrictionCurve& curve) { sideways_ = curve; }
  /// Drive torque in N m (negative drives backward).
  float MotorTorque() const { return motorTorque_; }
  void SetMotorTorque(float nm) { motorTorque_ = nm; }
  /// Brake torque in N m (negative values count as 0).
  float BrakeTorque() const { return brakeTorque_; }
  void SetBrakeTorque(float nm) { brakeTorque_ = nm; }
  /// Steer angle in degrees about the object's up axis (positive steers right).
  float SteerAngle() const { return steerAngle_; }
  void SetSteerAngle(float degrees) { steerAngle_ = degrees; }

  /// The body the wheel pushes (its object's or the nearest ancestor's), or nullptr.
  Rigidbody* AttachedRigidbody() const;
  /// The share of the body's mass this wheel carries, kg (after a step).
  float SprungMass() const { return sprungMass_; }
  /// True when the last step's ray found ground.
  bool IsGrounded() const { return grounded_; }
  /// Spin in revolutions per minute.
  float Rpm() const;
  /// World pose of the wheel's centre: hard point lowered by the suspension's
  /// extension, rotated by steer and then by spin about the axle.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;
  /// The ground contact of the last step; false (and no collider) when there is none.
  bool GetGroundHit(WheelHit& hit) const;

 protected:
  void OnAttached() override;
  void OnTransformParentChanged() override;
  void OnRemoved() override;

 private:
  friend class PhysicsWorld;
  float mass_ = 20.0f;
  float radius_ = 0.5f;
  float dampingRate_ = 0.25f;
  float suspensionDistance_ = 0.3f;
  JointSpring spring_;
  WheelFrictionCurve forward_{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sideways_{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  float motorTorque_ = 0;
  float brakeTorque_ = 0;
  float steerAngle_ = 0;

  // Simulation state, written by the physics step.
  bool grounded_ = false;
  WheelHit hit_;
  Handle<Collider> hitCollider_;
  float extension_ = 0;   // centre below the hard point, metres
  float spin_ = 0;        // rad/s
  float spinAngle_ = 0;   // degrees, [0, 360)
  float sprungMass_ = 0;
  Rigidbody* body_ = nullptr;     // the attached body as last looked up
  std::uint64_t bodyLookup_ = 0;  // the bodies' generation it was looked up in; 0: not yet
};

}  // namespace engine
