#pragma once
// A rigid body on a scene object. Its colliders are the solid colliders on its
// object and below it that have no body of their own nearer to them.
//
// Defaults: mass 1 kg, gravity on, drag 0, angular drag 0.05, discrete collision
// detection, centre of mass and inertia computed from the colliders (mass spread
// by volume). A dynamic body moves under forces and writes its
// pose to its transform after each step; setting its transform from code moves
// it there (velocity kept). A kinematic body follows its transform (also when a
// moving parent carries it), pushes dynamic bodies and ignores forces; its
// velocity reads as the pose change over the last step. Mass, centre of mass
// and inertia follow the set of colliders and their sizes; a collider that only
// moves within its body (a wheel's colliders following the suspension) moves its
// shape and leaves them as they are.
//
// Sleeping: a dynamic body slower than SleepSpeed and SleepSpin for 2 s, together
// with every dynamic body it touches, falls asleep and costs nothing until it is
// woken: by a contact of a body that is awake, a force or torque, a velocity set
// by code, its transform or one of its colliders set by code, a change of its
// colliders, mass, kinematic state or gravity, or a static collider that it rests
// on or that reaches it being moved, added or removed. Its contacts stay as they
// were (they keep reporting stay); asleep, its velocity reads zero. A body on
// wheel colliders and a kinematic body never sleep.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class PhysicsWorld;
struct BodySim;

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic };

/// How a force is applied: Force (N, over the next step), Acceleration (m/s^2, over
/// the next step, mass ignored), Impulse (N s, at once), VelocityChange (m/s, at once, mass ignored).
/// Every kind takes effect in the next physics step.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
 public:
  /// Below these (m/s, rad/s) a body counts as resting (see Sleeping above).
  static constexpr float SleepSpeed = 0.1f;
  static constexpr float SleepSpin = 0.4f;

  Rigidbody();
  ~Rigidbody() override;

  /// Mass in kg (held between 1e-7 and 1e7).
  float Mass() const { return mass_; }
  void SetMass(float kg);
  /// Linear drag in 1/s: the velocity shrinks by a factor 1 / (1 + drag * step) each step.
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  /// Angular drag in 1/s, same law.
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return kinematic_; }
  /// Switches between kinematic (follows its transform) and dynamic at any time.
  void SetKinematic(bool kinematic);
  CollisionDetectionMode CollisionDetection() const { return ccd_; }
  /// Continuous modes sweep the body so a fast body does not pass through thin colliders.
  void SetCollisionDetection(CollisionDetectionMode mode);

  /// Centre of mass in the object's local space (unscaled axes, metres).
  Vector3 CenterOfMass() const;
  /// Fixes the centre of mass; forces act about it and the body turns about it. Colliders do not move.
  void SetCenterOfMass(const Vector3& local);
  /// Returns to the centre of mass computed from the colliders.
  void ResetCenterOfMass();
  /// The centre of mass in world space.
  Vector3 WorldCenterOfMass() const;
  /// Principal moments of inertia in kg m^2.
  Vector3 InertiaTensor() const;
  /// Creation order of bodies.
  std::uint64_t Serial() const { return serial_; }

  /// Velocity of the centre of mass in world space, m/s.
  Vector3 Velocity() const;
  void SetVelocity(const Vector3& v);
  /// Angular velocity in world space, rad/s.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& w);
  /// Velocity of a world point moving with the body, m/s.
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  /// Adds a force (world axes) at the centre of mass.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  /// Adds a force (world axes) at a world point; off the centre of mass it also turns the body.
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
  /// Adds a torque (world axes), N m for Force.
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  /// True while the body sleeps (see Sleeping above).
  bool IsSleeping() const;

 protected:
  void OnAttached() override;
  void OnHierarchyActiveChanged(bool active) override;
  void OnTransformParentChanged() override;
  void OnRemoved() override;

 private:
  friend class PhysicsWorld;
  void Changed();
  /// Wakes the body when a push of this size arrives (a zero one changes nothing).
  void WakeFor(const Vector3& push);

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  CollisionDetectionMode ccd_ = CollisionDetectionMode::Discrete;
  bool comSet_ = false;
  Vector3 com_{};
  std::uint64_t serial_;
  std::unique_ptr<BodySim> sim_;
};

}  // namespace engine
