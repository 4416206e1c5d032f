/*
 * Carries the cameras' projection maths, the renderers' material ownership, the life of particle
 * systems and the JSON settings of the render components. A world point goes through camera space
 * to screen pixels, and ScreenToWorldPoint goes back using the same ViewHalfSize, so the two
 * directions must change together. Renderers share a material until GetMaterial gives them their
 * own copy. RegisterRenderKinds ties each component kind to the function that applies its
 * settings, and has to run before templates can use those kinds.
 */
#include "engine/render/Render.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Timeline.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiJson.h"

namespace engine {

// The target texture is shared with the other camera, not duplicated. Attached command buffers and
// the pose are not copied.
void Camera::CopyFrom(const Camera& other) {
  fieldOfView = other.fieldOfView;
  nearClip = other.nearClip;
  farClip = other.farClip;
  orthographic = other.orthographic;
  orthographicSize = other.orthographicSize;
  depth = other.depth;
  backgroundColor = other.backgroundColor;
  cullingMask = other.cullingMask;
  depthTextureMode = other.depthTextureMode;
  targetTexture = other.targetTexture;
}

Camera* Camera::Main() {
  for (Camera* c : World::FindObjectsOfType<Camera>())
    if (c->Enabled() && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::InDepthOrder() {
  std::vector<Camera*> cameras;
  for (Camera* c : World::FindObjectsOfType<Camera>())
    if (c->IsActiveAndEnabled()) cameras.push_back(c);
  // The sort is stable, so cameras of equal depth keep the order in which World returned them.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

float Camera::Aspect() {
  int h = Device::ScreenHeight();
  return h > 0 ? static_cast<float>(Device::ScreenWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return CameraToScreenPoint(WorldToCameraPoint(world)); }

// Only position and rotation count, so scale on the camera's object does not distort the view. The
// resulting z is the distance ahead of the camera.
Vector3 Camera::WorldToCameraPoint(const Vector3& world) const {
  const Transform& t = gameObject()->transform();
  return t.Rotation().Inverse() * (world - t.Position());
}

// Half the width and height of what the camera sees at that distance. A vertical field of view of
// 60 degrees at distance 10 gives tan(30°) * 10, about 5.77, for the half height; an orthographic
// camera ignores the distance.
Vector2 Camera::ViewHalfSize(float distance) const {
  const float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * distance;
  return {halfH * Aspect(), halfH};
}

Vector3 Camera::CameraToScreenPoint(const Vector3& local) const {
  const float w = static_cast<float>(Device::ScreenWidth()), h = static_cast<float>(Device::ScreenHeight());
  // In perspective the view shrinks to nothing at the camera's own plane, so such a point maps to
  // the screen centre instead of dividing by zero.
  if (!orthographic && std::fabs(local.z) < 1e-6f) return {w * 0.5f, h * 0.5f, local.z};
  const Vector2 half = ViewHalfSize(local.z);
  // Orthographic size 5 on a screen 1080 high puts local y = 2.5 at (0.25 + 0.5) * 1080 = 810,
  // counted from the bottom. Behind a perspective camera x and y come out mirrored, so callers
  // must look at the sign of z.
  return {(local.x / half.x * 0.5f + 0.5f) * w, (local.y / half.y * 0.5f + 0.5f) * h, local.z};
}

// Here screen.z is the distance from the camera, not a depth value. In perspective a distance of 0
// gives the camera's position for every pixel.
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Transform& t = gameObject()->transform();
  const float w = static_cast<float>(Device::ScreenWidth()), h = static_cast<float>(Device::ScreenHeight());
  const float nx = (screen.x / w - 0.5f) * 2.0f, ny = (screen.y / h - 0.5f) * 2.0f;
  const Vector2 half = ViewHalfSize(screen.z);
  return t.Position() + t.Rotation() * Vector3{nx * half.x, ny * half.y, screen.z};
}

// Orthographic rays are parallel and start on the camera's own plane, at distance 0 rather than
// the near clip. Perspective rays all start at the camera and pass through the pixel's point at
// distance 1, where the direction is well defined.
Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  const Transform& t = gameObject()->transform();
  if (orthographic) {
    Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {origin, t.Forward()};
  }
  Vector3 p = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
  return {t.Position(), (p - t.Position()).Normalized()};
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  const Transform& t = gameObject()->transform();
  // The inverse of the camera's pose without scale, then z flipped: shaders look down -z.
  Matrix4x4 view = Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One()).Inverse();
  // The first index is the row, so this negates the whole z row, its translation included: a point
  // 5 units ahead gets z = -5.
  for (int c = 0; c < 4; ++c) view.m[2][c] = -view.m[2][c];
  return view;
}

Matrix4x4 Camera::ProjectionMatrix() const {
  if (!orthographic) return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClip, farClip);
  // The distance passed does not matter, as this branch is orthographic.
  const Vector2 half = ViewHalfSize(1.0f);
  const float n = nearClip, f = farClip;
  Matrix4x4 p;
  p.m[0][0] = 1.0f / half.x;
  p.m[1][1] = 1.0f / half.y;
  // Matches the flipped z of WorldToCameraMatrix: z = -n maps to -1 and z = -f to 1.
  p.m[2][2] = -2.0f / (f - n);
  p.m[2][3] = -(f + n) / (f - n);
  return p;
}

void Camera::AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer) {
  if (!buffer) return;
  // A buffer runs once per event however often it is added there, but the same buffer may be
  // attached to several events.
  for (const auto& [e, b] : buffers_)
    if (e == event && b == buffer) return;
  buffers_.emplace_back(event, std::move(buffer));
  Graphics::EnsureRenderPass();
}

