#pragma once
// The player's launch as a whole fight test makes it: a pull straight down from the
// slingshot's knob, pressed where a finger can press it, released 120 points lower, one
// frame of step seconds per move.
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "input/Shown.h"
#include "support/Finger.h"

namespace battle_test {

inline void PullStraightDown(float step) {
  const engine::Vector2 knob =
      FingerOn(Shown::Find("BattleSlingshot_Panel/Anchor/R/SlingshotJoystickBG/SlingshotJoystick"));
  engine::Input::MouseDown(knob);
  engine::Engine::Frame(step);
  for (int i = 1; i <= 4; ++i) {
    engine::Input::MouseMove(knob + engine::Vector2{0, -30.0f * static_cast<float>(i)});
    engine::Engine::Frame(step);
  }
  engine::Input::MouseUp(knob + engine::Vector2{0, -120});
}

}  // namespace battle_test
