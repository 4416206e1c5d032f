#pragma once
// Registers the UI component kinds with the template loader (see
// engine/resources/FORMAT.md, section "UI components"). Call once at start-up
// and in tests before loading templates; calling again is harmless.

namespace engine {

void RegisterUiKinds();

}  // namespace engine
