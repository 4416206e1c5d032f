/*
 * Holds the registered objects and behaviours in one shared state, runs behaviour entry points
 * over them and carries out destruction in two stages. Destroy only marks and queues;
 * ApplyPendingDestroys later runs the callbacks and releases. A released behaviour leaves a null
 * in the behaviour list, so walks by index stay valid while callbacks destroy things, and Compact
 * closes those gaps afterwards. Callbacks may change the scene at nearly every point, which is why
 * most loops walk copies or re-check state.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/TypeName.h"
#include "engine/log/Guard.h"

namespace engine {
namespace {

struct WorldState {
  std::vector<std::shared_ptr<GameObject>> objects;
  // Non-owning, in registration order; entries are null from a release until the next Compact.
  std::vector<Behaviour*> behaviours;
  std::vector<std::shared_ptr<Object>> pending;      // asked outside a step: end of frame
  std::vector<std::shared_ptr<Object>> pendingStep;  // asked inside a step: end of that step
  bool inStep = false;
  // A count rather than a flag, so nested constructions stay open until the outermost one ends.
  int constructionDepth = 0;
  bool hasReleased = false;
};

WorldState& S() {
  static WorldState s;
  return s;
}

// Depth first, parent before children, inactive objects included.
void CollectTree(GameObject* g, std::vector<GameObject*>& out) {
  out.push_back(g);
  for (Transform* child : g->transform().Children()) CollectTree(child->gameObject(), out);
}

// Returns a copy so callers can run entry points that attach or remove components while they loop.
std::vector<Behaviour*> BehavioursOf(GameObject* g) {
  std::vector<Behaviour*> out;
  for (const auto& c : g->Components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsReleased()) out.push_back(b);
  return out;
}

}  // namespace

const std::vector<std::shared_ptr<GameObject>>& World::Objects() { return S().objects; }

std::vector<GameObject*> World::Roots() {
  std::vector<GameObject*> out;
  for (const auto& g : S().objects)
    if (!g->transform().Parent() && !g->IsReleased()) out.push_back(g.get());
  return out;
}

const std::vector<Behaviour*>& World::Behaviours() { return S().behaviours; }

// The first registered match wins. Inactive objects and those still waiting for destruction are
// found too.
GameObject* World::FindByName(const std::string& name) {
  for (const auto& g : S().objects)
    if (!g->IsReleased() && g->Name() == name) return g.get();
  return nullptr;
}

void World::Register(const std::shared_ptr<GameObject>& object) { S().objects.push_back(object); }

void World::RegisterBehaviour(Behaviour* b) { S().behaviours.push_back(b); }

void World::BeginConstruction() { ++S().constructionDepth; }
void World::EndConstruction() {
  if (S().constructionDepth > 0) --S().constructionDepth;
}
bool World::Constructing() { return S().constructionDepth > 0; }

void World::CallEntry(Behaviour* b, void (Behaviour::*entry)(), const char* entryName) {
  // typeid on the dereferenced pointer gives the most derived class, so the label reads like
  // "LobbySystem.OnStart".
  Guarded([&] { return PlainTypeName(typeid(*b)) + "." + entryName; }, [&] { (b->*entry)(); });
}

void World::ActivateBehaviour(Behaviour* b) {
  if (b->IsReleased()) return;
  if (!b->woken_) {
    // Set before the call so that activation re-entered from OnWake cannot wake the behaviour
    // twice.
    b->woken_ = true;
    CallEntry(b, &Behaviour::OnWake, "OnWake");
  }
  // Tested after OnWake because that call may disable, deactivate or release the behaviour.
  // enableCalled_ pairs each OnEnabled with one later OnDisabled.
  if (b->enabled_ && !b->enableCalled_ && !b->IsReleased() && b->gameObject()->ActiveInHierarchy()) {
    b->enableCalled_ = true;
    CallEntry(b, &Behaviour::OnEnabled, "OnEnabled");
  }
}

void World::ActivateTree(GameObject* root) {
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  for (GameObject* g : tree) {
    // Checked per object, since a callback on an earlier one may have switched this branch off.
    if (!g->ActiveInHierarchy()) continue;
    for (const auto& c : std::vector<std::shared_ptr<Component>>(g->Components())) c->OnHierarchyActiveChanged(true);
    for (Behaviour* b : BehavioursOf(g))
      if (g->ActiveInHierarchy()) ActivateBehaviour(b);
  }
}

namespace {
// The null test covers the gaps that released behaviours leave in the list.
bool Live(const Behaviour* b) { return b && !b->IsReleased() && b->IsActiveAndEnabled(); }
}  // namespace

void World::RunStarts() {
  const auto& list = S().behaviours;
  // The size is re-read each turn, so behaviours registered by an OnStart are reached in this same
  // pass.
  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (!Live(b) || b->started_ || !b->woken_) continue;
    b->started_ = true;
    CallEntry(b, &Behaviour::OnStart, "OnStart");
  }
}

void World::RunEntryPoint(void (Behaviour::*entry)(), const char* entryName) {
  const auto& list = S().behaviours;
  // The count is fixed up front, so behaviours registered during the pass wait for the next one;
  // the second bound covers a list that shrinks meanwhile.
  const size_t count = list.size();
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (!Live(b) || !b->started_) continue;
    CallEntry(b, entry, entryName);
  }
}

// Mirrors ActivateTree: behaviours hear OnDisabled before the components learn of the change. Only
// behaviours whose OnEnabled ran are told, and the flag drops first so a nested call cannot repeat
// it.
void World::DeactivateTree(GameObject* root) {
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  for (GameObject* g : tree) {
    for (Behaviour* b : BehavioursOf(g)) {
      if (b->enableCalled_) {
        b->enableCalled_ = false;
        CallEntry(b, &Behaviour::OnDisabled, "OnDisabled");
      }
    }
    for (const auto& c : std::vector<std::shared_ptr<Component>>(g->Components())) c->OnHierarchyActiveChanged(false);
  }
}

void World::Destroy(Object* object) {
  // A repeated request is ignored, so an object is queued at most once.
  if (!object || object->IsDestroyed()) return;
  object->destroyRequested_ = true;
  if (auto* g = dynamic_cast<GameObject*>(object)) {
    // Everything below reads as destroyed from now on too.
    std::vector<GameObject*> tree;
    CollectTree(g, tree);
    for (GameObject* t : tree) {
      // Descendants are marked but not queued, as they are released together with this object.
      t->destroyRequested_ = true;
      for (const auto& c : t->Components()) c->destroyRequested_ = true;
    }
  }
  (S().inStep ? S().pendingStep : S().pending).push_back(object->shared_from_this());
}

void World::SetInStep(bool inStep) { S().inStep = inStep; }

void World::ApplyPendingDestroys(bool stepOnly) {
  // A destroy callback may ask for more destruction: walk by index, re-reading the length.
  auto drain = [](std::vector<std::shared_ptr<Object>>& pending) {
    for (size_t i = 0; i < pending.size(); ++i) {
      // Holds its own reference because a callback may grow the vector and move its elements.
      std::shared_ptr<Object> keep = pending[i];
      Release(keep.get());
    }
    pending.clear();
  };
  drain(S().pendingStep);
  if (!stepOnly) drain(S().pending);
}

void World::Release(Object* object) {
  // An object can be queued and then released along with an ancestor queued before it.
  if (object->released_) return;
  if (auto* g = dynamic_cast<GameObject*>(object)) ReleaseObject(g);
  else if (auto* c = dynamic_cast<Component*>(object)) ReleaseComponent(c, true);
}

void World::ReleaseObject(GameObject* root) {
  // Destroy callbacks may attach objects or behaviours to the dying tree (or move objects out of
  // it): all of it goes, and what woke meanwhile gets its callbacks too. Passes repeat until one
  // finds nothing new.
  std::vector<GameObject*> tree;
  // Keeps each object in the tree once, in the order found, however many passes meet it.
  std::unordered_set<GameObject*> seen;
  // Owns the objects until this function returns, so the raw pointers in tree outlast their
  // removal from the world's list.
  std::vector<std::shared_ptr<GameObject>> keep;
  std::unordered_set<const Behaviour*> destroyed;
  auto collect = [&] {
    std::vector<GameObject*> found;
    CollectTree(root, found);
    // An object moved elsewhere is no longer under root, so its own subtree is walked for late
    // arrivals.
    for (GameObject* g : std::vector<GameObject*>(tree))
      if (g->transform().Root() != &root->transform()) CollectTree(g, found);
    for (GameObject* g : found) {
      if (!seen.insert(g).second) continue;
      tree.push_back(g);
      keep.push_back(std::static_pointer_cast<GameObject>(g->shared_from_this()));
    }
    for (GameObject* g : tree) {
      // Repeated on each pass so that components attached since the last one are marked as well.
      g->destroyRequested_ = true;
      for (const auto& c : g->Components()) c->destroyRequested_ = true;
    }
  };
  std::unordered_set<const Component*> told;
  for (bool again = true; again;) {
    again = false;
    collect();
    // Components keeping outside state close it first (a collider ends its contacts), so the
    // behaviours they tell still stand and hear it.
    for (GameObject* g : std::vector<GameObject*>(tree))
      for (const auto& c : std::vector<std::shared_ptr<Component>>(g->Components()))
        if (told.insert(c.get()).second) {
          again = true;
          c->OnReleasing();
        }
    // The whole tree is disabled before the first OnDestroyed of this pass.
    for (GameObject* g : std::vector<GameObject*>(tree)) {
      for (Behaviour* b : BehavioursOf(g)) {
        if (b->enableCalled_) {
          b->enableCalled_ = false;
          again = true;
          CallEntry(b, &Behaviour::OnDisabled, "OnDisabled");
        }
      }
    }
    for (GameObject* g : std::vector<GameObject*>(tree)) {
      for (Behaviour* b : BehavioursOf(g)) {
        // A behaviour that never woke gets no OnDestroyed.
        if (b->woken_ && destroyed.insert(b).second) {
          again = true;
          CallEntry(b, &Behaviour::OnDestroyed, "OnDestroyed");
        }
      }
    }
  }
  for (GameObject* g : tree)
    for (const auto& c : std::vector<std::shared_ptr<Component>>(g->Components())) ReleaseComponent(c.get(), false);
  // All flags must be set before unlinking: the check below reads the parent's flag, so links
  // inside the dying tree stay and only those to survivors are cut.
  for (GameObject* g : tree) g->released_ = true;
  // Unlink from parents that stay (the root's, and those of objects moved out of the tree).
  for (GameObject* g : tree) {
    Transform* parent = g->transform().Parent();
    if (parent && !parent->gameObject()->released_) g->transform().Detach();
  }
  auto& objects = S().objects;
  objects.erase(std::remove_if(objects.begin(), objects.end(), [](const auto& o) { return o->released_; }),
                objects.end());
  S().hasReleased = true;
}

// With alone set, the component leaves a surviving object, so it gets its closing callbacks here
// and is erased from its owner. ReleaseObject passes false, having already run those callbacks.
void World::ReleaseComponent(Component* c, bool alone) {
  if (c->released_) return;
  if (alone) {
    c->OnReleasing();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
      if (b->enableCalled_) {
        b->enableCalled_ = false;
        CallEntry(b, &Behaviour::OnDisabled, "OnDisabled");
      }
      if (b->woken_) CallEntry(b, &Behaviour::OnDestroyed, "OnDestroyed");
    }
  }
  c->OnRemoved();
  c->destroyRequested_ = true;
  c->released_ = true;
  auto& behaviours = S().behaviours;
  // Nulled rather than erased, since an entry point pass may be walking this list by index.
  for (auto& b : behaviours)
    if (b == c) b = nullptr;
  S().hasReleased = true;
  if (alone && c->owner_) {
    auto& comps = c->owner_->components_;
    // Delays the component's destructor until the erase has finished.
    std::shared_ptr<Object> keep = c->shared_from_this();
    comps.erase(std::remove_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; }), comps.end());
  }
}

void World::DestroyScene() {
  // Only roots are tested, so whatever hangs under a persistent root stays with it.
  for (GameObject* root : Roots())
    if (!root->IsPersistent()) Destroy(root);
  ApplyPendingDestroys();
  Compact();
}

void World::Clear() {
  // Scene objects first: their destroy callbacks may still reach persistent hosts (the manager).
  for (GameObject* root : Roots())
    if (!root->IsPersistent()) Destroy(root);
  // Scene roots are already marked and return early, so this adds just the persistent ones, behind
  // them in the queue.
  for (GameObject* root : Roots()) Destroy(root);
  ApplyPendingDestroys();
  S().objects.clear();
  S().behaviours.clear();
  S().pending.clear();
  S().pendingStep.clear();
  S().inStep = false;
  S().constructionDepth = 0;
  S().hasReleased = false;
}

// Shifts later behaviours to lower indexes, so it belongs between entry point passes; inside one,
// the walk would skip some.
void World::Compact() {
  if (!S().hasReleased) return;
  auto& b = S().behaviours;
  b.erase(std::remove(b.begin(), b.end(), nullptr), b.end());
  S().hasReleased = false;
}

}  // namespace engine
