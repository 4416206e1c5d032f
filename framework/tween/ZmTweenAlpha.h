#pragma once
// Tweens an alpha: of the object's canvas group, else of its maskable
// graphic, else of its renderer's material colour.
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/tween/ZmTweener.h"

class ZmTweenAlpha : public ZmTweener {
 public:
  float from = 1.0f;
  float to = 1.0f;

  /// Looks the targets up once.
  void Cache();
  /// The alpha: canvas group, else graphic, else material, else 1.
  float value();
  void SetValue(float v);
  float alpha() { return value(); }
  void SetAlpha(float v) { SetValue(v); }

  void OnUpdate(float factor, bool isFinished) override;
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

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
