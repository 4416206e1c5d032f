#pragma once
// What the contact callbacks and the ray casts hand to game code.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point of a collision contact, seen from the receiving side.
struct ContactPoint {
  Vector3 point;               // world position (between the two surfaces)
  Vector3 normal;              // unit, pointing from the other collider toward this one
  float separation = 0;        // metres; negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// A collision contact as one side receives it (OnCollisionEnter/Stay/Exit).
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, or nullptr when it is static
  GameObject* gameObject = nullptr;  // the other body's object, else the other collider's object
  std::vector<ContactPoint> contacts;  // empty on exit
  Vector3 relativeVelocity;          // m/s: this side's velocity minus the other's, at the start of the step

  /// The transform of gameObject.
  Transform* transform() const;
};

/// The result of a ray cast.
struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, or nullptr
  Vector3 point;                   // world position of the hit
  Vector3 normal;                  // unit surface normal at the hit
  float distance = 0;              // metres from the ray's origin

  /// The transform of the body's object when the collider has a body, else of the collider's object.
  Transform* transform() const;
};

}  // namespace engine
