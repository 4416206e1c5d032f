#pragma once
// Tweens a colour: of the object's maskable graphic, else of its renderer's material.
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "framework/tween/ZmValueTween.h"

class ZmTweenColor : public ZmValueTween<ZmTweenColor, engine::Color> {
 public:
  ZmTweenColor() : ZmValueTween(engine::Color::White(), engine::Color::White()) {}

  void Cache();
  /// The colour: graphic, else material, else black.
  engine::Color value();
  void SetValue(const engine::Color& c);
  engine::Color color() { return value(); }
  void SetColor(const engine::Color& c) { SetValue(c); }

  /// Kept between the ends.
  static engine::Color Blend(const engine::Color& a, const engine::Color& b, float f) {
    return engine::Color::Lerp(a, b, f);
  }

  static ZmTweenColor* Begin(engine::GameObject* go, float duration, const engine::Color& color);
  static ZmTweenColor* Begin(engine::Component* c, float duration, const engine::Color& color) {
    return c ? Begin(c->gameObject(), duration, color) : nullptr;
  }

 protected:
  bool mCached = false;
  engine::Handle<engine::MaskableGraphic> maskGraphic;
  engine::Handle<engine::Renderer> materialColor;
};
