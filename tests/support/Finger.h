#pragma once
// Where the tests' own taps and drags press: only where a finger could. A point off the
// screen, or an object under another graphic that takes the hit, fails the test with both
// named (the same rule as the input script's tap).
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"
#include "screens/InputScript.h"

/// The point a finger presses the object at; a failure of the test when it could not
/// (ignore: an object whose graphics do not count, as a dragged copy under the finger).
inline engine::Vector2 FingerOn(const engine::GameObject* go, const engine::GameObject* ignore = nullptr) {
  if (!go) {
    ADD_FAILURE() << "no object to press";
    return {-1, -1};
  }
  const InputScript::Reach reach = InputScript::FingerOn(go, ignore);
  if (!reach.problem.empty()) ADD_FAILURE() << "a finger cannot press " << reach.problem;
  return reach.point;
}

/// A finger's drag: pressed on the object where a finger can press it, moved by `by` (pixels,
/// right and up) in `moves` equal steps of one frame of `step` seconds each, lifted in the frame
/// after; the lift point must lie on the screen where no UI graphic takes the hit.
inline void FingerDrag(const engine::GameObject* from, engine::Vector2 by, int moves, float step) {
  const engine::Vector2 start = FingerOn(from);
  const engine::Vector2 end = start + by;
  const bool onScreen = end.x >= 0 && end.y >= 0 && end.x < static_cast<float>(engine::Device::ScreenWidth()) &&
                        end.y < static_cast<float>(engine::Device::ScreenHeight());
  if (!onScreen) ADD_FAILURE() << "a finger cannot move to " << end.ToString() << ": it lies outside the screen";
  for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(end))
    if (const engine::GameObject* top = hit.gameObject.Get())
      ADD_FAILURE() << "a finger cannot lift at " << end.ToString() << ": \"" << top->transform().Path()
                    << "\" takes the hit";
  engine::Input::MouseDown(start);
  engine::Engine::Frame(step);
  for (int i = 1; i <= moves; ++i) {
    engine::Input::MouseMove(start + by * (static_cast<float>(i) / static_cast<float>(moves)));
    engine::Engine::Frame(step);
  }
  engine::Input::MouseUp(end);
  engine::Engine::Frame(step);
}
