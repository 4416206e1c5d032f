/*
 * Connects JSON templates to the framework's UI components. RegisterZmUiKinds ties each kind name
 * to a function that copies settings from the JSON into a component, and the loader's registry
 * keeps these pairs. The Apply functions only fill in fields; playing tweens and binding clicks is
 * left to the components. Panels and items share ApplyZmUIBaseSettings, which the RegisterZmUIKind
 * template in the header also uses.
 */
#include "framework/ui/ZmUiKinds.h"

#include "engine/ui/UiJson.h"
#include "engine/ui/UiKinds.h"
#include "framework/tween/ZmTweenKinds.h"
#include "framework/ui/LayoutInputUtils.h"
#include "framework/ui/ZmGridLayoutGroup.h"
#include "framework/ui/ZmPlayTweenGroup.h"
#include "framework/ui/ZmUIPlayTween.h"

namespace {

using nlohmann::json;
using namespace engine::uijson;

// Keeps three cases apart: a missing key leaves the component's own default, null clears the name,
// and a string sets it. So "startTweenGroup": "" selects the group with the empty name, while null
// means no group at all. A value of another type makes get throw.
void GetOptionalName(const json& j, const char* key, std::optional<std::string>& out) {
  if (auto it = j.find(key); it != j.end()) {
    if (it->is_null()) out.reset();
    else out = it->get<std::string>();
  }
}

void ApplyPlayTweenGroup(ZmPlayTweenGroup& g, const json& j) {
  GetEnabled(j, g);
  Get(j, "isForbidClick", g.isForbidClick);
  Get(j, "forbidDuration", g.forbidDuration);
  Get(j, "isClose", g.isClose);
  Get(j, "closeDuration", g.closeDuration);
  // Pairs are appended to whatever the group already holds, in template order. A missing key or a
  // value that is not an array adds nothing.
  if (auto it = j.find("tweenGroups"); it != j.end() && it->is_array())
    for (const auto& p : *it) {
      ZmPlayTweenGroup::TweenPair pair;
      // The path is stored together with the group's own object. Without a string under "target"
      // the pair is still added, with its target left unset.
      if (p.contains("target") && p["target"].is_string()) pair.target.SetPath(g.gameObject(), p["target"].get<std::string>());
      // A missing "tweenGroup" becomes the empty name here, not "no name" as in GetOptionalName,
      // and an explicit null throws.
      pair.tweenGroup = p.value("tweenGroup", std::string());
      g.tweenGroups.push_back(std::move(pair));
    }
}

// The onFinished list cannot be set from a template; a template can only name a call through
// callWhenFinished. If code puts a callable entry into onFinished before the player wakes and
// eventReceiver resolves, OnWake drops both the receiver and this name.
void ApplyPlayTween(ZmUIPlayTween& p, const json& j) {
  GetEnabled(j, p);
  GetRef(j, "tweenTarget", *p.gameObject(), p.tweenTarget);
  GetOptionalName(j, "tweenName", p.tweenName);
  // Templates spell the enumerators by name, so a new enumerator needs its own row here before a
  // template can select it.
  GetEnum(j, "trigger", p.trigger,
          {{"OnClick", ZmUIPlayTween::Trigger::OnClick},
           {"OnPressTrue", ZmUIPlayTween::Trigger::OnPressTrue},
           {"OnPressFalse", ZmUIPlayTween::Trigger::OnPressFalse}});
  GetEnum(j, "playDirection", p.playDirection,
          {{"Reverse", ZmUIPlayTween::Direction::Reverse},
           {"Toggle", ZmUIPlayTween::Direction::Toggle},
           {"Forward", ZmUIPlayTween::Direction::Forward}});
  Get(j, "resetOnPlay", p.resetOnPlay);
  Get(j, "resetIfDisabled", p.resetIfDisabled);
  GetEnum(j, "ifDisabledOnPlay", p.ifDisabledOnPlay,
          {{"DoNothing", ZmUIPlayTween::EnableCondition::DoNothing},
           {"EnableThenPlay", ZmUIPlayTween::EnableCondition::EnableThenPlay},
           {"IgnoreDisabledState", ZmUIPlayTween::EnableCondition::IgnoreDisabledState}});
  GetEnum(j, "disableWhenFinished", p.disableWhenFinished,
          {{"DoNotDisable", ZmUIPlayTween::DisableCondition::DoNotDisable},
           {"DisableAfterForward", ZmUIPlayTween::DisableCondition::DisableAfterForward}});
  Get(j, "includeChildren", p.includeChildren);
  GetRef(j, "eventReceiver", *p.gameObject(), p.eventReceiver);
  Get(j, "callWhenFinished", p.callWhenFinished);
}

// The settings shared with the engine's grid are applied first, then the ones this class adds.
// Position, rotation, alpha and scale each have their own switch, curve, duration, start delay and
// per-cell delay, so a new timing field has to be read once for each of the four.
void ApplyGrid(ZmGridLayoutGroup& g, const json& j) {
  engine::ApplyGridLayoutGroupSettings(g, j);
  GetEnum(j, "movement", g.movement,
          {{"HorizontalRight", ZmGridLayoutGroup::Movement::HorizontalRight},
           {"HorizontalLeft", ZmGridLayoutGroup::Movement::HorizontalLeft},
           {"HorizontalBottom", ZmGridLayoutGroup::Movement::HorizontalBottom},
           {"VerticalRight", ZmGridLayoutGroup::Movement::VerticalRight},
           {"VerticalLeft", ZmGridLayoutGroup::Movement::VerticalLeft},
           {"VerticalBottom", ZmGridLayoutGroup::Movement::VerticalBottom}});
  Get(j, "isPositionTween", g.isPositionTween);
  GetCurve(j, "curveForPosition", g.curveForPosition);
  Get(j, "durationForPosition", g.durationForPosition);
  Get(j, "startDelayForPosition", g.startDelayForPosition);
  Get(j, "cellDelayForPosition", g.cellDelayForPosition);
  Get(j, "cellGap", g.cellGap);
  Get(j, "isRotateTween", g.isRotateTween);
  GetCurve(j, "curveForRotate", g.curveForRotate);
  Get(j, "durationForRotate", g.durationForRotate);
  Get(j, "startDelayForRotate", g.startDelayForRotate);
  Get(j, "cellDelayForRotate", g.cellDelayForRotate);
  GetVector3(j, "startRotate", g.startRotate);
  GetVector3(j, "endRotate", g.endRotate);
  Get(j, "isAlphaTween", g.isAlphaTween);
  GetCurve(j, "curveForAlpha", g.curveForAlpha);
  Get(j, "durationForAlpha", g.durationForAlpha);
  Get(j, "startDelayForAlpha", g.startDelayForAlpha);
  Get(j, "cellDelayForAlpha", g.cellDelayForAlpha);
  Get(j, "searchAllChildren", g.searchAllChildren);
  Get(j, "startAlpha", g.startAlpha);
  Get(j, "endAlpha", g.endAlpha);
  Get(j, "isScaleTween", g.isScaleTween);
  GetCurve(j, "curveForScale", g.curveForScale);
  Get(j, "durationForScale", g.durationForScale);
  Get(j, "startDelayForScale", g.startDelayForScale);
  Get(j, "cellDelayForScale", g.cellDelayForScale);
  GetVector3(j, "cellStartScale", g.cellStartScale);
  GetVector3(j, "cellEndScale", g.cellEndScale);
  Get(j, "isCheckTween", g.isCheckTween);
}

}  // namespace

