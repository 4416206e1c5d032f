// The information tabs' text functions and rows.
#include "devtools/DebuggerInformation.h"

#include <gtest/gtest.h>

#include "engine/imgui/Gui.h"
#include "engine/loop/Engine.h"

// Checks the texts of the information tabs, first by calling their static formatters and then by
// drawing two tabs through a GUI pass. The first test compares formatter results with literal
// strings, so separators and decimals are part of the contract. The second reads the widgets
// recorded during a frame, then presses a quality level and looks at the level after the next
// frame.
TEST(DebuggerInformationTest, TextFunctions) {
  const std::pair<std::string, std::string> cases[] = {
      {DebuggerSystemInfo::GetBatteryLevelString(-1), "Unavailable"},
      {DebuggerSystemInfo::GetBatteryLevelString(0.5f), "50"},
      {DebuggerScreen::GetResolutionString({1136, 640, 60}), "1136 x 640 @ 60Hz"},
      {DebuggerScreen::GetResolutionsString({{800, 600, 60}, {1024, 768, 75}}), "800 x 600 @ 60Hz; 1024 x 768 @ 75Hz"},
      {DebuggerScreen::GetSleepTimeoutDescription(-1), "Never Sleep"},
      {DebuggerScreen::GetSleepTimeoutDescription(-2), "System Setting"},
      {DebuggerScreen::GetSleepTimeoutDescription(30), "30"},
      {DebuggerGraphics::GetShaderLevelString(45), "Shader Model 4.5"},
      {DebuggerGraphics::GetShaderLevelString(30), "Shader Model 3.0"},
      {DebuggerTimeInfo::GetTimeScaleDescription(0), "Pause"},
      {DebuggerTimeInfo::GetTimeScaleDescription(0.5f), "Slower"},
      {DebuggerTimeInfo::GetTimeScaleDescription(1), "Normal"},
      {DebuggerTimeInfo::GetTimeScaleDescription(2), "Faster"},
      {DebuggerTouchInfo::GetTouchesString({}), ""},
      {DebuggerAccelerationInfo::GetAccelerationEventString({{0, -9.81f, 0}, 0.02f}), "(0.0, -9.8, 0.0), 0.02"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);

  engine::Touch a;
  a.position = {10, 20};
  a.deltaPosition = {1, 0};
  a.rawPosition = {10, 20};
  a.pressure = 0.5f;
  a.phase = engine::TouchPhase::Moved;
  engine::Touch b = a;
  b.phase = engine::TouchPhase::Ended;
  // The entries are joined by "; " with nothing after the last, and the phase is printed by name.
  // Whole numbers keep a decimal, so 20 reads 20.0.
  EXPECT_EQ(DebuggerTouchInfo::GetTouchesString({a, b}),
            "(10.0, 20.0), (1.0, 0.0), (10.0, 20.0), 0.5, Moved; (10.0, 20.0), (1.0, 0.0), (10.0, 20.0), 0.5, Ended");
}

TEST(DebuggerInformationTest, RowsAreLabelledAndTheQualityGridSwitchesTheLevel) {
  engine::Engine::Reset();
  DebuggerTouchInfo touch;
  DebuggerQualityInfo quality;
  // The pass holds both windows by reference, so it has to be removed before they go out of scope.
  const int pass = engine::Gui::AddPass(nullptr, [&] {
    touch.OnDraw();
    quality.OnDraw();
  });
  engine::Engine::Frame(0.02f);
  EXPECT_NE(engine::Gui::Find("<b>Input Touch Information</b>"), nullptr);
  const auto& w = engine::Gui::Recorded();
  // The value is recorded directly after its label, so i + 1 must stay in range; written as a sum,
  // the test also holds for an empty list, where size() - 1 would wrap around.
  for (std::size_t i = 0; i + 1 < w.size(); ++i)
    if (w[i].text == "Touch Count:") {
      EXPECT_EQ(w[i].rect.width, ScrollableDebugger::TitleWidth);
      EXPECT_EQ(w[i + 1].text, "0");
    }
  const std::string level = DebuggerQualityInfo::QualityNames()[2];
  // The press takes effect while the next frame draws the pass, so the level is read after that
  // frame.
  engine::Gui::Press(level);
  engine::Engine::Frame(0.02f);
  EXPECT_EQ(DebuggerQualityInfo::QualityLevel(), 2);
  engine::Gui::RemovePass(pass);
  engine::Engine::Reset();
}
