// The console tab: captured log lines, counts, filters, selection and copy.
#include "devtools/DebuggerConsole.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/GameObject.h"
#include "engine/imgui/Gui.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"

using engine::Gui;
using engine::GuiWidgetKind;
using engine::LogType;

namespace {

// The console is driven as in use: log calls or direct OnLogMessageReceived calls fill it, and a
// GUI pass draws it once per frame. Tests press widgets by their drawn text, so a frame must have
// run before a press and another after it for the effect to show.
class DebuggerConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    // Emptied so that text left by an earlier test cannot satisfy the copy check.
    engine::Clipboard::SetText("");
    console.Initialize({});
    pass = Gui::AddPass(nullptr, [this] { console.OnDraw(); });
  }
  void TearDown() override {
    // The pass calls into the console, so it goes before the console is shut down.
    Gui::RemovePass(pass);
    console.Shutdown();
    engine::Engine::Reset();
  }
  static void Frame() { engine::Engine::Frame(0.02f); }
  /// The recorded log lines (the toggles after the five of the top row).
  static std::vector<const engine::GuiWidget*> Lines() {
    // Needs a frame already drawn: with fewer than five toggles the range would begin past the
    // end.
    auto toggles = Gui::FindAll(GuiWidgetKind::Toggle);
    return {toggles.begin() + 5, toggles.end()};
  }

  // Declared before the console, so it is built first and destroyed last.
  engine::LogCapture quiet;
  DebuggerConsole console;
  int pass = 0;
};

TEST_F(DebuggerConsoleTest, KeepsTheLast300AndCountsOnlyThose) {
  engine::Log::Error("first");
  for (int i = 0; i < 300; ++i) engine::Log::Info("line " + std::to_string(i));
  ASSERT_EQ(console.Logs().size(), 300u);
  EXPECT_EQ(console.Logs().front().LogMessage(), "line 0");
  Frame();
  EXPECT_EQ(console.InfoCount(), 300);
  EXPECT_EQ(console.ErrorCount(), 0);
  EXPECT_NE(Gui::Find("Info (300)"), nullptr);
  EXPECT_NE(Gui::Find("Error (0)"), nullptr);
  EXPECT_EQ(Lines().size(), 300u);

  // With a limit of 0 the next message empties the list: the 300 held lines go and the new one is
  // not kept either.
  console.SetMaxLine(0);
  engine::Log::Info("dropped");
  EXPECT_TRUE(console.Logs().empty());
}

TEST_F(DebuggerConsoleTest, LevelsAreCountedColouredAndStampedByCategory) {
  // A fixed clock makes the stamps predictable. It is released before the frame is drawn, so the
  // expected stamps also show that a line keeps the time it was received, not the time it is
  // drawn.
  engine::Device::SetUtcClock([] { return std::int64_t{1700000000250}; });
  console.OnLogMessageReceived("assert", "at a", LogType::Assert);
  engine::Log::Warning("warn");
  engine::LogNotification::LogException("boom");
  engine::Log::Info("info");
  engine::Device::SetUtcClock({});
  Frame();
  // No plain error was logged; the one counted here is the assert.
  EXPECT_EQ(console.ErrorCount(), 1);
  EXPECT_EQ(console.WarningCount(), 1);
  EXPECT_EQ(console.FatalCount(), 1);
  EXPECT_EQ(console.InfoCount(), 1);
  const std::string stamp = FormatLocalTime(1700000000250, "[HH:mm:ss.fff] ");
  // The hour depends on the local time zone, so only the milliseconds are checked literally.
  // "[HH:mm:ss" takes nine characters, hence the index.
  EXPECT_EQ(stamp.substr(9), ".250] ");
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]->text, "<color=#ff0000ff>" + stamp + "assert</color>");
  EXPECT_EQ(lines[1]->text, "<color=#ffeb04ff>" + stamp + "warn</color>");
  EXPECT_EQ(lines[2]->text, "<color=#b23333ff>" + stamp + "boom</color>");
  EXPECT_EQ(lines[3]->text, "<color=#ffffffff>" + stamp + "info</color>");

  // An assert is filtered as an error; the count stays in the label.
  Gui::Press("Error (1)");
  // The first frame handles the press, the second draws the list with the filter applied.
  Frame();
  Frame();
  EXPECT_FALSE(console.ErrorFilter());
  EXPECT_NE(Gui::Find("Error (1)"), nullptr);
  // The remaining lines move up, so index 0 is now the warning.
  ASSERT_EQ(Lines().size(), 3u);
  EXPECT_EQ(Lines()[0]->text, "<color=#ffeb04ff>" + stamp + "warn</color>");
}

