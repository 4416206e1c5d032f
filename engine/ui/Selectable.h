#pragma once
// Interactive controls: the selectable base (interactable flag, target
// graphic, press and hover state; a control that is not interactable is drawn
// with its state graphic dimmed), buttons with a click event that two buttons
// may share, toggles with groups, and sliders.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  /// The tint a control that is not interactable gives its state graphic: a grey at half alpha.
  static constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  bool interactable = true;
  /// The graphic that shows the control's state.
  Ref<Graphic> targetGraphic;

  /// The own flag and every canvas group above allow interaction.
  bool IsInteractable() const;
  /// The graphic the state shows on: the target graphic, else the graphic on the control's own
  /// object (nullptr when there is none).
  Graphic* StateGraphic() const;
  bool IsPressed() const { return pressed_; }
  bool IsHighlighted() const { return hovered_; }
  bool IsSelected() const { return selected_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnSelect(BaseEventData& data) override;
  void OnDeselect(BaseEventData& data) override;

 protected:
  void OnDisabled() override;

 private:
  bool pressed_ = false;
  bool hovered_ = false;
  bool selected_ = false;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  using ClickEvent = UiEvent<>;
  /// The click event; assign another button's event to share its listeners.
  std::shared_ptr<ClickEvent> onClick = std::make_shared<ClickEvent>();

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit(BaseEventData& data) override;

 private:
  void Press();
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  /// Runs with the new value whenever the value changes, also when code changes it.
  UiEvent<bool> onValueChanged;
  /// Shown (renderer alpha 1) while on, faded (alpha 0) while off.
  Ref<Graphic> graphic;

  bool IsOn() const { return isOn_; }
  /// Sets the value; a group without allowSwitchOff keeps its last toggle on.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* Group() const;
  void SetGroup(ToggleGroup* group);
  /// Sets the group by a path from this object (templates).
  void SetGroupPath(std::string path) { group_.SetPath(gameObject(), std::move(path)); }

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit(BaseEventData& data) override;

 protected:
  void OnEnabled() override { ShowGraphic(); }

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;
  /// The active and enabled toggles of this group, in creation order.
  std::vector<Toggle*> Toggles() const;
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const;
  void SetAllTogglesOff();
  /// Turns every other toggle of the group off (the toggle turning on calls this).
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  /// Stretched from the start to the value.
  Ref<RectTransform> fillRect;
  /// Placed at the value.
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  UiEvent<float> onValueChanged;

  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  float Value() const { return value_; }
  /// Sets the value, clamped to the range (and rounded, half to even, with whole numbers).
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float NormalizedValue() const;
  void SetNormalizedValue(float v);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

 protected:
  // The fill and handle may be built after the value was set (templates): place them now.
  void OnEnabled() override { UpdateVisuals(); }

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& data);
  float minValue_ = 0, maxValue_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
};

}  // namespace engine
