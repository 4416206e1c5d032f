// The utilities system's pointer-over-UI test, over the UI hit test.
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/UtilsSystem.h"

bool UtilsSystem::ClickIsOverUi() const {
  // At the pointer's present position (the last touch for touches).
  return !engine::EventSystem::RaycastAll(engine::Input::LastPointerPosition()).empty();
}
