/*
 * Connects a body's settings with its simulation state in sim_. Changes to mass, kinematic state,
 * collision detection, centre of mass or hierarchy mark the body dirty for the world to pick up
 * later, while drag and gravity use are just stored. Velocities go straight to the Bullet body
 * when it is in the world, and forces wait in a queue. The derived centre of mass and the inertia
 * flush the world before they are read.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::uint64_t NextPhysicsSerial();

Rigidbody::Rigidbody() : serial_(NextPhysicsSerial()), sim_(std::make_unique<BodySim>()) {}

Rigidbody::~Rigidbody() {
  // IfExists, unlike Get, cannot create a world during teardown.
  if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->RemoveBody(this);
}

void Rigidbody::Changed() {
  if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->MarkDirty(this);
  else sim_->dirty = true;
}

void Rigidbody::SetMass(float kg) {
  // std::clamp would let a NaN through, since it compares false with both limits.
  if (std::isnan(kg)) return;
  // Heavier bodies sink through the ground (the solver's impulses lose float precision),
  // and a float's largest values make the weight itself infinite.
  mass_ = std::clamp(kg, 1e-7f, 1e7f);
  Changed();
}

// With 0 as the first argument, std::max turns a NaN into 0 as well as a negative drag.
void Rigidbody::SetDrag(float drag) { drag_ = std::max(0.0f, drag); }
void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = std::max(0.0f, drag); }
void Rigidbody::SetUseGravity(bool use) { useGravity_ = use; }

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  Changed();
}

void Rigidbody::SetCollisionDetection(CollisionDetectionMode mode) {
  if (ccd_ == mode) return;
  ccd_ = mode;
  Changed();
}

Vector3 Rigidbody::CenterOfMass() const {
  if (comSet_) return com_;
  if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->Flush();
  return sim_->com;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
  comSet_ = true;
  com_ = local;
  Changed();
}

void Rigidbody::ResetCenterOfMass() {
  comSet_ = false;
  Changed();
}

Vector3 Rigidbody::WorldCenterOfMass() const {
  // The offset is rotated but not scaled: (0, 1, 0) on an unrotated object at (5, 0, 0) gives (5,
  // 1, 0) at any scale.
  return transform().Position() + transform().Rotation() * CenterOfMass();
}

Vector3 Rigidbody::InertiaTensor() const {
  if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->Flush();
  return FromBt(sim_->inertia);
}

Vector3 Rigidbody::Velocity() const {
  return sim_->inWorld ? FromBt(sim_->body->getLinearVelocity()) : sim_->velocity;
}

// sim_->kinematic is the state last placed, kinematic_ the one now wanted; when both are true,
// only the stored copy changes.
void Rigidbody::SetVelocity(const Vector3& v) {
  sim_->velocity = v;
  // Also while a switch to dynamic waits for the next step: the body takes this velocity
  // over the one it was carried with.
  if (sim_->inWorld && !(sim_->kinematic && kinematic_)) sim_->body->setLinearVelocity(ToBt(v));
  WakeFor(v);
}

Vector3 Rigidbody::AngularVelocity() const {
  return sim_->inWorld ? FromBt(sim_->body->getAngularVelocity()) : sim_->angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  sim_->angularVelocity = w;
  if (sim_->inWorld && !(sim_->kinematic && kinematic_)) sim_->body->setAngularVelocity(ToBt(w));
  WakeFor(w);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  // Spinning at (0, 0, 2), a point 3 along x from the centre of mass gains (0, 6, 0).
  return Velocity() + Vector3::Cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (kinematic_) return;
  sim_->forces.push_back({force, {}, false, false, mode});
  WakeFor(force);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
  if (kinematic_) return;
  sim_->forces.push_back({force, worldPoint, true, false, mode});
  WakeFor(force);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (kinematic_) return;
  // A torque shares the queue and the force field; the second flag tells it apart.
  sim_->forces.push_back({torque, {}, false, true, mode});
  WakeFor(torque);
}

void Rigidbody::WakeFor(const Vector3& push) {
  // A body out of the world, or about to rejoin it, starts awake anyway; a kinematic one never sleeps.
  if (!(push == Vector3{}) && sim_->inWorld) sim_->body->activate();
}

bool Rigidbody::IsSleeping() const {
  // A dirty body counts as awake even if Bullet still has it asleep.
  return sim_->inWorld && !sim_->dirty && sim_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::OnAttached() { PhysicsWorld::Get().AddBody(this); }
void Rigidbody::OnHierarchyActiveChanged(bool) { Changed(); }
void Rigidbody::OnTransformParentChanged() { Changed(); }
void Rigidbody::OnRemoved() {
  if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->RemoveBody(this);
}

}  // namespace engine
