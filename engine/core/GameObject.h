#pragma once
// A scene object: name, tag, layer, active flag, a transform with parent and
// ordered children, and components attached in order.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Behaviour;

class GameObject final : public Object {
 public:
  /// Creates a live, active object at the root (or under parent, at local origin).
  static GameObject* Create(const std::string& name = "GameObject", GameObject* parent = nullptr);
  /// Marks an object for destruction: it is destroyed at the end of the current
  /// physics step, or at the end of the frame when asked outside a step.
  static void Destroy(Object* object);

  explicit GameObject(std::string name);  // use Create
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  /// Active and every ancestor active.
  bool ActiveInHierarchy() const;
  /// Activates or deactivates; runs wake/enable or disable entry points of the hierarchy.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* Parent() const;
  /// Child by a "/" path (one direct child per segment, inactive children included).
  GameObject* Find(std::string_view path) const;

  /// Adds a component; a behaviour on an active object wakes inside this call.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    c->recordSize_ = sizeof(T);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// Adds a component created elsewhere (the loaders of templates use this).
  Component* AddComponentShared(std::shared_ptr<Component> component);
  /// The first component of kind T, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->IsReleased())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// The first component of kind T, added when there is none.
  template <class T>
  T* GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  /// Every component of kind T in attach order.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->IsReleased())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// Components of kind T on this object and its descendants, depth first, parent before children.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(this, includeInactive, out);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  /// The first component of kind T on this object or its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->Parent())
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

  /// Calls the named method on every behaviour of this object that has it; no error when none has it.
  void SendMessage(const std::string& method, const std::any& arg = {});

  /// Keeps this root object alive across scene loads.
  void MarkPersistent();
  bool IsPersistent() const { return persistent_; }

 private:
  friend class World;
  friend class Transform;
  void Attach(std::shared_ptr<Component> component);
  template <class T>
  static void CollectInChildren(const GameObject* g, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !g->ActiveInHierarchy()) return;
    for (const auto& c : g->components_)
      if (!c->IsReleased())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : g->transform_.Children()) CollectInChildren<T>(child->gameObject(), includeInactive, out);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool persistent_ = false;
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine
