/*
 * Turns JSON descriptors into the typed values that assets hand out, and keeps the property tables
 * of materials. The free readers at the top take a fallback, so malformed data gives a default
 * instead of an exception, and the asset classes build on them. Most getters read the descriptor
 * afresh on each call, while textures and materials copy theirs into fields once through
 * LoadFromData. After that a material lives by its fields and maps, which setters change without
 * touching the descriptor.
 */
#include "engine/resources/Assets.h"

#include <algorithm>

namespace engine {

// Falls back part by part: [2] with fallback (1, 1, 1) gives (2, 1, 1), and [1, "x", 3] with
// fallback (0, 0, 0) gives (1, 0, 3). Elements after the third are ignored.
Vector3 JsonVector3(const nlohmann::json& j, const Vector3& fallback) {
  if (!j.is_array()) return fallback;
  Vector3 v = fallback;
  for (size_t i = 0; i < 3 && i < j.size(); ++i)
    if (j[i].is_number()) v[static_cast<int>(i)] = j[i].get<float>();
  return v;
}

// All or nothing, unlike JsonVector3: one missing or non-numeric part returns the whole fallback.
Vector2 JsonVector2(const nlohmann::json& j, const Vector2& fallback) {
  if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>()};
}

Color JsonColor(const nlohmann::json& j, const Color& fallback) {
  if (!j.is_array() || j.size() < 3) return fallback;
  // Red, green and blue fall back one at a time, but a missing alpha means opaque and not
  // fallback.a: [1, 0, 0] reads as (1, 0, 0, 1).
  auto at = [&](size_t i, float d) { return i < j.size() && j[i].is_number() ? j[i].get<float>() : d; };
  return {at(0, fallback.r), at(1, fallback.g), at(2, fallback.b), at(3, 1.0f)};
}

std::optional<Color> Sprite::PictureColor() const {
  auto it = Data().find("color");
  // Repeats JsonColor's shape test because that function would answer white for a malformed
  // colour, and the caller has to tell "no picture" from "white picture".
  if (it == Data().end() || !it->is_array() || it->size() < 3) return std::nullopt;
  return JsonColor(*it);
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
  std::vector<std::string> names;
  names.reserve(sprites_.size());
  for (const auto& entry : sprites_) names.push_back(entry.first);
  return names;
}

float TimelineAsset::Duration() const {
  const float d = JsonValue(Data(), "duration", 0.0f);
  return d > 0.0f ? d : 0.0f;  // also NaN
}

std::vector<TimelineOutput> TimelineAsset::Outputs() const {
  std::vector<TimelineOutput> out;
  auto it = Data().find("outputs");
  if (it == Data().end() || !it->is_array()) return out;
  // Counts accepted entries only. With a valid entry, one without streamName and another valid
  // one, the results get index 0 and 1, matching their places in the returned vector.
  int index = 0;
  for (const auto& o : *it) {
    if (!o.is_object() || !o.contains("streamName") || !o["streamName"].is_string()) continue;
    out.push_back({index++, o["streamName"].get<std::string>(), JsonValue(o, "kind", std::string("Animation"))});
  }
  return out;
}

// A malformed vertex becomes (0, 0, 0) instead of being dropped, so the vertices after it keep the
// positions that triangle indices refer to.
std::vector<Vector3> MeshAsset::Vertices() const {
  std::vector<Vector3> out;
  if (auto it = Data().find("vertices"); it != Data().end() && it->is_array())
    for (const auto& v : *it) out.push_back(JsonVector3(v));
  return out;
}

std::vector<int> MeshAsset::Triangles() const {
  std::vector<int> out;
  if (auto it = Data().find("triangles"); it != Data().end() && it->is_array())
    for (const auto& v : *it)
      if (v.is_number_integer()) out.push_back(v.get<int>());
  return out;
}

// Needs the descriptor in place. Sizes are cut to whole pixels and negative ones become 0: [256.9,
// -4] gives 256 by 0. A missing or malformed size gives 0 by 0.
void Texture::LoadFromData() {
  const Vector2 size = JsonVector2(JsonValue(Data(), "size", nlohmann::json()), {0, 0});
  width = size.x > 0 ? static_cast<int>(size.x) : 0;
  height = size.y > 0 ? static_cast<int>(size.y) : 0;
}

