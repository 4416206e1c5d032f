#pragma once
// Tweens of UI values: an image's fill amount, a number shown in a text and a
// slider's value.
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/tween/ZmValueTween.h"

class ZmTweenImageSlider : public ZmValueTween<ZmTweenImageSlider, float> {
 public:
  ZmTweenImageSlider() : ZmValueTween(0.0f, 1.0f) {}

  engine::Image* cachedImage();
  float value();
  void SetValue(float v);

  static ZmTweenImageSlider* Begin(engine::Image* image, float duration, int to);

 private:
  ZmTweenTarget<engine::Image> mImage;
};

class ZmTweenNumber : public ZmValueTween<ZmTweenNumber, int> {
 public:
  ZmTweenNumber() : ZmValueTween(100, 100) {}
  /// The label written; none: the label on the tween's own object.
  engine::Ref<engine::Text> label;

  engine::Text* cachedText();
  /// The shown text as a decimal integer; 0 when it is none.
  int value();
  void SetValue(int v);

  /// From the number shown, to `to`.
  static ZmTweenNumber* Begin(engine::Text* text, float duration, int to);

 private:
  ZmTweenTarget<engine::Text> mText;
};

class ZmTweenSlider : public ZmValueTween<ZmTweenSlider, float> {
 public:
  ZmTweenSlider() : ZmValueTween(0.0f, 1.0f) {}

  engine::Slider* cachedSlider();
  float value();
  /// Through the slider's own setter (its value-changed event runs).
  void SetValue(float v);

  static ZmTweenSlider* Begin(engine::Slider* slider, float duration, int to);

 private:
  ZmTweenTarget<engine::Slider> mSlider;
};
