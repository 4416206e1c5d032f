/*
 * Turns raw pointer and text input into UI handler calls and keeps the current selection. For a
 * left-button, touch or scroll event, OnPointer ray casts against an updated layout, refreshes the
 * stored data of that pointer and hands over to the hover, press, drag and release steps. Those
 * steps depend on what earlier events left in the record, such as the pressed object and the drag
 * target. Pointer records, the selection and the enabled flag share one static state, which an
 * engine reset restores while the input listeners stay registered.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSettings.h"

namespace engine {
namespace {

struct PointerState {
  // Kept between events so that movement, clicks and drags can be worked out; a touch's record is
  // erased when the touch is released.
  PointerEventData data;
  bool pressed = false;
  bool overUi = false;
};

struct UiState {
  std::map<int, PointerState> pointers;
  Handle<GameObject> selected;
  // True while selection handlers run; a further selection request is refused meanwhile.
  bool selecting = false;
  bool enabled = true;
  int hookId = 0;
  bool resetHooked = false;
  // Not cleared by a reset, so the listeners are added to Input only once.
  bool listening = false;
};

UiState& S() {
  static UiState s;
  return s;
}

// Updates parents before their children; an inactive or destroyed object cuts off its whole
// subtree.
void SyncTree(GameObject* g) {
  if (!g->ActiveInHierarchy() || g->IsDestroyed()) return;
  if (auto* rt = g->GetComponent<RectTransform>()) rt->ForceUpdate();
  for (Transform* child : g->transform().Children()) SyncTree(child->gameObject());
}

// ---- pointer processing ----

Camera* CameraOf(const RaycastResult& r) {
  Graphic* g = r.graphic.Get();
  if (!g) return nullptr;
  Canvas* c = g->canvas();
  return c ? c->EventCamera() : nullptr;
}

template <class H>
void Send(GameObject* g, PointerEventData& d, void (H::*method)(PointerEventData&)) {
  EventSystem::Execute<H>(g, [&](H& h) { (h.*method)(d); });
}

template <class H>
GameObject* SendUp(GameObject* g, PointerEventData& d, void (H::*method)(PointerEventData&)) {
  return EventSystem::ExecuteHierarchy<H>(g, [&](H& h) { (h.*method)(d); });
}

// Release clears the press through here, which leaves the released object in lastPress for the
// multi-click test in Press.
void SetPress(PointerEventData& d, GameObject* g) {
  if (d.pointerPress.Get() == g) return;
  d.lastPress = d.pointerPress;
  d.pointerPress = Handle<GameObject>(g);
}

// The nearest object at or above both a and b, or nullptr when they are in separate trees.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = x->Parent())
    for (GameObject* y = b; y; y = y->Parent())
      if (x == y) return x;
  return nullptr;
}

// Tells only the objects whose hover state changes. Moving from button A to its sibling B under
// panel P sends exit to A and enter to B, and nothing to P, their common root.
void HandleEnterExit(PointerEventData& d, GameObject* newEnter) {
  if (!newEnter || !d.pointerEnter) {
    // Loops over a copy, so a handler that causes the list to change can't invalidate the
    // iteration.
    for (auto& h : std::vector<Handle<GameObject>>(d.hovered))
      if (GameObject* g = h.Get()) Send<IPointerExitHandler>(g, d, &IPointerExitHandler::OnPointerExit);
    d.hovered.clear();
    if (!newEnter) {
      d.pointerEnter.Reset();
      return;
    }
  }
  if (d.pointerEnter.Get() == newEnter) return;
  GameObject* common = CommonRoot(d.pointerEnter.Get(), newEnter);
  if (GameObject* old = d.pointerEnter.Get()) {
    for (GameObject* t = old; t && t != common; t = t->Parent()) {
      Send<IPointerExitHandler>(t, d, &IPointerExitHandler::OnPointerExit);
      auto& hv = d.hovered;
      hv.erase(std::remove_if(hv.begin(), hv.end(), [t](const Handle<GameObject>& h) { return h.Get() == t; }),
               hv.end());
    }
  }
  d.pointerEnter = Handle<GameObject>(newEnter);
  for (GameObject* t = newEnter; t && t != common; t = t->Parent()) {
    Send<IPointerEnterHandler>(t, d, &IPointerEnterHandler::OnPointerEnter);
    // Objects on the path are recorded whether or not they have an enter handler, so each gets its
    // exit later.
    d.hovered.emplace_back(t);
  }
}

void ProcessDrag(PointerEventData& d) {
  GameObject* drag = d.pointerDrag.Get();
  if (!drag) return;
  const float threshold = UiSettings::DragThreshold();
  // Squared lengths avoid a square root: with a threshold of 10, a move of (6, 8) gives 100 >= 100
  // and starts the drag.
  if (!d.dragging && (!d.useDragThreshold || (d.pressPosition - d.position).SqrMagnitude() >= threshold * threshold)) {
    Send<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
    d.dragging = true;
  }
  if (!d.dragging) return;
  // When one object takes both press and drag, the press is kept, and a release over it can still
  // click.
  if (d.pointerPress.Get() != drag) {
    // The press turned into a drag of another object: the pressed object is released without a click.
    if (GameObject* press = d.pointerPress.Get()) Send<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
    d.eligibleForClick = false;
    SetPress(d, nullptr);
    d.rawPointerPress.Reset();
  }
  // Fetched again because the handlers called above may have changed or destroyed the target.
  if (GameObject* g = d.pointerDrag.Get()) Send<IDragHandler>(g, d, &IDragHandler::OnDrag);
}

void Press(PointerState& ps, GameObject* over, const RaycastResult& hit) {
  PointerEventData& d = ps.data;
  d.eligibleForClick = true;
  d.delta = {};
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.pointerPressRaycast = hit;
  d.pressEventCamera = CameraOf(hit);
  // The pressed selectable (or trigger) becomes the selection; pressing elsewhere clears it.
  GameObject* select = EventSystem::GetEventHandler<ISelectHandler>(over);
  if (select != S().selected.Get()) EventSystem::SetSelectedGameObject(select);
  GameObject* pressed = SendUp<IPointerDownHandler>(over, d, &IPointerDownHandler::OnPointerDown);
  // Without a down handler the click handler counts as pressed, so a component that handles only
  // clicks still gets them.
  if (!pressed) pressed = EventSystem::GetEventHandler<IPointerClickHandler>(over);
  const float now = static_cast<float>(Engine::UnscaledTime());
  // Counts up only for the same object pressed again in time. With a limit of 0.3 s, presses at
  // 1.0, 1.2 and 1.6 count 1, 2 and 1.
  if (pressed && pressed == d.lastPress.Get() && now - d.clickTime < UiSettings::MultiClickTime()) ++d.clickCount;
  else d.clickCount = 1;
  d.clickTime = now;
  SetPress(d, pressed);
  d.rawPointerPress = Handle<GameObject>(over);
  // The drag target is fixed at the press; OnBeginDrag waits until ProcessDrag sees enough
  // movement.
  d.pointerDrag = Handle<GameObject>(EventSystem::GetEventHandler<IDragHandler>(over));
  if (GameObject* drag = d.pointerDrag.Get())
    Send<IInitializePotentialDragHandler>(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  ps.pressed = true;
}

// Sends pointer up, then either a click or a drop, then the end of the drag. The drag fields are
// cleared last, so the drop and end handlers can still read them.
void Release(PointerState& ps, GameObject* over) {
  PointerEventData& d = ps.data;
  if (GameObject* press = d.pointerPress.Get()) Send<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
  GameObject* clickHandler = EventSystem::GetEventHandler<IPointerClickHandler>(over);
  // Looked up again, since the up handler may have destroyed the object.
  GameObject* press = d.pointerPress.Get();
  // A click needs the release to find the same handler as the press; otherwise a running drag is
  // dropped on the object below.
  if (press && press == clickHandler && d.eligibleForClick)
    Send<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick);
  else if (d.pointerDrag.Get() && d.dragging)
    SendUp<IDropHandler>(over, d, &IDropHandler::OnDrop);
  d.eligibleForClick = false;
  SetPress(d, nullptr);
  d.rawPointerPress.Reset();
  if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
    Send<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
  d.dragging = false;
  d.pointerDrag.Reset();
  ps.pressed = false;
}

void OnPointer(const PointerEvent& e) {
  auto& s = S();
  const bool left = e.isTouch || e.pointerId == -1;
  // Other mouse buttons are ignored here, except for scroll events.
  if (!left && e.kind != PointerEventKind::Scroll) return;
  PointerState& ps = s.pointers[e.pointerId];
  PointerEventData& d = ps.data;
  d.pointerId = e.pointerId;
  d.button = PointerButton::Left;
  // Done before the enabled check, so IsPointerOverGameObject stays current while event delivery
  // is off.
  const std::vector<RaycastResult> hits = EventSystem::RaycastAll(e.position);
  ps.overUi = !hits.empty();
  if (!s.enabled) return;
  const RaycastResult hit = hits.empty() ? RaycastResult{} : hits.front();
  GameObject* over = hit.gameObject.Get();
  const Vector2 previous = d.position;
  d.delta = e.position - previous;
  d.position = e.position;
  d.pointerCurrentRaycast = hit;
  d.enterEventCamera = CameraOf(hit);
  switch (e.kind) {
    case PointerEventKind::Down:
      // Hover comes first, so enter handlers run before down handlers even for a touch whose first
      // event is the press.
      HandleEnterExit(d, over);
      Press(ps, over, hit);
      break;
    case PointerEventKind::Move:
      HandleEnterExit(d, over);
      if (ps.pressed) ProcessDrag(d);
      break;
    case PointerEventKind::Up:
    case PointerEventKind::Cancel:
      if (!ps.pressed) break;
      // The release may lie beyond the last move; this delivers that final stretch as a drag
      // before it ends.
      if (e.kind == PointerEventKind::Up && d.delta.SqrMagnitude() > 0) ProcessDrag(d);
      if (e.kind == PointerEventKind::Cancel) d.eligibleForClick = false;
      // A cancel passes no object and has lost its click eligibility, yet the pressed object still
      // gets its up event and a running drag its end.
      Release(ps, e.kind == PointerEventKind::Cancel ? nullptr : over);
      if (e.isTouch) {
        HandleEnterExit(d, nullptr);
        // Destroys the record that ps and d refer to, so neither may be used after this.
        s.pointers.erase(e.pointerId);
      } else if (d.pointerEnter.Get() != over) {
        HandleEnterExit(d, over);
      }
      break;
    case PointerEventKind::Scroll:
      d.scrollDelta = e.scrollDelta;
      SendUp<IScrollHandler>(over, d, &IScrollHandler::OnScroll);
      // Cleared so that later events of this pointer don't carry an old scroll amount.
      d.scrollDelta = {};
      break;
  }
}

void OnText(const std::string& text) {
  if (!S().enabled) return;
  GameObject* g = S().selected.Get();
  if (!g) return;
  auto* field = g->GetComponent<InputField>();
  // Text reaches the selected object only when it has an active input field that holds the focus.
  if (field && field->IsActiveAndEnabled() && field->IsFocused()) field->TypeText(text);
}

}  // namespace

GameObject* BaseEventData::selectedObject() const { return EventSystem::CurrentSelectedGameObject(); }

// Runs once a frame through the frame hook and again in each ray cast, so hits are tested against
// current rectangles.
void EventSystem::UpdateLayout() {
  LayoutRebuilder::RebuildDirty();
  for (GameObject* root : World::Roots()) SyncTree(root);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
  UpdateLayout();
  std::vector<RaycastResult> out;
  const std::vector<CanvasDrawGroup> groups = CanvasDrawOrder();
  int depth = 0;
  for (const auto& g : groups) depth += static_cast<int>(g.graphics.size());
  for (auto gi = groups.rbegin(); gi != groups.rend(); ++gi) {
    for (auto it = gi->graphics.rbegin(); it != gi->graphics.rend(); ++it) {
      // Lowered before the checks, so skipped graphics keep their place in the numbering: groups
      // of 3 and 2 graphics number from 4 at the top to 0.
      --depth;
      Graphic* gr = *it;
      if (!gr->raycastTarget || !gr->IsActiveAndEnabled() || gr->IsDestroyed()) continue;
      if (!gr->Raycast(screen, gi->camera)) continue;
      RaycastResult r;
      r.gameObject = Handle<GameObject>(gr->gameObject());
      r.graphic = Handle<Graphic>(gr);
      r.depth = depth;
      r.sortingOrder = gi->sortingOrder;
      r.index = static_cast<int>(out.size());
      r.screenPosition = screen;
      RectTransformUtility::ScreenPointToWorldPointInRectangle(gr->rectTransform(), screen, gi->camera,
                                                               r.worldPosition);
      out.push_back(r);
    }
  }
  return out;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  // Uses find, as indexing would create a record for an unknown pointer.
  auto it = S().pointers.find(pointerId);
  return it != S().pointers.end() && it->second.overUi;
}

GameObject* EventSystem::CurrentSelectedGameObject() { return S().selected.Get(); }

void EventSystem::SetSelectedGameObject(GameObject* g) {
  auto& s = S();
  if (s.selecting) {
    Log::Error("EventSystem: a selection was asked for while one was being made");
    return;
  }
  if (s.selected.Get() == g) return;
  s.selecting = true;
  BaseEventData data;
  if (GameObject* old = s.selected.Get()) Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
  // The old object is still the selection during OnDeselect; the new one already is during
  // OnSelect.
  s.selected = Handle<GameObject>(g);
  if (g) Execute<ISelectHandler>(g, [&](ISelectHandler& h) { h.OnSelect(data); });
  s.selecting = false;
}

void EventSystem::SetEnabled(bool enabled) { S().enabled = enabled; }
bool EventSystem::IsEnabled() { return S().enabled; }

// Called for each canvas that is attached; the flags make repeated calls do nothing.
void EventSystem::EnsureInstalled() {
  auto& s = S();
  if (!s.listening) {
    s.listening = true;
    Input::AddPointerListener(OnPointer, 0);
    Input::AddTextListener(OnText);
  }
  if (!s.resetHooked) {
    s.resetHooked = true;
    Engine::AddResetHook([] {
      auto& st = S();
      // Lets the next canvas register the layout hook again after a reset.
      st.hookId = 0;
      st.pointers.clear();
      st.selected.Reset();
      st.selecting = false;
      st.enabled = true;
    });
  }
  if (s.hookId == 0) s.hookId = Engine::AddFrameHook(UpdateLayout, FramePhase::AfterUpdate, 100);
}

}  // namespace engine
