#pragma once
// Assets loaded from the package's resources folder. What is media in a phone
// build (clips, sprites, materials, timelines, meshes) is a small JSON
// descriptor here holding the fields the game reads.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"

namespace engine {

/// The value under key as T; fallback when j is no object, the key is absent or holds another kind.
template <class T>
T JsonValue(const nlohmann::json& j, const char* key, T fallback) {
  if (!j.is_object()) return fallback;
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  try {
    return it->get<T>();
  } catch (const nlohmann::json::exception&) {
    return fallback;
  }
}

class Asset {
 public:
  virtual ~Asset() = default;
  /// Resource path it was loaded from (extension-less, "/"-separated).
  const std::string& Path() const { return path_; }
  /// Its name: the last segment of the path unless the descriptor names it.
  const std::string& Name() const { return name_; }
  /// The descriptor's "type" value.
  const std::string& TypeName() const { return type_; }
  /// The whole descriptor.
  const nlohmann::json& Data() const { return data_; }

 private:
  friend class Resources;
  std::string path_, name_, type_;
  nlohmann::json data_;
};

/// An object tree with its components and their settings ("type": "template").
class TemplateAsset : public Asset {
 public:
  const nlohmann::json& Root() const { return Data().at("root"); }
};

/// An audio clip ("type": "audio"; "length" in seconds).
class AudioClip : public Asset {
 public:
  float Length() const { return JsonValue(Data(), "length", 0.0f); }
};

/// A sprite ("type": "sprite"; "atlas", "size": [w, h]).
class Sprite : public Asset {
 public:
  std::string Atlas() const { return JsonValue(Data(), "atlas", std::string()); }
};

/// A cut-scene timeline ("type": "timeline"; "duration" in seconds).
class TimelineAsset : public Asset {
 public:
  float Duration() const { return JsonValue(Data(), "duration", 0.0f); }
};

/// A mesh ("type": "mesh"; "vertices": [[x,y,z]...], "triangles": [i...], "bounds": [x,y,z]).
class MeshAsset : public Asset {
 public:
  std::vector<Vector3> Vertices() const;
  std::vector<int> Triangles() const;
};

/// A mesh's search tree, which decals are fitted through ("type": "meshtree"; "mesh": the mesh's resource path).
class MeshTreeAsset : public Asset {
 public:
  /// Resource path of the mesh the tree was built from ("" when not given).
  std::string MeshPath() const { return JsonValue(Data(), "mesh", std::string()); }
};

/// Plain text ("type": "text"; "text").
class TextAsset : public Asset {
 public:
  std::string Text() const { return JsonValue(Data(), "text", std::string()); }
};

/// A material ("type": "material"; "shader", "color": [r,g,b,a], "floats": {..},
/// "colors": {..}, "keywords": [..]). Renderers copy it when they change it.
class Material : public Asset {
 public:
  Material() = default;
  /// A copy with the same settings (a renderer's own instance).
  std::shared_ptr<Material> Clone() const;
  void LoadFromData();

  std::string shader;
  Color color = Color::White();
  std::map<std::string, float> floats;
  std::map<std::string, Color> colors;
  std::map<std::string, std::string> textures;
  std::vector<std::string> keywords;

  float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float v) { floats[name] = v; }
  Color GetColor(const std::string& name) const;
  void SetColor(const std::string& name, const Color& c);
  bool IsKeywordEnabled(const std::string& k) const;
  void EnableKeyword(const std::string& k);
  void DisableKeyword(const std::string& k);
};

/// Reads [x, y, z] (missing parts 0).
Vector3 JsonVector3(const nlohmann::json& j, const Vector3& fallback = {});
Vector2 JsonVector2(const nlohmann::json& j, const Vector2& fallback = {});
Color JsonColor(const nlohmann::json& j, const Color& fallback = Color::White());

}  // namespace engine
