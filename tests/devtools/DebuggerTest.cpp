// The debug overlay on the manual clock: recorded GUI passes, injected presses and drags.
#include "devtools/Debugger.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/imgui/Gui.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

using engine::Gui;
using engine::GuiWidgetKind;

namespace {

// Drives the debug overlay as a user would, on frames of a fixed length, and reads back the
// widgets recorded by each frame. Presses and drags are injected first and take effect in a later
// frame, so a change of layout may need one more frame before it can be seen. The tests cover the
// icon, the nested toolbars, the frame rate counter, window resets and the registration of windows
// by path. The empty window serves as a harmless extra entry for the registration test.
struct EmptyWindow : ScrollableDebugger {
  void OnDrawScrollableWindow() override {}
};

class DebuggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    debugger = engine::GameObject::Create("Overlay")->AddComponent<Debugger>();
  }
  void TearDown() override { engine::Engine::Reset(); }

  static void Frame() { engine::Engine::Frame(1.0f / 30); }
  // Injects the press and runs the frame that handles it. What the press opens may not be recorded
  // until the frame after, which is why callers often add one.
  static void Press(const std::string& label, int occurrence = 0) {
    Gui::Press(label, occurrence);
    Frame();
  }
  /// The labels of the recorded toolbars, top to bottom.
  static std::vector<std::vector<std::string>> Bars() {
    std::vector<std::vector<std::string>> bars;
    for (const auto* w : Gui::FindAll(GuiWidgetKind::Toolbar)) bars.push_back(w->labels);
    return bars;
  }

  EmptyWindow extra;  // outlives the overlay, which shuts it down
  Debugger* debugger = nullptr;
};

TEST_F(DebuggerTest, IconShowsTheFrameRateAndOpensTheRootBar) {
  // Thirty frames of 1/30 s make one second, long enough for the counter to publish a rate.
  for (int i = 0; i < 30; ++i) Frame();
  const auto* window = Gui::Find("<b>DEBUGGER</b>");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->kind, GuiWidgetKind::Window);
  ASSERT_NE(Gui::Find("<color=#ffffffff><b>FPS: 30.00</b></color>"), nullptr);
  EXPECT_TRUE(debugger->gameObject()->IsPersistent());

  Press("<color=#ffffffff><b>FPS: 30.00</b></color>");
  Frame();
  ASSERT_FALSE(Bars().empty());
  EXPECT_EQ(Bars()[0], (std::vector<std::string>{"<b>Console</b>", "<b>Information</b>", "<b>Profiler</b>",
                                                 "<b>Operations</b>", "<b>Close</b>"}));
  EXPECT_EQ(Gui::Find("<b>DEBUGGER</b>"), nullptr);

  // Close goes back to the icon; opening again shows the tabs chosen before.
  Press("<b>Information</b>");
  Press("<b>Close</b>");
  Frame();
  EXPECT_FALSE(debugger->ShowFullWindow());
  ASSERT_NE(Gui::Find("<b>DEBUGGER</b>"), nullptr);
  // The icon's label contains the current frame rate, so the button is found by its kind and not
  // by a fixed text.
  Press(Gui::FindAll(GuiWidgetKind::Button)[0]->text);
  Frame();
  ASSERT_EQ(Bars().size(), 2u);
  // The toolbar's index picks the chosen label: Information is still selected after closing and
  // opening.
  EXPECT_EQ(Bars()[0][Gui::FindAll(GuiWidgetKind::Toolbar)[0]->index], "<b>Information</b>");
  EXPECT_EQ(Bars()[1], (std::vector<std::string>{"<b>System</b>", "<b>Environment</b>", "<b>Screen</b>",
                                                 "<b>Graphics</b>", "<b>Input</b>", "<b>Other</b>"}));
}

