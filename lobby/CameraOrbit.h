#pragma once
// The turn the orbiting cameras (the lobby camera and the developers' part camera) make.
#include "engine/math/Math.h"

/// Turns v about axis by degrees; a (near) zero axis or angle leaves it as it is.
inline engine::Vector3 TurnAbout(const engine::Vector3& v, float degrees, const engine::Vector3& axis) {
  if (axis.SqrMagnitude() < 1e-12f || degrees == 0.0f) return v;
  return engine::Quaternion::AngleAxis(degrees, axis.Normalized()) * v;
}
