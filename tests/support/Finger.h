#pragma once
// Where the tests' own taps and drags press: only where a finger could. A point off the
// screen, or an object under another graphic that takes the hit, fails the test with both
// named (the same rule as the input script's tap).
#include <gtest/gtest.h>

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