void Camera::RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer) {
  buffers_.erase(std::remove_if(buffers_.begin(), buffers_.end(),
                                [&](const auto& p) { return p.first == event && p.second == buffer; }),
                 buffers_.end());
}

// Returns a copy that shares ownership, so the camera's list may change while the caller walks the
// result.
std::vector<std::shared_ptr<CommandBuffer>> Camera::GetCommandBuffers(CameraEvent event) const {
  std::vector<std::shared_ptr<CommandBuffer>> out;
  for (const auto& [e, b] : buffers_)
    if (e == event) out.push_back(b);
  return out;
}

// The first call swaps the shared material for a clone, or a new one if there was none, so writes
// through the pointer do not reach other renderers. Later calls return that same copy until
// SetSharedMaterial replaces it.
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
  // Dropping ownership makes the next GetMaterial clone again; otherwise it would hand out the
  // shared material itself for writing.
  ownsMaterial_ = false;
  SyncMainSlot();
}

// The middle of the world-aligned box around the mesh, not the average of its vertices. A renderer
// without vertices counts as a unit cube, which also guarantees that points[0] exists.
Vector3 Renderer::WorldBoundsCenter() const {
  std::vector<Vector3> points = mesh ? mesh->Vertices() : std::vector<Vector3>{};
  if (points.empty()) {
    for (float x : {-0.5f, 0.5f})
      for (float y : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) points.push_back({x, y, z});
  }
  const Transform& t = transform();
  Vector3 lo = t.TransformPoint(points[0]);
  Vector3 hi = lo;
  for (const Vector3& p : points) {
    // Points are transformed before the comparison, so a rotated object gets the box of its
    // rotated shape.
    const Vector3 w = t.TransformPoint(p);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
  }
  return (lo + hi) * 0.5f;
}

// Keeps materials[0] equal to sharedMaterial and leaves further slots alone. A null material
// clears an existing slot 0 but does not create one.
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

// Calling it on a running system starts over: the age returns to 0 and the start delay runs again.
void ParticleSystem::Play() {
  playing_ = alive_ = true;
  age_ = 0;
  ++playCount_;
}

void ParticleSystem::Stop() {
  if (!playing_) return;
  playing_ = false;
  // Emission ends now, but the particles already out live on: stopped at age 2 with a lifetime of
  // 3, the system finishes in OnFrame at age 5.
  emissionEnd_ = age_;
  // Stopped before its delay ran out, it never emitted.
  if (age_ < startDelay) Finish();
}

void ParticleSystem::OnFrame() {
  if (!alive_) return;
  age_ += Engine::DeltaTime();
  // With delay 1, duration 2 and lifetime 3, emission ends at age 3 and the system finishes on the
  // first frame at age 6 or more. The exact end is stored instead of age_, so a long frame does
  // not prolong it. A looping system only ends through Stop.
  if (playing_ && !loop && age_ >= startDelay + duration) {
    playing_ = false;
    emissionEnd_ = startDelay + duration;
  }
  if (!playing_ && !(age_ < emissionEnd_ + startLifetime)) Finish();
}

