// The input script's player: a wait ends at its limit; a repeat plays its lines until its
// object shows, giving way inside a wait (a drag under way is lifted), and fails at its limit;
// a goto goes to its label when its object is shown, leaves the repeats it jumps out of, and a
// loop ends at the limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/imgui/Gui.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "input/InputScript.h"

using Kind = ScriptParser::Kind;

TEST(InputScriptTest, AWaitGivesUpAtItsOwnLimit) {
  engine::Engine::Reset();
  std::vector<ScriptParser::Error> errors;
  auto commands = ScriptParser::Parse("wait log never-said 0.5\n", errors);
  ASSERT_TRUE(errors.empty());
  engine::LogCapture cap;
  InputScript script(std::move(commands), {});
  int frames = 0;
  for (; frames < 100 && script.Update() == InputScript::State::Running; ++frames) engine::Engine::Frame(0.02f);
  EXPECT_EQ(script.Current(), InputScript::State::Failed);
  EXPECT_NEAR(frames, 25, 1);  // half a second of frames, not the default limit
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "input script line 1: no log line with \"never-said\" after 0.5 s"), 1u);
  engine::Engine::Reset();
}

// The developer overlay is drawn over everything: a press reaches its widget by a piece of the
// label once it is drawn, and fails, naming it, where it lies off the screen.
TEST(InputScriptTest, PressReachesAnOverlayWidgetOnlyOnTheScreen) {
  struct Case {
    engine::Vector3 shift;
    bool reached;
  };
  for (const Case& c : {Case{{0, 0, 0}, true}, Case{{2000, 0, 0}, false}}) {
    engine::Engine::Reset();
    engine::Device::SetScreenSize(1136, 640);
    std::vector<ScriptParser::Error> errors;
    auto commands = ScriptParser::Parse("press \"Go \"\n", errors);
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, Kind::Press);
    auto* owner = engine::GameObject::Create("Overlay")->AddComponent<engine::Behaviour>();
    int pressed = 0;
    engine::Gui::AddPass(owner, [&] {
      engine::GuiMatrix m;
      m.translation = c.shift;
      engine::Gui::SetMatrix(m);
      if (engine::Gui::Button("<b>Go now</b>", 100, 40)) ++pressed;
    });
    engine::LogCapture cap;
    InputScript script(std::move(commands), {});
    for (int i = 0; i < 20 && script.Update() == InputScript::State::Running; ++i) engine::Engine::Frame(0.02f);
    engine::Engine::Frames(2, 0.02f);
    EXPECT_EQ(script.Current(), c.reached ? InputScript::State::Done : InputScript::State::Failed);
    EXPECT_EQ(pressed, c.reached ? 1 : 0);
    if (!c.reached) {
      EXPECT_TRUE(cap.Contains("a finger cannot press the overlay's \"<b>Go now</b>\" at (2050, 20): it lies outside"));
    }
  }
  engine::Engine::Reset();
}

// Plays a script a frame of 0.02 s at a time; calls during(frame) before each frame; the frames it took.
static int Play(InputScript& script, const std::function<void(int)>& during, int limit = 500) {
  int frames = 0;
  for (; frames < limit && script.Update() == InputScript::State::Running; ++frames) {
    during(frames);
    engine::Engine::Frame(0.02f);
  }
  return frames;
}

TEST(InputScriptTest, ARepeatEndsWhenItsObjectShowsEvenInsideAWaitAndFailsAtItsLimit) {
  engine::Engine::Reset();
  engine::GameObject* goal = engine::GameObject::Create("Goal");
  goal->SetActive(false);
  std::vector<ScriptParser::Error> errors;
  const char* text =
      "repeat until object Goal 5\n"
      "wait log never-said 100\n"
      "end\n";
  {
    engine::LogCapture cap;
    InputScript script(ScriptParser::Parse(text, errors), {});
    const int frames = Play(script, [&](int frame) { goal->SetActive(frame >= 20); });
    EXPECT_EQ(script.Current(), InputScript::State::Done);
    EXPECT_NEAR(frames, 21, 1);  // at once, not at the wait's limit
    EXPECT_EQ(cap.Count(engine::LogLevel::Info, "input script line 1: \"Goal\" is shown; the repeat ends"), 1u);
  }
  {
    // Shown already: the lines inside are never played (the wait would fail the script).
    InputScript script(ScriptParser::Parse("repeat until object Goal\nwait log never-said 0.1\nend\n", errors), {});
    Play(script, [](int) {});
    EXPECT_EQ(script.Current(), InputScript::State::Done);
  }
  {
    goal->SetActive(false);
    engine::LogCapture cap;
    InputScript script(ScriptParser::Parse("repeat until object Goal 0.3\nwait 0.05\nend\n", errors), {});
    const int frames = Play(script, [](int) {});
    EXPECT_EQ(script.Current(), InputScript::State::Failed);
    EXPECT_NEAR(frames, 15, 2);
    EXPECT_EQ(cap.Count(engine::LogLevel::Error, "input script line 1: no shown object \"Goal\" after 0.3 s of repeats"), 1u);
  }
  EXPECT_TRUE(errors.empty());
  engine::Engine::Reset();
}

