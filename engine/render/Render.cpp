#include "engine/render/Render.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiJson.h"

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

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return CameraToScreenPoint(WorldToCameraPoint(world)); }

Vector3 Camera::WorldToCameraPoint(const Vector3& world) const {
  const Transform& t = gameObject()->transform();
  return t.Rotation().Inverse() * (world - t.Position());
}

Vector3 Camera::CameraToScreenPoint(const Vector3& local) const {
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
    SyncMainSlot();
  }
  return sharedMaterial.get();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  sharedMaterial = std::move(m);
  ownsMaterial_ = false;
  SyncMainSlot();
}

void Renderer::SyncMainSlot() {
  if (materials.empty()) {
    if (sharedMaterial) materials.push_back(sharedMaterial);
  } else {
    materials[0] = sharedMaterial;
  }
}

Color Renderer::GetColor(const std::string& name) const {
  return sharedMaterial ? sharedMaterial->GetColor(name) : Color::Clear();
}

Transform* Rope::End() const {
  GameObject* g = end_.Get();
  return g ? &g->transform() : nullptr;
}

void Rope::SetEnd(Transform* t) { end_ = t ? t->gameObject() : nullptr; }

namespace {
std::set<std::string>& GlobalKeywords() {
  static std::set<std::string> k;
  return k;
}
}  // namespace

void ShaderGlobals::EnableKeyword(const std::string& k) { GlobalKeywords().insert(k); }
void ShaderGlobals::DisableKeyword(const std::string& k) { GlobalKeywords().erase(k); }
bool ShaderGlobals::IsKeywordEnabled(const std::string& k) { return GlobalKeywords().count(k) != 0; }

namespace {

using nlohmann::json;

// The asset of type T named by key (null: none); a path that names no such asset throws, and the
// template loader logs it.
template <class T>
std::shared_ptr<T> AssetSetting(const json& j, const char* key, const char* what, std::shared_ptr<T> current) {
  auto it = j.find(key);
  if (it == j.end()) return current;
  if (it->is_null()) return nullptr;
  const std::string path = it->get<std::string>();
  auto asset = Resources::Load<T>(path);
  if (!asset) throw std::runtime_error(std::string("no ") + what + " at \"" + path + "\"");
  return asset;
}

void ApplyRenderer(Renderer& r, const json& j) {
  r.enabled = JsonValue(j, "enabled", true);
  if (j.contains("material")) r.SetSharedMaterial(AssetSetting<Material>(j, "material", "material", r.sharedMaterial));
  if (auto it = j.find("color"); it != j.end()) r.GetMaterial()->color = JsonColor(*it);
  if (auto it = j.find("colors"); it != j.end() && it->is_object())
    for (const auto& [name, c] : it->items()) r.SetColor(name, JsonColor(c));
  r.mesh = AssetSetting<MeshAsset>(j, "mesh", "mesh", r.mesh);
}

void ApplyProjector(Projector& p, const json& j) {
  uijson::GetEnabled(j, p);
  p.material = AssetSetting<Material>(j, "material", "material", p.material);
  uijson::Get(j, "near", p.nearClip);
  uijson::Get(j, "far", p.farClip);
  uijson::Get(j, "fieldOfView", p.fieldOfView);
  uijson::Get(j, "aspectRatio", p.aspectRatio);
  uijson::Get(j, "orthographic", p.orthographic);
  uijson::Get(j, "orthographicSize", p.orthographicSize);
}

void ApplyReceiver(MeshShadowReceiver& m, const json& j) {
  uijson::GetEnabled(j, m);
  if (auto it = j.find("target"); it != j.end()) m.SetTargetPath(it->get<std::string>());
  m.meshTree = AssetSetting<MeshTreeAsset>(j, "meshTree", "mesh tree", m.meshTree);
}

}  // namespace

void RegisterRenderKinds() {
  ComponentRegistry::RegisterKind<Camera>("Camera", [](Camera& c, const nlohmann::json& j) {
    c.fieldOfView = JsonValue(j, "fieldOfView", c.fieldOfView);
    c.nearClip = JsonValue(j, "near", c.nearClip);
    c.farClip = JsonValue(j, "far", c.farClip);
    c.orthographic = JsonValue(j, "orthographic", c.orthographic);
    c.orthographicSize = JsonValue(j, "orthographicSize", c.orthographicSize);
    c.depth = JsonValue(j, "depth", c.depth);
  });
  ComponentRegistry::RegisterKind<Renderer>("Renderer", ApplyRenderer);
  ComponentRegistry::RegisterKind<TrailRenderer>("TrailRenderer", [](TrailRenderer& t, const json& j) {
    ApplyRenderer(t, j);
    uijson::Get(j, "emitting", t.emitting);
    uijson::Get(j, "time", t.time);
  });
  ComponentRegistry::RegisterKind<ParticleSystem>("ParticleSystem", [](ParticleSystem& p, const nlohmann::json& j) {
    p.duration = JsonValue(j, "duration", p.duration);
    p.loop = JsonValue(j, "loop", p.loop);
    p.playOnAwake = JsonValue(j, "playOnAwake", p.playOnAwake);
    if (p.playOnAwake) p.Play();
  });
  ComponentRegistry::RegisterKind<Projector>("Projector", ApplyProjector);
  ComponentRegistry::RegisterKind<MeshShadowReceiver>("MeshShadowReceiver", ApplyReceiver);
  ComponentRegistry::RegisterKind<Rope>("Rope", [](Rope& r, const json& j) {
    uijson::GetEnabled(j, r);
    if (auto it = j.find("end"); it != j.end()) r.SetEndPath(it->get<std::string>());
  });
  ComponentRegistry::RegisterKind<ShieldControl>("ShieldControl",
                                                 [](ShieldControl& s, const json& j) { uijson::GetEnabled(j, s); });
}

}  // namespace engine
