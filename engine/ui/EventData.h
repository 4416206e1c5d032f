#pragma once
// Pointer events of the UI: the data every handler receives and the handler
// interfaces that components implement to receive them.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class Camera;
class Graphic;

/// The kinds of events an event trigger can listen to.
enum class EventTriggerType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  Scroll = 7,
  UpdateSelected = 8,
  Select = 9,
  Deselect = 10,
  Move = 11,
  InitializePotentialDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,
  Submit = 15,
  Cancel = 16,
};

/// One graphic under a screen point.
struct RaycastResult {
  Handle<GameObject> gameObject;
  Handle<Graphic> graphic;
  /// Position in the drawing order (higher is on top).
  int depth = 0;
  int sortingOrder = 0;
  /// Index in the list of results (0 is the topmost).
  int index = 0;
  Vector2 screenPosition;
  Vector3 worldPosition;
  bool IsValid() const { return static_cast<bool>(gameObject); }
};

class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  /// The event system's selected object.
  GameObject* selectedObject() const;
  bool used = false;
  void Use() { used = true; }
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData : public BaseEventData {
 public:
  /// -1 for the mouse's left button, the finger id for a touch.
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  /// Screen position in pixels and its change since the last event.
  Vector2 position;
  Vector2 delta;
  /// Where the pointer went down.
  Vector2 pressPosition;
  Vector2 scrollDelta;
  int clickCount = 0;
  /// Unscaled time of the last press, in seconds.
  float clickTime = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;

  /// The object the pointer is over (with an enter handler).
  Handle<GameObject> pointerEnter;
  /// The object that received the press (or would receive the click).
  Handle<GameObject> pointerPress;
  /// The object actually hit by the press.
  Handle<GameObject> rawPointerPress;
  Handle<GameObject> lastPress;
  /// The object receiving the drag.
  Handle<GameObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Camera* pressEventCamera = nullptr;
  Camera* enterEventCamera = nullptr;
  std::vector<Handle<GameObject>> hovered;

  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
};

// Handler interfaces. A behaviour implementing one receives that event while it
// is enabled and its object active.
class IEventHandler {
 public:
  virtual ~IEventHandler() = default;
};
class IPointerEnterHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual IEventHandler {
 public:
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventHandler {
 public:
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler : public virtual IEventHandler {
 public:
  virtual void OnDrop(PointerEventData& data) = 0;
};
class IScrollHandler : public virtual IEventHandler {
 public:
  virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler : public virtual IEventHandler {
 public:
  virtual void OnSelect(BaseEventData& data) = 0;
};
class IDeselectHandler : public virtual IEventHandler {
 public:
  virtual void OnDeselect(BaseEventData& data) = 0;
};
class ISubmitHandler : public virtual IEventHandler {
 public:
  virtual void OnSubmit(BaseEventData& data) = 0;
};

}  // namespace engine
