#pragma once
// Tweens a UI rectangle's width or height in whole units, keeping its anchors.
#include "engine/ui/RectTransform.h"
#include "framework/tween/ZmTweener.h"

class ZmTweenWidth : public ZmTweener {
 public:
  int from = 100;
  int to = 100;

  engine::RectTransform* cachedRect();
  /// The width cut to an integer.
  int value();
  void SetValue(int v);
  int width() { return value(); }
  void SetWidth(int v) { SetValue(v); }

  void OnUpdate(float factor, bool isFinished) override;
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { SetValue(from); }
  void SetCurrentValueToEnd() { SetValue(to); }

  static ZmTweenWidth* Begin(engine::RectTransform* widget, float duration, int width);

 private:
  engine::Handle<engine::RectTransform> mWidget;
};

class ZmTweenHeight : public ZmTweener {
 public:
  int from = 100;
  int to = 100;

  engine::RectTransform* cachedRect();
  /// The height cut to an integer.
  int value();
  void SetValue(int v);
  int height() { return value(); }
  void SetHeight(int v) { SetValue(v); }

  void OnUpdate(float factor, bool isFinished) override;
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { SetValue(from); }
  void SetCurrentValueToEnd() { SetValue(to); }

  static ZmTweenHeight* Begin(engine::RectTransform* widget, float duration, int height);

 private:
  engine::Handle<engine::RectTransform> mWidget;
};
