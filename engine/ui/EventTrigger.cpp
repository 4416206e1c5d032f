/*
 * Runs an object's stored listeners for an event kind, and turns event names into kinds. The
 * handler overrides in the header all go through Execute, which compares the kind with each entry
 * and invokes the matching callbacks on the caller's event data, so one listener sees what an
 * earlier one changed in it.
 */
#include "engine/ui/EventTrigger.h"

#include <array>
#include <utility>

namespace engine {

void EventTrigger::Execute(EventTriggerType kind, BaseEventData& data) {
  // By index, re-reading the count: a listener may append entries.
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    if (triggers[i].eventID != kind) continue;
    UiEvent<BaseEventData&> callback = triggers[i].callback;  // the entry may move while it runs
    callback.Invoke(data);
  }
}

bool EventTriggerTypeFromName(const std::string& name, EventTriggerType& kind) {
  // The size is fixed by hand: a row added needs 18, and a size above the row count would leave
  // null names for the comparison below.
  static const std::array<std::pair<const char*, EventTriggerType>, 17> names{{
      {"PointerEnter", EventTriggerType::PointerEnter},
      {"PointerExit", EventTriggerType::PointerExit},
      {"PointerDown", EventTriggerType::PointerDown},
      {"PointerUp", EventTriggerType::PointerUp},
      {"PointerClick", EventTriggerType::PointerClick},
      {"Drag", EventTriggerType::Drag},
      {"Drop", EventTriggerType::Drop},
      {"Scroll", EventTriggerType::Scroll},
      {"UpdateSelected", EventTriggerType::UpdateSelected},
      {"Select", EventTriggerType::Select},
      {"Deselect", EventTriggerType::Deselect},
      {"Move", EventTriggerType::Move},
      {"InitializePotentialDrag", EventTriggerType::InitializePotentialDrag},
      {"BeginDrag", EventTriggerType::BeginDrag},
      {"EndDrag", EventTriggerType::EndDrag},
      {"Submit", EventTriggerType::Submit},
      {"Cancel", EventTriggerType::Cancel},
  }};
  // Case-sensitive; kind is written only on a match.
  for (const auto& [n, k] : names)
    if (name == n) {
      kind = k;
      return true;
    }
  return false;
}

}  // namespace engine
