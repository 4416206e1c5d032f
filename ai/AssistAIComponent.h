#pragma once
// The AI of an assist weapon: owns the assist weapon's skill, chooses Attack
// or StandBy by its AI group and advances the skill's stages while in Attack.
#include "ai/PartAIComponent.h"
#include "tables/ai/AITables.h"

class AssistAIComponent : public PartAIComponent<AI_AssisWeaponStateMachine> {
 public:
  void Init() override;
  /// The skill gate, every physics step.
  void FixedUpdate() override { HandleSkillStage(); }
  /// Ends the skill with the AI, as a weapon's does: its impacts, and its hit handlers, buffs
  /// and traps, so that no contact after the fight's end reaches them.
  void OnDestroy() override {
    if (!_skillComponent) return;
    _skillComponent->RemoveEffect();
    _skillComponent->OnDestroy();
  }
};
