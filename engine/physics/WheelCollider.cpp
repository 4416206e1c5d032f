/*
 * Ties a wheel to the physics world and turns the state left by the last physics step into values
 * callers can read. Nothing is simulated here: the world is given the wheel on attach and told to
 * drop it on removal and destruction.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
  if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->RemoveWheel(this);
}

void WheelCollider::OnAttached() { PhysicsWorld::Get().AddWheel(this); }
// A new parent can mean another body, so the cached one counts as not looked up.
void WheelCollider::OnTransformParentChanged() { bodyLookup_ = 0; }

void WheelCollider::OnRemoved() {
  if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->RemoveWheel(this);
}

Rigidbody* WheelCollider::AttachedRigidbody() const { return PhysicsWorld::FindBody(gameObject()); }

float WheelCollider::Rpm() const { return spin_ * 60.0f / (2.0f * Mathf::PI); }

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform& t = transform();
  const Quaternion r = t.Rotation();
  const float travel = suspensionDistance_ > 0 ? suspensionDistance_ : 0.0f;
  // Off the ground the wheel hangs at full travel: a distance of 0.3 puts its centre 0.3 below the
  // hard point.
  const float extension = grounded_ ? std::min(extension_, travel) : travel;
  position = t.Position() - (r * Vector3::Up()) * extension;
  // Spin applies first and steer second, so the axle turns with the steering.
  rotation = (r * Quaternion::AngleAxis(steerAngle_, Vector3::Up()) * Quaternion::AngleAxis(spinAngle_, Vector3::Right()))
                 .Normalized();
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  Collider* c = hitCollider_.Get();
  if (!grounded_ || !c) {
    hit = WheelHit{};
    return false;
  }
  hit = hit_;
  hit.collider = c;
  return true;
}

}  // namespace engine
