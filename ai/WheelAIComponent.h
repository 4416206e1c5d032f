#pragma once
// The AI of a wheel: owns the wheel's skill and chooses Attack or StandBy by
// its AI group; it never advances the skill's timed stages, so only the
// skill's contact handlers act.
#include "ai/PartAIComponent.h"
#include "tables/ai/AITables.h"

class WheelAIComponent : public PartAIComponent<AI_WheelStateMachine> {
 public:
  void Init() override;
};
