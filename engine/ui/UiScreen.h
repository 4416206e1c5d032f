#pragma once
// Where UI objects are on the screen, for tests and tools that press them the
// way a player would: by injecting pointer input at their screen position.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

/// The screen bounds (pixels) of a UI object's rectangle; empty when it has none.
Rect ScreenRectOf(const GameObject* g);
/// The screen point (pixels) at the centre of a UI object's rectangle.
Vector2 ScreenCenterOf(const GameObject* g);

}  // namespace engine
