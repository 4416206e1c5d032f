#pragma once
// A system: the top level of the logic tree under the manager. It owns its
// entities and ticks them; the manager adds, shows, hides and removes systems
// by type.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/core/Values.h"
#include "framework/core/Base.h"

class BaseEntity;
class BaseUIView;
class BaseView;

class BaseSystem : public Base {
 public:
  void OnDestroy() override {}
  /// LateTick on each entity by position (the length read again before each).
  void Tick() override;
  /// Its own fixed-step work, then FixedTick on each entity by position.
  void FixedTick() override;
  /// Receives the values of AddSystem and ShowUISystem before Init or before showing.
  virtual void PreProcess(const engine::Values& values) = 0;

  const std::vector<std::shared_ptr<BaseEntity>>& Entities() const { return entities; }
  /// Appends the entity, sets its system to this one, then calls its Init.
  void AddEntity(const std::shared_ptr<BaseEntity>& entity);
  /// Calls the entity's OnDestroy, then removes it.
  void RemoveEntity(const std::shared_ptr<BaseEntity>& entity);
  void RemoveEntity(BaseEntity* entity);

  // ---- the system's panels and scene views, by their exact type (framework/ui/SystemViews.cpp) ----
  /// Stores the panel, then calls its InitSystem; a second view of one type logs an error.
  void AddView(BaseUIView* view);
  /// Stores the scene view and sets its system to this one; a second of one type logs an error.
  void AddView(BaseView* view);
  /// Removes the entry of the panel's type; an error when there is none.
  void RemoveView(BaseUIView* view);
  /// The view stored under T, or none with an error.
  template <class T>
  T* GetView() {
    return dynamic_cast<T*>(FindView(std::type_index(typeid(T)), engine::PlainTypeName<T>()));
  }
  /// The panel stored under the class named typeName, or none (with an error when nothing is stored).
  BaseUIView* GetView(const std::string& typeName);
  /// The view stored under the type, or none with the error naming it.
  engine::Behaviour* FindView(std::type_index type, const std::string& typeName);
  /// The same on the system of an entity or component; without one, none with an error.
  static engine::Behaviour* FindViewOf(const std::weak_ptr<BaseSystem>& system, std::type_index type,
                                       const std::string& typeName);

 protected:
  std::vector<std::shared_ptr<BaseEntity>> entities;
  /// Panels and scene views by type (not owned).
  std::unordered_map<std::type_index, engine::Handle<engine::Behaviour>> viewsDic;
};
