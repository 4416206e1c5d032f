#pragma once
// One calculation row applied to a target car: heal or damage by a fixed
// amount, a share of an attribute or the speed of a collision, the attacking
// weapon's hit sound, and the end of the fight when the target has no hit
// points left.
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "vehicle/BaseComponent.h"

struct Skill_Calculate;
class BattleSystem;
class BaseVehicleComponent;
class BaseSubView;
class RoomVehicleEntity;

class CalResultCom : public BaseComponent {
 public:
  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}

  /// Binds the row.
  void AnalyzeData(const Skill_Calculate& calResult);
  /// Applies the row to the car (nothing without one), then ends the fight when its Hp is below 1.
  void CalculateResult(RoomVehicleEntity* rve, bool bodyRig);
  /// Without an attacker: the row's immediate columns change the car's Hp directly.
  void HandleNoAttrCal(RoomVehicleEntity& rve);
  /// With an attacker part: the damage and heal formulas on the part's attributes.
  void HandleAttrCal(RoomVehicleEntity& rve, bool bodyRig);
  /// Speed in km/h along the line between the two points; 0 when the points coincide.
  static float CalcRelativeVelocity(const engine::Vector3& weaponPos, const engine::Vector3& weaponVelocity,
                                    const engine::Vector3& beHitPos, const engine::Vector3& beHitVelocity);

  const Skill_Calculate* _calResult = nullptr;
  std::weak_ptr<BattleSystem> _battleSystem;
  /// The attacking part and its view; none for a skill without a part.
  std::weak_ptr<BaseVehicleComponent> attackerCom;
  engine::Handle<BaseSubView> attackerSubView;
  bool isOtherHolder = false;

 private:
  /// The row's collision-speed settings, written to the part just before its damage.
  void WriteSpeedSettings();
};
