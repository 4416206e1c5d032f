// The memory tabs' sample and the converter.
#include "devtools/DebuggerMemoryInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/imgui/Gui.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using engine::Gui;

namespace {

// Tests the memory tabs by feeding them made-up object lists or real engine objects, and tests the
// unit and byte converter on its own. A window gets a function that lists loaded objects; a sample
// is taken either by calling it directly or by pressing its button in a drawn frame, and is then
// checked through the accessors and the recorded widgets. The fixture keeps one GUI pass alive at
// a time and resets the engine around its tests. The dpi values are static, so whoever changes
// them puts them back to 0.
class DebuggerMemoryInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::Reset(); }
  void TearDown() override {
    // The test body has returned by now and its window is gone, but the pass still refers to it;
    // no frame may run before the pass is removed.
    Gui::RemovePass(pass);
    Converter::SetScreenDpi(0);
    engine::Device::SetScreenDpi(0);
    engine::Engine::Reset();
  }
  // Replaces the previous pass, so drawing twice does not record a window twice. The pass keeps a
  // reference, so the window must outlive every later frame of the test.
  void Draw(DebuggerMemoryInfo& window) {
    if (pass) Gui::RemovePass(pass);
    pass = Gui::AddPass(nullptr, [&window] { window.OnDraw(); });
    engine::Engine::Frame(0.02f);
  }
  // Zero means that no pass has been added yet.
  int pass = 0;
};

TEST_F(DebuggerMemoryInfoTest, EqualSamplesAfterTheFirstAreFlaggedAsDuplicates) {
  // Sorted by size descending, then type, then name, the list becomes big, b/Mesh, a/Texture and
  // three equal b/Texture. The first of the three is not flagged, the other two are: 2 duplicates
  // of 1024 bytes make 2048.
  DebuggerMemoryInfo window("Texture", [] {
    return std::vector<LoadedObject>{{"b", "Texture", 1024}, {"a", "Texture", 1024}, {"b", "Mesh", 1024},
                                     {"b", "Texture", 1024}, {"b", "Texture", 1024}, {"big", "Texture", 5000}};
  });
  Draw(window);
  EXPECT_NE(Gui::Find("<b>Please take sample for Texture first.</b>"), nullptr);
  // The press needs a frame to be handled, and the sample is taken while that frame draws.
  Gui::Press("Take Sample for Texture");
  engine::Engine::Frame(0.02f);
  const auto& s = window.Samples();
  ASSERT_EQ(s.size(), 6u);
  std::vector<std::string> order;
  for (const auto& x : s) order.push_back(x.Name() + "/" + x.Type() + (x.Highlight() ? "*" : ""));
  EXPECT_EQ(order, (std::vector<std::string>{"big/Texture", "b/Mesh", "a/Texture", "b/Texture", "b/Texture*",
                                             "b/Texture*"}));
  EXPECT_EQ(window.DuplicateSimpleCount(), 2);
  EXPECT_EQ(window.DuplicateSampleSize(), 2048);
  // The total is 5000 + 5 * 1024 = 10120 bytes, which is 9.88 KB. The time after this text changes
  // from run to run, so the start and the end of the line are matched apart.
  const std::string summaryStart = "<b>6 Textures (9.88 KB) obtained at ";
  bool found = false;
  for (const auto& w : Gui::Recorded())
    if (w.text.rfind(summaryStart, 0) == 0) {
      found = true;
      EXPECT_NE(w.text.find(", while 2 Textures (2.00 KB) might be duplicated.</b>"), std::string::npos) << w.text;
    }
  EXPECT_TRUE(found);
  EXPECT_NE(Gui::Find("<b>Texture Name</b>"), nullptr);
  EXPECT_NE(Gui::Find("<color=yellow>1.00 KB</color>"), nullptr);
}

TEST_F(DebuggerMemoryInfoTest, AnEmptyKindReportsNothingAndDrawsNoHeader) {
  DebuggerMemoryInfo window("Font", [] { return std::vector<LoadedObject>{}; });
  window.TakeSample();
  Draw(window);
  bool found = false;
  for (const auto& w : Gui::Recorded()) found |= w.text.rfind("<b>0 Fonts (0 Bytes) obtained at ", 0) == 0;
  EXPECT_TRUE(found);
  EXPECT_EQ(Gui::Find("<b>Font Name</b>"), nullptr);
}

TEST_F(DebuggerMemoryInfoTest, OnlyTheLargest300AreDrawn) {
  // Sizes run from 0 to 449, so the largest 300 are m150 to m449; m149 is the first one left out.
  DebuggerMemoryInfo window("Mesh", [] {
    std::vector<LoadedObject> v;
    for (int i = 0; i < 450; ++i) v.push_back({"m" + std::to_string(i), "Mesh", i});
    return v;
  });
  window.TakeSample();
  Draw(window);
  EXPECT_NE(Gui::Find("m449"), nullptr);
  EXPECT_NE(Gui::Find("m150"), nullptr);
  EXPECT_EQ(Gui::Find("m149"), nullptr);
}

