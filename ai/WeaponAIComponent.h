#pragma once
// The AI of a weapon: owns the weapon's skill.
#include "ai/BaseAIComponent.h"

class WeaponAIComponent : public BaseAIComponent {
 public:
  void Init() override { AddSkill(); }

  /// Asks the skill to remove its effects.
  void RemoveEffect() {
    if (_skillComponent) _skillComponent->RemoveEffect();
  }
};
