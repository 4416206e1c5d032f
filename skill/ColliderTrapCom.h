#pragma once
// Traps: short-lived trigger volumes a skill lays on a hit or where a
// projectile ends. Every car of the filtered side that enters one receives
// the trap's buffs and calculations, once or again every buffGap while it
// stays inside. One trap component and one hit handler serve every object
// laid for a trap id.
#include <any>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "vehicle/BaseComponent.h"

struct Skill_Trap;
class SkillComponent;
class RoomVehicleEntity;
class BaseVehicleComponent;
class BaseSubView;
class ColliderHandleCom;

class TrapBase : public BaseComponent {
 public:
  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}
  /// Lays one trap object (go: the object that hit, or the projectile at its end; may be none).
  virtual void AddTrap(engine::GameObject* go) = 0;
  /// Configures the component and its hit handler from the row.
  virtual void AnalyzeData(const Skill_Trap& trap) = 0;

  const Skill_Trap* skillTrap = nullptr;
  /// The target of the first laying (none when it had no car); not owned.
  std::weak_ptr<RoomVehicleEntity> attackedEntity;
  std::weak_ptr<SkillComponent> skillCom;
  std::weak_ptr<BaseVehicleComponent> attackerCom;
  engine::Handle<BaseSubView> attackerSubView;
};

class ColliderTrapCom : public TrapBase {
 public:
  /// Takes its entity as the owner car.
  void Init() override;
  /// Ends the hit handler and every trap object still laid.
  void OnDestroy() override;
  void AddTrap(engine::GameObject* go) override;
  void AnalyzeData(const Skill_Trap& trap) override;

  /// The trap object laid last.
  engine::Handle<engine::GameObject> colliderGo;
  std::shared_ptr<ColliderHandleCom> colliderHandleCom;
  /// The car that owns the trap (not owned).
  std::weak_ptr<RoomVehicleEntity> vehicleEntity;

 private:
  void RemoveTrapObject(const std::any& go);
  // Every trap object laid and not yet removed.
  std::vector<engine::Handle<engine::GameObject>> laid_;
};
