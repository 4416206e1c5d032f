/*
 * Ties kind names to functions that copy a JSON template's keys into a component's fields. Plain
 * UI views go through RegisterZmUIKind, and most effects through the local Kind helper, which
 * reads the enabled state before the fields. HolographicEffect has its own registration because it
 * also reports shaders that cannot be found. The kind and key strings are the template format, so
 * renaming one here cuts existing templates off from that component or field.
 */
#include "battle/BattleKinds.h"

#include <nlohmann/json.hpp>
#include <string>

#include "battle/BattleCameraView.h"
#include "battle/BattleSlingshotUIView.h"
#include "battle/BattleUIView.h"
#include "battle/Bloom.h"
#include "battle/CameraShake.h"
#include "battle/ChangeColorSwitch.h"
#include "battle/HolographicEffect.h"
#include "battle/ModelDitherEffectCmdBuffer.h"
#include "battle/OutlinePostEffectCmdBuffer.h"
#include "battle/RenderCameraScript.h"
#include "battle/RoleLight.h"
#include "battle/StopwatchUIItem.h"
#include "battle/UVScrollerAndAnimator.h"
#include "battle/autoDesPs.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiJson.h"
#include "framework/ui/ZmUiKinds.h"

namespace {

using nlohmann::json;
namespace uj = engine::uijson;

// A shader key names a shader (Shader::Find); an unknown name leaves none.
void GetShader(const json& j, const char* key, std::shared_ptr<engine::Shader>& out) {
  // A missing key or a value that is not a string leaves the shader the component already has; a
  // string that matches no shader overwrites it with null.
  if (auto it = j.find(key); it != j.end() && it->is_string()) out = engine::Shader::Find(it->get<std::string>());
}

// The registered lambda keeps its own copy of apply, so callers can pass a temporary lambda. That
// lambda must not capture locals by reference, because it runs long after registration has
// returned.
template <class T, class F>
void Kind(const char* name, F apply) {
  engine::ComponentRegistry::RegisterKind<T>(name, [apply](T& t, const json& j) {
    uj::GetEnabled(j, t);
    apply(t, j);
  });
}

}  // namespace

void RegisterBattleKinds() {
  RegisterZmUIKind<BattleUIView>("BattleUIView");
  RegisterZmUIKind<StopwatchUIItem>("StopwatchUIItem");
  using engine::ComponentRegistry;
  ComponentRegistry::RegisterKind<HolographicEffect>("HolographicEffect", [](HolographicEffect& e, const json& j) {
    // Same lookup as GetShader, but an unknown name is also logged. It captures j by reference,
    // which holds because it is called only within this registration function.
    auto shader = [&j](const char* key, std::shared_ptr<engine::Shader>& out) {
      if (auto it = j.find(key); it != j.end() && it->is_string()) {
        out = engine::Shader::Find(it->get<std::string>());
        if (!out) engine::Log::Error("HolographicEffect: no shader \"" + it->get<std::string>() + "\"");
      }
    };
    shader("worldRenderShader", e.worldRenderShader);
    shader("effectShader", e.effectShader);
    // The texture is loaded only when the template names one, so a template without the key keeps
    // whatever texture the component already has.
    if (auto it = j.find("holographicTex"); it != j.end() && it->is_string())
      e.holographicTex = engine::Resources::Load<engine::Texture>(it->get<std::string>());
    // The field's present value is handed in as the fallback, so a template lists only the
    // settings that differ from the component's defaults.
    e.maxScanTime = engine::JsonValue(j, "maxScanTime", e.maxScanTime);
    e.fadeScanTime = engine::JsonValue(j, "fadeScanTime", e.fadeScanTime);
    e.maxStayTime = engine::JsonValue(j, "maxStayTime", e.maxStayTime);
    e.fadeOutTime = engine::JsonValue(j, "fadeOutTime", e.fadeOutTime);
    e.fade = engine::JsonValue(j, "fade", e.fade);
    e.fadeWidth = engine::JsonValue(j, "fadeWidth", e.fadeWidth);
    e.effectSize = engine::JsonValue(j, "effectSize", e.effectSize);
    e.radius = engine::JsonValue(j, "radius", e.radius);
  });
  RegisterZmUIKind<BattleSlingshotUIView>("BattleSlingshotUIView");
  RegisterZmUIKind<BattleCameraView>("BattleCameraView");
  Kind<CameraShake>("CameraShake", [](CameraShake& c, const json& j) {
    uj::Get(j, "startTime", c.startTime);
    uj::GetVector3(j, "directionStrength", c.directionStrength);
    uj::Get(j, "Speed", c.Speed);
    uj::GetCurve(j, "curve", c.curve);
  });
  Kind<OutlinePostEffectCmdBuffer>("OutlinePostEffectCmdBuffer", [](OutlinePostEffectCmdBuffer& e, const json& j) {
    GetShader(j, "shader", e.shader);
    GetShader(j, "outlineShader", e.outlineShader);
    uj::Get(j, "samplerScale", e.samplerScale);
    uj::Get(j, "downSample", e.downSample);
    uj::Get(j, "iteration", e.iteration);
    uj::GetColor(j, "outLineColor", e.outLineColor);
    uj::Get(j, "outLineStrength", e.outLineStrength);
  });
  Kind<ModelDitherEffectCmdBuffer>("ModelDitherEffectCmdBuffer", [](ModelDitherEffectCmdBuffer& e, const json& j) {
    GetShader(j, "shader", e.shader);
    uj::Get(j, "GlitchInterval", e.GlitchInterval);
    uj::Get(j, "GlitchRate", e.GlitchRate);
    uj::Get(j, "HorizontalResolution", e.HorizontalResolution);
    uj::Get(j, "VerticalResolution", e.VerticalResolution);
    uj::Get(j, "OffsetIntensity", e.OffsetIntensity);
  });
  Kind<Bloom>("Bloom", [](Bloom& e, const json& j) {
    GetShader(j, "shader", e.shader);
    uj::Get(j, "iterations", e.iterations);
    uj::Get(j, "blurSpread", e.blurSpread);
    uj::Get(j, "downSample", e.downSample);
    uj::Get(j, "luminanceThreshold", e.luminanceThreshold);
    uj::Get(j, "glowIntensity", e.glowIntensity);
  });
  Kind<RoleLight>("RoleLight", [](RoleLight& e, const json& j) { uj::GetVector3(j, "lightDir", e.lightDir); });
  // This kind has no keys of its own; the empty function is still needed because Kind reads the
  // enabled state around it.
  Kind<RenderCameraScript>("RenderCameraScript", [](RenderCameraScript&, const json&) {});
  Kind<autoDesPs>("autoDesPs", [](autoDesPs& e, const json& j) {
    uj::Get(j, "destroy", e.destroy);
    uj::Get(j, "destroyRoot", e.destroyRoot);
    uj::Get(j, "autodesPs", e.autodesPs);
  });
  Kind<UVScrollerAndAnimator>("UVScrollerAndAnimator", [](UVScrollerAndAnimator& e, const json& j) {
    uj::Get(j, "speedX", e.speedX);
    uj::Get(j, "speedY", e.speedY);
    uj::Get(j, "tileX", e.tileX);
    uj::Get(j, "tileY", e.tileY);
    uj::Get(j, "UVName", e.UVName);
  });
  Kind<ChangeColorSwitch>("ChangeColorSwitch", [](ChangeColorSwitch& e, const json& j) {
    uj::Get(j, "m_changeColorOn", e.m_changeColorOn);
  });
}
