/*
 * Keeps the settings in one function-local static, built on first use and shared by all callers.
 */
#include "engine/ui/UiSettings.h"

namespace engine {
namespace {
struct Settings {
  Vector2 designSize{1136.0f, 640.0f};
  float dragThreshold = 10.0f;
};
Settings& S() {
  static Settings s;
  return s;
}
}  // namespace

Vector2 UiSettings::DesignSize() { return S().designSize; }
void UiSettings::SetDesignSize(Vector2 size) {
  // Rejected whole if either side is not positive: (800, 0) keeps the previous size.
  if (size.x > 0 && size.y > 0) S().designSize = size;
}
float UiSettings::DragThreshold() { return S().dragThreshold; }
void UiSettings::SetDragThreshold(float pixels) { S().dragThreshold = pixels < 0 ? 0 : pixels; }
float UiSettings::MultiClickTime() { return 0.3f; }

}  // namespace engine
