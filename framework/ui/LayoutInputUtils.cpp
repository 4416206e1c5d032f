/*
 * Fits panels and 3D cameras to the shape of the screen. Both behaviours work from a static ratio
 * computed on first use and shared by all instances, so a later change of screen size has no
 * effect until an engine reset sets the caches back to -1.
 */
#include "framework/ui/LayoutInputUtils.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"

namespace {
// A test's engine reset is a new run: the cached screen shape goes with it.
void HookReset() {
  // One hook serves both caches, so whichever ratio is asked for first installs it and later calls
  // return at once.
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  engine::Engine::AddResetHook([] {
    UIAutoAnchor::_screenRatio = -1.0f;
    Camera3DAutoAnchor::_rate = -1.0f;
  });
}
float ScreenWidth() { return static_cast<float>(engine::Device::ScreenWidth()); }
float ScreenHeight() { return static_cast<float>(engine::Device::ScreenHeight()); }
}  // namespace

bool UIAutoAnchor::IsSmallThan1136_640() {
  HookReset();
  // 1024 x 768 gives 1.333 and counts as small; 1920 x 1080 gives 1.778 and does not.
  if (_screenRatio <= 0.0f) _screenRatio = ScreenWidth() / ScreenHeight();
  return _screenRatio < 1.775f;
}

void UIAutoAnchor::ZmInit() {
  engine::GameObject* anchor = gameObject()->Find("Anchor");
  anchorRectTransform = anchor ? anchor->GetComponent<engine::RectTransform>() : nullptr;
  _canvasScaler = gameObject()->GetComponent<engine::CanvasScaler>();
  if (!anchorRectTransform) {
    engine::Log::Error("请将此脚本挂在界面_Panel上，并且包含名字为“Anchor”的子孩子");
    return;
  }
  // Small screens leave here, so the notch margins below are applied on wider screens only.
  if (IsSmallThan1136_640()) {
    if (_canvasScaler) _canvasScaler->matchWidthOrHeight = 0.0f;
    return;
  }
  const std::string& model = engine::Device::Model();
  if (model == "iPhone10,3" || model == "iPhone10,6") {
    // Clear of the notch on both sides in landscape.
    engine::Vector2 min = anchorRectTransform->OffsetMin();
    // Offsets of 0 and 0 become 44 on the left and -44 on the right, which makes the anchor 88
    // units narrower.
    min.x += 44.0f;
    anchorRectTransform->SetOffsetMin(min);
    engine::Vector2 max = anchorRectTransform->OffsetMax();
    max.x -= 44.0f;
    anchorRectTransform->SetOffsetMax(max);
  }
}

float Camera3DAutoAnchor::Rate() {
  HookReset();
  // 1136 x 640 gives 0.5633803 and so a rate of 1; 1024 x 768 gives 0.75 - 0.5633803 + 1, about
  // 1.187.
  if (_rate <= 0.0f) _rate = ScreenHeight() / ScreenWidth() - 0.5633803f + 1.0f;
  return _rate;
}

void Camera3DAutoAnchor::ZmInit() {
  // Scales the present value in place: 60 becomes about 71.2 at a rate of 1.187. A second call on
  // the same camera would scale it again.
  if (auto* camera = gameObject()->GetComponent<engine::Camera>()) camera->fieldOfView *= Rate();
}
