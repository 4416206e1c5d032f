#pragma once
// Per-object event entries: each entry names one event kind and holds the
// listeners run for it. The trigger receives every kind of pointer event, so
// an object with a trigger keeps those events from reaching its parents.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public ISubmitHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UiEvent<BaseEventData&> callback;
  };
  /// The entries in order; several entries may share a kind (each runs).
  std::vector<Entry> triggers;

  /// Runs the listeners of every entry of that kind, in entry order.
  void Execute(EventTriggerType kind, BaseEventData& data);

  void OnPointerEnter(PointerEventData& d) override { Execute(EventTriggerType::PointerEnter, d); }
  void OnPointerExit(PointerEventData& d) override { Execute(EventTriggerType::PointerExit, d); }
  void OnPointerDown(PointerEventData& d) override { Execute(EventTriggerType::PointerDown, d); }
  void OnPointerUp(PointerEventData& d) override { Execute(EventTriggerType::PointerUp, d); }
  void OnPointerClick(PointerEventData& d) override { Execute(EventTriggerType::PointerClick, d); }
  void OnInitializePotentialDrag(PointerEventData& d) override {
    Execute(EventTriggerType::InitializePotentialDrag, d);
  }
  void OnBeginDrag(PointerEventData& d) override { Execute(EventTriggerType::BeginDrag, d); }
  void OnDrag(PointerEventData& d) override { Execute(EventTriggerType::Drag, d); }
  void OnEndDrag(PointerEventData& d) override { Execute(EventTriggerType::EndDrag, d); }
  void OnDrop(PointerEventData& d) override { Execute(EventTriggerType::Drop, d); }
  void OnScroll(PointerEventData& d) override { Execute(EventTriggerType::Scroll, d); }
  void OnSelect(BaseEventData& d) override { Execute(EventTriggerType::Select, d); }
  void OnDeselect(BaseEventData& d) override { Execute(EventTriggerType::Deselect, d); }
  void OnSubmit(BaseEventData& d) override { Execute(EventTriggerType::Submit, d); }
};

/// The kind named by text ("PointerDown", ...); false when the name is unknown.
bool EventTriggerTypeFromName(const std::string& name, EventTriggerType& kind);

}  // namespace engine
