#pragma once
// Internal to engine/physics: the Bullet world behind the physics components.
// Game code uses Physics.h, Rigidbody.h, Collider.h and WheelCollider.h.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) {
  return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
          static_cast<float>(q.w())};
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

/// What a Bullet collision object stands for (its user index).
enum SimObjectKind { kBodyObject = 1, kColliderObject = 2 };

/// How a participant of a pair moves.
enum class Mobility { Static, Kinematic, Dynamic };

struct ColliderSim {
  bool dirty = true;
  bool inSim = false;
  bool trigger = false;          // as placed
  Rigidbody* body = nullptr;     // attached body as placed
  std::unique_ptr<btTriangleMesh> mesh;        // backing store of a concave mesh (outlives its shape)
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;   // own object: static colliders and triggers
  Vector3 scale;                 // world scale the shape was built for
  Vector3 scaledCenter;          // centre offset in the object's rotated, unscaled frame
  float volume = 0;
  btVector3 unitInertia{0, 0, 0};  // inertia of the shape for a mass of 1 kg
  Vector3 lastPos;               // last synced pose: world (own object) or in the body object's frame
  Quaternion lastRot;
  // What a body's collider pose was computed from: the local placements from the collider's
  // object up to (not including) the body's, and the body object's world scale.
  struct PoseLink {
    const Transform* transform;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  std::vector<PoseLink> poseChain;
  Vector3 poseTopScale;
  bool poseKnown = false;
};

struct PendingForce {
  Vector3 force;
  Vector3 point;
  bool atPoint = false;
  bool torque = false;
  ForceMode mode = ForceMode::Force;
};

struct BodySim {
  bool dirty = true;
  bool inWorld = false;
  bool kinematic = false;        // as placed
  int depth = 0;
  bool plain = false;                // one collider, whose shape is the body's own (no compound)
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> solids;     // by serial; the compound's children by index
  std::vector<Collider*> triggers;   // triggers riding on this body
  btTransform centerOffset = btTransform::getIdentity();  // body frame within the object frame
  Vector3 com;                       // centre of mass in the object frame
  btVector3 inertia{1, 1, 1};
  Vector3 writtenPos;                // object pose last written or seen
  Quaternion writtenRot;
  Vector3 velocity, angularVelocity; // while not in the world
  Vector3 stepStartVelocity;
  btVector3 stepStartCom{0, 0, 0};
  btScalar sweepRadius = 0;          // continuous detection: radius of the swept probe, 0 when off
  float dampedDrag = -1, dampedAngularDrag = -1, dampedStep = -1;  // what the damping was set from
  std::vector<PendingForce> forces;
};

/// A pair of colliders by creation order.
using PairKey = std::pair<std::uint64_t, std::uint64_t>;

class PhysicsWorld {
 public:
  /// The world, created on first use (installs the step and reset hooks).
  static PhysicsWorld& Get();
  /// The world when it exists.
  static PhysicsWorld* IfExists();

  // Components report here.
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void MarkDirty(Collider* c);
  void AddBody(Rigidbody* b);
  void RemoveBody(Rigidbody* b);
  void MarkDirty(Rigidbody* b);
  void MarkSubtreeDirty(GameObject* root);
  void AddWheel(WheelCollider* w);
  void RemoveWheel(WheelCollider* w);
  /// Ends every pair of a collider that is going (see Collider.h for who hears what, in which order).
  void EndPairsOf(Collider* c);

  /// Brings structure and placement up to date (before steps and queries).
  void Prepare();
  /// Brings structure up to date (joins, leaves, regroups).
  void Flush();
  /// One physics step (the step hook).
  void Step();

  /// Nearest ancestor-or-self body of an object, or nullptr.
  static Rigidbody* FindBody(const GameObject* g);
  /// The body a wheel pushes, looked up again only after bodies come or go or the wheel moves
  /// in the hierarchy.
  static Rigidbody* WheelBody(WheelCollider* w);
  btRigidBody* BulletBody(const Rigidbody* b) const;
  /// The collider behind a Bullet object (and a compound's child index), or nullptr.
  Collider* ColliderAt(const btCollisionObject* o, int childIndex) const;

