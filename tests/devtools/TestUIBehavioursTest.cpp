// The UI-event test behaviours: with their window every event arrives, without it the
// framework reports the missing listener; the clicker hears a finger's presses and drags.
#include "devtools/TestUIBehaviours.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/ui/ZmUIManager.h"
#include "support/Finger.h"

namespace {

class TestUIBehavioursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Input::Reset();
    if (ZmUIManager* ui = ZmUIManager::Instance()) ui->Clear();
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::Input::Reset();
    if (ZmUIManager* ui = ZmUIManager::Instance()) ui->Clear();
  }
  /// The lines of the clicker's pointer handlers, in order.
  std::vector<std::string> PointerLines() const {
    std::vector<std::string> lines;
    for (const auto& e : log.Entries())
      if (e.text.rfind("OnPressDown", 0) == 0 || e.text.rfind("OnDrag", 0) == 0) lines.push_back(e.text);
    return lines;
  }
  engine::LogCapture log;
};

TEST_F(TestUIBehavioursTest, EventsReachTheWindowInTurn) {
  engine::GameObject::Create("Window")->AddComponent<TestUIWindow>();
  engine::GameObject::Create("Sender")->AddComponent<TestUIEvent>();
  engine::Engine::Frames(55, 0.02f);
  EXPECT_EQ(log.Count("GlobalEventCall : 你好Alice"), 1u);
  EXPECT_EQ(log.Count("OnEventHanlde : 你好Bob"), 0u);
  engine::Engine::Frames(50, 0.02f);
  EXPECT_EQ(log.Count("OnEventHanlde : 你好Bob"), 1u);
  EXPECT_EQ(log.Count("TestDirectCall"), 0u);
  engine::Engine::Frames(50, 0.02f);
  EXPECT_EQ(log.Count("TestDirectCall"), 1u);
}

TEST_F(TestUIBehavioursTest, WithoutTheWindowTheTwoEventsFindNoListener) {
  engine::GameObject::Create("Sender")->AddComponent<TestUIEvent>();
  engine::Engine::Frames(160, 0.02f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error! This listener not exist!"), 2u);
  EXPECT_EQ(log.Count("TestDirectCall"), 0u);
}

TEST_F(TestUIBehavioursTest, TheClickerLogsTheFingersPressAndDragOnItsPanel) {
  engine::Device::SetScreenSize(1136, 640);
  const struct {
    const char* name;
    bool drag;
    bool selectable;  // the panel is a toggle too: the press selects it
  } cases[] = {{"tap", false, false}, {"drag", true, false}, {"drag of a toggle", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* panel = engine::GameObject::Create("Panel", canvas);
    panel->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 200});
    panel->AddComponent<engine::Image>();
    if (c.selectable) panel->AddComponent<engine::Toggle>();
    panel->AddComponent<TestUIClicker>();
    // Its button sits in a corner, clear of the point a finger presses the panel at.
    engine::GameObject* button = engine::GameObject::Create("Button", panel);
    auto* rect = button->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({60, 40});
    rect->SetAnchoredPosition({-110, 70});
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    engine::Engine::Frame(0.02f);

    const engine::Vector2 press = FingerOn(panel);
    const std::string pressed = std::string("OnPressDown : ") + (c.selectable ? "Panel" : "");
    if (!c.drag) {
      engine::Input::Click(press);
      engine::Engine::Frame(0.02f);
      EXPECT_EQ(PointerLines(), std::vector<std::string>{pressed});
    } else {
      // Out past the panel's right edge, where nothing takes the lift.
      const engine::Vector2 by{300, 0};
      FingerDrag(panel, by, 3, 0.02f);
      const std::vector<std::string> expected = {pressed,
                                                 "OnDragStart : " + press.ToString(),
                                                 "OnDrag : " + (press + engine::Vector2{100, 0}).ToString(),
                                                 "OnDrag : " + (press + engine::Vector2{200, 0}).ToString(),
                                                 "OnDrag : " + (press + by).ToString(),
                                                 "OnDragEnd : " + press.ToString()};
      EXPECT_EQ(PointerLines(), expected);
    }
    // The button keeps its own press: its click is logged and the panel hears no press.
    log.Clear();
    engine::Input::Click(FingerOn(button));
    engine::Engine::Frame(0.02f);
    EXPECT_TRUE(PointerLines().empty());
    EXPECT_EQ(log.Count("TestUIClick : Button, isNow : True"), 1u);
    engine::Engine::Reset();
  }
}

}  // namespace
