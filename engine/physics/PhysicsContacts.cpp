// Contacts: each step's touching pairs against the last step's, and the callbacks.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/log/Guard.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Surfaces this close count as touching (they stay touching while a body rests).
constexpr btScalar kTouchDistance = 0.01f;

enum class Phase { Enter, Stay, Exit };

struct Event {
  Phase phase = Phase::Enter;
  PairKey key;
  Handle<Collider> a, b;
  bool trigger = false;
  std::vector<ContactPoint> points;  // seen from a
  Vector3 relativeVelocity;          // a minus b
};

const char* CallbackName(Phase phase, bool trigger) {
  static const char* names[2][3] = {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
                                    {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};
  return names[trigger ? 1 : 0][static_cast<int>(phase)];
}

// The body a collider belongs to: as placed while it takes part, else as the hierarchy says.
Rigidbody* BodyOf(const Collider* c, Rigidbody* placed, bool inSim) {
  return inSim ? placed : c->AttachedRigidbody();
}

// The behaviours that hear one side of a pair: on the collider's object, then on its body's.
// Components stay in memory until a destruction takes effect, which never happens inside
// the callbacks, so the pointers hold for the whole delivery.
void Listeners(const Collider* self, Rigidbody* body, std::vector<Behaviour*>& out) {
  out.clear();
  auto collect = [&](const GameObject* g) {
    for (const auto& c : g->Components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
  };
  collect(self->gameObject());
  if (body && body->gameObject() != self->gameObject()) collect(body->gameObject());
}

template <class Fn>
void Call(const std::vector<Behaviour*>& listeners, const char* name, Fn&& fn) {
  for (Behaviour* b : listeners) {
    if (b->IsReleased() || !b->HasWoken() || !b->IsActiveAndEnabled()) continue;
    Guarded([&] { return PlainTypeName(typeid(*b)) + "." + name; }, [&] { fn(*b); });
  }
}

}  // namespace

void PhysicsWorld::DeliverSide(Collider* self, Collider* other, int phaseIndex, bool trigger,
                               const std::vector<ContactPoint>& points, const Vector3& relativeVelocity, bool flipped) {
  const auto phase = static_cast<Phase>(phaseIndex);
  std::vector<Behaviour*> listeners;
  Listeners(self, BodyOf(self, self->sim_->body, self->sim_->inSim), listeners);
  if (listeners.empty()) return;  // most resting crates listen to nothing
  const char* name = CallbackName(phase, trigger);
  if (trigger) {
    Call(listeners, name, [&](Behaviour& b) {
      if (phase == Phase::Enter) b.OnTriggerEnter(other);
      else if (phase == Phase::Stay) b.OnTriggerStay(other);
      else b.OnTriggerExit(other);
    });
    return;
  }
  Collision collision;
  collision.collider = other;
  collision.rigidbody = BodyOf(other, other->sim_->body, other->sim_->inSim);
  collision.gameObject = collision.rigidbody ? collision.rigidbody->gameObject() : other->gameObject();
  collision.relativeVelocity = flipped ? -relativeVelocity : relativeVelocity;
  collision.contacts = points;
  if (flipped)
    for (ContactPoint& p : collision.contacts) {
      p.normal = -p.normal;
      std::swap(p.thisCollider, p.otherCollider);
    }
  Call(listeners, name, [&](Behaviour& b) {
    if (phase == Phase::Enter) b.OnCollisionEnter(collision);
    else if (phase == Phase::Stay) b.OnCollisionStay(collision);
    else b.OnCollisionExit(collision);
  });
}

void PhysicsWorld::CollectContacts() {
  struct Found {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> points;
  };
  std::map<PairKey, Found> found;
  const int manifolds = dispatcher_.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (p.getDistance() > kTouchDistance) continue;
      Collider* c0 = ColliderAt(m->getBody0(), p.m_index0);
      Collider* c1 = ColliderAt(m->getBody1(), p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const Participant d0 = Describe(c0), d1 = Describe(c1);
      if (!Reportable(d0, d1)) continue;
      const bool firstIs0 = c0->serial_ < c1->serial_;
      Collider* a = firstIs0 ? c0 : c1;
      Collider* b = firstIs0 ? c1 : c0;
      Found& f = found[{a->serial_, b->serial_}];
      f.a = a;
      f.b = b;
      f.trigger = d0.trigger || d1.trigger;
      if (f.trigger) continue;
      // The manifold's normal points from its second object toward its first.
      const Vector3 normal = FromBt(p.m_normalWorldOnB);
      ContactPoint cp;
      cp.point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
      cp.normal = firstIs0 ? normal : -normal;
      cp.separation = static_cast<float>(p.getDistance());
      cp.thisCollider = a;
      cp.otherCollider = b;
      f.points.push_back(cp);
    }
  }

  std::vector<Event> enters, stays, exits;
  for (auto& [key, f] : found) {
    Event e;
    auto known = pairs_.find(key);
    // A pair that changed between trigger and solid ends as the one and begins as the other.
    e.phase = known != pairs_.end() && known->second.trigger == f.trigger ? Phase::Stay : Phase::Enter;
    e.key = key;
    e.a = f.a;
    e.b = f.b;
    e.trigger = f.trigger;
    e.points = std::move(f.points);
    e.relativeVelocity = VelocityOf(f.a, true) - VelocityOf(f.b, true);
    (e.phase == Phase::Enter ? enters : stays).push_back(std::move(e));
  }
  for (auto& [key, st] : pairs_) {
    if (auto it = found.find(key); it != found.end() && it->second.trigger == st.trigger) continue;
    Event e;
    e.phase = Phase::Exit;
    e.key = key;
    e.a = st.a;
    e.b = st.b;
    e.trigger = st.trigger;
    if (Collider* a = st.a.Get(); a && st.b.Get()) e.relativeVelocity = VelocityOf(a, false) - VelocityOf(st.b.Get(), false);
    exits.push_back(std::move(e));
  }
  pairs_.clear();
  for (auto& [key, f] : found) pairs_[key] = PairState{Handle<Collider>(f.a), Handle<Collider>(f.b), f.trigger};

  // Callbacks may end pairs (a destruction in the same step ends them later, at
  // its effect); a pair that has ended is not reported as entered or staying.
  auto live = [this](const Event& e) {
    if (!e.a.Get() || !e.b.Get()) return false;
    return e.phase == Phase::Exit || pairs_.count(e.key) != 0;
  };
  for (auto* list : {&enters, &stays, &exits})
    for (const Event& e : *list) {
      if (!live(e)) continue;
      DeliverSide(e.a.Get(), e.b.Get(), static_cast<int>(e.phase), e.trigger, e.points, e.relativeVelocity, false);
      if (!live(e)) continue;
      DeliverSide(e.b.Get(), e.a.Get(), static_cast<int>(e.phase), e.trigger, e.points, e.relativeVelocity, true);
    }
}

void PhysicsWorld::EndPairsOf(Collider* c) {
  std::vector<PairState> ended;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.first == c->serial_ || it->first.second == c->serial_) {
      ended.push_back(it->second);
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  for (const PairState& st : ended) {
    Collider* other = st.a.Get() == c ? st.b.Get() : st.a.Get();
    if (!other || other->IsDestroyed()) continue;
    DeliverSide(other, c, static_cast<int>(Phase::Exit), st.trigger, {}, VelocityOf(other, false) - VelocityOf(c, false), false);
  }
}

}  // namespace engine
