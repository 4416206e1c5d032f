#pragma once
// The AI of a wheel: owns the wheel's skill.
#include "ai/BaseAIComponent.h"

class WheelAIComponent : public BaseAIComponent {
 public:
  void Init() override { AddSkill(); }
};
