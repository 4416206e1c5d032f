#pragma once
// A scroll view: dragging or scrolling moves its content inside its viewport.
// Headless there is no inertia; a clamped or elastic view keeps the content
// within its bounds (an elastic one settles when the drag ends).
#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Ref<RectTransform> content;
  /// The visible area; the scroll view's own rectangle when unset.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// Content units moved per scroll line.
  float scrollSensitivity = 1.0f;
  /// Runs with the normalized position whenever the content has moved (checked each frame).
  UiEvent<Vector2> onValueChanged;

  /// 0 at the left or bottom of the content, 1 at the right or top.
  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 value);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 0); }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 1); }
  /// Stops movement (headless: nothing moves by itself).
  void StopMovement() {}

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 protected:
  void OnFrame() override;

 private:
  RectTransform* View() const;
  /// Content bounds in the viewport's local space: min and max corners.
  void Bounds(Vector2& viewMin, Vector2& viewMax, Vector2& contentMin, Vector2& contentMax) const;
  void SetNormalizedPositionAxis(float value, int axis);
  void MoveContent(Vector2 anchored, bool clamp);
  Vector2 ClampOffset(Vector2 delta) const;
  bool LocalPointer(const PointerEventData& data, Vector2& local) const;

  Vector2 pointerStart_;
  Vector2 contentStart_;
  bool dragging_ = false;
  Vector2 lastNormalized_{-1, -1};
  bool reported_ = false;
};

}  // namespace engine
