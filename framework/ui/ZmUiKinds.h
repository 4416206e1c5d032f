#pragma once
// Registers the framework's UI kinds with the template loader: the engine's UI
// kinds, the tween kinds, "ZmUIBase", "ZmPlayTweenGroup", "ZmUIPlayTween",
// "ZmGridLayoutGroup", "UIAutoAnchor", "Camera3DAutoAnchor",
// "ScrollRectListener" and "EmptyGraphic" (see app/KINDS.md, "Framework UI kinds
// and tweens"). Call once before loading templates; again is harmless.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "framework/ui/ZmUIBase.h"

void RegisterZmUiKinds();

/// Applies the settings of ZmUIBase (startTweenGroup, onEnableTweenGroup, forbidClick,
/// forbidDuration, isRegister, enabled) from a template.
void ApplyZmUIBaseSettings(ZmUIBase& ui, const nlohmann::json& settings);

/// Registers a panel or item class (a ZmUIBase) under a kind name with those settings.
template <class T>
void RegisterZmUIKind(const std::string& kind) {
  engine::ComponentRegistry::RegisterKind<T>(kind, [](T& t, const nlohmann::json& j) { ApplyZmUIBaseSettings(t, j); });
}
