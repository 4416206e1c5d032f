#pragma once
// Helpers for the template loaders of UI component kinds: optional keys,
// enumerations by name, curves and object references by path.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/resources/Assets.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/ObjectRef.h"

namespace engine::uijson {

/// Reads key into out when present (numbers, booleans, strings).
template <class T>
void Get(const nlohmann::json& j, const char* key, T& out) {
  if (auto it = j.find(key); it != j.end() && !it->is_null()) out = it->get<T>();
}
inline void GetVector2(const nlohmann::json& j, const char* key, Vector2& out) {
  if (auto it = j.find(key); it != j.end()) out = JsonVector2(*it, out);
}
inline void GetVector3(const nlohmann::json& j, const char* key, Vector3& out) {
  if (auto it = j.find(key); it != j.end()) out = JsonVector3(*it, out);
}
inline void GetColor(const nlohmann::json& j, const char* key, Color& out) {
  if (auto it = j.find(key); it != j.end()) out = JsonColor(*it, out);
}

/// An enumeration value by its name; throws on an unknown name (the loader logs it).
template <class E>
void GetEnum(const nlohmann::json& j, const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_number_integer()) {
    out = static_cast<E>(it->get<int>());
    return;
  }
  const std::string name = it->get<std::string>();
  for (const auto& [n, v] : names)
    if (name == n) {
      out = v;
      return;
    }
  throw std::runtime_error(std::string("unknown ") + key + " \"" + name + "\"");
}

/// A curve: {"keys": [[time, value, inTangent, outTangent], ...]} or the key list alone.
AnimationCurve Curve(const nlohmann::json& j);
inline void GetCurve(const nlohmann::json& j, const char* key, AnimationCurve& out) {
  if (auto it = j.find(key); it != j.end()) out = Curve(*it);
}

/// A reference by a path relative to owner.
template <class T>
void GetRef(const nlohmann::json& j, const char* key, GameObject& owner, Ref<T>& out) {
  if (auto it = j.find(key); it != j.end() && it->is_string()) out.SetPath(&owner, it->get<std::string>());
}

/// The behaviour's "enabled" flag.
inline void GetEnabled(const nlohmann::json& j, Behaviour& b) {
  if (auto it = j.find("enabled"); it != j.end() && it->is_boolean()) b.SetEnabled(it->get<bool>());
}

}  // namespace engine::uijson
