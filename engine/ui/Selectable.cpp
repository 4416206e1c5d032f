/*
 * Turns pointer, select, submit and drag events into the state of buttons, toggles and sliders. A
 * change to a toggle or slider, from input or from code, goes through its private Set, which drops
 * a change to the same value, updates the visuals and then runs the listeners. A group holds no
 * list of its toggles: it finds them by scanning the world, and a toggle turning on asks it to
 * turn the others off.
 */
#include "engine/ui/Selectable.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

// ---- Selectable ----

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

Graphic* Selectable::StateGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return gameObject()->GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData& data) {
  if (data.button == PointerButton::Left) pressed_ = true;
}
void Selectable::OnPointerUp(PointerEventData& data) {
  if (data.button == PointerButton::Left) pressed_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { hovered_ = false; }
void Selectable::OnSelect(BaseEventData&) { selected_ = true; }
void Selectable::OnDeselect(BaseEventData&) { selected_ = false; }
void Selectable::OnDisabled() { pressed_ = hovered_ = false; }

// ---- Button ----

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  std::shared_ptr<ClickEvent> event = onClick;  // a listener may replace the event
  if (event) event->Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
  if (data.button == PointerButton::Left) Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

// ---- Toggle ----

ToggleGroup* Toggle::Group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
  group_ = group;
  // A toggle that joins while on wins: the others are turned off with notification. One that is
  // off or not active joins without touching them.
  if (group && isOn_ && IsActiveAndEnabled()) group->NotifyToggleOn(this);
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  ToggleGroup* g = Group();
  const bool grouped = g && IsActiveAndEnabled();
  // A group that may not be empty keeps its last toggle on.
  if (grouped && !on && !g->allowSwitchOff && g->ActiveToggles().size() <= 1) return;
  // Set before the group is told, so listeners of toggles going off already see this one on. With
  // A on and B turned on, A's event (false) runs before B's (true).
  isOn_ = on;
  if (grouped && on) g->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  // Set may refuse: a click on the last toggle on, in a group without allowSwitchOff, changes
  // nothing and runs no event.
  SetIsOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData&) {
  if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  // Only toggles that are live take part, as a disabled toggle leaves its group.
  for (Toggle* t : World::FindObjectsOfType<Toggle>())
    if (t->IsActiveAndEnabled() && t->Group() == this) out.push_back(t);
  return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Toggles())
    if (t->IsOn()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::SetAllTogglesOff() {
  const bool old = allowSwitchOff;
  // Without this, Set would refuse to turn the last toggle off. The flag stays true while the
  // listeners run.
  allowSwitchOff = true;
  for (Toggle* t : Toggles()) t->SetIsOn(false);
  allowSwitchOff = old;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  for (Toggle* t : Toggles())
    if (t != toggle && t->IsOn()) {
      // Written directly, so the last-toggle check in Set does not apply. IsOn is tested as the
      // loop goes, so a toggle an earlier listener turned off is not notified again.
      t->isOn_ = false;
      t->ShowGraphic();
      if (notify) t->onValueChanged.Invoke(false);
    }
}

// ---- Slider ----

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
  // Set returns early when the value stands, yet its place in the range has moved: with 5 in 0 to
  // 10, a minimum of 4 shifts it from 0.5 to 1/6.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
  float nv = Mathf::Clamp(v, minValue_, maxValue_);
  if (wholeNumbers_) nv = Mathf::RoundHalfEven(nv);
  if (nv == value_) return;
  value_ = nv;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(nv);
}

float Slider::NormalizedValue() const {
  if (std::fabs(maxValue_ - minValue_) < 1e-6f) return 0.0f;
  return Mathf::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue_ + (maxValue_ - minValue_) * Mathf::Clamp01(v)); }

// Anchors carry the value as a share of the parent; the other axis stays stretched from 0 to 1. At
// 0.25 left to right the fill spans 0 to 0.25 and the handle sits at 0.25; right to left they are
// 0.75 to 1 and 0.75.
void Slider::UpdateVisuals() {
  const int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
  const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const float n = NormalizedValue();
  auto set = [axis](Vector2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 mn{0, 0}, mx{1, 1};
    if (reverse) set(mn, 1 - n);
    else set(mx, n);
    fill->SetAnchorMin(mn);
    fill->SetAnchorMax(mx);
    if (auto* image = fill->gameObject()->GetComponent<Image>(); image && image->type == Image::Type::Filled)
      image->SetFillAmount(n);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 mn{0, 0}, mx{1, 1};
    set(mn, reverse ? 1 - n : n);
    set(mx, reverse ? 1 - n : n);
    handle->SetAnchorMin(mn);
    handle->SetAnchorMax(mx);
  }
}

void Slider::UpdateDrag(const PointerEventData& data) {
  // Measured in the parent that the handle's or fill's anchors refer to, so pointer and visuals
  // share one scale. In an area 200 wide starting at -100, local x -50 gives 0.25, which is 2 in a
  // range of 0 to 8, or 6 right to left.
  const RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.Get()) area = h->ParentRect();
  if (!area)
    if (RectTransform* f = fillRect.Get()) area = f->ParentRect();
  if (!area) area = gameObject()->GetComponent<RectTransform>();
  if (!area) return;
  const Canvas* canvas = area->GetCanvas();
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, data.position,
                                                                canvas ? canvas->EventCamera() : nullptr, local))
    return;
  const Rect r = area->GetRect();
  const int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
  const float size = axis == 0 ? r.width : r.height;
  if (size <= 0) return;
  float f = axis == 0 ? (local.x - r.xMin()) / size : (local.y - r.yMin()) / size;
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) f = 1 - f;
  SetNormalizedValue(f);
}

void Slider::OnPointerDown(PointerEventData& data) {
  // The base records the press even when the control is not interactable; only the value change is
  // guarded.
  Selectable::OnPointerDown(data);
  if (data.button == PointerButton::Left && IsActiveAndEnabled() && IsInteractable()) UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (data.button == PointerButton::Left && IsActiveAndEnabled() && IsInteractable()) UpdateDrag(data);
}

}  // namespace engine
