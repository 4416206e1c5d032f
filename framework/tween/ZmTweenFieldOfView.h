#pragma once
// Tweens a camera's field of view (degrees).
#include "engine/render/Render.h"
#include "framework/tween/ZmTweener.h"

class ZmTweenFieldOfView : public ZmTweener {
 public:
  float from = 100.0f;
  float to = 100.0f;

  engine::Camera* cachedCamera();
  float value();
  void SetValue(float v);
  float fov() { return value(); }

  void OnUpdate(float factor, bool isFinished) override;
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { SetValue(from); }
  void SetCurrentValueToEnd() { SetValue(to); }

  /// From the present field of view cut to an integer, to `to`.
  static ZmTweenFieldOfView* Begin(engine::Camera* camera, float duration, int to);

 private:
  engine::Handle<engine::Camera> mCamera;
};
