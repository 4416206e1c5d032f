#pragma once
// Tweens an alpha: of the object's canvas group, else of its maskable
// graphic, else of its renderer's material colour.
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/math/Math.h"
#include "framework/tween/ZmValueTween.h"

class ZmTweenAlpha : public ZmValueTween<ZmTweenAlpha, float> {
 public:
  ZmTweenAlpha() : ZmValueTween(1.0f, 1.0f) {}

  /// Looks the targets up once.
  void Cache();
  /// The alpha: canvas group, else graphic, else material, else 1.
  float value();
  void SetValue(float v);
  float alpha() { return value(); }
  void SetAlpha(float v) { SetValue(v); }

  /// Kept between the ends.
  static float Blend(float a, float b, float f) { return engine::Mathf::Lerp(a, b, f); }

  /// Starts a fade to alpha after delay seconds.
  static ZmTweenAlpha* Begin(engine::GameObject* go, float duration, float alpha, float delay);
  static ZmTweenAlpha* Begin(engine::Component* c, float duration, float alpha, float delay) {
    return c ? Begin(c->gameObject(), duration, alpha, delay) : nullptr;
  }

 protected:
  bool mCached = false;
  engine::Handle<engine::CanvasGroup> canvasAlpha;
  engine::Handle<engine::MaskableGraphic> maskGraphic;
  engine::Handle<engine::Renderer> renderAlpha;
};
