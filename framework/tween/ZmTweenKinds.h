#pragma once
// Registers the thirteen tween kinds with the template loader (see
// engine/resources/FORMAT.md, "UI components"). RegisterZmUiKinds calls it.
void RegisterZmTweenKinds();
