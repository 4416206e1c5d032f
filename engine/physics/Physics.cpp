/*
 * Answers ray casts against the Bullet world and keeps the table of layer names. A public cast
 * packs its mask and trigger choice into a filter, RayAll or RayFirst runs one Bullet ray test
 * through a collector, and MakeHit turns the accepted raw hits into results. Boxes are solved
 * directly in the collector's broadphase gate, other shapes come back from Bullet's narrow phase,
 * and both end in addSingleResult. Raw hits carry fractions of the ray as RayTest clamped it.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Built on first use, so a call from another static initialiser also finds a ready table.
std::array<std::string, 32>& LayerNames() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}

// The range test must come before the shift, since shifting by a negative count or by 32 or more
// is undefined. Layer 3 tests the bit of value 8, so mask 0b1000 accepts it.
bool InLayerMask(int layer, std::uint32_t mask) { return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0; }

bool ResolveTriggers(QueryTriggers q) {
  if (q == QueryTriggers::Ignore) return false;
  if (q == QueryTriggers::Collide) return true;
  return PhysicsWorld::Get().queriesHitTriggers;
}

}  // namespace

// ---- layers -------------------------------------------------------------------------

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= 32) return;
  LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this an empty name would match the first of them.
  if (name.empty()) return -1;
  const auto& names = LayerNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return LayerNames()[static_cast<size_t>(layer)];
}

// The name "Default" alone gives 1 at the start. When no name is known the mask is 0, which
// InLayerMask rejects for every layer, so a cast with it hits nothing.
std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (std::string_view n : names)
    if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
  return mask;
}

// ---- payload helpers ----------------------------------------------------------------

Transform* Collision::transform() const { return gameObject ? &gameObject->transform() : nullptr; }

Transform* RaycastHit::transform() const {
  if (rigidbody) return &rigidbody->transform();
  return collider ? &collider->transform() : nullptr;
}

// ---- queries ------------------------------------------------------------------------

// Collects every accepted hit of one Bullet ray test.
struct PhysicsWorld::RayCollector : btCollisionWorld::RayResultCallback {
  struct Raw {
    Collider* collider;
    btScalar fraction;
    btVector3 normal;
  };
  RayCollector(const PhysicsWorld& w, const RayFilter& f, bool closest)
      : world(w), filter(f), closestOnly(closest) {}

  bool Accept(const Collider* c) const {
    if (!InLayerMask(c->gameObject()->Layer(), filter.layerMask)) return false;
    if (c->IsTrigger() && !filter.hitTriggers) return false;
    if (filter.ignoreUnder && c->transform().IsChildOf(&filter.ignoreUnder->transform())) return false;
    return true;
  }
  // Bullet asks this for each object its broadphase finds on the ray. A collider object is judged
  // in full here, but a body object may hold colliders with different layers and trigger flags, so
  // addSingleResult judges the one actually hit.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kColliderObject) {
      if (!Accept(static_cast<const Collider*>(o->getUserPointer()))) return false;
    } else if (o->getUserIndex() == kBodyObject) {
      const auto* b = static_cast<const Rigidbody*>(o->getUserPointer());
      if (filter.ignoreUnder && b->transform().IsChildOf(&filter.ignoreUnder->transform())) return false;
    } else {
      return false;
    }
    if (o->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
    // Bullet declares this method const, yet meeting a box records a hit and may shorten the ray.
    const_cast<RayCollector*>(this)->MeetBox(*o);
    return false;  // met here
  }
  // A box is met in closed form: the same box, margin included, that Bullet's iterative
  // cast converges on, at a fraction of its cost (wheel rays meet boxes every step).
  // A ray that starts inside the box does not meet it.
  void MeetBox(const btCollisionObject& o) {
    const auto& box = static_cast<const btBoxShape&>(*o.getCollisionShape());
    const btTransform& pose = o.getWorldTransform();
    const btVector3 half = box.getHalfExtentsWithMargin();
    btScalar fraction = 1;
    btVector3 normal(0, 0, 0);
    // The ray is taken into the box's own frame, where the box is axis-aligned around the origin.
    // A start inside the box leaves the normal at zero, which is how such a ray is recognised and
    // dropped.
    if (!btRayAabb(pose.invXform(from), pose.invXform(to), -half, half, fraction, normal) || normal.isZero()) return;
    if (!(fraction < m_closestHitFraction)) return;
    // btRayAabb's normal points into the box.
    btCollisionWorld::LocalRayResult result(&o, nullptr, pose.getBasis() * -normal, fraction);
    addSingleResult(result, true);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet puts the child's index in m_triangleIndex; a hit without shape
    // info, as from MeetBox, gives -1.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = world.ColliderAt(r.m_collisionObject, child);
    // Returning the limit unchanged keeps the ray's present reach, so a rejected collider does not
    // hide one behind it.
    if (!c || !Accept(c)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (!closestOnly) {
      hits.push_back({c, r.m_hitFraction, n});
      return m_closestHitFraction;  // keep collecting
    }
    // Nearest first, ties in creation order; farther shapes are culled from here on.
    if (!best.collider || r.m_hitFraction < best.fraction ||
        (r.m_hitFraction == best.fraction && c->Serial() < best.collider->Serial()))
      best = {c, r.m_hitFraction, n};
    // The slack lets a hit at exactly the best distance through to the serial comparison, although
    // MeetBox tests with a strict less-than. With the best at 0.5 the limit is about 0.5000005.
    // The 1e-9 keeps the limit above zero when the best is 0.
    m_closestHitFraction = best.fraction * btScalar(1.000001) + btScalar(1e-9);
    return m_closestHitFraction;
  }

  const PhysicsWorld& world;
  const RayFilter& filter;
  bool closestOnly;
  btVector3 from{0, 0, 0}, to{0, 0, 0};
  std::vector<Raw> hits;                     // every hit, when not closestOnly
  Raw best{nullptr, 0, btVector3(0, 0, 0)};  // the nearest, when closestOnly
};

// Normalises dir and clamps length in place, because the caller needs the values actually used to
// turn fractions into distances. False means that no test ran and the collector holds no hit.
bool PhysicsWorld::RayTest(const Vector3& from, Vector3& dir, float& length, RayCollector& collector) {
  dir = dir.Normalized();
  // Written as !(length > 0) so that NaN is refused along with zero and negative lengths.
  if (dir.SqrMagnitude() == 0 || !(length > 0) || !std::isfinite(from.x) || !std::isfinite(from.y) ||
      !std::isfinite(from.z))
    return false;
  // The default reach of 1e30 becomes 1e6 metres; squaring 1e30 would overflow a float.
  length = std::min(length, 1e6f);
  if (!inStep_) Prepare();  // inside the step the scene was just synced
  collector.from = ToBt(from);
  collector.to = ToBt(from + dir * length);
  world_.rayTest(collector.from, collector.to, collector);
  return true;
}

// Needs the dir and length that RayTest left behind. With length 20, fraction 0.25, from (0, 1, 0)
// and dir (0, 0, 1), the distance is 5 and the point is (0, 1, 5).
RaycastHit PhysicsWorld::MakeHit(Collider* c, btScalar fraction, const btVector3& normal, const Vector3& from,
                                 const Vector3& dir, float length) {
  RaycastHit h;
  h.collider = c;
  h.rigidbody = c->sim_->inSim ? c->sim_->body : c->AttachedRigidbody();
  h.distance = static_cast<float>(fraction) * length;
  h.point = from + dir * h.distance;
  h.normal = FromBt(normal).Normalized();
  return h;
}

std::vector<RaycastHit> PhysicsWorld::RayAll(const Vector3& from, const Vector3& direction, float length,
                                             const RayFilter& filter) {
  RayCollector collector(*this, filter, false);
  Vector3 dir = direction;
  if (!RayTest(from, dir, length, collector)) return {};
  // One hit per collider (a mesh may report a far face too), nearest first.
  std::map<Collider*, RayCollector::Raw> nearest;
  // A mesh hit at 0.2 and again at 0.6 keeps 0.2, whichever Bullet reports first.
  for (const auto& raw : collector.hits) {
    auto [it, added] = nearest.try_emplace(raw.collider, raw);
    if (!added && raw.fraction < it->second.fraction) it->second = raw;
  }
  std::vector<RaycastHit> out;
  out.reserve(nearest.size());
  for (const auto& [c, raw] : nearest) out.push_back(MakeHit(c, raw.fraction, raw.normal, from, dir, length));
  // The map is ordered by address, which can differ from run to run; sorting by distance and then
  // serial makes the order repeatable.
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->Serial() < b.collider->Serial();
  });
  return out;
}

// hit is written only on success, so a miss leaves the caller's value as it was.
bool PhysicsWorld::RayFirst(const Vector3& from, const Vector3& direction, float length, const RayFilter& filter,
                            RaycastHit& hit) {
  RayCollector collector(*this, filter, true);
  Vector3 dir = direction;
  if (!RayTest(from, dir, length, collector) || !collector.best.collider) return false;
  hit = MakeHit(collector.best.collider, collector.best.fraction, collector.best.normal, from, dir, length);
  return true;
}

void Physics::SetGravity(const Vector3& gravity) { PhysicsWorld::Get().gravity = gravity; }
Vector3 Physics::Gravity() { return PhysicsWorld::Get().gravity; }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().queriesHitTriggers = hit; }
bool Physics::QueriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggers triggers) {
  PhysicsWorld::RayFilter filter;
  filter.layerMask = layerMask;
  filter.hitTriggers = ResolveTriggers(triggers);
  return PhysicsWorld::Get().RayAll(origin, direction, maxDistance, filter);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                            QueryTriggers triggers) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggers triggers) {
  PhysicsWorld::RayFilter filter;
  filter.layerMask = layerMask;
  filter.hitTriggers = ResolveTriggers(triggers);
  return PhysicsWorld::Get().RayFirst(origin, direction, maxDistance, filter, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggers triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      QueryTriggers triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

}  // namespace engine
