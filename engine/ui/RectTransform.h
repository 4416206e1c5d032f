#pragma once
// The rectangle of a UI object: anchors in its parent's rectangle, a pivot, an
// anchored position and a size offset. It drives the object's local position:
// the pivot sits at the anchor reference point plus the anchored position.
// Moving the transform directly (tweens, layouts) moves the anchored position
// with it. An object that gets a rectangle keeps its local offset as the anchored
// position. A root canvas in screen space is sized and placed by its canvas.
//
// Coordinates: a rectangle's local space has its pivot at the origin, x right,
// y up; screen points are pixels from the bottom-left corner.
#include <array>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas;
class Camera;

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  /// Anchor corners as fractions of the parent's rectangle (0,0 bottom-left).
  Vector2 AnchorMin() const;
  void SetAnchorMin(Vector2 v);
  Vector2 AnchorMax() const;
  void SetAnchorMax(Vector2 v);
  /// Pivot as a fraction of the own rectangle.
  Vector2 Pivot() const;
  void SetPivot(Vector2 v);
  /// Pivot position relative to the anchor reference point, in parent units.
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  Vector3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 v);
  /// Size minus the anchors' span in the parent, in parent units.
  Vector2 SizeDelta() const;
  void SetSizeDelta(Vector2 v);
  /// Lower-left corner offset from the lower-left anchor.
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 v);
  /// Upper-right corner offset from the upper-right anchor.
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 v);

  /// The rectangle in local space (x, y of the lower-left corner relative to the pivot).
  Rect GetRect() const;
  /// Width and height in local units.
  Vector2 Size() const;
  /// Sets the size along an axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Anchors to one parent edge and places the rectangle inset units from it with the size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  /// Corners in local space, same order.
  std::array<Vector3, 4> GetLocalCorners() const;

  /// The parent's rectangle, or nullptr.
  RectTransform* ParentRect() const;
  /// The nearest enabled canvas at or above this object, or nullptr.
  Canvas* GetCanvas() const;
  /// Brings the local position up to date with the anchors and the parent's size.
  void ForceUpdate() const { Sync(); }

 protected:
  void OnAttached() override;
  void OnTransformParentChanged() override;

 private:
  void Sync() const;
  void DriveRootCanvas(const Canvas& canvas) const;
  Vector2 AnchorReference(const RectTransform* parent) const;
  void Write() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  mutable Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100.0f, 100.0f};
  // The local position written last and the anchor reference it was written for.
  mutable Vector2 lastLocal_{};
  mutable Vector2 lastReference_{};
  mutable Vector2 parentSize_{};
  const void* lastParent_ = nullptr;
};

/// Conversions between screen points and rectangles.
class RectTransformUtility {
 public:
  /// The screen point (pixels) of a world point seen through cam (nullptr: screen-space overlay).
  static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& world);
  /// The point of the rectangle's plane under a screen point, in its local space; false when the
  /// plane is not hit.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* cam,
                                                 Vector2& local);
  /// The world point of the rectangle's plane under a screen point.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* cam,
                                                 Vector3& world);
  /// True when the screen point falls inside the rectangle.
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* cam);
};

}  // namespace engine
