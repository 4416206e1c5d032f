#pragma once
// The skill of a weapon, assist weapon or wheel: a sub-component of the part's
// AI that owns the skill's impacts, traps, buffs, calculation steps and hit
// handlers as its own sub-components.
#include "vehicle/BaseComponent.h"

class SkillComponent : public BaseComponent {
 public:
  /// The kind of part that holds the skill.
  enum class WeaponType : int { None = 0, Weapon = 1, Assist = 2, Wheel = 3 };

  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}

  /// Ends every object of the skill (its sub-components); they are no longer ticked.
  void RemoveEffect() { RemoveAllSubComponent(); }
};
