/*
 * Turns a JSON bundle into named assets that are built on demand. LoadFromFile reads the bytes and
 * hands them to LoadFromMemory, which checks the outer structure and keeps the descriptors
 * unbuilt. LoadAsset later builds one through Resources and caches it, while LoadManifest wraps a
 * manifest descriptor for dependency queries.
 */
#include "engine/resources/AssetBundle.h"

#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

// Returns the stored list as it stands without following dependencies of dependencies, so the
// manifest must already list the indirect ones in load order. An unknown bundle gives an empty
// list, and entries that aren't strings are skipped.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundle) const {
  std::vector<std::string> out;
  auto bundles = data_.find("bundles");
  if (bundles == data_.end() || !bundles->is_object()) return out;
  auto it = bundles->find(bundle);
  if (it == bundles->end() || !it->is_array()) return out;
  for (const auto& d : *it)
    if (d.is_string()) out.push_back(d.get<std::string>());
  return out;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> out;
  auto bundles = data_.find("bundles");
  if (bundles != data_.end() && bundles->is_object())
    for (const auto& [name, deps] : bundles->items()) out.push_back(name);
  return out;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("AssetBundle: cannot read " + file.string());
    return nullptr;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return LoadFromMemory(bytes.str(), file.string());
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(const std::string& bytes, const std::string& source) {
  // With exceptions turned off, malformed input gives a discarded value, which fails the is_object
  // test below.
  auto data = nlohmann::json::parse(bytes, nullptr, false);
  if (!data.is_object() || JsonValue(data, "type", std::string()) != "assetbundle" || !data.contains("name") ||
      !data["name"].is_string() || !data.contains("assets") || !data["assets"].is_object()) {
    Log::Error("AssetBundle: " + source + " is not an asset bundle");
    return nullptr;
  }
  auto bundle = std::make_shared<AssetBundle>();
  bundle->name_ = data["name"].get<std::string>();
  bundle->assets_ = std::move(data["assets"]);
  return bundle;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(const std::string& name) {
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
  auto it = assets_.find(name);
  if (it == assets_.end()) return nullptr;
  // The asset's path is prefixed with the bundle name, so "icon" in bundle "menu" becomes
  // "menu/icon".
  auto asset = Resources::FromDescriptor(name_ + "/" + name, *it);
  // A failed build isn't cached, so the next request tries again.
  if (asset) loaded_.emplace(name, asset);
  return asset;
}

std::shared_ptr<AssetBundleManifest> AssetBundle::LoadManifest(const std::string& name) const {
  auto it = assets_.find(name);
  if (it == assets_.end() || !it->is_object() || JsonValue(*it, "type", std::string()) != "manifest") return nullptr;
  // Copies the descriptor, so the manifest doesn't depend on the bundle's lifetime; each call
  // makes a new one.
  return std::make_shared<AssetBundleManifest>(*it);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  for (const auto& [name, d] : assets_.items()) out.push_back(name);
  return out;
}

}  // namespace engine
