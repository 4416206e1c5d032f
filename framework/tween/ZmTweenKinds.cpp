/*
 * Connects the tween components to the registry that fills them from JSON. RegisterZmTweenKinds
 * gives each kind a small apply function for its own keys, and Register wraps it so that the
 * settings common to every ZmTweener are applied first. Kinds with plain values at both ends share
 * FromTo, while those driven by other objects resolve references relative to the tween's own game
 * object.
 */
#include "framework/tween/ZmTweenKinds.h"

#include "engine/resources/Resources.h"
#include "engine/ui/UiJson.h"
#include "framework/tween/ZmTweenAlpha.h"
#include "framework/tween/ZmTweenColor.h"
#include "framework/tween/ZmTweenFieldOfView.h"
#include "framework/tween/ZmTweenPosition.h"
#include "framework/tween/ZmTweenRotation.h"
#include "framework/tween/ZmTweenScale.h"
#include "framework/tween/ZmTweenSize.h"
#include "framework/tween/ZmTweenTransform.h"
#include "framework/tween/ZmTweenValues.h"

namespace {

using nlohmann::json;
using namespace engine::uijson;

// Applies the settings that all tween kinds share; Register runs it before the kind's own
// function.
void ApplyTweener(ZmTweener& t, const json& j) {
  GetEnabled(j, t);
  // Pairs each spelling used in templates with its enumerator, so a new Method needs an entry here
  // before a template can name it.
  GetEnum(j, "method", t.method,
          {{"Linear", ZmTweener::Method::Linear}, {"EaseIn", ZmTweener::Method::EaseIn},
           {"EaseOut", ZmTweener::Method::EaseOut}, {"EaseInOut", ZmTweener::Method::EaseInOut},
           {"BounceIn", ZmTweener::Method::BounceIn}, {"BounceOut", ZmTweener::Method::BounceOut}});
  GetEnum(j, "style", t.style,
          {{"Once", ZmTweener::Style::Once}, {"Loop", ZmTweener::Style::Loop}, {"PingPong", ZmTweener::Style::PingPong}});
  // A missing key keeps the present curve, null clears it, and any other value is parsed into a
  // new one.
  if (auto it = j.find("animationCurve"); it != j.end()) {
    if (it->is_null()) t.animationCurve.reset();
    else t.animationCurve = Curve(*it);
  }
  Get(j, "ignoreTimeScale", t.ignoreTimeScale);
  Get(j, "delay", t.delay);
  Get(j, "duration", t.duration);
  Get(j, "steeperCurves", t.steeperCurves);
  // The same three cases as for the curve. A value that is neither null nor a string makes get
  // throw.
  if (auto it = j.find("tweenName"); it != j.end()) {
    if (it->is_null()) t.tweenName.reset();
    else t.tweenName = it->get<std::string>();
  }
  Get(j, "useFixedUpdate", t.useFixedUpdate);
  // gameObject() is dereferenced, so the tween must already be attached to an object when its
  // settings are applied.
  GetRef(j, "eventReceiver", *t.gameObject(), t.eventReceiver);
  Get(j, "callWhenFinished", t.callWhenFinished);
}

// V comes from the reader and is taken by reference, so a reader whose type differs from that of
// the tween's ends does not compile.
template <class T, class V>
void FromTo(T& t, const json& j, void (*read)(const json&, const char*, V&)) {
  read(j, "from", t.from);
  read(j, "to", t.to);
}

// Fixes the output type of Get, which gives FromTo a plain function pointer to deduce V from.
void GetFloat(const json& j, const char* key, float& out) { Get(j, key, out); }
void GetInt(const json& j, const char* key, int& out) { Get(j, key, out); }

// Callers must name T, since it cannot be deduced from a lambda. The lambda then converts to the
// function pointer, which works only while it captures nothing.
template <class T>
void Register(const char* kind, void (*apply)(T&, const json&)) {
  // Captures the pointer by value, so the stored function does not depend on this call's
  // parameters.
  engine::ComponentRegistry::RegisterKind<T>(kind, [apply](T& t, const json& j) {
    ApplyTweener(t, j);
    apply(t, j);
  });
}

}  // namespace

void RegisterZmTweenKinds() {
  Register<ZmTweenAlpha>("ZmTweenAlpha", [](ZmTweenAlpha& t, const json& j) { FromTo(t, j, GetFloat); });
  Register<ZmTweenColor>("ZmTweenColor", [](ZmTweenColor& t, const json& j) { FromTo(t, j, GetColor); });
  Register<ZmTweenFieldOfView>("ZmTweenFieldOfView",
                               [](ZmTweenFieldOfView& t, const json& j) { FromTo(t, j, GetFloat); });
  Register<ZmTweenHeight>("ZmTweenHeight", [](ZmTweenHeight& t, const json& j) { FromTo(t, j, GetInt); });
  Register<ZmTweenWidth>("ZmTweenWidth", [](ZmTweenWidth& t, const json& j) { FromTo(t, j, GetInt); });
  Register<ZmTweenImageSlider>("ZmTweenImageSlider",
                               [](ZmTweenImageSlider& t, const json& j) { FromTo(t, j, GetFloat); });
  Register<ZmTweenNumber>("ZmTweenNumber", [](ZmTweenNumber& t, const json& j) {
    FromTo(t, j, GetInt);
    GetRef(j, "label", *t.gameObject(), t.label);
  });
  Register<ZmTweenSlider>("ZmTweenSlider", [](ZmTweenSlider& t, const json& j) { FromTo(t, j, GetFloat); });
  // The ends are read as bare numbers; worldSpace decides whether they mean world or local
  // positions.
  Register<ZmTweenPosition>("ZmTweenPosition", [](ZmTweenPosition& t, const json& j) {
    FromTo(t, j, GetVector3);
    Get(j, "worldSpace", t.worldSpace);
  });
  // The ends are Euler angles in degrees even with quaternionLerp, which changes the blending and
  // not the format.
  Register<ZmTweenRotation>("ZmTweenRotation", [](ZmTweenRotation& t, const json& j) {
    FromTo(t, j, GetVector3);
    Get(j, "quaternionLerp", t.quaternionLerp);
  });
  // Has no from or to: its rotations are worked out from the two referenced objects at the first
  // update.
  Register<ZmTweenRotationBySphere>("ZmTweenRotationBySphere", [](ZmTweenRotationBySphere& t, const json& j) {
    GetRef(j, "targetTrans", *t.gameObject(), t.targetTrans);
    GetRef(j, "rotateTrans", *t.gameObject(), t.rotateTrans);
  });
  Register<ZmTweenScale>("ZmTweenScale", [](ZmTweenScale& t, const json& j) { FromTo(t, j, GetVector3); });
  // Here from and to are references, not values, so they go through GetRef instead of FromTo.
  Register<ZmTweenTransform>("ZmTweenTransform", [](ZmTweenTransform& t, const json& j) {
    GetRef(j, "from", *t.gameObject(), t.from);
    GetRef(j, "to", *t.gameObject(), t.to);
    Get(j, "parentWhenFinished", t.parentWhenFinished);
  });
}
