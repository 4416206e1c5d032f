/*
 * Passes resource requests to engine::Resources and loads object templates out of asset bundles.
 * LoadFromAsset drives the bundle side: it gets the manifest on first need, loads the bundles the
 * manifest names as dependencies, then the asset's own bundle. All of them go through LoadFromFile
 * and so share the static cache, which holds no lock.
 */
#include "framework/data/ZmResources.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Platform.h"

// Keyed by the path text exactly as given: two spellings of one file make two entries.
std::map<std::string, std::shared_ptr<engine::AssetBundle>> ZmResources::bundleDic;
std::shared_ptr<engine::AssetBundleManifest> ZmResources::assetBundleManifest;

std::shared_ptr<engine::Asset> ZmResources::Load(const std::string& path) {
  std::string slashed = path;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  return engine::Resources::Load(slashed);
}

std::shared_ptr<engine::ResourceRequest> ZmResources::LoadAsync(const std::string& path) {
  return engine::Resources::LoadAsync(path);
}

std::vector<std::shared_ptr<engine::Asset>> ZmResources::LoadAll(const std::string& folder) {
  return engine::Resources::LoadAll(folder);
}

int ZmResources::UnloadUnusedAssets() { return engine::Resources::UnloadUnusedAssets(); }

std::filesystem::path ZmResources::AssetBundleFolder() { return engine::Persistent::Folder() / "AssetBundle"; }

std::shared_ptr<engine::AssetBundle> ZmResources::LoadFromFile(const std::string& path) {
  if (auto it = bundleDic.find(path); it != bundleDic.end()) return it->second;
  auto bundle = engine::AssetBundle::LoadFromFile(path);
  // A failed load is not cached, so the next call for that path tries the file again.
  if (bundle) bundleDic.emplace(path, bundle);
  return bundle;
}

void ZmResources::LoadAssetBundleManifest() {
  auto bundle = LoadFromFile((AssetBundleFolder() / "Android").string());
  if (bundle) assetBundleManifest = bundle->LoadManifest("AssetBundleManifest");
}

std::shared_ptr<engine::TemplateAsset> ZmResources::LoadFromAsset(const std::string& asset) {
  if (!assetBundleManifest) LoadAssetBundleManifest();
  // The manifest stays empty after a failed load, so each later call tries again.
  if (!assetBundleManifest) return nullptr;
  // Only the copy is lowered: "Hero" gives the file "hero.prefab.data", while LoadAsset below
  // still asks for "Hero".
  std::string bundleName = asset;
  std::transform(bundleName.begin(), bundleName.end(), bundleName.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  bundleName += ".prefab.data";
  // Names come from the manifest and the caller: only plain file names inside the folder.
  auto inFolder = [](const std::string& name) { return engine::ConfinedPath(AssetBundleFolder(), name); };
  // Stops at the first dependency that fails; those loaded before it stay in the cache.
  for (const auto& dependency : assetBundleManifest->GetAllDependencies(bundleName)) {
    auto file = inFolder(dependency);
    if (!file || !LoadFromFile(file->string())) return nullptr;
  }
  auto file = inFolder(bundleName);
  if (!file) return nullptr;
  auto bundle = LoadFromFile(file->string());
  return bundle ? bundle->LoadAsset<engine::TemplateAsset>(asset) : nullptr;
}

void ZmResources::ClearBundles() {
  // Drops only the cache's references; a bundle that a caller still holds lives on.
  bundleDic.clear();
  assetBundleManifest.reset();
}