TEST(InputScriptTest, AGotoTakesItsWayWhenItsObjectIsShownAndALoopEndsAtTheLimit) {
  engine::Engine::Reset();
  engine::GameObject* shown = engine::GameObject::Create("Result");
  engine::GameObject::Create("Win", shown);
  const auto play = [](const char* text) {
    std::vector<ScriptParser::Error> errors;
    auto commands = ScriptParser::Parse(text, errors);
    EXPECT_TRUE(errors.empty());
    auto script = std::make_unique<InputScript>(std::move(commands), std::filesystem::path{});
    for (int frames = 0; frames < 200 && script->Update() == InputScript::State::Running; ++frames)
      engine::Engine::Frame(0.02f);
    return script;
  };
  {
    // Shown: the way is taken past the line that would fail.
    engine::LogCapture cap;
    EXPECT_EQ(play("goto won if Result/Win\nwait log never-said 0.1\nlabel won\n")->Current(),
              InputScript::State::Done);
    EXPECT_TRUE(cap.Contains("input script line 1: goto won"));
  }
  // Not shown: the next line.
  EXPECT_EQ(play("goto won if Result/Lose\nwait log never-said 0.1\nlabel won\n")->Current(),
            InputScript::State::Failed);
  {
    // A loop that never leaves ends after the limit.
    engine::LogCapture cap;
    EXPECT_EQ(play("label again\ngoto again if Result/Win\n")->Current(), InputScript::State::Failed);
    EXPECT_EQ(cap.Count(engine::LogLevel::Error, "input script line 2: goto again taken more than " +
                                                     std::to_string(InputScript::kGotoLimit) + " times"),
              1u);
  }
  engine::Engine::Reset();
}

// A repeat that ends while a drag is under way lifts the finger first, whichever kind of drag it is,
// so the next line does not press with the button still held.
TEST(InputScriptTest, ARepeatThatEndsDuringADragLiftsTheFinger) {
  for (const char* drag : {"drag Canvas/Knob by 100 100", "drag Canvas/Knob Canvas/Target"}) {
    SCOPED_TRACE(drag);
    engine::Engine::Reset();
    engine::Device::SetScreenSize(1136, 640);
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    for (const char* name : {"Knob", "Target"}) {
      engine::GameObject* go = engine::GameObject::Create(name, canvas);
      auto* rect = go->AddComponent<engine::RectTransform>();
      rect->SetSizeDelta({80, 80});
      rect->SetAnchoredPosition({std::string(name) == "Knob" ? -200.0f : 200.0f, 0});
      go->AddComponent<engine::Image>();
    }
    engine::GameObject* goal = engine::GameObject::Create("Goal");
    goal->SetActive(false);
    engine::Engine::Frame(0.02f);
    std::vector<ScriptParser::Error> errors;
    const std::string text = std::string("repeat until object Goal 5\n") + drag + "\nwait 10\nend\n";
    InputScript script(ScriptParser::Parse(text, errors), {});
    ASSERT_TRUE(errors.empty());
    bool pressed = false;
    Play(script, [&](int frame) {
      goal->SetActive(frame >= 2);
      pressed = pressed || engine::Input::GetMouseButton(0);
    });
    EXPECT_EQ(script.Current(), InputScript::State::Done);
    engine::Engine::Frame(0.02f);
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(engine::Input::GetMouseButton(0)) << "after the script the button is still held";
  }
  engine::Engine::Reset();
}

// A goto out of a repeat leaves it: its object showing later ends nothing and sends the script
// nowhere. A goto inside the repeat keeps it.
TEST(InputScriptTest, AGotoOutOfARepeatLeavesItAndOneInsideKeepsIt) {
  engine::Engine::Reset();
  engine::GameObject* goal = engine::GameObject::Create("Goal");
  {
    goal->SetActive(false);
    std::vector<ScriptParser::Error> errors;
    engine::LogCapture cap;
    InputScript script(
        ScriptParser::Parse("repeat until object Goal 60\ngoto out\nend\nlabel out\nwait 0.4\n", errors), {});
    ASSERT_TRUE(errors.empty());
    const int frames = Play(script, [&](int frame) { goal->SetActive(frame >= 5); });
    EXPECT_EQ(script.Current(), InputScript::State::Done);
    EXPECT_NEAR(frames, 24, 3);  // the wait played once
    EXPECT_TRUE(cap.Contains("input script line 2: goto out leaves the repeat of line 1"));
    EXPECT_EQ(cap.Count("the repeat ends"), 0u);
  }
  {
    goal->SetActive(false);
    std::vector<ScriptParser::Error> errors;
    engine::LogCapture cap;
    InputScript script(
        ScriptParser::Parse("repeat until object Goal 5\ngoto again\nlabel again\nwait log never-said 100\nend\n", errors),
        {});
    ASSERT_TRUE(errors.empty());
    Play(script, [&](int frame) { goal->SetActive(frame >= 10); });
    EXPECT_EQ(script.Current(), InputScript::State::Done);
    EXPECT_EQ(cap.Count(engine::LogLevel::Info, "input script line 1: \"Goal\" is shown; the repeat ends"), 1u);
    EXPECT_EQ(cap.Count("leaves the repeat"), 0u);
  }
  engine::Engine::Reset();
}
