// Contacts: each step's touching pairs against the last step's, and the callbacks.
#include <algorithm>
#include <typeinfo>
#include <unordered_map>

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

const char* CallbackName(Phase phase, bool trigger) {
  static const char* names[2][3] = {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
                                    {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};
  return names[trigger ? 1 : 0][static_cast<int>(phase)];
}

// The body a collider belongs to: as placed while it takes part, else as the hierarchy says.
Rigidbody* BodyOf(const Collider* c, Rigidbody* placed, bool inSim) {
  return inSim ? placed : c->AttachedRigidbody();
}

// Whether a component is a behaviour, known by its type: resting pairs ask this of every
// component of both sides each step, most often of colliders and bodies that hear nothing.
bool IsBehaviour(const Component& c) {
  static std::unordered_map<const std::type_info*, bool> known;
  const std::type_info* type = &typeid(c);
  auto it = known.find(type);
  if (it == known.end()) it = known.emplace(type, dynamic_cast<const Behaviour*>(&c) != nullptr).first;
  return it->second;
}

// The behaviours that hear one side of a pair: on the collider's object, then on its body's.
// Components stay in memory until a destruction takes effect, which never happens inside
// the callbacks, so the pointers hold for the whole delivery.
void Listeners(const Collider* self, Rigidbody* body, std::vector<Behaviour*>& out) {
  out.clear();
  auto collect = [&](const GameObject* g) {
    for (const auto& c : g->Components())
      if (IsBehaviour(*c)) out.push_back(static_cast<Behaviour*>(c.get()));
  };
  collect(self->gameObject());
  if (body && body->gameObject() != self->gameObject()) collect(body->gameObject());
}

// An exit reaches a side whose object was just switched off too: a pair's last word is never
// lost, so whoever counted its enter can count it out.
template <class Fn>
void Call(const std::vector<Behaviour*>& listeners, const char* name, bool exit, Fn&& fn) {
  for (Behaviour* b : listeners) {
    if (b->IsReleased() || !b->HasWoken() || !b->Enabled()) continue;
    if (!exit && !b->IsActiveAndEnabled()) continue;
    Guarded([&] { return PlainTypeName(typeid(*b)) + "." + name; }, [&] { fn(*b); });
  }
}

}  // namespace