  // Queries.
  struct RayFilter {
    std::uint32_t layerMask = LayerMask::All;
    bool hitTriggers = true;
    const GameObject* ignoreUnder = nullptr;  // skip colliders of this object and below
  };
  /// Every hit along the segment, one per collider, nearest first.
  std::vector<RaycastHit> RayAll(const Vector3& from, const Vector3& dir, float length, const RayFilter& filter);
  /// The nearest hit along the segment (ties in creation order).
  bool RayFirst(const Vector3& from, const Vector3& dir, float length, const RayFilter& filter, RaycastHit& hit);

  Vector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;

 private:
  PhysicsWorld();
  ~PhysicsWorld();
  struct Filter;
  struct Participant {
    Mobility mobility = Mobility::Static;
    bool trigger = false;
    const Rigidbody* body = nullptr;
  };

  // Structure (PhysicsWorld.cpp).
  void Resolve(Collider* c);
  void Detach(Collider* c);
  void Rebuild(Rigidbody* b);
  void TakeOutOfWorld(Rigidbody* b);
  /// Takes the Bullet body out of the world, keeping its velocities for its return.
  void LeaveWorld(BodySim& s);
  /// Sets the compound's children from the solids' last poses (none when the body is plain).
  void FillCompound(BodySim& s);
  /// Gives a plain body a compound of its one collider, keeping mass and pose.
  void WearCompound(Rigidbody* b);
  /// Wakes every dynamic body whose bounds come near the object's.
  void WakeAround(const btCollisionObject& o);
  void ComputeMass(Rigidbody* b);
  bool BuildShape(Collider* c, const Vector3& scale, bool convexOnly);
  void SyncPlacement();
  void ChildPose(const Rigidbody* b, const Collider* c, Vector3& pos, Quaternion& rot) const;
  /// True when nothing a body's collider pose is computed from changed since the last call,
  /// which remembers what it saw.
  bool PoseUnchanged(const Rigidbody* b, Collider* c);
  void ApplyForcesAndSettings(float dt);
  void ClampFastBodies();
  void WriteBack();
  static Participant Describe(const btCollisionObject* o);
  static Participant Describe(const Collider* c);
  static bool Reportable(const Participant& a, const Participant& b);
  Vector3 VelocityOf(const Collider* c, bool stepStart) const;

  // Queries (Physics.cpp).
  struct RayCollector;
  /// Normalises the direction and clamps the length; false when the ray is not valid.
  bool RayTest(const Vector3& from, Vector3& dir, float& length, RayCollector& collector);
  static RaycastHit MakeHit(Collider* c, btScalar fraction, const btVector3& normal, const Vector3& from,
                            const Vector3& dir, float length);

  // Contacts (PhysicsContacts.cpp).
  void CollectContacts();
  void DeliverSide(Collider* self, Collider* other, int phase, bool trigger, const ContactPoint* points,
                   size_t pointCount, const Vector3& relativeVelocity, bool flipped);

  // Wheels (PhysicsWheels.cpp).
  void StepWheels(float dt);

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::unique_ptr<Filter> filter_;

  std::vector<Collider*> colliders_;   // by serial
  std::vector<Rigidbody*> bodies_;     // by serial
  std::vector<WheelCollider*> wheels_; // by attach order
  bool dirty_ = false;
  bool orderDirty_ = true;
  bool inStep_ = false;  // between the step's placement sync and the simulation
  std::vector<Rigidbody*> writeOrder_;  // dynamic bodies, parents first

  struct PairState {
    PairKey key;
    Handle<Collider> a, b;
    bool trigger = false;
    bool ended = false;  // ended by a collider leaving while callbacks run
  };
  std::vector<PairState> pairs_;  // touching in the last step, by key

  // Scratch of CollectContacts, kept between steps so a step allocates nothing.
  struct Run {  // the touching points of one manifold between two colliders
    PairKey key;
    Collider* a = nullptr;  // the pair's colliders by creation order
    Collider* b = nullptr;
    std::uint32_t order = 0;  // manifold order, kept within a pair
    bool trigger = false;
    size_t pointsBegin = 0, pointsEnd = 0;  // in points_, seen from a (none for a trigger)
  };
  struct Event {
    size_t pair;  // in pairs_, or in previous_ for an exit
    size_t pointsBegin, pointCount;
    Vector3 relativeVelocity;
  };
  std::vector<Run> runs_;
  std::vector<ContactPoint> points_;
  std::vector<PairState> previous_;
  std::vector<Event> enters_, stays_, exits_;
  bool delivering_ = false;
};

}  // namespace engine