void ParticleSystem::Finish() {
  // Cleared before the walk below, so this system does not count as one still running.
  alive_ = false;
  particleCount = 0;
  GameObject* root = gameObject();
  if (!root) return;
  while (root->Parent()) root = root->Parent();
  if (root->IsDestroyed()) return;
  // Only an object made of particles alone goes: anything else in its tree has an owner.
  // A system hidden in the tree shows nothing and holds nothing back.
  for (Component* c : root->GetComponentsInChildren<Component>(true)) {
    const auto* p = dynamic_cast<const ParticleSystem*>(c);
    if (!p) return;
    // Another visible system is still alive, so the tree stays; that system makes the same check
    // when it finishes.
    if (p->alive_ && p->gameObject()->ActiveInHierarchy() && p->Enabled()) return;
  }
  GameObject::Destroy(root);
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

namespace {

using nlohmann::json;

// The asset of type T named by key (null: none); a path that names no such asset throws, and the
// template loader logs it.
template <class T>
std::shared_ptr<T> AssetSetting(const json& j, const char* key, const char* what, std::shared_ptr<T> current) {
  // A missing key keeps the present asset, while an explicit null removes it.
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
  // The material comes before the colour: "color" goes through GetMaterial, so it lands on this
  // renderer's own clone and not on the loaded asset. Without the contains check, settings with no
  // "material" would still drop the ownership of a clone.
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

// A name that was never set reads as false.
bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void RegisterRenderKinds() {
  ComponentRegistry::RegisterKind<Camera>("Camera", [](Camera& c, const nlohmann::json& j) {
    c.fieldOfView = JsonValue(j, "fieldOfView", c.fieldOfView);
    c.nearClip = JsonValue(j, "near", c.nearClip);
    c.farClip = JsonValue(j, "far", c.farClip);
    c.orthographic = JsonValue(j, "orthographic", c.orthographic);
    c.orthographicSize = JsonValue(j, "orthographicSize", c.orthographicSize);
    c.depth = JsonValue(j, "depth", c.depth);
    c.cullingMask = JsonValue(j, "cullingMask", c.cullingMask);
    // A camera that renders into a texture of its own: [width, height] or [width, height, depth bits].
    if (auto it = j.find("targetTexture"); it != j.end() && it->is_array() && it->size() >= 2) {
      // A two-element array means no depth bits; shorter arrays are passed over and the camera
      // keeps its target.
      const int depthBits = it->size() > 2 ? (*it)[2].get<int>() : 0;
      c.targetTexture = std::make_shared<RenderTexture>((*it)[0].get<int>(), (*it)[1].get<int>(), depthBits);
    }
  });
  ComponentRegistry::RegisterKind<Renderer>("Renderer", ApplyRenderer);
  ComponentRegistry::RegisterKind<SkinnedMeshRenderer>("SkinnedMeshRenderer", ApplyRenderer);
  ComponentRegistry::RegisterKind<TrailRenderer>("TrailRenderer", [](TrailRenderer& t, const json& j) {
    ApplyRenderer(t, j);
    uijson::Get(j, "emitting", t.emitting);
    uijson::Get(j, "time", t.time);
  });
  ComponentRegistry::RegisterKind<ParticleSystem>("ParticleSystem", [](ParticleSystem& p, const nlohmann::json& j) {
    p.duration = JsonValue(j, "duration", p.duration);
    p.loop = JsonValue(j, "loop", p.loop);
    p.playOnAwake = JsonValue(j, "playOnAwake", p.playOnAwake);
    p.startLifetime = JsonValue(j, "startLifetime", p.startLifetime);
    p.startDelay = JsonValue(j, "startDelay", p.startDelay);
    p.particleCount = JsonValue(j, "particleCount", p.particleCount);
    // Runs once the fields above are read. Applying settings again to a playing system restarts it
    // from age 0.
    if (p.playOnAwake) p.Play();
  });
  ComponentRegistry::RegisterKind<Projector>("Projector", ApplyProjector);
  ComponentRegistry::RegisterKind<MeshShadowReceiver>("MeshShadowReceiver", ApplyReceiver);
  ComponentRegistry::RegisterKind<Rope>("Rope", [](Rope& r, const json& j) {
    uijson::GetEnabled(j, r);
    if (auto it = j.find("end"); it != j.end()) r.SetEndPath(it->get<std::string>());
  });
  ComponentRegistry::RegisterKind<TextMesh>("TextMesh", [](TextMesh& t, const json& j) {
    uijson::GetEnabled(j, t);
    uijson::Get(j, "text", t.text);
    uijson::Get(j, "fontSize", t.fontSize);
    uijson::Get(j, "characterSize", t.characterSize);
    if (auto it = j.find("color"); it != j.end()) t.color = JsonColor(*it, t.color);
  });
  ComponentRegistry::RegisterKind<ShieldControl>("ShieldControl",
                                                 [](ShieldControl& s, const json& j) { uijson::GetEnabled(j, s); });
  RegisterTimelineKinds();
}

}  // namespace engine
