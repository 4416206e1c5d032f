#pragma once
// A grid layout with entrance animations: whenever the grid lays out its cells,
// each cell flies in from an offset, turns, fades in and grows, one after
// another with a per-cell delay.
#include "engine/math/Math.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/Layout.h"

class ZmGridLayoutGroup : public engine::GridLayoutGroup {
 public:
  enum class Movement {
    HorizontalRight = 0,
    HorizontalLeft = 1,
    HorizontalBottom = 2,
    VerticalRight = 3,
    VerticalLeft = 4,
    VerticalBottom = 5
  };

  /// The (0,0)-(1,1) curve with flat ends of a new grid.
  static engine::AnimationCurve DefaultCurve() { return engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }

  Movement movement = Movement::HorizontalRight;
  bool isPositionTween = false;
  engine::AnimationCurve curveForPosition = DefaultCurve();
  float durationForPosition = 0.5f;
  float startDelayForPosition = 0.0f;
  float cellDelayForPosition = 0.0f;
  int cellGap = 450;
  bool isRotateTween = false;
  engine::AnimationCurve curveForRotate = DefaultCurve();
  float durationForRotate = 0.5f;
  float startDelayForRotate = 0.0f;
  float cellDelayForRotate = 0.0f;
  engine::Vector3 startRotate{0, 0, 0};
  engine::Vector3 endRotate{1, 1, 1};
  bool isAlphaTween = false;
  engine::AnimationCurve curveForAlpha = DefaultCurve();
  float durationForAlpha = 0.3f;
  float startDelayForAlpha = 0.0f;
  float cellDelayForAlpha = 0.0f;
  /// Fade every graphic under the cell, not only the cell's own.
  bool searchAllChildren = false;
  float startAlpha = 0.0f;
  float endAlpha = 1.0f;
  bool isScaleTween = false;
  engine::AnimationCurve curveForScale = DefaultCurve();
  float durationForScale = 0.3f;
  float startDelayForScale = 0.0f;
  float cellDelayForScale = 0.0f;
  engine::Vector3 cellStartScale{0.1f, 0.1f, 0.1f};
  engine::Vector3 cellEndScale{1, 1, 1};
  /// Master switch of the entrance animations.
  bool isCheckTween = true;

  void CalculateLayoutInputHorizontal() override { GridLayoutGroup::CalculateLayoutInputHorizontal(); }
  void CalculateLayoutInputVertical() override { GridLayoutGroup::CalculateLayoutInputVertical(); }
  void SetLayoutHorizontal() override { GridLayoutGroup::SetLayoutHorizontal(); }
  /// Places the cells, then replays the entrance.
  void SetLayoutVertical() override;

  /// Starts the entrance of every cell.
  void CheckTween();
  /// The local position a cell's flight starts from.
  engine::Vector3 PrePosOfItem(engine::Transform& cell) const;
};
