/*
 * Keeps the settings of the collision shapes and tells the physics world when they change. Setters
 * and hierarchy callbacks store their value and go through ShapeChanged, which only marks the
 * collider dirty; Spec then describes the current shape in local units. A collider joins the world
 * in OnAttached, ends its pairs in OnReleasing and leaves in OnRemoved or, at the latest, in the
 * destructor.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Assets.h"

namespace engine {

std::uint64_t NextPhysicsSerial();

Collider::Collider() : serial_(NextPhysicsSerial()), sim_(std::make_unique<ColliderSim>()) {}

Collider::~Collider() {
  if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->RemoveCollider(this);
}

// Without a world the flag is set on the collider's own state, so the change is not lost.
void Collider::ShapeChanged() {
  if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->MarkDirty(this);
  else sim_->dirty = true;
}

void Collider::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  ShapeChanged();
}

void Collider::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

// Looked up on each call rather than cached, so a new parent needs no update here.
Rigidbody* Collider::AttachedRigidbody() const { return PhysicsWorld::FindBody(gameObject()); }

void Collider::OnAttached() { PhysicsWorld::Get().AddCollider(this); }
void Collider::OnHierarchyActiveChanged(bool) { ShapeChanged(); }
void Collider::OnTransformParentChanged() { ShapeChanged(); }
void Collider::OnReleasing() {
  if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->EndPairsOf(this);
}
void Collider::OnRemoved() {
  if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->RemoveCollider(this);
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  ShapeChanged();
}

Collider::ShapeSpec BoxCollider::Spec() const {
  ShapeSpec s;
  s.kind = ShapeKind::Box;
  s.size = size_;
  return s;
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

Collider::ShapeSpec SphereCollider::Spec() const {
  ShapeSpec s;
  s.kind = ShapeKind::Sphere;
  s.radius = radius_;
  return s;
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // An axis out of range is pulled to the nearest valid one: 5 becomes 2, -1 becomes 0.
  direction_ = std::clamp(axis, 0, 2);
  ShapeChanged();
}

Collider::ShapeSpec CapsuleCollider::Spec() const {
  ShapeSpec s;
  s.kind = ShapeKind::Capsule;
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  const int count = static_cast<int>(vertices.size());
  std::vector<int> kept;
  kept.reserve(triangles.size());
  // Leftover indices count as one bad triangle: 7 indices give two triangles and one dropped.
  size_t dropped = triangles.size() % 3 != 0 ? 1 : 0;
  // Written as i + 2 < size because size - 2 would wrap around for an empty list.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      ++dropped;
      continue;
    }
    kept.insert(kept.end(), {a, b, c});
  }
  if (dropped > 0)
    Log::Error("MeshCollider: dropped " + std::to_string(dropped) + " triangles with bad indices" +
               (gameObject() ? " on " + gameObject()->Name() : std::string()));
  // Stored only after the check, so the kept indices always fit these vertices; with 4 vertices,
  // only 0 to 3 pass.
  vertices_ = std::move(vertices);
  triangles_ = std::move(kept);
  ShapeChanged();
}

void MeshCollider::SetMesh(const MeshAsset& mesh) { SetMesh(mesh.Vertices(), mesh.Triangles()); }

void MeshCollider::SetConvex(bool convex) {
  convex_ = convex;
  ShapeChanged();
}

Collider::ShapeSpec MeshCollider::Spec() const {
  ShapeSpec s;
  s.kind = ShapeKind::Mesh;
  // The spec points at this collider's own vectors instead of copying them, so it must not outlive
  // the collider, and a later SetMesh changes what it sees.
  s.vertices = &vertices_;
  s.triangles = &triangles_;
  s.convex = convex_;
  return s;
}

}  // namespace engine
