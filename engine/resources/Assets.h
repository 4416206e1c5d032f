#pragma once
// Assets loaded from the package's resources folder. What is media in a phone
// build (clips, sprites, materials, timelines, meshes) is a small JSON
// descriptor here holding the fields the game reads.
#include <map>
#include <memory>
#include <optional>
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

/// A sprite ("type": "sprite"; "atlas", "size": [w, h]; its picture: "shape", "color", "letter").
class Sprite : public Asset {
 public:
  std::string Atlas() const { return JsonValue(Data(), "atlas", std::string()); }
  /// The colour of its picture; none for a sprite that names no picture (drawn as its image's rectangle).
  std::optional<Color> PictureColor() const;
  /// The outline its colour fills in the image's rectangle: "square" (the default), "circle",
  /// "diamond" or "triangle".
  std::string Shape() const { return JsonValue(Data(), "shape", std::string("square")); }
  /// The short mark drawn in its middle ("" for none).
  std::string Letter() const { return JsonValue(Data(), "letter", std::string()); }
};

/// Many sprites in one descriptor ("type": "spriteatlas"; "sprites": {name: the keys of a
/// sprite}). Each is also found by the resource path "<atlas path>/<name>".
class SpriteAtlas : public Asset {
 public:
  /// The sprite of that name, or nullptr.
  std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
  int SpriteCount() const { return static_cast<int>(sprites_.size()); }
  /// The names of its sprites, in name order.
  std::vector<std::string> SpriteNames() const;

 private:
  friend class Resources;
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

/// One output of a timeline: a track's stream, which a player binds to a scene component.
struct TimelineOutput {
  /// Position in the asset's output list.
  int index = 0;
  /// The stream's name (not unique: two tracks may share one).
  std::string streamName;
  /// What the stream drives ("Animation": an Animator; others by name).
  std::string kind;
};

/// A cut-scene timeline ("type": "timeline"; "duration" in seconds; "outputs":
/// [{"streamName", "kind"}, ...]).
class TimelineAsset : public Asset {
 public:
  /// Length in seconds (0 or more).
  float Duration() const;
  /// The outputs in track order; an entry without a string streamName is skipped.
  std::vector<TimelineOutput> Outputs() const;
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

/// A texture ("type": "texture"; "size": [w, h] in pixels); also the base of render textures.
class Texture : public Asset {
 public:
  int width = 0, height = 0;
  void LoadFromData();
};

/// A shader ("type": "shader"; "supported" (true): whether this device runs it; "passes" (1)).
class Shader : public Asset {
 public:
  bool IsSupported() const { return JsonValue(Data(), "supported", true); }
  int PassCount() const { return JsonValue(Data(), "passes", 1); }
  /// The shader of that name: the descriptor at the resource path equal to the name, else the
  /// built-in "Unlit/Color"; nullptr for any other name.
  static std::shared_ptr<Shader> Find(const std::string& name);
};

/// A texture property of a material: the texture (by path from a descriptor, or an object
/// set by code) and its placement (offset and scale of the texture coordinates).
struct TextureSlot {
  std::string path;
  std::shared_ptr<Texture> texture;
  Vector2 offset{0, 0};
  Vector2 scale{1, 1};
};

/// A material ("type": "material"; "shader", "color": [r,g,b,a], "floats": {..},
/// "colors": {..}, "textures": {..}, "keywords": [..]). Renderers copy it when they change it.
/// Properties set by code (vectors, matrices, textures) are kept for tests to read.
class Material : public Asset {
 public:
  Material() = default;
  /// A new material drawn with a shader (nullptr: a material without shader).
  static std::shared_ptr<Material> Create(const std::shared_ptr<Shader>& shader);
  /// A copy with the same settings (a renderer's own instance).
  std::shared_ptr<Material> Clone() const;
  void LoadFromData();

  /// The shader's name (a shader's resource path).
  std::string shader;
  /// The shader itself when made from one (nullptr for a descriptor's material).
  std::shared_ptr<Shader> shaderAsset;
  Color color = Color::White();
  std::map<std::string, float> floats;
  std::map<std::string, Color> colors;
  std::map<std::string, Vector4> vectors;
  std::map<std::string, Matrix4x4> matrices;
  std::map<std::string, TextureSlot> textures;
  std::vector<std::string> keywords;

  /// True when the material declares or was given a property of that name, of any type.
  bool HasProperty(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float v) { floats[name] = v; }
  Color GetColor(const std::string& name) const;
  void SetColor(const std::string& name, const Color& c);
  /// A vector property; (0, 0, 0, 0) when unset.
  Vector4 GetVector(const std::string& name) const;
  void SetVector(const std::string& name, const Vector4& v) { vectors[name] = v; }
  /// A matrix property; the identity when unset.
  Matrix4x4 GetMatrix(const std::string& name) const;
  void SetMatrix(const std::string& name, const Matrix4x4& m) { matrices[name] = m; }
  /// A texture property (nullptr when unset or given only by path).
  std::shared_ptr<Texture> GetTexture(const std::string& name) const;
  void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { textures[name].texture = std::move(t); }
  /// Offset and scale of a texture property's coordinates ((0, 0) and (1, 1) when unset).
  Vector2 GetTextureOffset(const std::string& name) const;
  void SetTextureOffset(const std::string& name, Vector2 offset) { textures[name].offset = offset; }
  Vector2 GetTextureScale(const std::string& name) const;
  void SetTextureScale(const std::string& name, Vector2 scale) { textures[name].scale = scale; }
  bool IsKeywordEnabled(const std::string& k) const;
  void EnableKeyword(const std::string& k);
  void DisableKeyword(const std::string& k);
};

/// Reads [x, y, z] (missing parts 0).
Vector3 JsonVector3(const nlohmann::json& j, const Vector3& fallback = {});
Vector2 JsonVector2(const nlohmann::json& j, const Vector2& fallback = {});
Color JsonColor(const nlohmann::json& j, const Color& fallback = Color::White());

}  // namespace engine
