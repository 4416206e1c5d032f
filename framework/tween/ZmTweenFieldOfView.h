#pragma once
// Tweens a camera's field of view (degrees).
#include "engine/render/Render.h"
#include "framework/tween/ZmValueTween.h"

class ZmTweenFieldOfView : public ZmValueTween<ZmTweenFieldOfView, float> {
 public:
  ZmTweenFieldOfView() : ZmValueTween(100.0f, 100.0f) {}

  engine::Camera* cachedCamera();
  float value();
  void SetValue(float v);
  float fov() { return value(); }

  /// From the present field of view cut to an integer, to `to`.
  static ZmTweenFieldOfView* Begin(engine::Camera* camera, float duration, int to);

 private:
  ZmTweenTarget<engine::Camera> mCamera;
};
