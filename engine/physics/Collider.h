#pragma once
// Colliders: box, sphere, capsule and mesh shapes on scene objects, sized by the
// object's world scale.
//
// Grouping: a collider belongs to the rigid body on its own object or, failing
// that, on the nearest ancestor (its attached body); the solid colliders of a body
// form its shape (a compound when there are several). A collider with no body
// above it is static.
// A trigger never pushes anything; it only reports overlaps.
//
// Contacts are reported per pair of colliders, to the behaviours of each
// collider's object and, when different, of its attached body's object (both
// enabled and active), with the other collider:
//  - trigger callbacks when either collider is a trigger and at least one of the
//    two has a body (kinematic or dynamic): static triggers see moving
//    colliders, kinematic triggers see static triggers;
//  - collision callbacks when both are solid and at least one body is dynamic;
//  - never between colliders of one body, never between two static colliders.
// Enter comes in the first step in which the pair touches (surfaces within
// 1 cm at the poses the step starts from), stay in each later step, exit in the
// first step in which it no longer touches. A step delivers its enters, then its
// stays, then its exits, each list in pair order (by the creation order of the
// two colliders); within a pair the earlier collider's side hears first.
// Every pair that ends reports its exit to both sides, however it ends, so that
// whoever counted the enter can count it out:
//  - A collider that is deactivated (its object or an ancestor), disabled or made
//    a trigger or solid leaves its pairs like any pair that stops touching: the
//    exit comes in the next step's callbacks, first to the side still in the
//    simulation, then to the side that left it, whose behaviours hear it even
//    though their object is now inactive (a disabled behaviour hears nothing).
//    Switched back on before that step, its contacts simply go on.
//  - A destroyed collider (its object destroyed, or the collider alone) ends its
//    pairs when the destruction takes effect (at the end of the step or frame in
//    which it was asked for), before any disable or destroy callback of the dying
//    objects: each pair in pair order, first the partner, then the destroyed side,
//    the dying collider still readable by both. A pair whose two sides are both
//    being destroyed (a tree or a scene torn down together) reports to nobody.
//
// A zero or tiny scale never reaches the solver: every dimension is kept at
// 1 mm or more. Negative scales mirror the centre and keep the size positive.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class MeshAsset;
class PhysicsWorld;
class Rigidbody;
struct ColliderSim;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  /// A trigger reports overlaps and pushes nothing.
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  /// A disabled collider leaves the simulation (its contacts end, see above).
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Centre of the shape in the object's local space (scaled by its world scale).
  const Vector3& Center() const { return center_; }
  void SetCenter(const Vector3& center);
  /// The body this collider belongs to (its own object's or the nearest ancestor's), or nullptr.
  Rigidbody* AttachedRigidbody() const;
  /// Creation order of colliders; contact callbacks run in this order.
  std::uint64_t Serial() const { return serial_; }

 protected:
  enum class ShapeKind { Box, Sphere, Capsule, Mesh };
  struct ShapeSpec {
    ShapeKind kind = ShapeKind::Box;
    Vector3 size{1, 1, 1};  // box: full size in local units
    float radius = 0.5f;    // sphere, capsule
    float height = 2.0f;    // capsule: full height including the caps
    int direction = 1;      // capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vector3>* vertices = nullptr;  // mesh
    const std::vector<int>* triangles = nullptr;     // mesh
    bool convex = false;                             // mesh
  };
  virtual ShapeSpec Spec() const = 0;
  /// The shape changed: it is rebuilt before the next step or query.
  void ShapeChanged();

  void OnAttached() override;
  void OnHierarchyActiveChanged(bool active) override;
  void OnTransformParentChanged() override;
  void OnReleasing() override;
  void OnRemoved() override;

 private:
  friend class PhysicsWorld;
  bool trigger_ = false;
  bool enabled_ = true;
  Vector3 center_{};
  std::uint64_t serial_;
  std::unique_ptr<ColliderSim> sim_;
};

/// A box; size in local units (default 1 x 1 x 1).
class BoxCollider : public Collider {
 public:
  const Vector3& Size() const { return size_; }
  void SetSize(const Vector3& size);

 protected:
  ShapeSpec Spec() const override;

 private:
  Vector3 size_{1, 1, 1};
};

/// A sphere; radius in local units (default 0.5), scaled by the largest axis of the world scale.
class SphereCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  ShapeSpec Spec() const override;

 private:
  float radius_ = 0.5f;
};

/// A capsule along one local axis; radius 0.5 and height 2 (caps included) by default.
class CapsuleCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  /// Axis: 0 x, 1 y (default), 2 z.
  int Direction() const { return direction_; }
  void SetDirection(int axis);

 protected:
  ShapeSpec Spec() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

/// A triangle mesh. Static and trigger meshes collide as triangles unless convex
/// is set; on a body (dynamic or kinematic) the mesh always collides as its convex hull.
class MeshCollider : public Collider {
 public:
  /// Sets the mesh from vertices and triangle indices (three per triangle); triangles
  /// with an index out of range are dropped with an error line.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  /// Sets the mesh from a mesh asset.
  void SetMesh(const MeshAsset& mesh);
  const std::vector<Vector3>& Vertices() const { return vertices_; }
  const std::vector<int>& Triangles() const { return triangles_; }
  bool Convex() const { return convex_; }
  void SetConvex(bool convex);

 protected:
  ShapeSpec Spec() const override;

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  bool convex_ = false;
};

}  // namespace engine
