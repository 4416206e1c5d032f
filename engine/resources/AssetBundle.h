#pragma once
// Asset bundles: a file holding named asset descriptors, loaded from anywhere on
// disk (the persistent folder). The format (see FORMAT.md):
//   {"type": "assetbundle", "name": "<bundle name>", "assets": {"<asset name>": {descriptor}, ...}}
// A bundle's manifest is its asset of type "manifest":
//   {"type": "manifest", "bundles": {"<bundle>": ["<every bundle it depends on, in load order>", ...]}}
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Assets.h"

namespace engine {

/// Which bundles each bundle needs loaded before it.
class AssetBundleManifest {
 public:
  explicit AssetBundleManifest(nlohmann::json data) : data_(std::move(data)) {}
  /// Every bundle the named one depends on, directly or not, in the order to load them.
  std::vector<std::string> GetAllDependencies(const std::string& bundle) const;
  /// Every bundle the manifest names.
  std::vector<std::string> GetAllAssetBundles() const;

 private:
  nlohmann::json data_;
};

class AssetBundle {
 public:
  /// Reads a bundle file; nullptr (with a log) when it is missing or not a bundle.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file);
  /// Parses bundle bytes; nullptr (with a log naming source) when they are not a bundle.
  static std::shared_ptr<AssetBundle> LoadFromMemory(const std::string& bytes, const std::string& source);

  /// The bundle's own name.
  const std::string& Name() const { return name_; }
  /// The asset of that name, or nullptr; made once and then kept.
  std::shared_ptr<Asset> LoadAsset(const std::string& name);
  template <class T>
  std::shared_ptr<T> LoadAsset(const std::string& name) {
    return std::dynamic_pointer_cast<T>(LoadAsset(name));
  }
  /// Its manifest asset of that name, or nullptr when there is none of type "manifest".
  std::shared_ptr<AssetBundleManifest> LoadManifest(const std::string& name) const;
  /// The names of its assets.
  std::vector<std::string> GetAllAssetNames() const;

 private:
  std::string name_;
  nlohmann::json assets_;
  std::map<std::string, std::shared_ptr<Asset>> loaded_;
};

}  // namespace engine
