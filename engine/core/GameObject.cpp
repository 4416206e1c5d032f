/*
 * Builds scene objects, attaches components and works out when a change of active state matters.
 * An object is live only if it and all its ancestors are switched on, and World is told to wake or
 * put to sleep a tree only when that combined state changes. Attaching follows a fixed order:
 * owner, list, registration, OnAttached, then activation.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
  auto g = std::make_shared<GameObject>(name);
  GameObject* raw = g.get();
  // The local shared_ptr ends with this function, so the returned raw pointer relies on World's
  // ownership.
  World::Register(g);
  if (parent) raw->transform_.SetParent(&parent->transform_, false);
  return raw;
}

void GameObject::Destroy(Object* object) { World::Destroy(object); }

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* g = this; g; g = g->Parent())
    if (!g->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool before = ActiveInHierarchy();
  activeSelf_ = active;
  const bool after = ActiveInHierarchy();
  // Under an inactive parent the state is false before and after, so only activeSelf_ changes and
  // no entry point runs.
  if (before == after) return;
  if (after) World::ActivateTree(this);
  else World::DeactivateTree(this);
}

GameObject* GameObject::Parent() const {
  return transform_.Parent() ? transform_.Parent()->gameObject() : nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? t->gameObject() : nullptr;
}

Component* GameObject::AddComponentShared(std::shared_ptr<Component> component) {
  Component* raw = component.get();
  Attach(std::move(component));
  return raw;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  auto* behaviour = dynamic_cast<Behaviour*>(raw);
  if (behaviour) World::RegisterBehaviour(behaviour);
  raw->OnAttached();
  // Comes last, so a waking behaviour already has its owner and has been through OnAttached.
  if (behaviour && !World::Constructing() && ActiveInHierarchy() && !IsReleased()) World::ActivateBehaviour(behaviour);
}

void GameObject::SendMessage(const std::string& method, const std::any& arg) {
  // Copy: a called method may add or remove components.
  std::vector<std::shared_ptr<Component>> comps = components_;
  // The copied pointers also keep each component's memory alive, so one destroyed by an earlier
  // call can still be asked IsReleased and skipped; one added meanwhile is not called.
  for (auto& c : comps) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (b && !b->IsReleased()) b->CallMethod(method, arg);
  }
}

void GameObject::MarkPersistent() {
  // Only a root survives a scene load; a child follows its root.
  Transform* root = transform_.Root();
  root->gameObject()->persistent_ = true;
}

Transform& Component::transform() const { return owner_->transform(); }

std::string Component::KindName() const { return PlainTypeName(typeid(*this)); }

}  // namespace engine
