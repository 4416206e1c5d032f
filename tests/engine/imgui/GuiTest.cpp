// The immediate-mode GUI recorder: passes at the end of each frame, injected presses,
// drags, scrolls and typing, and the layout of groups.
#include "engine/imgui/Gui.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"

using engine::Gui;
using engine::GuiWidgetKind;

namespace {

// The passes capture locals of the test body by reference, so no frame may run once the body has
// returned while its pass is still registered.
class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::Reset(); }
  void TearDown() override { engine::Engine::Reset(); }
  static void Frame() { engine::Engine::Frame(0.02f); }
};

TEST_F(GuiTest, PressesReachTheWidgetOfTheNextPassOnly) {
  int pressed = 0, second = 0;
  bool on = false;
  int tab = 0;
  Gui::AddPass(nullptr, [&] {
    if (Gui::Button("Go")) ++pressed;
    if (Gui::Button("Go")) ++second;
    on = Gui::Toggle(on, "Switch");
    tab = Gui::Toolbar(tab, {"A", "B", "C"});
  });
  Frame();
  EXPECT_EQ(pressed, 0);
  // The index tells apart widgets with the same label, counting from 0 in drawing order, so 1 is
  // the second "Go".
  Gui::Press("Go", 1);
  Gui::Press("Switch");
  // A toolbar's entries are pressed by their own labels; C is entry 2, which Toolbar returns as
  // the new selection.
  Gui::Press("C");
  Gui::Press("Nothing");  // a press of nothing drawn is dropped after the pass
  Frame();
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(on);
  EXPECT_EQ(tab, 2);
  EXPECT_EQ(Gui::Find("C")->index, 2);
  Frame();
  // A press serves a single pass. The switch stays on only because the caller stored the returned
  // value in its own variable.
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(Gui::Find("Switch")->on);
}

TEST_F(GuiTest, WindowsDragByTheirHandleAndGroupsLayOutSideBySide) {
  engine::Rect rect{10, 10, 300, 200};
  Gui::AddPass(nullptr, [&] {
    // Window returns the rectangle after any drag, and storing it back is what carries the move
    // into later passes.
    rect = Gui::Window(
        7, rect,
        [](int) {
          Gui::DragWindow({0, 0, 300, 25});
          Gui::BeginHorizontal();
          Gui::Label("left", 120);
          Gui::Label("right", 50);
          Gui::EndHorizontal();
          Gui::Label("below");
        },
        "title");
  });
  Gui::DragWindow(7, {30, -5});
  Frame();
  // The queued drag is added to the start position in this pass: 10 + 30 = 40 and 10 - 5 = 5.
  EXPECT_EQ(rect.x, 40);
  EXPECT_EQ(rect.y, 5);
  const auto* left = Gui::Find("left");
  const auto* right = Gui::Find("right");
  const auto* below = Gui::Find("below");
  EXPECT_EQ(left->window, 7);
  // Inside the horizontal group the next label starts right where the 120-wide one ends, with no
  // gap.
  EXPECT_EQ(right->rect.x, left->rect.x + 120);
  EXPECT_EQ(right->rect.y, left->rect.y);
  EXPECT_GT(below->rect.y, left->rect.y);
  // Ending the group brings the layout back to the left edge, below the row.
  EXPECT_EQ(below->rect.x, left->rect.x);
}

TEST_F(GuiTest, ScrollAndTypingAndTheOwnersState) {
  engine::Vector2 scroll;
  std::string text = "old";
  engine::GameObject* host = engine::GameObject::Create("Host");
  auto* owner = host->AddComponent<engine::Behaviour>();
  Gui::AddPass(owner, [&] {
    scroll = Gui::BeginScrollView(scroll, 100);
    text = Gui::TextField("command", text);
    Gui::EndScrollView();
  });
  Gui::Scroll(0, {0, 42});
  Gui::Type("command", "new");
  Frame();
  EXPECT_EQ(scroll.y, 42);
  EXPECT_EQ(text, "new");
  // Typing into a field leaves the focus on it after the pass, until ClearInput drops it.
  EXPECT_TRUE(Gui::HasTextFocus());
  Gui::ClearInput();
  EXPECT_FALSE(Gui::HasTextFocus());
  // A disabled owner draws nothing.
  owner->SetEnabled(false);
  Frame();
  // The record covers only the latest frame, so the widgets drawn before the owner was disabled
  // are gone from it.
  EXPECT_TRUE(Gui::Recorded().empty());
  engine::Clipboard::SetText("copied");
  EXPECT_EQ(engine::Clipboard::Text(), "copied");
}

}  // namespace
