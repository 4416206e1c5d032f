#pragma once
// The game's front end of the resource loader, with the asset-bundle loader
// beside it. Nothing here logs; callers check for an empty result. Asset
// bundles live in the folder "AssetBundle" of the persistent folder.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/Resources.h"

namespace engine {
class GameObject;
}

class ZmResources {
 public:
  /// The asset at path, backslashes read as "/"; nullptr when none.
  static std::shared_ptr<engine::Asset> Load(const std::string& path);
  /// The asset of type T at path (the path as given); nullptr when none or of another type.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return engine::Resources::Load<T>(path);
  }
  /// A request that completes on a later frame with the asset.
  static std::shared_ptr<engine::ResourceRequest> LoadAsync(const std::string& path);
  /// The same; the caller reads the asset as T.
  template <class T>
  static std::shared_ptr<engine::ResourceRequest> LoadAsync(const std::string& path) {
    return LoadAsync(path);
  }
  /// Every asset directly in the folder.
  static std::vector<std::shared_ptr<engine::Asset>> LoadAll(const std::string& folder);
  template <class T>
  static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& a : LoadAll(folder))
      if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(std::move(t));
    return out;
  }
  /// A resource the engine itself provides (here: from the same resources folder).
  template <class T>
  static std::shared_ptr<T> GetBuiltinResource(const std::string& path) {
    return engine::Resources::Load<T>(path);
  }
  /// Every loaded object of type T: live components, active or not, or loaded assets.
  template <class T>
  static auto FindObjectsOfTypeAll() {
    if constexpr (std::is_base_of_v<engine::Behaviour, T>) return engine::World::FindObjectsOfType<T>(true);
    else return engine::Resources::LoadedOfType<T>();
  }
  /// Unloads the loaded assets that nothing refers to; returns how many.
  static int UnloadUnusedAssets();

  /// The bundle of that file, from the cache when already loaded (kept for the life of the process).
  static std::shared_ptr<engine::AssetBundle> LoadFromFile(const std::string& path);
  /// Loads and keeps the manifest of the bundle set (the bundle "Android", its asset "AssetBundleManifest").
  static void LoadAssetBundleManifest();
  /// The object template of that name from its bundle ("<name in lower case>.prefab.data"),
  /// after the bundles it depends on; nullptr when any of it is missing.
  static std::shared_ptr<engine::TemplateAsset> LoadFromAsset(const std::string& asset);
  /// The folder of the bundle files.
  static std::filesystem::path AssetBundleFolder();
  /// Forgets the bundle cache and the manifest (tests).
  static void ClearBundles();

 private:
  static std::map<std::string, std::shared_ptr<engine::AssetBundle>> bundleDic;
  static std::shared_ptr<engine::AssetBundleManifest> assetBundleManifest;
};
