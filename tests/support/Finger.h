#pragma once
// The tests' own taps and drags go through the game's one finger (input/Finger.h): where a
// finger could not press, the test fails with the reason named.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"
#include "input/Finger.h"
#include "input/Shown.h"

/// The reach's point; a failure of the test naming the problem when the finger could not press.
inline engine::Vector2 PressedAt(const Finger::Reach& reach) {
  if (!reach.problem.empty()) ADD_FAILURE() << "a finger cannot press " << reach.problem;
  return reach.point;
}

/// The point a finger presses the object at; a failure of the test when it could not
/// (ignore: an object whose graphics do not count, as a dragged copy under the finger).
inline engine::Vector2 FingerOn(const engine::GameObject* go, const engine::GameObject* ignore = nullptr) {
  if (!go) {
    ADD_FAILURE() << "no object to press";
    return {-1, -1};
  }
  return PressedAt(Finger::On(go, ignore));
}

/// The point itself, once the finger has checked that pressing there presses the object; a
/// failure of the test when it does not.
inline engine::Vector2 FingerAt(const engine::GameObject* go, engine::Vector2 point) {
  if (!go) {
    ADD_FAILURE() << "no object to press";
    return point;
  }
  return PressedAt(Finger::At(go, point));
}

/// The point itself, once the finger has checked that a press there lands on the 3D scene
/// (a drag that turns the camera, a tap beside the objects); a failure of the test when not.
inline engine::Vector2 FingerOnScene(engine::Vector2 point) {
  return PressedAt(Finger::At(nullptr, point));
}

/// A point a finger lifts at (the end of a drag, a drop): anywhere on the screen.
inline engine::Vector2 FingerLift(engine::Vector2 point) {
  if (const std::string off = Finger::OffScreen(point); !off.empty())
    ADD_FAILURE() << "a finger cannot lift at " << Finger::PointText(point) << ": " << off;
  return point;
}

/// A finger's drag: pressed on the object where a finger can press it, moved by `by` (pixels,
/// right and up) in `moves` equal steps of one frame of `step` seconds each, lifted in the frame
/// after; the lift point must lie on the screen.
inline void FingerDrag(const engine::GameObject* from, engine::Vector2 by, int moves, float step) {
  const engine::Vector2 start = FingerOn(from);
  Finger finger;
  finger.Press(start, FingerLift(start + by), moves);
  engine::Engine::Frame(step);
  while (!finger.Step()) engine::Engine::Frame(step);
  engine::Engine::Frame(step);
}
