#pragma once
// Tweens of UI values: an image's fill amount, a number shown in a text and a
// slider's value.
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/tween/ZmTweener.h"

class ZmTweenImageSlider : public ZmTweener {
 public:
  float from = 0.0f;
  float to = 1.0f;

  engine::Image* cachedImage();
  float value();
  void SetValue(float v);

  void OnUpdate(float factor, bool isFinished) override;
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { SetValue(from); }
  void SetCurrentValueToEnd() { SetValue(to); }

  static ZmTweenImageSlider* Begin(engine::Image* image, float duration, int to);

 private:
  engine::Handle<engine::Image> mImage;
};

class ZmTweenNumber : public ZmTweener {
 public:
  int from = 100;
  int to = 100;
  /// The label written; none: the label on the tween's own object.
  engine::Ref<engine::Text> label;

  engine::Text* cachedText();
  /// The shown text as a decimal integer; 0 when it is none.
  int value();
  void SetValue(int v);

  void OnUpdate(float factor, bool isFinished) override;
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { SetValue(from); }
  void SetCurrentValueToEnd() { SetValue(to); }

  /// From the number shown, to `to`.
  static ZmTweenNumber* Begin(engine::Text* text, float duration, int to);

 private:
  engine::Handle<engine::Text> mText;
};

class ZmTweenSlider : public ZmTweener {
 public:
  float from = 0.0f;
  float to = 1.0f;

  engine::Slider* cachedSlider();
  float value();
  /// Through the slider's own setter (its value-changed event runs).
  void SetValue(float v);

  void OnUpdate(float factor, bool isFinished) override;
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { SetValue(from); }
  void SetCurrentValueToEnd() { SetValue(to); }

  static ZmTweenSlider* Begin(engine::Slider* slider, float duration, int to);

 private:
  engine::Handle<engine::Slider> mSlider;
};
