// The stateless helpers of the logic base: object loading, effects, collision
// hooks, camps, table-cell parsing and Bezier points.
#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"
#include "framework/core/Base.h"
#include "framework/core/ColliderListener.h"
#include "framework/data/ZmResources.h"
#include "framework/data/ZmCells.h"
#include "tables/family/ZmTableFamily.h"
#include "tables/vehicle_parts/VehiclePartTables.h"

namespace {

// The file name of a resource path without its extension.
std::string FileStem(const std::string& path) {
  // The name starts after the last slash of either kind and loses only its last extension:
  // "a/car.v2.prefab" gives "car.v2". A dot in first place is kept, so ".cfg" does not become an
  // empty name.
  std::string name = path.substr(path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1);
  if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

// Clears out, then stops at the first bad part, so a false result leaves the earlier parts in it:
// "1,2,x,4" read as ints gives false with {1, 2}. Callers must go by the return value, not by the
// length.
template <class T, class Parse>
bool ParseList(const std::string& text, std::vector<T>& out, Parse parse) {
  out.clear();
  for (auto part : ZmSplit(text, ',')) {
    T v{};
    if (!parse(part, v)) return false;
    out.push_back(v);
  }
  return true;
}

// The first n parts as floats; false with fewer parts or a bad number among them.
bool FirstFloats(const std::string& text, float* out, std::size_t n) {
  auto parts = ZmSplit(text, ',');
  // Extra parts are ignored: "1,2,3,4" with n = 3 yields 1, 2, 3. A bad number midway leaves
  // earlier slots written, so the callers pass a local array.
  if (parts.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (!ZmParseFloat(parts[i], out[i])) return false;
  return true;
}

}  // namespace

engine::GameObject* Base::DynamicLoadObject(const std::string& path, engine::Transform* parent,
                                            const std::optional<std::string>& name, bool isNormal) {
  auto tmpl = ZmResources::Load<engine::TemplateAsset>(path);
  if (!tmpl) {
    engine::Log::Error("找不到文件！" + path);
    return nullptr;
  }
  engine::GameObject* go = engine::Resources::Instantiate(*tmpl, parent ? parent->gameObject() : nullptr, true);
  if (!go) return nullptr;
  // Relative to the parent, the object then sits at the origin with scale one and no rotation;
  // otherwise it keeps the placement it was instantiated with.
  if (isNormal) {
    auto& tr = go->transform();
    tr.SetLocalPosition(engine::Vector3::Zero());
    tr.SetLocalScale(engine::Vector3::One());
    tr.SetLocalEulerAngles(engine::Vector3::Zero());
  }
  go->SetName(name ? *name : FileStem(path));
  return go;
}

engine::GameObject* Base::DynamicLoadObject(int pathId, engine::Transform* parent,
                                            const std::optional<std::string>& name, bool isNormal) {
  // The table only turns the id into a path; an unknown id ends here with null, before any
  // loading.
  const PrefabPath* row = PrefabPathManager::Instance().getPrefabPath(pathId, PrefabPathManager::PrefabPathType::id);
  if (!row) {
    engine::Log::Error("PrefabPath 表里没有ID为" + std::to_string(pathId) + "的数据");
    return nullptr;
  }
  return DynamicLoadObject(row->path, parent, name, isNormal);
}

engine::GameObject* Base::PlayEffect(engine::GameObject* target, const std::string& effect) {
  // The text "-1" means no effect and returns before the load, so no missing-file error is logged
  // for it.
  if (effect == "-1") return nullptr;
  engine::GameObject* go = DynamicLoadObject(effect, nullptr, std::nullopt, true);
  if (!go) return nullptr;
  // Must follow the load, which has just zeroed the position. The effect has no parent, so it
  // takes the target's place once and does not follow it.
  if (target) go->transform().SetPosition(target->transform().Position());
  if (auto* particles = go->GetComponent<engine::ParticleSystem>()) particles->Play();
  return go;
}

void Base::PlayOnce(engine::GameObject* effect) {
  if (!effect) return;
  float seconds = 0;
  for (engine::ParticleSystem* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    particles->Play();
    // The longest system decides: a delay of 0.5, a duration of 2 and a lifetime of 1 give 3.5
    // seconds, when its last particle has faded. Without any particle system the wait stays 0.
    seconds = std::max(seconds, particles->startDelay + particles->duration + particles->startLifetime);
  }
  // The call carries a handle and resolves it when it runs, so an effect already destroyed by then
  // is skipped. The any_cast must name exactly the handle type passed as the last argument, or
  // nothing would be destroyed.
  Invoke(ZmBehaviour::ObjectDelegate::FromFunction([](const std::any& held) {
           if (const auto* h = std::any_cast<engine::Handle<engine::GameObject>>(&held))
             if (engine::GameObject* go = h->Get()) engine::GameObject::Destroy(go);
         }),
         seconds, engine::Handle<engine::GameObject>(effect));
}

// The four hooks share one listener per object, added on first use. Each sets the single handler
// of its kind, replacing the one before and leaving the handler lists alone; a null object is
// ignored.
void Base::AddCollisionEnter(engine::GameObject* go, CollisionHandler handler) {
  if (go) go->GetOrAddComponent<ColliderListener>()->onCollisionEnterHandle = std::move(handler);
}

void Base::AddCollisionExit(engine::GameObject* go, CollisionHandler handler) {
  if (go) go->GetOrAddComponent<ColliderListener>()->onCollisionExitHandle = std::move(handler);
}

void Base::AddTriggerEnter(engine::GameObject* go, TriggerHandler handler) {
  if (go) go->GetOrAddComponent<ColliderListener>()->onTriggerEnterHandle = std::move(handler);
}

void Base::AddTriggerExit(engine::GameObject* go, TriggerHandler handler) {
  if (go) go->GetOrAddComponent<ColliderListener>()->onTriggerExitHandle = std::move(handler);
}

bool Base::IsEnemyCamp(const std::string& myTag, const std::string& tag) {
  return (myTag == "MyCamp" && tag == "EnemyCamp") || (myTag == "EnemyCamp" && tag == "MyCamp");
}

// Compares object names, not the camp tags of the overload above: exactly "MyCar" against "Enemy",
// in either order. Two equal names, or any other name, give false.
bool Base::IsEnemyCamp(const engine::GameObject* mine, const engine::GameObject* other) {
  if (!mine || !other) return false;
  return (mine->Name() == "MyCar" && other->Name() == "Enemy") || (mine->Name() == "Enemy" && other->Name() == "MyCar");
}

engine::Vector3 Base::GetVectorFromString(const std::string& text) {
  auto parts = ZmSplit(text, ',');
  // Too few parts give zero silently, while three parts with a bad number also log an error. A
  // caller cannot tell either case from a real "0,0,0".
  if (parts.size() < 3) return engine::Vector3::Zero();
  float v[3];
  if (!FirstFloats(text, v, 3)) {
    engine::Log::Error("GetVectorFromString: \"" + text + "\" is not three numbers; using (0,0,0)");
    return engine::Vector3::Zero();
  }
  return {v[0], v[1], v[2]};
}

bool Base::TryParseMultiDimsData(const std::string& text, std::vector<float>& out) {
  return ParseList(text, out, [](std::string_view s, float& v) { return ZmParseFloat(s, v); });
}

bool Base::TryParseMultiDimsData(const std::string& text, std::vector<int>& out) {
  return ParseList(text, out, [](std::string_view s, int& v) { return ZmParseInt(s, v); });
}

bool Base::TryParseMultiDimsData(const std::string& text, engine::Vector3& out) {
  float v[3];
  // Parsed into a local first, so out keeps its old value on failure, unlike in the list
  // overloads.
  if (!FirstFloats(text, v, 3)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool Base::TryParseMultiDimsData(const std::string& text, engine::Vector2& out) {
  if (ZmSplit(text, ',').size() < 2) {
    engine::Log::Info("Parse error, less than two elements");
    return false;
  }
  float v[2];
  if (!FirstFloats(text, v, 2)) return false;
  out = {v[0], v[1]};
  return true;
}

engine::Vector3 Base::GetBezierPoint2Power(const engine::Vector3& start, const engine::Vector3& control,
                                           const engine::Vector3& end, float t) {
  return (1 - t * t) * start + 2 * t * (1 - t) * control + t * t * end;
}

engine::Vector3 Base::GetBezierPoint3Power(const engine::Vector3& start, const engine::Vector3& startControl,
                                           const engine::Vector3& endControl, const engine::Vector3& end, float t) {
  // The four weights add up to 1, so t = 0 gives start and t = 1 gives end. At t = 0.5 they are
  // 0.125, 0.375, 0.375 and 0.125.
  const float u = 1 - t;
  return u * u * u * start + 3 * t * u * u * startControl + 3 * t * t * u * endControl + t * t * t * end;
}

