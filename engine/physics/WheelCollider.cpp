#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

float WheelFrictionCurve::Evaluate(float slip) const {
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

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
  if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->RemoveWheel(this);
}

void WheelCollider::OnAttached() { PhysicsWorld::Get().AddWheel(this); }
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
  const float extension = grounded_ ? std::min(extension_, travel) : travel;
  position = t.Position() - (r * Vector3::Up()) * extension;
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