void PhysicsWorld::DeliverSide(Collider* self, Collider* other, int phaseIndex, bool trigger, const ContactPoint* points,
                               size_t pointCount, const Vector3& relativeVelocity, bool flipped) {
  const auto phase = static_cast<Phase>(phaseIndex);
  std::vector<Behaviour*> listeners;
  Listeners(self, BodyOf(self, self->sim_->body, self->sim_->inSim), listeners);
  if (listeners.empty()) return;  // most resting crates listen to nothing
  const char* name = CallbackName(phase, trigger);
  const bool exit = phase == Phase::Exit;
  if (trigger) {
    Call(listeners, name, exit, [&](Behaviour& b) {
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
  collision.contacts.assign(points, points + pointCount);
  if (flipped)
    for (ContactPoint& p : collision.contacts) {
      p.normal = -p.normal;
      std::swap(p.thisCollider, p.otherCollider);
    }
  Call(listeners, name, exit, [&](Behaviour& b) {
    if (phase == Phase::Enter) b.OnCollisionEnter(collision);
    else if (phase == Phase::Stay) b.OnCollisionStay(collision);
    else b.OnCollisionExit(collision);
  });
}

void PhysicsWorld::CollectContacts() {
  // This step's touching points in runs: the points of one manifold between two colliders.
  runs_.clear();
  points_.clear();
  const int manifolds = dispatcher_.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    // The points of a manifold mostly share their two colliders: look them up once per change.
    int index0 = -2, index1 = -2;
    bool reportable = false, firstIs0 = true;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (p.getDistance() > kTouchDistance) continue;
      if (p.m_index0 != index0 || p.m_index1 != index1) {
        index0 = p.m_index0;
        index1 = p.m_index1;
        Collider* c0 = ColliderAt(m->getBody0(), index0);
        Collider* c1 = ColliderAt(m->getBody1(), index1);
        reportable = false;
        if (!c0 || !c1 || c0 == c1) continue;
        const Participant d0 = Describe(c0), d1 = Describe(c1);
        if (!Reportable(d0, d1)) continue;
        reportable = true;
        firstIs0 = c0->serial_ < c1->serial_;
        Run run;
        run.a = firstIs0 ? c0 : c1;
        run.b = firstIs0 ? c1 : c0;
        run.key = {run.a->serial_, run.b->serial_};
        run.order = static_cast<std::uint32_t>(runs_.size());
        run.trigger = d0.trigger || d1.trigger;
        run.pointsBegin = run.pointsEnd = points_.size();
        runs_.push_back(run);
      }
      if (!reportable || runs_.back().trigger) continue;
      Run& run = runs_.back();
      // The manifold's normal points from its second object toward its first.
      const Vector3 normal = FromBt(p.m_normalWorldOnB);
      ContactPoint& cp = points_.emplace_back();
      cp.point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
      cp.normal = firstIs0 ? normal : -normal;
      cp.separation = static_cast<float>(p.getDistance());
      cp.thisCollider = run.a;
      cp.otherCollider = run.b;
      run.pointsEnd = points_.size();
    }
  }
  std::sort(runs_.begin(), runs_.end(),
            [](const Run& x, const Run& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });

  // Against the last step's pairs (both sorted by pair): enters, stays and exits.
  previous_.swap(pairs_);
  pairs_.clear();
  enters_.clear();
  stays_.clear();
  exits_.clear();
  size_t known = 0;
  auto exit = [&](size_t k) {
    Event e{k, 0, 0, {}};
    const PairState& st = previous_[k];
    if (Collider* a = st.a.Get(); a && st.b.Get()) e.relativeVelocity = VelocityOf(a, false) - VelocityOf(st.b.Get(), false);
    exits_.push_back(e);
  };
  for (size_t i = 0; i < runs_.size();) {
    const Run& first = runs_[i];
    size_t end = i + 1;
    while (end < runs_.size() && runs_[end].key == first.key) ++end;
    const bool trigger = runs_[end - 1].trigger;
    size_t begin = first.pointsBegin, count = trigger ? 0 : first.pointsEnd - first.pointsBegin;
    if (end - i > 1 && !trigger) {
      // Several manifolds of one pair (rare): their points side by side, in manifold order.
      begin = points_.size();
      for (size_t r = i; r < end; ++r)
        for (size_t k = runs_[r].pointsBegin; k < runs_[r].pointsEnd; ++k) points_.push_back(points_[k]);
      count = points_.size() - begin;
    }
    i = end;
    for (; known < previous_.size() && previous_[known].key < first.key; ++known) exit(known);
    const bool seen = known < previous_.size() && previous_[known].key == first.key;
    // A pair that changed between trigger and solid ends as the one and begins as the other.
    const bool stays = seen && previous_[known].trigger == trigger;
    if (seen && !stays) exit(known);
    Event e{pairs_.size(), begin, count, VelocityOf(first.a, true) - VelocityOf(first.b, true)};
    if (stays) pairs_.push_back(std::move(previous_[known]));
    else pairs_.push_back(PairState{first.key, Handle<Collider>(first.a), Handle<Collider>(first.b), trigger});
    (stays ? stays_ : enters_).push_back(e);
    if (seen) ++known;
  }
  for (; known < previous_.size(); ++known) exit(known);

  // Callbacks may end pairs (a destruction in the same step ends them later, at
  // its effect); a pair that has ended is not reported as entered or staying.
  delivering_ = true;
  auto deliver = [this](const Event& e, Phase phase) {
    const PairState& st = phase == Phase::Exit ? previous_[e.pair] : pairs_[e.pair];
    auto live = [&] { return !st.ended && st.a.Get() && st.b.Get(); };
    const ContactPoint* points = points_.data() + e.pointsBegin;
    if (!live()) return;
    // The side that stays in the simulation hears an exit before the side that left it.
    const bool bFirst = phase == Phase::Exit && !st.a.Get()->sim_->inSim && st.b.Get()->sim_->inSim;
    DeliverSide(bFirst ? st.b.Get() : st.a.Get(), bFirst ? st.a.Get() : st.b.Get(), static_cast<int>(phase), st.trigger,
                points, e.pointCount, e.relativeVelocity, bFirst);
    if (!live()) return;
    DeliverSide(bFirst ? st.a.Get() : st.b.Get(), bFirst ? st.b.Get() : st.a.Get(), static_cast<int>(phase), st.trigger,
                points, e.pointCount, e.relativeVelocity, !bFirst);
  };
  for (const Event& e : enters_) deliver(e, Phase::Enter);
  for (const Event& e : stays_) deliver(e, Phase::Stay);
  for (const Event& e : exits_) deliver(e, Phase::Exit);
  delivering_ = false;
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const PairState& st) { return st.ended; }), pairs_.end());
  previous_.clear();
}

void PhysicsWorld::EndPairsOf(Collider* c) {
  std::vector<PairState> ended;
  for (PairState& st : pairs_)
    if (!st.ended && (st.key.first == c->serial_ || st.key.second == c->serial_)) {
      ended.push_back(st);
      st.ended = true;  // taken out below, or after the delivery that is under way
    }
  if (!delivering_)
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const PairState& st) { return st.ended; }), pairs_.end());
  // The partner hears first, then the going side (its behaviours still standing); when both
  // are going (a tree or a scene torn down together) nobody is left to hear.
  for (const PairState& st : ended) {
    Collider* other = st.a.Get() == c ? st.b.Get() : st.a.Get();
    if (!other || (other->IsDestroyed() && c->IsDestroyed())) continue;
    const Vector3 relative = VelocityOf(other, false) - VelocityOf(c, false);
    DeliverSide(other, c, static_cast<int>(Phase::Exit), st.trigger, nullptr, 0, relative, false);
    if (!c->IsReleased() && !other->IsReleased())
      DeliverSide(c, other, static_cast<int>(Phase::Exit), st.trigger, nullptr, 0, relative, true);
  }
}

}  // namespace engine
