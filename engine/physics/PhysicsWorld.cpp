/*
 * Steps a Bullet world and keeps it in line with the game's transforms and components. Changes to
 * colliders and bodies just set dirty flags; Flush later turns them into Bullet shapes and bodies,
 * and SyncPlacement carries over transforms that code has moved. Step then runs the wheels, feeds
 * the queued forces to Bullet, simulates, pulls back bodies that moved too far, and writes poses
 * to the transforms. Solid colliders under a body become parts of its shape, while triggers and
 * bodiless colliders get collision objects of their own. The pair rules in Reportable serve both
 * the broadphase filter and the fast-body sweep.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace engine {
namespace {

PhysicsWorld* gWorld = nullptr;
bool gResetHooked = false;

// Every dimension of a shape stays at 1 mm or more, so a zero scale never reaches the solver.
constexpr float kMinExtent = 0.001f;
constexpr float kFriction = 0.6f;
// Metres added on every side of the bounds that WakeAround searches.
constexpr btScalar kTouchMargin = 0.05f;

// Installed as Bullet's global friction callback by the constructor, so it holds for every Bullet
// world in the process. Bullet's default multiplies the two values: a pair at 0.6 would get 0.36,
// while the average keeps it at 0.6.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Bullet damps by (1 - b)^dt; this b gives a factor of 1 / (1 + drag * dt) per step.
btScalar DragToDamping(float drag, float dt) {
  // The negated tests also turn away NaN. With drag 1 and dt 0.02 the result is b = 1 - 1.02^-50,
  // about 0.63, and Bullet's (1 - b)^0.02 then gives 1 / 1.02, about 0.98 per step. The value
  // depends on dt, so it has to be worked out again when the step length changes.
  if (!(drag > 0) || !(dt > 0)) return 0;
  double b = 1.0 - std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / dt);
  return static_cast<btScalar>(std::clamp(b, 0.0, 1.0));
}

// Keeps a list in serial order whatever order its items are registered in. The list must already
// be sorted. Nothing here looks for duplicates: callers test for the item first or have just taken
// it out.
template <class T>
void InsertBySerial(std::vector<T*>& list, T* item) {
  auto it = std::lower_bound(list.begin(), list.end(), item, [](T* a, T* b) { return a->Serial() < b->Serial(); });
  list.insert(it, item);
}

// Keeps the order of the rest and does nothing when the item is absent, so callers need not check
// first.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Counts the ancestors, 0 for a root object. WriteBack sorts by this so that parents are written
// before their children.
int Depth(const GameObject* g) {
  int d = 0;
  for (const GameObject* p = g->Parent(); p; p = p->Parent()) ++d;
  return d;
}

// Bullet keeps a pair's points while the pair's bounds overlap, and a point a shape passed
// through keeps reading as deep contact. The compound algorithm drops a child's points once
// the bounds part; pairs of plain shapes do the same here, before the solver sees them.
void DropPartedPoints(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  // Bullet's normal handling runs first, as it is what creates the pair's algorithm and refreshes
  // its contact points. Without an algorithm there are no points to drop.
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  if (!pair.m_algorithm) return;
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const btCollisionShape* s0 = o0->getCollisionShape();
  const btCollisionShape* s1 = o1->getCollisionShape();
  // Compounds are left to their own algorithm, and pairs the dispatcher refuses got no new
  // contacts above. The bounds taken next come straight from the shapes, without the margin Bullet
  // adds in the broadphase, so they can part while the pair still exists.
  if (s0->isCompound() || s1->isCompound() || !dispatcher.needsCollision(o0, o1)) return;
  btVector3 min0, max0, min1, max1;
  s0->getAabb(o0->getWorldTransform(), min0, max0);
  s1->getAabb(o1->getWorldTransform(), min1, max1);
  if (TestAabbAgainstAabb2(min0, max0, min1, max1)) return;
  // Kept between calls to save an allocation per pair; resize(0) empties it but keeps the storage.
  // Since all calls share it, this callback must not run on several threads at once.
  static btManifoldArray manifolds;
  manifolds.resize(0);
  pair.m_algorithm->getAllContactManifolds(manifolds);
  for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}

bool ShouldBeInWorld(const Rigidbody* b) {
  return !b->IsReleased() && b->gameObject() && b->gameObject()->ActiveInHierarchy();
}

}  // namespace

// Serials start at 1 and are never reused within a run. Sorting by them instead of by address
// gives the same order, and so the same solver input, from run to run.
std::uint64_t NextPhysicsSerial() {
  static std::uint64_t next = 0;
  return ++next;
}

namespace {
// Grows whenever a body comes or goes, in any world: a wheel's remembered body is then looked up again.
std::uint64_t gBodiesGeneration = 1;
}  // namespace

// Replaces Bullet's group and mask test, which is why objects are added with AllFilter throughout.
// Bullet asks when a pair is about to form, not on every step, so an object whose trigger flag,
// body or mobility changes has to leave the world and come back to be judged again.
struct PhysicsWorld::Filter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return Reportable(Describe(static_cast<const btCollisionObject*>(p0->m_clientObject)),
                      Describe(static_cast<const btCollisionObject*>(p1->m_clientObject)));
  }
};

// Creates the world on first use. The step hook looks at gWorld when it runs instead of capturing
// the pointer, so it does nothing once a reset has deleted the world. gResetHooked outlives the
// world and keeps the reset hook from being added a second time.
PhysicsWorld& PhysicsWorld::Get() {
  if (!gWorld) {
    gWorld = new PhysicsWorld();
    Engine::AddStepHook([] {
      if (gWorld) gWorld->Step();
    }, 0);
    if (!gResetHooked) {
      gResetHooked = true;
      Engine::AddResetHook([] {
        delete gWorld;
        gWorld = nullptr;
      });
    }
  }
  return *gWorld;
}

// Null until Get has made a world, and again after a reset; for callers that must not create one
// by asking.
PhysicsWorld* PhysicsWorld::IfExists() { return gWorld; }

PhysicsWorld::PhysicsWorld()
    : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_), filter_(std::make_unique<Filter>()) {
  gCalculateCombinedFrictionCallback = AverageFriction;
  world_.getPairCache()->setOverlapFilterCallback(filter_.get());
  dispatcher_.setNearCallback(DropPartedPoints);
  world_.setGravity(ToBt(gravity));
  // Sleeping bodies and static colliders keep their bounds; whatever moves one updates it.
  world_.setForceUpdateAllAabbs(false);
}

// Colliders go first: Detach takes their objects and child shapes out while the shapes are alive,
// and only then does the fresh ColliderSim free them. By the time the bodies are handled, their
// lists of solids and triggers are empty. The loops walk copies of the lists.
PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world (never in a running game) keep no Bullet state.
  for (Collider* c : std::vector<Collider*>(colliders_)) {
    Detach(c);
    c->sim_ = std::make_unique<ColliderSim>();
  }
  for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) {
    TakeOutOfWorld(b);
    b->sim_ = std::make_unique<BodySim>();
  }
}

// ---- registration -------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) InsertBySerial(colliders_, c);
  MarkDirty(c);
}

// Detach clears the link to the body and removes the object, so the pairs have to be ended before
// it. A collider that was never added, or was already removed, is ignored.
void PhysicsWorld::RemoveCollider(Collider* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) return;
  // Partners hear of the end while the collider still stands where it was.
  EndPairsOf(c);
  Detach(c);
  Erase(colliders_, c);
}

// Both flags matter: dirty_ makes Flush run at all, and the collider's own flag tells it which one
// to resolve. Nothing in Bullet changes until then, so several edits between steps cost one
// rebuild.
void PhysicsWorld::MarkDirty(Collider* c) {
  c->sim_->dirty = true;
  dirty_ = true;
}

void PhysicsWorld::AddBody(Rigidbody* b) {
  ++gBodiesGeneration;
  if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) InsertBySerial(bodies_, b);
  MarkDirty(b);
  // Colliders below the new body may so far have stood as static ones or belonged to a body higher
  // up; resolving them again lets FindBody hand them over. Those under a nested body are resolved
  // too, but end up with their own nearest body as before.
  if (b->gameObject()) MarkSubtreeDirty(b->gameObject());
}

// The colliders that TakeOutOfWorld lets go of are marked dirty and find their next owner in
// Flush: a body further up, or none, which makes them static. The body is also erased from
// writeOrder_ at once, since WriteBack rebuilds that list only when orderDirty_ is set.
void PhysicsWorld::RemoveBody(Rigidbody* b) {
  ++gBodiesGeneration;
  if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) return;
  TakeOutOfWorld(b);
  Erase(bodies_, b);
  Erase(writeOrder_, b);
  if (b->gameObject()) MarkSubtreeDirty(b->gameObject());
}

void PhysicsWorld::MarkDirty(Rigidbody* b) {
  b->sim_->dirty = true;
  dirty_ = true;
  orderDirty_ = true;
}

void PhysicsWorld::MarkSubtreeDirty(GameObject* root) {
  for (Collider* c : root->GetComponentsInChildren<Collider>(true)) MarkDirty(c);
}

void PhysicsWorld::AddWheel(WheelCollider* w) {
  if (std::find(wheels_.begin(), wheels_.end(), w) == wheels_.end()) wheels_.push_back(w);
}

void PhysicsWorld::RemoveWheel(WheelCollider* w) { Erase(wheels_, w); }

// The nearest body wins, starting with the object itself, so a collider below two nested bodies
// belongs to the inner one.
Rigidbody* PhysicsWorld::FindBody(const GameObject* g) {
  for (; g; g = g->Parent())
    if (Rigidbody* b = g->GetComponent<Rigidbody>()) return b;
  return nullptr;
}

// Walks up the parents only when a body was added or removed since this wheel last asked.
// RemoveBody raises the generation too, so a remembered pointer is not handed out after its body
// has been removed. A null result is remembered as well.
Rigidbody* PhysicsWorld::WheelBody(WheelCollider* w) {
  if (w->bodyLookup_ != gBodiesGeneration) {
    w->body_ = FindBody(w->gameObject());
    w->bodyLookup_ = gBodiesGeneration;
  }
  return w->body_;
}

btRigidBody* PhysicsWorld::BulletBody(const Rigidbody* b) const {
  return b && b->sim_->inWorld ? b->sim_->body.get() : nullptr;
}

// ---- structure ----------------------------------------------------------------------

void PhysicsWorld::Flush() {
  // A pass may leave more work (a body leaving regroups its colliders); a few passes settle it.
  for (int pass = 0; dirty_ && pass < 4; ++pass) {
    // Cleared before the work so that anything marked during the pass asks for another. The order
    // counts: bodies that must leave free their colliders first, Resolve then gives colliders
    // their owners and marks those bodies dirty, and the last loop rebuilds each such body once,
    // however many of its colliders changed.
    dirty_ = false;
    for (Rigidbody* b : bodies_)
      if (b->sim_->dirty && b->sim_->inWorld && !ShouldBeInWorld(b)) TakeOutOfWorld(b);
    for (Collider* c : colliders_)
      if (c->sim_->dirty) Resolve(c);
    for (Rigidbody* b : bodies_)
      if (b->sim_->dirty) Rebuild(b);
  }
}

// Undoes what Resolve did. A collider with an object of its own loses that object; a solid inside
// a body is taken out of the body's shape, and the body is marked for a rebuild because its mass
// and centre have changed. The shape itself stays in the ColliderSim, and Bullet must not refer to
// it by the time BuildShape frees it.
void PhysicsWorld::Detach(Collider* c) {
  ColliderSim& s = *c->sim_;
  if (!s.inSim) return;
  if (s.object) {
    if (!s.body && !s.trigger) WakeAround(*s.object);  // what rested on it falls
    world_.removeCollisionObject(s.object.get());
    s.object.reset();
    if (s.body) Erase(s.body->sim_->triggers, c);
  } else if (s.body) {
    BodySim& bs = *s.body->sim_;
    // A body made of this collider alone wears its shape: it leaves the world with it.
    if (bs.plain) LeaveWorld(bs);
    else if (bs.compound && s.shape) bs.compound->removeChildShape(s.shape.get());
    Erase(bs.solids, c);
    MarkDirty(s.body);
  }
  s.inSim = false;
  s.body = nullptr;
}

// Always starts from nothing: the collider is detached and comes back only if it is enabled,
// active and has a usable shape. A solid under a body just joins the body's list here and enters
// the world with Rebuild; a trigger or a bodiless collider gets its own object.
void PhysicsWorld::Resolve(Collider* c) {
  ColliderSim& s = *c->sim_;
  s.dirty = false;
  Detach(c);
  GameObject* g = c->gameObject();
  if (c->IsReleased() || !c->enabled_ || !g || !g->ActiveInHierarchy()) return;
  Rigidbody* body = FindBody(g);
  if (!BuildShape(c, c->transform().LossyScale(), body != nullptr)) return;
  // Set after Detach, which still needs the old values, and before addCollisionObject, because the
  // pair filter reads them through Describe as soon as the object enters the broadphase.
  s.trigger = c->trigger_;
  s.body = body;
  s.inSim = true;
  if (body && !c->trigger_) {
    InsertBySerial(body->sim_->solids, c);
    MarkDirty(body);
    return;
  }
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(s.shape.get());
  object->setUserPointer(c);
  object->setUserIndex(kColliderObject);
  // A trigger on a body is kinematic: Bullet does not move it, and SyncPlacement carries it along
  // with the transform. The no-response flag lets it overlap others without pushing them.
  int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c->trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  object->setFriction(kFriction);
  object->setRestitution(0);
  const Transform& t = c->transform();
  s.lastPos = t.Position();
  s.lastRot = t.Rotation();
  object->setWorldTransform(ToBt(s.lastPos + s.lastRot * s.scaledCenter, s.lastRot));
  object->setInterpolationWorldTransform(object->getWorldTransform());
  // Triggers stay awake so sleeping bodies keep their overlaps; a static solid sleeps as
  // Bullet's own static bodies do, and wakes what it lands on.
  const bool sleeps = !body && !c->trigger_;
  object->forceActivationState(sleeps ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  world_.addCollisionObject(object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  if (sleeps) WakeAround(*object);
  s.object = std::move(object);
  if (body) InsertBySerial(body->sim_->triggers, c);
}

// Builds the shape at its final world scale, since Bullet's shape is never rescaled later; a
// changed scale means a new shape. Also records the volume and the inertia for a mass of 1, which
// ComputeMass uses to share out the body's mass. Returns false for a mesh without a single
// triangle, and the collider then stays out of the simulation.
bool PhysicsWorld::BuildShape(Collider* c, const Vector3& scale, bool convexOnly) {
  ColliderSim& s = *c->sim_;
  const Collider::ShapeSpec spec = c->Spec();
  const Vector3 a = Abs(scale);
  s.scale = scale;
  s.scaledCenter = Vector3::Scale(c->center_, scale);
  s.shape.reset();  // never placed when Resolve gets here: Detach took it out
  s.mesh.reset();
  std::unique_ptr<btCollisionShape> shape;
  const float pi = Mathf::PI;
  switch (spec.kind) {
    case Collider::ShapeKind::Box: {
      Vector3 half = Vector3::Scale(Abs(spec.size), a) * 0.5f;
      for (int i = 0; i < 3; ++i) half[i] = std::max(half[i], kMinExtent);
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The margin shrinks with the thinnest side so that it never takes up a small box: half
      // extents of 0.5 give 0.04, while a plate with a half thickness of 0.01 gets 0.002.
      box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
      s.volume = 8 * half.x * half.y * half.z;
      shape = std::move(box);
      break;
    }
    case Collider::ShapeKind::Sphere: {
      // A sphere cannot be stretched, so the largest axis of the scale decides: radius 0.5 under a
      // scale of (1, 3, 2) becomes 1.5.
      float r = std::max(kMinExtent, std::fabs(spec.radius) * std::max({a.x, a.y, a.z}));
      shape = std::make_unique<btSphereShape>(r);
      s.volume = 4.0f / 3.0f * pi * r * r * r;
      break;
    }
    case Collider::ShapeKind::Capsule: {
      const int axis = std::clamp(spec.direction, 0, 2);
      float side = 0;
      for (int i = 0; i < 3; ++i)
        if (i != axis) side = std::max(side, a[i]);
      float r = std::max(kMinExtent, std::fabs(spec.radius) * side);
      // The height counts both caps, whereas Bullet wants only the straight part between them:
      // height 2 and radius 0.5 leave 1. A height below the diameter gives 0, which is a sphere.
      float cylinder = std::max(0.0f, std::fabs(spec.height) * a[axis] - 2 * r);
      if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 1) shape = std::make_unique<btCapsuleShape>(r, cylinder);
      else shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      s.volume = pi * r * r * cylinder + 4.0f / 3.0f * pi * r * r * r;
      break;
    }
    case Collider::ShapeKind::Mesh: {
      if (!spec.vertices || !spec.triangles || spec.triangles->size() < 3) return false;
      const auto& v = *spec.vertices;
      const auto& tri = *spec.triangles;
      btVector3 mn(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), mx = -mn;
      // Returns the scaled vertex and widens mn and mx on the way, so the extent read below covers
      // exactly the vertices that the triangles use.
      auto scaled = [&](int i) {
        btVector3 p = ToBt(Vector3::Scale(v[static_cast<size_t>(i)], scale));
        mn.setMin(p);
        mx.setMax(p);
        return p;
      };
      // Bullet's triangle mesh shape is for objects that do not move by simulation, so a mesh
      // under any body becomes its convex hull even when it was not marked convex. The hull fills
      // hollows: a bowl on a body is closed at the top.
      if (convexOnly || spec.convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (int i : tri) hull->addPoint(scaled(i), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        shape = std::move(hull);
      } else {
        // The shape only points into this triangle mesh, so the ColliderSim has to keep it as long
        // as the shape. Indices left over after the last full triple are ignored.
        s.mesh = std::make_unique<btTriangleMesh>();
        for (size_t i = 0; i + 2 < tri.size(); i += 3)
          s.mesh->addTriangle(scaled(tri[i]), scaled(tri[i + 1]), scaled(tri[i + 2]), false);
        shape = std::make_unique<btBvhTriangleMeshShape>(s.mesh.get(), true);
      }
      btVector3 extent = mx - mn;
      // The volume of the bounding box stands in for that of the mesh. It only weighs this
      // collider against the others in the same body.
      s.volume = std::max(kMinExtent, static_cast<float>(extent.x())) *
                 std::max(kMinExtent, static_cast<float>(extent.y())) *
                 std::max(kMinExtent, static_cast<float>(extent.z()));
      break;
    }
  }
  s.unitInertia = btVector3(0, 0, 0);
  if (convexOnly) shape->calculateLocalInertia(1, s.unitInertia);
  s.shape = std::move(shape);
  return true;
}

// Gives the collider's centre and rotation in the body object's frame, with scale already applied
// to the position but without the body's own position or rotation. A child at local (1, 0, 0) with
// its centre at zero, below a body scaled by 2, comes out at (2, 0, 0).
void PhysicsWorld::ChildPose(const Rigidbody* b, const Collider* c, Vector3& pos, Quaternion& rot) const {
  // From the collider's own local placements up to the body's object: exact and
  // independent of where the body stands, so a resting compound is never rebuilt.
  const Transform* top = &b->transform();
  Matrix4x4 m;
  Quaternion q;
  for (const Transform* t = &c->transform(); t && t != top; t = t->Parent()) {
    m = Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale()) * m;
    q = t->LocalRotation() * q;
  }
  pos = Vector3::Scale(top->LossyScale(), m.MultiplyPoint3x4(c->center_));
  rot = q.Normalized();
}

// True only if every link from the collider up to the body, and the body's scale, equal what was
// stored last time. Otherwise it stores the present chain and returns false, also on the first
// call after a rebuild. False therefore means "compare the real pose", not "it moved", and the
// caller must act on it at once because the next call will return true.
bool PhysicsWorld::PoseUnchanged(const Rigidbody* b, Collider* c) {
  ColliderSim& cs = *c->sim_;
  const Transform* top = &b->transform();
  const Vector3 topScale = top->LossyScale();
  // Most colliders sit still in their bodies: their local placements say so without the matrices.
  if (cs.poseKnown && topScale == cs.poseTopScale) {
    const Transform* t = &c->transform();
    bool same = true;
    for (const ColliderSim::PoseLink& l : cs.poseChain) {
      same = t == l.transform && t->LocalPosition() == l.position && t->LocalRotation() == l.rotation &&
             t->LocalScale() == l.scale;
      if (!same) break;
      t = t->Parent();
    }
    if (same && t == top) return true;
  }
  cs.poseChain.clear();
  for (const Transform* t = &c->transform(); t && t != top; t = t->Parent())
    cs.poseChain.push_back({t, t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
  cs.poseTopScale = topScale;
  cs.poseKnown = true;
  return false;
}

// Finds the centre of mass, the principal inertia and centerOffset, the pose of Bullet's body
// frame within the object. Bullet keeps only a diagonal inertia and takes the body's origin as its
// centre of mass, so the frame has to be shifted and turned to suit. The small floor keeps each
// inertia component above zero.
void PhysicsWorld::ComputeMass(Rigidbody* b) {
  BodySim& s = *b->sim_;
  const btScalar mass = b->mass_;
  const btScalar floor = std::max(btScalar(1e-9), mass * btScalar(1e-6));
  s.plain = s.solids.size() == 1 && !b->comSet_;
  if (s.plain) {
    // One collider, centred on its own: the body frame is the shape's, where its inertia is principal.
    Vector3 p;
    Quaternion q;
    ChildPose(b, s.solids[0], p, q);
    const btVector3 i = s.solids[0]->sim_->unitInertia * mass;
    s.inertia = btVector3(std::max(i.x(), floor), std::max(i.y(), floor), std::max(i.z(), floor));
    s.com = p;
    s.centerOffset = btTransform(ToBt(q), ToBt(p));
    return;
  }
  btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
  Vector3 autoCom{};
  std::vector<Vector3> positions;
  if (!s.solids.empty()) {
    float volume = 0;
    // Mass is shared by volume: with volumes 1 and 3 a body of mass 8 gives its colliders 2 and 6.
    // The tiny minimum keeps the division valid for shapes with next to no volume.
    for (Collider* c : s.solids) volume += std::max(c->sim_->volume, 1e-9f);
    std::vector<Quaternion> rotations;
    for (Collider* c : s.solids) {
      Vector3 p;
      Quaternion q;
      ChildPose(b, c, p, q);
      positions.push_back(p);
      rotations.push_back(q);
      autoCom += p * (std::max(c->sim_->volume, 1e-9f) / volume);
    }
    const Vector3 com = b->comSet_ ? b->com_ : autoCom;
    for (size_t i = 0; i < s.solids.size(); ++i) {
      const ColliderSim& cs = *s.solids[i]->sim_;
      const btScalar m = mass * std::max(cs.volume, 1e-9f) / volume;
      btMatrix3x3 r(ToBt(rotations[i]));
      btMatrix3x3 local = btMatrix3x3::getIdentity().scaled(cs.unitInertia * m);
      // Turns the collider's own inertia into the body's axes; the term after it moves it to the
      // common centre (the parallel axis theorem). A part of mass 2 lying 3 m out along x adds 18
      // about y and z and nothing about x.
      tensor = tensor + r * local * r.transpose();
      const btVector3 d = ToBt(positions[i] - com);
      const btScalar dd = d.dot(d);
      tensor = tensor + btMatrix3x3(m * (dd - d.x() * d.x()), -m * d.x() * d.y(), -m * d.x() * d.z(),  //
                                    -m * d.y() * d.x(), m * (dd - d.y() * d.y()), -m * d.y() * d.z(),  //
                                    -m * d.z() * d.x(), -m * d.z() * d.y(), m * (dd - d.z() * d.z()));
    }
    s.com = com;
  } else {
    s.com = b->comSet_ ? b->com_ : Vector3{};
    const btScalar i = mass * btScalar(0.1);  // a ball of radius 0.5 m
    tensor = btMatrix3x3(i, 0, 0, 0, i, 0, 0, 0, i);
  }
  btMatrix3x3 principal = btMatrix3x3::getIdentity();
  // Leaves the principal inertias on the diagonal of tensor and the rotation to their axes in
  // principal, which becomes the rotation of centerOffset.
  tensor.diagonalize(principal, btScalar(1e-5), 20);
  s.inertia = btVector3(std::max(tensor[0][0], floor), std::max(tensor[1][1], floor), std::max(tensor[2][2], floor));
  btQuaternion pr;
  principal.getRotation(pr);
  s.centerOffset = btTransform(pr, ToBt(s.com));
}

// Takes the body out and lets go of all its colliders. Child shapes leave the compound while they
// still exist, as it does not own them. A trigger keeps its object and inSim so that Detach can
// remove it later; with its body pointer cleared, Detach will not touch the triggers list.
void PhysicsWorld::TakeOutOfWorld(Rigidbody* b) {
  BodySim& s = *b->sim_;
  LeaveWorld(s);
  if (s.compound)
    while (s.compound->getNumChildShapes() > 0) s.compound->removeChildShapeByIndex(s.compound->getNumChildShapes() - 1);
  for (Collider* c : s.solids) {
    c->sim_->inSim = false;
    c->sim_->body = nullptr;
    MarkDirty(c);
  }
  s.solids.clear();
  for (Collider* c : s.triggers) {
    c->sim_->body = nullptr;
    MarkDirty(c);
  }
  s.triggers.clear();
  orderDirty_ = true;
}

// Makes the Bullet body match the component and its list of solids. It leaves the world even for a
// small change, because its pairs were formed for the old shape and mobility. The btRigidBody
// itself is reused, and velocities survive through LeaveWorld, which saves them in the BodySim.
void PhysicsWorld::Rebuild(Rigidbody* b) {
  BodySim& s = *b->sim_;
  s.dirty = false;
  if (!ShouldBeInWorld(b)) {
    if (s.inWorld) TakeOutOfWorld(b);
    return;
  }
  LeaveWorld(s);
  ComputeMass(b);
  for (Collider* c : s.solids) {
    ColliderSim& cs = *c->sim_;
    ChildPose(b, c, cs.lastPos, cs.lastRot);
    // The stored chain may belong to another body or an older layout, so the next SyncPlacement
    // compares the pose in full.
    cs.poseKnown = false;
  }
  FillCompound(s);
  btCollisionShape* shape = s.plain ? s.solids[0]->sim_->shape.get() : s.compound.get();
  if (!s.body) {
    btRigidBody::btRigidBodyConstructionInfo info(b->mass_, nullptr, shape, s.inertia);
    s.body = std::make_unique<btRigidBody>(info);
    s.body->setUserPointer(b);
    s.body->setUserIndex(kBodyObject);
  } else {
    s.body->setCollisionShape(shape);
  }
  btRigidBody& rb = *s.body;
  const bool kinematicChanged = s.kinematic != b->kinematic_;
  s.kinematic = b->kinematic_;
  if (s.kinematic) rb.setMassProps(0, btVector3(0, 0, 0));
  else rb.setMassProps(b->mass_, s.inertia);
  // setMassProps marks a massless body static; the flags are ours to set.
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (s.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  // Stops Bullet from giving the body the world's gravity when it is added; ApplyForcesAndSettings
  // sets it per body, according to useGravity_.
  rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb.setFriction(kFriction);
  rb.setRestitution(0);
  const Transform& t = b->transform();
  s.writtenPos = t.Position();
  s.writtenRot = t.Rotation();
  // From the object's pose to that of the centre of mass; WriteBack goes the other way. With the
  // centre at (0, 0.5, 0), an unrotated object at height 2 has its Bullet body at 2.5.
  const btTransform pose = ToBt(s.writtenPos, s.writtenRot) * s.centerOffset;
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  btVector3 v(0, 0, 0), w(0, 0, 0);
  if (!s.kinematic) {
    w = ToBt(s.angularVelocity);
    v = ToBt(s.velocity);
  }
  rb.setLinearVelocity(v);
  rb.setAngularVelocity(w);
  rb.setInterpolationLinearVelocity(v);
  rb.setInterpolationAngularVelocity(w);
  rb.updateInertiaTensor();
  btScalar ccd = 0;
  if (b->ccd_ != CollisionDetectionMode::Discrete && !s.solids.empty()) {
    btVector3 mn, mx;
    shape->getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 half = (mx - mn) * btScalar(0.5);
    ccd = std::max(btScalar(kMinExtent), std::min({half.x(), half.y(), half.z()}));
  }
  // Bullet's own sweep skips compounds; ClampFastBodies sweeps every body alike.
  s.sweepRadius = ccd * btScalar(0.8);
  // A kinematic body follows its transform and never sleeps; a dynamic one starts awake.
  rb.forceActivationState(s.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  rb.setDeactivationTime(0);
  rb.setSleepingThresholds(Rigidbody::SleepSpeed, Rigidbody::SleepSpin);  // for Bullet's 2 s
  world_.addRigidBody(&rb, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  s.inWorld = true;
  s.depth = Depth(b->gameObject());
  orderDirty_ = true;
  // Triggers riding on the body are re-paired when the body changes between kinematic and dynamic.
  if (kinematicChanged)
    for (Collider* c : s.triggers) MarkDirty(c);
}

// Saves the velocities for the next Rebuild. The neighbours are woken before the removal, while
// the body's shape and pose still tell where to look.
void PhysicsWorld::LeaveWorld(BodySim& s) {
  if (!s.inWorld) return;
  s.velocity = FromBt(s.body->getLinearVelocity());
  s.angularVelocity = FromBt(s.body->getAngularVelocity());
  WakeAround(*s.body);  // what rested on it falls or sees the new shape
  world_.removeRigidBody(s.body.get());
  s.inWorld = false;
}

// Child i of the compound is always solids[i]; SyncPlacement and ColliderAt rely on that. A plain
// body only has its compound emptied, so that no pointer to a child shape is left behind.
void PhysicsWorld::FillCompound(BodySim& s) {
  if (!s.compound) s.compound = std::make_unique<btCompoundShape>();
  while (s.compound->getNumChildShapes() > 0) s.compound->removeChildShapeByIndex(s.compound->getNumChildShapes() - 1);
  if (s.plain) return;
  const btTransform toBody = s.centerOffset.inverse();
  for (Collider* c : s.solids) {
    const ColliderSim& cs = *c->sim_;
    s.compound->addChildShape(toBody * ToBt(cs.lastPos, cs.lastRot), cs.shape.get());
  }
}

// centerOffset is not computed again, so the centre of mass and the inertia stay as they were
// while the collider moves. The caller must have stored the new lastPos and lastRot first, as
// FillCompound places the child by them.
void PhysicsWorld::WearCompound(Rigidbody* b) {
  // Pairs keep collision algorithms made for the old shape: the body leaves the broadphase
  // and comes back, keeping its pose, velocity and mass.
  BodySim& s = *b->sim_;
  btRigidBody& rb = *s.body;
  world_.removeRigidBody(&rb);
  s.plain = false;
  FillCompound(s);
  rb.setCollisionShape(s.compound.get());
  world_.addRigidBody(&rb, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

// Wakes the dynamic bodies whose broadphase bounds come near the object's. This goes by boxes, not
// by contacts, so it may wake a body that does not touch; that one simply falls asleep again.
void PhysicsWorld::WakeAround(const btCollisionObject& o) {
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (other->getUserIndex() == kBodyObject && !other->isStaticOrKinematicObject()) other->activate();
      return true;
    }
  } waker;
  btVector3 mn, mx;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), mn, mx);
  // Resting contacts sit within Bullet's contact margin of each other.
  const btVector3 margin(kTouchMargin, kTouchMargin, kTouchMargin);
  broadphase_.aabbTest(mn - margin, mx + margin, waker);
}

// ---- placement, forces, write-back ----------------------------------------------------

void PhysicsWorld::Prepare() {
  Flush();
  SyncPlacement();
}

// Carries moves made through transforms into Bullet: first whole bodies and the solids within
// them, then the colliders with objects of their own. Comparisons are exact, which works because
// WriteBack stores the pose as the transform reads it back. A changed scale needs a new shape, so
// it only marks the collider dirty for the Flush at the end.
void PhysicsWorld::SyncPlacement() {
  for (Rigidbody* b : bodies_) {
    BodySim& s = *b->sim_;
    if (!s.inWorld) continue;
    btRigidBody& rb = *s.body;
    const Transform& t = b->transform();
    const Vector3 pos = t.Position();
    const Quaternion rot = t.Rotation();
    bool moved = false;
    if (!(pos == s.writtenPos) || !(rot == s.writtenRot)) {
      const btTransform pose = ToBt(pos, rot) * s.centerOffset;
      rb.setWorldTransform(pose);
      // A kinematic body keeps its last pose for the velocity of this step; a dynamic one jumps.
      if (!s.kinematic) rb.setInterpolationWorldTransform(pose);
      s.writtenPos = pos;
      s.writtenRot = rot;
      moved = true;
    }
    bool childMoved = false;
    const btTransform toBody = s.centerOffset.inverse();
    for (size_t i = 0; i < s.solids.size(); ++i) {
      Collider* c = s.solids[i];
      ColliderSim& cs = *c->sim_;
      if (PoseUnchanged(b, c)) continue;
      if (!(c->transform().LossyScale() == cs.scale)) {
        MarkDirty(c);
        continue;
      }
      Vector3 p;
      Quaternion q;
      ChildPose(b, c, p, q);
      if (p == cs.lastPos && q == cs.lastRot) continue;
      cs.lastPos = p;
      cs.lastRot = q;
      // A body that wore its one collider's shape takes a compound, so the collider can move
      // within it and leave the centre of mass where it is.
      if (s.plain) WearCompound(b);
      else s.compound->updateChildTransform(static_cast<int>(i), toBody * ToBt(p, q), false);
      childMoved = true;
    }
    // The moves above skip this update, so one pass serves all the children. Any solid that moved
    // has given the body a compound by now, even one that was plain.
    if (childMoved) s.compound->recalculateLocalAabb();
    if (moved || childMoved) {
      rb.activate();
      world_.updateSingleAabb(&rb);
    }
  }
  for (Collider* c : colliders_) {
    ColliderSim& s = *c->sim_;
    if (!s.object) continue;
    const Transform& t = c->transform();
    if (!(t.LossyScale() == s.scale)) {
      MarkDirty(c);
      continue;
    }
    const Vector3 pos = t.Position();
    const Quaternion rot = t.Rotation();
    if (pos == s.lastPos && rot == s.lastRot) continue;
    s.lastPos = pos;
    s.lastRot = rot;
    const bool wakes = !s.body && !s.trigger;
    if (wakes) WakeAround(*s.object);  // what rested on it, before it leaves
    s.object->setWorldTransform(ToBt(pos + rot * s.scaledCenter, rot));
    world_.updateSingleAabb(s.object.get());
    if (wakes) WakeAround(*s.object);  // what it now touches
  }
  if (dirty_) Flush();
}

// Hands each dynamic body its gravity, damping and queued forces just before the simulation.
// Forces queued on a kinematic body, or on one outside the world, are dropped and not saved for
// later.
void PhysicsWorld::ApplyForcesAndSettings(float dt) {
  const btVector3 g = ToBt(gravity);
  for (Rigidbody* b : bodies_) {
    BodySim& s = *b->sim_;
    if (!s.inWorld || s.kinematic) {
      s.forces.clear();
      continue;
    }
    btRigidBody& rb = *s.body;
    const btVector3 bodyGravity = b->useGravity_ ? g : btVector3(0, 0, 0);
    // Setting gravity only on a change lets resting bodies stay asleep; waking them every step
    // would defeat sleeping.
    if (rb.getGravity() != bodyGravity) {
      rb.activate();  // a sleeper wakes when its weight changes
      rb.setGravity(bodyGravity);
    }
    if (b->drag_ != s.dampedDrag || b->angularDrag_ != s.dampedAngularDrag || dt != s.dampedStep) {
      s.dampedDrag = b->drag_;
      s.dampedAngularDrag = b->angularDrag_;
      s.dampedStep = dt;
      rb.setDamping(DragToDamping(b->drag_, dt), DragToDamping(b->angularDrag_, dt));
    }
    const btVector3 com = rb.getCenterOfMassPosition();
    btMatrix3x3 inertiaWorld = btMatrix3x3::getIdentity();
    bool inertiaKnown = false;
    // Inverts the tensor on the first torque that needs it and reuses the result, since most
    // torque modes and plain forces do without it.
    auto inertia = [&]() -> const btMatrix3x3& {
      if (!inertiaKnown) inertiaWorld = rb.getInvInertiaTensorWorld().inverse();
      inertiaKnown = true;
      return inertiaWorld;
    };
    for (const PendingForce& f : s.forces) {
      btVector3 v = ToBt(f.force);
      if (f.torque) {
        switch (f.mode) {
          case ForceMode::Force: rb.applyTorque(v); break;
          case ForceMode::Acceleration: rb.applyTorque(inertia() * v); break;
          case ForceMode::Impulse: rb.applyTorqueImpulse(v); break;
          case ForceMode::VelocityChange: rb.applyTorqueImpulse(inertia() * v); break;
        }
        continue;
      }
      const btVector3 rel = f.atPoint ? ToBt(f.point) - com : btVector3(0, 0, 0);
      switch (f.mode) {
        case ForceMode::Force: rb.applyForce(v, rel); break;
        // Bullet takes forces and impulses, so the modes that ignore mass are multiplied by it: an
        // acceleration of 3 on a body of mass 4 is a force of 12. The point still counts, so off
        // centre they turn the body as well.
        case ForceMode::Acceleration: rb.applyForce(v * b->mass_, rel); break;
        case ForceMode::Impulse: rb.applyImpulse(v, rel); break;
        case ForceMode::VelocityChange: rb.applyImpulse(v * b->mass_, rel); break;
      }
    }
    s.forces.clear();
    // Taken after the impulses above but before gravity, forces and contacts have acted.
    // VelocityOf returns this velocity for the start of the step, and ClampFastBodies sweeps from
    // this centre.
    s.stepStartVelocity = FromBt(rb.getLinearVelocity());
    s.stepStartCom = rb.getCenterOfMassPosition();
  }
}

// Copies the simulated poses to the transforms, parents first: writing a parent moves the children
// below it, and a child body then gets its own pose on top. Kinematic bodies are left out, as
// their transforms lead and Bullet follows.
void PhysicsWorld::WriteBack() {
  if (orderDirty_) {
    writeOrder_.clear();
    for (Rigidbody* b : bodies_)
      if (b->sim_->inWorld && !b->sim_->kinematic) writeOrder_.push_back(b);
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](Rigidbody* a, Rigidbody* b) { return a->sim_->depth < b->sim_->depth; });
    orderDirty_ = false;
  }
  for (Rigidbody* b : writeOrder_) {
    BodySim& s = *b->sim_;
    btRigidBody& rb = *s.body;
    if (!rb.isActive()) continue;  // asleep: it stands where it was written
    const btTransform pose = rb.getWorldTransform() * s.centerOffset.inverse();
    const Vector3 pos = FromBt(pose.getOrigin());
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z) ||
        !std::isfinite(rb.getLinearVelocity().length2())) {
      // Never let a broken body spread through the scene: stop it where it last stood.
      Log::Error("Physics: the body of " + b->gameObject()->Name() + " left the finite range and was stopped");
      const btTransform back = ToBt(s.writtenPos, s.writtenRot) * s.centerOffset;
      rb.setWorldTransform(back);
      rb.setInterpolationWorldTransform(back);
      rb.setLinearVelocity(btVector3(0, 0, 0));
      rb.setAngularVelocity(btVector3(0, 0, 0));
      continue;
    }
    // Queries between steps see the body where it now stands.
    world_.updateSingleAabb(&rb);
    Transform& t = b->transform();
    t.SetPositionAndRotation(pos, FromBt(pose.getRotation()));
    // Keep what the transform reads back, so the next step sees no move by code.
    s.writtenPos = t.Position();
    s.writtenRot = t.Rotation();
  }
}

// The order matters. Structure and placement are settled before the wheels cast their rays, wheel
// and queued forces gather in Bullet before it simulates, and fast bodies are pulled back before
// their poses reach the transforms.
void PhysicsWorld::Step() {
  const float dt = Engine::FixedDeltaTime();
  Flush();
  SyncPlacement();
  inStep_ = true;
  StepWheels(dt);
  inStep_ = false;
  ApplyForcesAndSettings(dt);
  // With zero substeps allowed, Bullet makes exactly one step of length dt instead of saving up
  // time and interpolating, as the engine's loop already runs at a fixed rate.
  world_.stepSimulation(dt, 0, dt);
  ClampFastBodies();
  WriteBack();
  CollectContacts();
}

// Sweeps a sphere along the path of the centre of mass and puts the body back at the first thing
// it would have hit. Only the centre's straight path is tested, with a sphere smaller than the
// body; its rotation is left as simulated.
void PhysicsWorld::ClampFastBodies() {
  struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
    Sweep(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestConvexResultCallback(from, to), self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return o != self && o->hasContactResponse() && Reportable(Describe(o), Describe(self));
    }
    const btCollisionObject* self;
  };
  for (Rigidbody* b : bodies_) {
    BodySim& s = *b->sim_;
    if (!s.inWorld || s.kinematic || !(s.sweepRadius > 0)) continue;
    btRigidBody& rb = *s.body;
    const btVector3 from = s.stepStartCom, to = rb.getCenterOfMassPosition();
    const btVector3 motion = to - from;
    if (motion.length() <= s.sweepRadius) continue;  // too slow to pass through anything
    btSphereShape probe(s.sweepRadius);
    Sweep sweep(from, to, &rb);
    world_.convexSweepTest(&probe, btTransform(btQuaternion::getIdentity(), from),
                           btTransform(btQuaternion::getIdentity(), to), sweep);
    if (!sweep.hasHit()) continue;
    // Stop at the hit, a little short of it; the contact solver takes over next step.
    const btScalar back = btScalar(0.01) / motion.length();
    const btVector3 at = from + motion * std::max(btScalar(0), sweep.m_closestHitFraction - back);
    btTransform pose = rb.getWorldTransform();
    pose.setOrigin(at);
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    const btVector3 n = sweep.m_hitNormalWorld;
    btVector3 v = rb.getLinearVelocity();
    // Removes only the speed into the surface; sliding along it and moving away from it remain.
    if (v.dot(n) < 0) v -= n * v.dot(n);
    rb.setLinearVelocity(v);
  }
}

// ---- pairs ----------------------------------------------------------------------------

PhysicsWorld::Participant PhysicsWorld::Describe(const Collider* c) {
  Participant p;
  p.trigger = c->sim_->trigger;
  p.body = c->sim_->body;
  if (p.body) p.mobility = p.body->sim_->kinematic ? Mobility::Kinematic : Mobility::Dynamic;
  return p;
}

// A body's Bullet object holds solids only, so it is never a trigger. The user index tells which
// type the user pointer has, and must be checked before the cast.
PhysicsWorld::Participant PhysicsWorld::Describe(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyObject) {
    const auto* b = static_cast<const Rigidbody*>(o->getUserPointer());
    return {b->sim_->kinematic ? Mobility::Kinematic : Mobility::Dynamic, false, b};
  }
  return Describe(static_cast<const Collider*>(o->getUserPointer()));
}

// Decides which pairs exist at all. Parts of one body ignore each other, as do two static
// colliders. Two solids need at least one dynamic side, so a kinematic body passes through static
// walls unreported, whereas a trigger is reported with anything that has a body.
bool PhysicsWorld::Reportable(const Participant& a, const Participant& b) {
  if (a.body && a.body == b.body) return false;
  if (a.mobility == Mobility::Static && b.mobility == Mobility::Static) return false;
  if (!a.trigger && !b.trigger && a.mobility != Mobility::Dynamic && b.mobility != Mobility::Dynamic) return false;
  return true;
}

Collider* PhysicsWorld::ColliderAt(const btCollisionObject* o, int childIndex) const {
  if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyObject) return nullptr;
  const auto* b = static_cast<const Rigidbody*>(o->getUserPointer());
  const auto& solids = b->sim_->solids;
  // A plain body has no child shapes, so the index says nothing and is ignored. For a compound it
  // is the position in solids, and an index outside the list gives null.
  if (b->sim_->plain) return solids.empty() ? nullptr : solids.front();
  if (childIndex < 0 || childIndex >= static_cast<int>(solids.size())) return nullptr;
  return solids[static_cast<size_t>(childIndex)];
}

// Zero for colliders without a body in the world. Kinematic bodies have no recorded start
// velocity, because ApplyForcesAndSettings skips them, so the velocity Bullet holds for them is
// used in both cases.
Vector3 PhysicsWorld::VelocityOf(const Collider* c, bool stepStart) const {
  const Rigidbody* b = c->sim_->body;
  if (!b || !b->sim_->inWorld) return {};
  if (stepStart) return b->sim_->kinematic ? FromBt(b->sim_->body->getLinearVelocity()) : b->sim_->stepStartVelocity;
  return FromBt(b->sim_->body->getLinearVelocity());
}

}  // namespace engine
