#pragma once
// A component of one entity; it may own sub-components. Per frame its
// sub-components run before it, per step after it. A component also carries
// the data of an installed car part, so that skills, hits and buffs reach a
// part's data through any component; most components are no part, so that
// data is held apart and made on first use.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/math/Math.h"
#include "framework/core/Base.h"
#include "framework/core/BaseSystem.h"

class BaseEntity;
class BaseSubView;
class ComponentProperty;
class RoomVehicleEntity;
struct Skill_TargetFilter;
namespace engine {
class Collider;
}

/// The data of an installed car part (filled by part creation and the part's Init).
struct InstalledPart {
  /// Attributes of the part (shared with the item, the car records and the car's totals).
  std::shared_ptr<ComponentProperty> m_ComponentProperty;
  /// Row id of the part in its table; set for bodies.
  std::int32_t m_LibID = 0;
  /// Mass, kg (the row's quality).
  float m_ComponentMass = 0;
  /// Resource path of the part's object template.
  std::string m_PrefabPath;
  /// The part's working object (a body's loaded object, the anchor child of other parts).
  engine::Handle<engine::GameObject> m_ComponentGo;
  /// The object loaded from the template, placed at the install position.
  engine::Handle<engine::GameObject> m_ComponentRootGo;
  /// The child that holds the part's meshes.
  engine::Handle<engine::GameObject> m_ComponentMeshRoot;
  /// Instance id of the part (its item's guid).
  std::int32_t m_Guid = 0;
  /// The body hole the part sits in.
  std::int32_t m_HoleID = 0;
  /// Position in the hole, in the body's local space.
  engine::Vector3 m_InstallPos{};
  /// Angles of the hole, degrees.
  engine::Vector3 m_EulerAngles{};
  /// Anchor offset of the part's object (wheels).
  engine::Vector3 m_AnchorPos{};
};

class BaseComponent : public Base {
 protected:
  // The first member: every walk reads it on every component (most have none), so it sits in
  // the object's first 64 bytes with Base's walk fields (checked in BaseComponent.cpp).
  std::vector<std::shared_ptr<BaseComponent>> components;

 public:
  /// LateTick on each sub-component by position (the length read again before each).
  void Tick() override;
  /// Its own fixed-step work, then FixedTick on each sub-component by position.
  void FixedTick() override;

  /// Appends the child, gives it this component's system and entity and itself as parent, then
  /// calls its Init; a child already listed is left alone.
  void AddSubComponent(const std::shared_ptr<BaseComponent>& component);
  /// Calls the child's OnDestroy, then takes it out; a component that is not a child is ignored.
  void RemoveSubComponent(const std::shared_ptr<BaseComponent>& component);
  void RemoveSubComponent(BaseComponent* component);
  /// Removes this component from the one it was added to, as RemoveSubComponent does (nothing without one).
  void RemoveFromParent() {
    if (auto parent = parentComponent.lock()) parent->RemoveSubComponent(this);
  }
  /// Calls OnDestroy on every child in list order, then empties the list.
  void RemoveAllSubComponent();

  /// The view of type T of this component's system; without a system, none with an error.
  template <class T>
  T* GetView() {
    return dynamic_cast<T*>(
        BaseSystem::FindViewOf(system, std::type_index(typeid(T)), engine::PlainTypeName<T>()));
  }

  const std::vector<std::shared_ptr<BaseComponent>>& Components() const { return components; }

  // ---- target filters of skills (defined in skill/); they use nothing of the component ----
  /// Every car of the attacker's enemy camp that passes the row's condition, in the fight's order
  /// (camp 1); the attacker when it passes (camp 4); any other code none.
  static std::vector<std::shared_ptr<RoomVehicleEntity>> CheckFilter(const Skill_TargetFilter* filter,
                                                                     const std::shared_ptr<RoomVehicleEntity>& attacker);
  /// Hit-point ratio test, alive or dead test, and exclusion by a working buff of buffID; no car: true.
  static bool CheckCondition(int condition, float value, int death, int buffID, int buffType,
                             const RoomVehicleEntity* car);
  /// The sub view on the topmost ancestor of the collider's object, or none.
  static bool CheckViewExist(const engine::Collider* collider);
  static BaseSubView* GetBaseUIView(const engine::Collider* collider);

  /// Its system and entity (not owned); set when it is attached, before Init.
  std::weak_ptr<BaseSystem> system;
  std::weak_ptr<BaseEntity> entity;
  /// The component it hangs under; none for one added straight to an entity.
  std::weak_ptr<BaseComponent> parentComponent;

  /// The data of the part it stands for; none held until first edited, so reading a component
  /// that is no part gives the shared empty data and allocates nothing.
  const InstalledPart& Installed() const;
  /// The data of the part it stands for, made empty on first use (part creation and the part's Init fill it).
  InstalledPart& EditInstalled();

 protected:
  /// (condition, value) of a filter row's hP cell: "-1" gives (-1, -1); "code|thousandths" gives
  /// (code, thousandths / 1000); anything else no test, logged.
  static std::pair<int, float> ReadFilterHp(const Skill_TargetFilter& filter);

 private:
  // Most components (AI, skill and other sub-components) are no part: their data lives in an
  // allocation of its own so that the walks pull small objects through memory.
  std::unique_ptr<InstalledPart> installed;
};

/// A component class with nothing to do.
class EquipmentComponent : public BaseComponent {
 public:
  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}
};
