#pragma once
// Settings of the UI toolkit: the design size that canvas scalers default to
// and the distance a pointer must move before a press becomes a drag.
#include "engine/math/Math.h"

namespace engine {

class UiSettings {
 public:
  /// The design size in pixels (default 1136 x 640); new canvas scalers take it as their reference.
  static Vector2 DesignSize();
  static void SetDesignSize(Vector2 size);
  /// Pixels a pressed pointer must move before a drag begins (default 10).
  static float DragThreshold();
  static void SetDragThreshold(float pixels);
  /// Seconds within which a second press on the same object counts as a double click (default 0.3).
  static float MultiClickTime();
};

}  // namespace engine