TEST_F(DebuggerConsoleTest, SelectionShowsTheStackAndCopiesIt) {
  console.OnLogMessageReceived("msg", "stack line", LogType::Warning);
  console.OnLogMessageReceived("other", "", LogType::Log);
  Frame();
  Gui::Press(Lines()[0]->text);
  Frame();
  ASSERT_NE(console.SelectedNode(), nullptr);
  EXPECT_EQ(console.SelectedNode()->LogMessage(), "msg");
  // The selection is made while one frame is handled; its detail is looked for in the next.
  Frame();
  EXPECT_NE(Gui::Find("<color=#ffeb04ff><b>msg</b></color>"), nullptr);
  EXPECT_NE(Gui::Find("stack line"), nullptr);
  Gui::Press("COPY");
  Frame();
  // The copy holds the plain message without colour tags, a blank line, then the stack.
  EXPECT_EQ(engine::Clipboard::Text(), "msg\n\nstack line");

  // A click on the selected line clears the selection.
  Gui::Press(Lines()[0]->text);
  Frame();
  EXPECT_EQ(console.SelectedNode(), nullptr);

  // A selected line filtered out is deselected and the detail empties.
  Gui::Press(Lines()[0]->text);
  Frame();
  ASSERT_NE(console.SelectedNode(), nullptr);
  Gui::Press("Warning (1)");
  Frame();
  EXPECT_EQ(console.SelectedNode(), nullptr);
  // Deselecting happens in the frame before; the COPY button is gone once the detail is drawn
  // again.
  Frame();
  EXPECT_EQ(Gui::Find("COPY"), nullptr);

  // Clear All empties the list and the counts.
  Gui::Press("Clear All");
  Frame();
  Frame();
  EXPECT_TRUE(console.Logs().empty());
  EXPECT_NE(Gui::Find("Info (0)"), nullptr);
}

TEST_F(DebuggerConsoleTest, LockScrollPinsTheListToItsEnd) {
  Frame();
  // Index 0 is the log list, the same view that Gui::Scroll(0, ...) moves below. It is looked up
  // again after later frames instead of reusing this pointer.
  const auto* view = Gui::FindAll(GuiWidgetKind::BeginScrollView)[0];
  EXPECT_EQ(view->scroll.y, FLT_MAX);
  Gui::Scroll(0, {0, 10});
  Frame();
  EXPECT_EQ(console.LogScrollPosition().y, 10);  // taken this pass, pinned again in the next
  Frame();
  EXPECT_EQ(Gui::FindAll(GuiWidgetKind::BeginScrollView)[0]->scroll.y, FLT_MAX);
  Gui::Press("Lock Scroll");
  // The lock has to be off before the next scroll, otherwise the position would be pinned to the
  // end again.
  Frame();
  Gui::Scroll(0, {0, 10});
  Frame();
  Frame();
  // Two frames after the scroll the value is still 10, so nothing has pulled it back.
  EXPECT_EQ(Gui::FindAll(GuiWidgetKind::BeginScrollView)[0]->scroll.y, 10);
}

TEST_F(DebuggerConsoleTest, LinesOfOtherThreadsArriveOnTheMainThreadNextFrame) {
  // Joining first guarantees the message has been logged, so the empty list below means it is
  // waiting for the main thread and not merely late.
  std::thread([] { engine::Log::Info("from a worker"); }).join();
  EXPECT_TRUE(console.Logs().empty());
  Frame();
  ASSERT_EQ(console.Logs().size(), 1u);
  EXPECT_EQ(console.Logs().front().LogMessage(), "from a worker");
}

}  // namespace