TEST_F(DebuggerTest, FrameRateCounterPublishesPerIntervalAndRefusesABadOne) {
  DebuggerFps fps(0.5f);
  fps.Tick(0.1f);  // the first tick publishes at once
  EXPECT_FLOAT_EQ(fps.CurFps(), 10.0f);
  // Four more ticks bring the time since the first publication to 0.4 s, below the interval, so
  // the value stands. The fifth reaches 0.5 s: 5 frames / 0.5 s = 10.
  for (int i = 0; i < 4; ++i) fps.Tick(0.1f);
  EXPECT_FLOAT_EQ(fps.CurFps(), 10.0f);
  fps.Tick(0.1f);  // 0.5 s later: five frames of 0.1 s
  EXPECT_FLOAT_EQ(fps.CurFps(), 10.0f);
  DebuggerFps idle(0.5f);
  // A tick without any time must give 0 and not the result of a division by zero.
  idle.Tick(0);
  EXPECT_EQ(idle.CurFps(), 0.0f);

  engine::LogCapture log;
  DebuggerFps bad(0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Update interval is invalid."), 1u);
  // The first tick publishes 1 / 0.2 = 5; the next two add up to 0.4 s.
  bad.Tick(0.2f);
  bad.Tick(0.2f);
  bad.Tick(0.2f);  // 0.5 s kept: not yet published again
  EXPECT_FLOAT_EQ(bad.CurFps(), 5.0f);
}

TEST_F(DebuggerTest, DraggingMovesTheWindowAndATabChangeResetsIt) {
  debugger->SetShowFullWindow(true);
  Frame();
  // The window starts at (10, 10), so the drag leaves it at (110, 60). The scale is changed below
  // as well, so that the reset has something to undo.
  Gui::DragWindow(0, {100, 50});
  Frame();
  EXPECT_EQ(debugger->WindowRect().x, 110);
  EXPECT_EQ(debugger->WindowRect().y, 60);
  debugger->SetWindowScale(2);

  Press("<b>Console</b>");  // the tab already chosen changes nothing
  EXPECT_EQ(debugger->WindowRect().x, 110);
  EXPECT_EQ(debugger->WindowScale(), 2);

  // A real change of tab restores position, size and scale together.
  Press("<b>Profiler</b>");
  EXPECT_EQ(debugger->WindowRect().x, 10);
  EXPECT_EQ(debugger->WindowRect().y, 10);
  EXPECT_EQ(debugger->WindowRect().width, 1280);
  EXPECT_EQ(debugger->WindowRect().height, 960);
  EXPECT_EQ(debugger->WindowScale(), 1);
  Frame();
  ASSERT_EQ(Bars().size(), 2u);
  EXPECT_EQ(Bars()[1], (std::vector<std::string>{"<b>Summary</b>", "<b>Memory</b>"}));
  // The nested bar's own change resets too.
  Gui::DragWindow(0, {5, 5});
  // The drag is handled here, before the press, so the later check of x sees a reset and not a
  // window that never moved.
  Frame();
  Press("<b>Memory</b>");
  EXPECT_EQ(debugger->WindowRect().x, 10);
  Frame();
  ASSERT_EQ(Bars().size(), 3u);
  EXPECT_EQ(Bars()[2].size(), 9u);
  EXPECT_NE(Gui::Find("<b>Object Runtime Memory Information</b>"), nullptr);
}

TEST_F(DebuggerTest, ParentsOfOneNameShareABar) {
  // Groups are looked up by their own name and not by the full path. "Other" already exists with
  // the information windows, so the new window joins that bar at its end, although its path begins
  // with Profiler.
  debugger->RegisterDebuggerWindow("Profiler/Other/Extra", &extra, {});
  auto* other = debugger->Manager().TabDic().Find("Other");
  ASSERT_NE(other, nullptr);
  std::vector<std::string> names;
  for (auto& [name, w] : other->GroupTabDic().Entries()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"Scene", "Path", "Time", "Quality", "Web Player", "Extra"}));
  // A taken path keeps its window.
  debugger->RegisterDebuggerWindow("Console", &extra, {});
  // Find returns a pointer to the stored window pointer, hence the dereference.
  EXPECT_NE(*debugger->Manager().TabDic().Find("Root")->GroupTabDic().Find("Console"), &extra);
}

}  // namespace
