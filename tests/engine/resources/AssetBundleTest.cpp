// Asset bundles read from memory.
#include <gtest/gtest.h>

#include "engine/resources/AssetBundle.h"
#include "engine/resources/Resources.h"

namespace {

TEST(AssetBundleTest, ABundleHoldsNamedAssetsAndItsManifest) {
  auto bundle = engine::AssetBundle::LoadFromMemory(
      R"({"type": "assetbundle", "name": "Android", "assets": {
          "AssetBundleManifest": {"type": "manifest", "bundles": {"a": ["b", "c"], "b": []}},
          "Car": {"type": "template", "root": {"name": "Car"}}}})",
      "test");
  // ASSERT ends the test here on a failed load, because the lines below dereference the pointer.
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->Name(), "Android");
  auto car = bundle->LoadAsset<engine::TemplateAsset>("Car");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(bundle->LoadAsset("Car"), car);  // made once
  EXPECT_EQ(bundle->LoadAsset("Bike"), nullptr);
  auto manifest = bundle->LoadManifest("AssetBundleManifest");
  ASSERT_NE(manifest, nullptr);
  // The manifest maps a bundle name to the bundles it needs. For "a" the listed order b, c is
  // kept, and b's own empty list adds nothing.
  EXPECT_EQ(manifest->GetAllDependencies("a"), (std::vector<std::string>{"b", "c"}));
  EXPECT_TRUE(manifest->GetAllDependencies("z").empty());
  // "Car" exists but is a template, so asking for it as a manifest gives null.
  EXPECT_EQ(bundle->LoadManifest("Car"), nullptr);
  EXPECT_EQ(engine::AssetBundle::LoadFromMemory("not json", "test"), nullptr);
  // Valid JSON of another type is refused just like text that doesn't parse.
  EXPECT_EQ(engine::AssetBundle::LoadFromMemory(R"({"type": "template"})", "test"), nullptr);
}

}  // namespace
