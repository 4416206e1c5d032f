#pragma once
// Automatic layout. A layout group places its active child rectangles; the UI
// rebuilds a group whenever its children, its size or its settings change
// (checked once a frame, after the per-frame updates, and before every hit
// test), in four passes that derived groups may override: horizontal input,
// horizontal placement, vertical input, vertical placement.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int Horizontal() const { return left + right; }
  int Vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  /// Collects the children to lay out and computes the horizontal sizes.
  virtual void CalculateLayoutInputHorizontal();
  virtual void CalculateLayoutInputVertical() = 0;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;

  float MinWidth() const { return total_[0][0]; }
  float PreferredWidth() const { return total_[0][1]; }
  float MinHeight() const { return total_[1][0]; }
  float PreferredHeight() const { return total_[1][1]; }
  /// The active child rectangles found by the last horizontal input pass, in sibling order.
  const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }
  /// Asks for a rebuild at the next check.
  void MarkDirty() { dirty_ = true; }
  /// True when the group needs a rebuild.
  bool IsDirty() const;
  /// Runs the four passes now (and the content-size fitter on the same object).
  void Rebuild();
  RectTransform& rectTransform() const;

 protected:
  void OnAttached() override;
  void OnEnabled() override { MarkDirty(); }
  void OnDisabled() override { MarkDirty(); }
  /// Appends the settings a rebuild depends on (derived groups add theirs).
  virtual void AppendSignature(std::vector<double>& out) const;
  void SetLayoutInputForAxis(float minSize, float preferredSize, int axis);
  /// Offset of the first child along the axis for the space the children need.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  /// Places a child along an axis from the top (y) or left (x) edge.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

 private:
  std::vector<double> Signature() const;
  std::vector<RectTransform*> rectChildren_;
  float total_[2][2] = {{0, 0}, {0, 0}};
  std::vector<double> signature_;
  bool dirty_ = true;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 protected:
  void AppendSignature(std::vector<double>& out) const override;

 private:
  void SetCellsAlongAxis(int axis);
};

/// Sizes its own rectangle to the layout group (or text) on its object.
class ContentSizeFitter : public Behaviour {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  /// Applies the fit along one axis (0 horizontal, 1 vertical).
  void SetLayout(int axis);
};

class LayoutRebuilder {
 public:
  /// Marks the layout group on the rectangle's object (or the nearest above it) for a rebuild.
  static void MarkLayoutForRebuild(RectTransform* rect);
  /// Rebuilds the layout groups at and below the rectangle now.
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  /// Rebuilds every active group that needs it, parents before children.
  static void RebuildDirty();
};

}  // namespace engine