// Reads only what a designer sets. isForbidAllBt and forbidBtDic are left out because they hold
// the click blocks of the running object. A panel class that sets its own defaults keeps them for
// the keys its template omits.
void ApplyZmUIBaseSettings(ZmUIBase& ui, const json& j) {
  GetEnabled(j, ui);
  GetOptionalName(j, "startTweenGroup", ui.startTweenGroup);
  GetOptionalName(j, "onEnableTweenGroup", ui.onEnableTweenGroup);
  Get(j, "forbidClick", ui.forbidClick);
  Get(j, "forbidDuration", ui.forbidDuration);
  Get(j, "isRegister", ui.isRegister);
}

void RegisterZmUiKinds() {
  engine::RegisterUiKinds();
  RegisterZmTweenKinds();
  // The plain base is a kind of its own, usable without a subclass. Panel classes add theirs with
  // the same template under their own names.
  RegisterZmUIKind<ZmUIBase>("ZmUIBase");
  engine::ComponentRegistry::RegisterKind<ZmPlayTweenGroup>("ZmPlayTweenGroup", ApplyPlayTweenGroup);
  engine::ComponentRegistry::RegisterKind<ZmUIPlayTween>("ZmUIPlayTween", ApplyPlayTween);
  engine::ComponentRegistry::RegisterKind<ZmGridLayoutGroup>("ZmGridLayoutGroup", ApplyGrid);
  // This kind and the next two take nothing but the enabled flag from a template.
  engine::ComponentRegistry::RegisterKind<UIAutoAnchor>("UIAutoAnchor", [](UIAutoAnchor& a, const json& j) {
    GetEnabled(j, a);
  });
  engine::ComponentRegistry::RegisterKind<Camera3DAutoAnchor>(
      "Camera3DAutoAnchor", [](Camera3DAutoAnchor& a, const json& j) { GetEnabled(j, a); });
  engine::ComponentRegistry::RegisterKind<ScrollRectListener>(
      "ScrollRectListener", [](ScrollRectListener& a, const json& j) { GetEnabled(j, a); });
  engine::ComponentRegistry::RegisterKind<EmptyGraphic>("EmptyGraphic", [](EmptyGraphic& g, const json& j) {
    GetEnabled(j, g);
    Get(j, "raycastTarget", g.raycastTarget);
  });
}
