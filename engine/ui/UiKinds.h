#pragma once
// Registers the UI component kinds with the template loader (see
// engine/resources/FORMAT.md, section "UI components"). Call once at start-up
// and in tests before loading templates; calling again is harmless.

#include <nlohmann/json.hpp>

namespace engine {

class GridLayoutGroup;

void RegisterUiKinds();
/// Applies a grid layout's template keys (for kinds derived from it).
void ApplyGridLayoutGroupSettings(GridLayoutGroup& grid, const nlohmann::json& settings);

}  // namespace engine