std::shared_ptr<Material> Material::Create(const std::shared_ptr<Shader>& shader) {
  auto m = std::make_shared<Material>();
  if (shader) {
    m->shader = shader->Path();  // a shader is named by its full path ("Unlit/Color")
    m->shaderAsset = shader;
  }
  return m;
}

// The maps are copied, so setting a property on the clone leaves the original alone, while
// textures and the shader object stay shared through their pointers. Path, name, type and
// descriptor are not carried over.
std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>();
  m->shader = shader;
  m->shaderAsset = shaderAsset;
  m->color = color;
  m->floats = floats;
  m->colors = colors;
  m->vectors = vectors;
  m->matrices = matrices;
  m->textures = textures;
  m->keywords = keywords;
  return m;
}

Vector4 Material::GetVector(const std::string& name) const {
  // Getters use find and not operator[], because a read that inserted an entry would make
  // HasProperty report a property nobody set.
  auto it = vectors.find(name);
  return it == vectors.end() ? Vector4{} : it->second;
}

Matrix4x4 Material::GetMatrix(const std::string& name) const {
  auto it = matrices.find(name);
  return it == matrices.end() ? Matrix4x4::Identity() : it->second;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
  auto it = textures.find(name);
  return it == textures.end() ? nullptr : it->second.texture;
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
  auto it = textures.find(name);
  return it == textures.end() ? Vector2{0, 0} : it->second.offset;
}

Vector2 Material::GetTextureScale(const std::string& name) const {
  auto it = textures.find(name);
  return it == textures.end() ? Vector2{1, 1} : it->second.scale;
}

// Expects a freshly made material whose descriptor is already stored, since keywords are appended
// to what is there.
void Material::LoadFromData() {
  const auto& d = Data();
  shader = JsonValue(d, "shader", std::string());
  if (d.contains("color")) color = JsonColor(d["color"]);
  if (auto it = d.find("floats"); it != d.end() && it->is_object())
    for (auto& [k, v] : it->items())
      if (v.is_number()) floats[k] = v.get<float>();
  // A malformed value still declares the property, with JsonColor's default white; the floats
  // above skip such entries.
  if (auto it = d.find("colors"); it != d.end() && it->is_object())
    for (auto& [k, v] : it->items()) colors[k] = JsonColor(v);
  // Only the path is recorded. The slot's texture pointer stays null until SetTexture fills it.
  if (auto it = d.find("textures"); it != d.end() && it->is_object())
    for (auto& [k, v] : it->items())
      if (v.is_string()) textures[k].path = v.get<std::string>();
  if (auto it = d.find("keywords"); it != d.end() && it->is_array())
    for (auto& v : *it)
      if (v.is_string()) keywords.push_back(v.get<std::string>());
}

bool Material::HasProperty(const std::string& name) const {
  return floats.count(name) || colors.count(name) || vectors.count(name) || matrices.count(name) ||
         textures.count(name);
}

// Unset and 0 look the same here; HasProperty tells them apart.
float Material::GetFloat(const std::string& name) const {
  auto it = floats.find(name);
  return it == floats.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& name) const {
  // "_Color" is an alias of the color field, here and in SetColor, so both ways of access see one
  // value.
  if (name == "_Color") return color;
  auto it = colors.find(name);
  return it == colors.end() ? Color::Clear() : it->second;
}

void Material::SetColor(const std::string& name, const Color& c) {
  if (name == "_Color") color = c;
  else colors[name] = c;
}

bool Material::IsKeywordEnabled(const std::string& k) const {
  return std::find(keywords.begin(), keywords.end(), k) != keywords.end();
}

void Material::EnableKeyword(const std::string& k) {
  if (!IsKeywordEnabled(k)) keywords.push_back(k);
}

void Material::DisableKeyword(const std::string& k) {
  // Removes every occurrence, since a descriptor's list may hold a keyword twice even though
  // EnableKeyword adds none that is present.
  keywords.erase(std::remove(keywords.begin(), keywords.end(), k), keywords.end());
}

}  // namespace engine
