#pragma once
// The AI of an assist weapon: owns the assist weapon's skill.
#include "ai/BaseAIComponent.h"

class AssistAIComponent : public BaseAIComponent {
 public:
  void Init() override { AddSkill(); }
};
