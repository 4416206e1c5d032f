#include "engine/render/Render.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"

namespace engine {

Camera* Camera::Main() {
  for (Camera* c : World::FindObjectsOfType<Camera>())
    if (c->Enabled() && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

float Camera::Aspect() {
  int h = Device::ScreenHeight();
  return h > 0 ? static_cast<float>(Device::ScreenWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Transform& t = gameObject()->transform();
  Vector3 local = t.Rotation().Inverse() * (world - t.Position());
  const float w = static_cast<float>(Device::ScreenWidth()), h = static_cast<float>(Device::ScreenHeight());
  float halfH, halfW;
  if (orthographic) {
    halfH = orthographicSize;
    halfW = halfH * Aspect();
    return {(local.x / halfW * 0.5f + 0.5f) * w, (local.y / halfH * 0.5f + 0.5f) * h, local.z};
  }
  if (std::fabs(local.z) < 1e-6f) return {w * 0.5f, h * 0.5f, local.z};
  halfH = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * local.z;
  halfW = halfH * Aspect();
  return {(local.x / halfW * 0.5f + 0.5f) * w, (local.y / halfH * 0.5f + 0.5f) * h, local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Transform& t = gameObject()->transform();
  const float w = static_cast<float>(Device::ScreenWidth()), h = static_cast<float>(Device::ScreenHeight());
  float nx = (screen.x / w - 0.5f) * 2.0f, ny = (screen.y / h - 0.5f) * 2.0f;
  float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * screen.z;
  float halfW = halfH * Aspect();
  Vector3 local{nx * halfW, ny * halfH, screen.z};
  return t.Position() + t.Rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  const Transform& t = gameObject()->transform();
  if (orthographic) {
    Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {origin, t.Forward()};
  }
  Vector3 p = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
  return {t.Position(), (p - t.Position()).Normalized()};
}

Material* Renderer::GetMaterial() {
  if (!ownsMaterial_) {
    sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
    ownsMaterial_ = true;
    if (materials.empty()) materials.push_back(sharedMaterial);
    else materials[0] = sharedMaterial;
  }
  return sharedMaterial.get();
}

namespace {
std::set<std::string>& GlobalKeywords() {
  static std::set<std::string> k;
  return k;
}
}  // namespace

void ShaderGlobals::EnableKeyword(const std::string& k) { GlobalKeywords().insert(k); }
void ShaderGlobals::DisableKeyword(const std::string& k) { GlobalKeywords().erase(k); }
bool ShaderGlobals::IsKeywordEnabled(const std::string& k) { return GlobalKeywords().count(k) != 0; }

void RegisterRenderKinds() {
  ComponentRegistry::RegisterKind<Camera>("Camera", [](Camera& c, const nlohmann::json& j) {
    c.fieldOfView = JsonValue(j, "fieldOfView", c.fieldOfView);
    c.nearClip = JsonValue(j, "near", c.nearClip);
    c.farClip = JsonValue(j, "far", c.farClip);
    c.orthographic = JsonValue(j, "orthographic", c.orthographic);
    c.orthographicSize = JsonValue(j, "orthographicSize", c.orthographicSize);
    c.depth = JsonValue(j, "depth", c.depth);
  });
  ComponentRegistry::RegisterKind<Renderer>("Renderer", [](Renderer& r, const nlohmann::json& j) {
    r.enabled = JsonValue(j, "enabled", true);
    if (auto it = j.find("material"); it != j.end() && it->is_string()) {
      r.SetSharedMaterial(Resources::Load<Material>(it->get<std::string>()));
      if (r.sharedMaterial) r.materials.push_back(r.sharedMaterial);
    }
    if (auto it = j.find("color"); it != j.end()) r.GetMaterial()->color = JsonColor(*it);
  });
  ComponentRegistry::RegisterKind<ParticleSystem>("ParticleSystem", [](ParticleSystem& p, const nlohmann::json& j) {
    p.duration = JsonValue(j, "duration", p.duration);
    p.loop = JsonValue(j, "loop", p.loop);
    p.playOnAwake = JsonValue(j, "playOnAwake", p.playOnAwake);
    if (p.playOnAwake) p.Play();
  });
}

}  // namespace engine
