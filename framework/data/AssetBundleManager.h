#pragma once
// Downloads an asset bundle from a URL into the asset-bundle folder of the
// persistent folder (ZmResources::AssetBundleFolder). Only a request that
// succeeded and brought a bundle is written, under the bundle's name reduced
// to a plain file name.
#include <string>

#include "engine/loop/Routine.h"
#include "framework/core/ZmSingleton.h"

class AssetBundleManager : public ZmSingleton<AssetBundleManager> {
 public:
  AssetBundleManager() = default;
  /// A routine that downloads the bundle at url and stores it; start it on a scene behaviour.
  engine::Routine DownloadAssetBundleFromUrl(std::string url);
  /// The last path segment of name, or "" when that is no usable file name ("", ".", "..", control characters).
  static std::string SafeBundleFileName(const std::string& name);
};
