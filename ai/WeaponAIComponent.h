#pragma once
// The AI of a weapon: owns the weapon's skill, chooses Attack or StandBy by
// the weapon's AI group and advances the skill's stages while in Attack.
#include "ai/PartAIComponent.h"
#include "tables/ai/AITables.h"

class WeaponAIComponent : public PartAIComponent<AI_WeaponStateMachine> {
 public:
  void Init() override;
  /// The skill gate, every physics step.
  void FixedUpdate() override { HandleSkillStage(); }

  /// Asks the skill to remove its effects.
  void RemoveEffect() {
    if (_skillComponent) _skillComponent->RemoveEffect();
  }
};
