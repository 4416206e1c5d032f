#pragma once
// Tweens a UI rectangle's width or height in whole units, keeping its anchors.
#include "engine/ui/RectTransform.h"
#include "framework/tween/ZmValueTween.h"

/// The shared part of the width and height kinds.
template <engine::RectTransform::Axis A>
class ZmTweenRectSize : public ZmValueTween<ZmTweenRectSize<A>, int> {
 public:
  ZmTweenRectSize() : ZmValueTween<ZmTweenRectSize<A>, int>(100, 100) {}

  engine::RectTransform* cachedRect();
  /// The size along the axis cut to an integer.
  int value();
  void SetValue(int v);

 private:
  ZmTweenTarget<engine::RectTransform> mWidget;
};

class ZmTweenWidth : public ZmTweenRectSize<engine::RectTransform::Axis::Horizontal> {
 public:
  int width() { return value(); }
  void SetWidth(int v) { SetValue(v); }
  static ZmTweenWidth* Begin(engine::RectTransform* widget, float duration, int width);
};

class ZmTweenHeight : public ZmTweenRectSize<engine::RectTransform::Axis::Vertical> {
 public:
  int height() { return value(); }
  void SetHeight(int v) { SetValue(v); }
  static ZmTweenHeight* Begin(engine::RectTransform* widget, float duration, int height);
};
