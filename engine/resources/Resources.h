#pragma once
// Loading by extension-less resource path from the package's resources folder
// ("<package>/resources/<path>.json"); a path may not leave that folder.
// Templates are instantiated into scene objects through the component kinds
// registered by name (see FORMAT.md).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/resources/Assets.h"

namespace engine {

/// An asynchronous load; done on a later frame.
class ResourceRequest {
 public:
  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1.0f : 0.0f; }
  /// The loaded asset (nullptr when none was found).
  const std::shared_ptr<Asset>& GetAsset() const { return asset_; }
  const std::string& Path() const { return path_; }
  /// Marks the request done with its asset (the loader calls this).
  void Complete(std::shared_ptr<Asset> asset) {
    asset_ = std::move(asset);
    done_ = true;
  }

 private:
  friend class Resources;
  std::string path_;
  bool done_ = false;
  std::shared_ptr<Asset> asset_;
};

/// Component kinds by name: the loader adds the component to an object and applies its JSON settings.
class ComponentRegistry {
 public:
  using Loader = std::function<Component*(GameObject& owner, const nlohmann::json& settings)>;
  /// Registers a kind with a loader (replaces an earlier registration of the name).
  static void Register(const std::string& kind, Loader loader, std::type_index type);
  /// Registers kind T whose settings are applied by apply(T&, json).
  template <class T>
  static void RegisterKind(const std::string& kind, std::function<void(T&, const nlohmann::json&)> apply = {}) {
    Register(
        kind,
        [apply](GameObject& owner, const nlohmann::json& settings) -> Component* {
          T* c = owner.AddComponent<T>();
          if (apply) apply(*c, settings);
          return c;
        },
        std::type_index(typeid(T)));
  }
  static const Loader* Find(const std::string& kind);
  /// The registered kind name of a component type, or empty.
  static std::string KindOf(std::type_index type);

  /// Copies the present state of one component onto another of the same type (live copies).
  using Copier = std::function<void(const Component& from, Component& to)>;
  /// Registers the state copier of a component type (replaces an earlier one).
  static void RegisterCopier(std::type_index type, Copier copier);
  template <class T>
  static void RegisterCopier(std::function<void(const T& from, T& to)> copy) {
    RegisterCopier(std::type_index(typeid(T)), [copy](const Component& from, Component& to) {
      copy(static_cast<const T&>(from), static_cast<T&>(to));
    });
  }
  static const Copier* FindCopier(std::type_index type);
};

class Resources {
 public:
  /// Loads (once, then cached) the asset at path; nullptr when missing, unreadable or outside the folder.
  /// A path with no file of its own whose folder part names a sprite atlas is that atlas's
  /// sprite of the last segment's name.
  static std::shared_ptr<Asset> Load(const std::string& path);
  /// Loads the asset at path as T; nullptr when it is of another type.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return std::dynamic_pointer_cast<T>(Load(path));
  }
  /// An asset made from a descriptor kept elsewhere (an asset bundle), not cached; nullptr when it is none.
  static std::shared_ptr<Asset> FromDescriptor(const std::string& path, nlohmann::json descriptor);
  /// Starts an asynchronous load; the request is done at the start of a later frame.
  static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path);
  /// Every asset directly in a folder of the resources, by file name order.
  static std::vector<std::shared_ptr<Asset>> LoadAll(const std::string& folder);
  /// Every loaded asset of type T.
  template <class T>
  static std::vector<std::shared_ptr<T>> LoadedOfType() {
    std::vector<std::shared_ptr<T>> out;
    for (auto& a : Loaded())
      if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(t);
    return out;
  }
  static std::vector<std::shared_ptr<Asset>> Loaded();
  /// Drops cached assets that nothing else holds; returns how many.
  static int UnloadUnusedAssets();
  /// Forgets the cache (tests).
  static void ClearCache();

  /// Instantiates a template: a copy named "<root name>(Clone)" at the template's
  /// placement; under parent, keeping that placement in the world unless
  /// worldPositionStays is false (then the template's placement becomes local).
  static GameObject* Instantiate(const TemplateAsset& tmpl, GameObject* parent = nullptr,
                                 bool worldPositionStays = true);
  /// Copies a live object with its subtree: a copy named "<name>(Clone)" whose objects have the
  /// originals' names, tags, layers, active flags and local placements, and whose components of
  /// registered kinds are loaded again from the settings the originals were loaded with (their
  /// defaults when code added them), then given the originals' present state where the kind has
  /// a copier. Listeners added by code are not copied. Under parent as Instantiate places it.
  static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr,
                                 bool worldPositionStays = true);
  /// Builds an object tree from its JSON description (scenes and templates);
  /// the root keeps its own name. Behaviours wake once the whole tree exists.
  static GameObject* BuildObject(const nlohmann::json& description, GameObject* parent, const std::string& source);

 private:
  /// Makes the sprites of an atlas from its "sprites"; an entry that is no object is logged and left out.
  static void LoadSprites(SpriteAtlas& atlas);
};

}  // namespace engine