TEST_F(DebuggerMemoryInfoTest, EngineObjectsAreSampledByKind) {
  engine::GameObject::Create("Probe");
  // The kind is the last part of the path, except that "All" stands for "Object". After the reset
  // in SetUp the probe is the one game object to be found.
  DebuggerMemoryInfo objects(DebuggerMemoryInfo::KindOfPath("Profiler/Memory/GameObject"));
  objects.TakeSample();
  ASSERT_EQ(objects.Samples().size(), 1u);
  EXPECT_EQ(objects.Samples()[0].Name(), "Probe");
  EXPECT_EQ(DebuggerMemoryInfo::KindOfPath("Profiler/Memory/All"), "Object");
}

TEST_F(DebuggerMemoryInfoTest, EachComponentIsSizedByItsOwnClass) {
  engine::GameObject* camera = engine::GameObject::Create("Eye");
  camera->AddComponent<engine::Camera>();
  engine::GameObject* icon = engine::GameObject::Create("Icon");
  icon->AddComponent<engine::RectTransform>();
  icon->AddComponent<engine::Image>();
  DebuggerMemoryInfo window(DebuggerMemoryInfo::KindOfPath("Profiler/Memory/Component"));
  Draw(window);
  Gui::Press("Take Sample for Component");
  engine::Engine::Frame(0.02f);
  // Keyed by type name, which loses nothing here because each of the three types occurs once.
  // Comparing whole maps also shows that no further component is listed.
  std::map<std::string, std::int64_t> sizes;
  std::int64_t total = 0;
  for (const Sample& s : window.Samples()) {
    sizes[s.Type()] = s.Size();
    total += s.Size();
  }
  const std::map<std::string, std::int64_t> expected = {
      {"Camera", sizeof(engine::Camera)}, {"RectTransform", sizeof(engine::RectTransform)}, {"Image", sizeof(engine::Image)}};
  EXPECT_EQ(sizes, expected);
  EXPECT_EQ(window.SampleSize(), total);
  // Largest first: the sort sees the true sizes.
  ASSERT_EQ(window.Samples().size(), 3u);
  EXPECT_GE(window.Samples()[0].Size(), window.Samples()[1].Size());
  EXPECT_GE(window.Samples()[1].Size(), window.Samples()[2].Size());
}

TEST(DebuggerMemorySizeTest, SizeTexts) {
  // A unit starts at its exact power of 1024: 1023 still prints as bytes and 1024 as 1.00 KB.
  // Negative sizes stay in bytes, and 1536 MB becomes 1.50 GB.
  const std::pair<std::int64_t, const char*> cases[] = {
      {-5, "-5 Bytes"},       {1023, "1023 Bytes"},          {1024, "1.00 KB"},
      {1048576, "1.00 MB"},   {1536LL << 20, "1.50 GB"},     {1LL << 40, "1.00 TB"}};
  for (const auto& [size, text] : cases) EXPECT_EQ(DebuggerMemoryInfo::GetSizeString(size), text) << size;
}

TEST(ConverterTest, ScreenUnitsAndBytes) {
  engine::Device::SetScreenDpi(326);
  Converter::SetScreenDpi(0);
  // With the converter's own dpi at 0 this direction throws, although the device already reports
  // 326. The conversions from pixels below work in the same state, and after them inches convert
  // as well: 2 * 326 = 652.
  EXPECT_THROW(Converter::GetPixelsFromInches(1), std::logic_error);
  EXPECT_FLOAT_EQ(Converter::GetInchesFromPixels(326), 1.0f);
  EXPECT_FLOAT_EQ(Converter::GetCentimetersFromPixels(326), 2.54f);
  EXPECT_FLOAT_EQ(Converter::GetPixelsFromInches(2), 652.0f);
  engine::Device::SetScreenDpi(0);
  Converter::SetScreenDpi(0);
  // With no dpi on either side the result is not finite, and nothing is thrown.
  EXPECT_FALSE(std::isfinite(Converter::GetInchesFromPixels(10)));

  EXPECT_EQ(Converter::GetInt32(Converter::GetBytes(std::int32_t{-123456})), -123456);
  EXPECT_EQ(Converter::GetBytes(true), (std::vector<std::uint8_t>{1}));
  EXPECT_DOUBLE_EQ(Converter::GetDouble(Converter::GetBytes(2.5)), 2.5);
  auto bytes = Converter::GetBytes(std::uint16_t{0xBEEF});
  // The extra byte in front moves the value to index 1. Reading two bytes from index 2 of three
  // would pass the end, and a negative start is refused too.
  bytes.insert(bytes.begin(), 0);
  EXPECT_EQ(Converter::GetUInt16(bytes, 1), 0xBEEF);
  EXPECT_THROW(Converter::GetUInt16(bytes, 2), std::out_of_range);
  EXPECT_THROW(Converter::GetInt64(bytes, -1), std::out_of_range);
  const auto text = Converter::GetBytes(std::string("你好"));
  // Both characters take three bytes in UTF-8.
  EXPECT_EQ(text.size(), 6u);
  EXPECT_EQ(Converter::GetString(&text), "你好");
  EXPECT_THROW(Converter::GetString(nullptr), std::invalid_argument);
}

}  // namespace
