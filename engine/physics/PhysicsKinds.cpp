/*
 * Fills physics components from JSON settings. RegisterPhysicsKinds ties each kind name to a
 * component type and an apply function, which reads the fields it finds and hands them to the
 * component's setters. An absent key leaves the component's present value standing. The box,
 * sphere, capsule and mesh functions run ApplyCollider for the shared fields before they read
 * their own. A bad value throws part way, and setters that ran before it keep their effect.
 */
#include "engine/physics/PhysicsKinds.h"

#include <stdexcept>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

// Wrong types throw; the template loader logs the kind, the template and the reason.
void Number(const json& j, const char* key, float& out) {
  // A missing key leaves out alone, so callers preload it with the component's current value. A j
  // that is not a JSON object has no keys to find and changes nothing either.
  if (auto it = j.find(key); it != j.end()) out = it->get<float>();
}
void Flag(const json& j, const char* key, bool& out) {
  if (auto it = j.find(key); it != j.end()) out = it->get<bool>();
}

// The five plain fields are all read before the first setter runs, so a wrong type in one of them
// leaves the body unchanged.
void ApplyBody(Rigidbody& b, const json& j) {
  float mass = b.Mass(), drag = b.Drag(), angularDrag = b.AngularDrag();
  bool gravity = b.UseGravity(), kinematic = b.IsKinematic();
  Number(j, "mass", mass);
  Number(j, "drag", drag);
  Number(j, "angularDrag", angularDrag);
  Flag(j, "useGravity", gravity);
  Flag(j, "isKinematic", kinematic);
  b.SetMass(mass);
  b.SetDrag(drag);
  b.SetAngularDrag(angularDrag);
  b.SetUseGravity(gravity);
  b.SetKinematic(kinematic);
  if (auto it = j.find("collisionDetection"); it != j.end()) {
    const std::string mode = it->get<std::string>();
    // Names must match exactly, capitals included; an unknown one throws instead of quietly
    // keeping the old mode.
    if (mode == "Discrete") b.SetCollisionDetection(CollisionDetectionMode::Discrete);
    else if (mode == "Continuous") b.SetCollisionDetection(CollisionDetectionMode::Continuous);
    else if (mode == "ContinuousDynamic") b.SetCollisionDetection(CollisionDetectionMode::ContinuousDynamic);
    else throw std::runtime_error("unknown collisionDetection \"" + mode + "\"");
  }
  if (auto it = j.find("centerOfMass"); it != j.end()) b.SetCenterOfMass(JsonVector3(*it));
}

void ApplyCollider(Collider& c, const json& j) {
  bool trigger = c.IsTrigger(), enabled = c.Enabled();
  Flag(j, "isTrigger", trigger);
  Flag(j, "enabled", enabled);
  c.SetTrigger(trigger);
  c.SetEnabled(enabled);
  if (auto it = j.find("center"); it != j.end()) c.SetCenter(JsonVector3(*it));
}

void ApplyBox(BoxCollider& c, const json& j) {
  ApplyCollider(c, j);
  if (auto it = j.find("size"); it != j.end()) c.SetSize(JsonVector3(*it, Vector3::One()));
}

void ApplySphere(SphereCollider& c, const json& j) {
  ApplyCollider(c, j);
  float r = c.Radius();
  Number(j, "radius", r);
  c.SetRadius(r);
}

void ApplyCapsule(CapsuleCollider& c, const json& j) {
  ApplyCollider(c, j);
  float r = c.Radius(), h = c.Height();
  Number(j, "radius", r);
  Number(j, "height", h);
  c.SetRadius(r);
  c.SetHeight(h);
  if (auto it = j.find("direction"); it != j.end()) {
    const int axis = it->get<int>();
    // By now the shared fields, radius and height have been set; a bad axis holds back only the
    // direction.
    if (axis < 0 || axis > 2) throw std::runtime_error("direction must be 0, 1 or 2");
    c.SetDirection(axis);
  }
}

void ApplyMesh(MeshCollider& c, const json& j) {
  ApplyCollider(c, j);
  bool convex = c.Convex();
  Flag(j, "convex", convex);
  c.SetConvex(convex);
  // Without the key the present mesh stays. A path that loads nothing throws, with the path in the
  // reason.
  if (auto it = j.find("mesh"); it != j.end()) {
    const std::string path = it->get<std::string>();
    auto mesh = Resources::Load<MeshAsset>(path);
    if (!mesh) throw std::runtime_error("no mesh at \"" + path + "\"");
    c.SetMesh(*mesh);
  }
}

// c is a copy of the wheel's present curve, so a partial object overrides only what it names:
// {"stiffness": 2} keeps both slips and both values.
WheelFrictionCurve Curve(const json& j, WheelFrictionCurve c) {
  Number(j, "extremumSlip", c.extremumSlip);
  Number(j, "extremumValue", c.extremumValue);
  Number(j, "asymptoteSlip", c.asymptoteSlip);
  Number(j, "asymptoteValue", c.asymptoteValue);
  Number(j, "stiffness", c.stiffness);
  return c;
}

void ApplyWheel(WheelCollider& w, const json& j) {
  float mass = w.Mass(), radius = w.Radius(), damping = w.WheelDampingRate(), travel = w.SuspensionDistance();
  Number(j, "mass", mass);
  Number(j, "radius", radius);
  Number(j, "wheelDampingRate", damping);
  Number(j, "suspensionDistance", travel);
  w.SetMass(mass);
  w.SetRadius(radius);
  w.SetWheelDampingRate(damping);
  w.SetSuspensionDistance(travel);
  if (auto it = j.find("suspensionSpring"); it != j.end()) {
    // Starts from the present spring, so that giving only damper does not reset spring or
    // targetPosition.
    JointSpring s = w.SuspensionSpring();
    Number(*it, "spring", s.spring);
    Number(*it, "damper", s.damper);
    Number(*it, "targetPosition", s.targetPosition);
    w.SetSuspensionSpring(s);
  }
  if (auto it = j.find("forwardFriction"); it != j.end()) w.SetForwardFriction(Curve(*it, w.ForwardFriction()));
  if (auto it = j.find("sidewaysFriction"); it != j.end()) w.SetSidewaysFriction(Curve(*it, w.SidewaysFriction()));
}

}  // namespace

// The string is the kind's name as the data spells it, so renaming one here breaks the templates
// that use it.
void RegisterPhysicsKinds() {
  ComponentRegistry::RegisterKind<Rigidbody>("Rigidbody", ApplyBody);
  ComponentRegistry::RegisterKind<BoxCollider>("BoxCollider", ApplyBox);
  ComponentRegistry::RegisterKind<SphereCollider>("SphereCollider", ApplySphere);
  ComponentRegistry::RegisterKind<CapsuleCollider>("CapsuleCollider", ApplyCapsule);
  ComponentRegistry::RegisterKind<MeshCollider>("MeshCollider", ApplyMesh);
  ComponentRegistry::RegisterKind<WheelCollider>("WheelCollider", ApplyWheel);
}

}  // namespace engine
