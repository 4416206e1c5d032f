#pragma once
// The fight's launch as a player makes it: a pull straight down from the slingshot's knob,
// released, one frame of step seconds per move.
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"

namespace testing_support {

inline void PullStraightDown(float step) {
  const engine::Vector2 knob{936, 200};
  engine::Input::MouseDown(knob);
  engine::Engine::Frame(step);
  for (int i = 1; i <= 4; ++i) {
    engine::Input::MouseMove(knob + engine::Vector2{0, -30.0f * static_cast<float>(i)});
    engine::Engine::Frame(step);
  }
  engine::Input::MouseUp(knob + engine::Vector2{0, -120});
}

}  // namespace testing_support
