// The input script's reader: what each good line becomes, and each bad line
// reported with its number while the good lines around it are kept; a wait ends at its limit;
// a repeat plays its lines until its object shows, giving way inside a wait, and fails at its limit;
// a goto goes to its label when its object is shown, and a loop ends at the limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/imgui/Gui.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "screens/InputScript.h"

namespace {

using Kind = InputScript::Kind;
using Command = InputScript::Command;

TEST(InputScriptTest, GoodLinesBecomeTheirCommands) {
  const char* text =
      "# a comment\n"
      "\n"
      "tap Login_Panel/Anchor/C/Button\n"
      "type Login_Panel/Anchor/C/InputAccount \"two words \\\"q\\\" \\\\\"\n"
      "  drag Loot_Panel/Anchor/B/BParentTrans/B00 \"Main_Panel/Anchor/T/Text _Box\"\r\n"
      "wait object Login_Panel\n"
      "wait log \"OnConnectCallback successful\"\n"
      "wait scene LobbyScene\n"
      "wait 1.5\n"
      "snapshot lobby-1.a\n"
      "print\n"
      "wait log HandleSC_BATTLE_RESULT_MSG_2402 300\n"
      "wait object Login_Panel 2.5\n"
      "drag BattleSlingshot_Panel/Anchor/R/SlingshotJoystickBG/SlingshotJoystick by 0 -120\n";
  std::vector<InputScript::Error> errors;
  const std::vector<Command> commands = InputScript::Parse(text, errors);
  EXPECT_TRUE(errors.empty());
  const std::vector<Command> expected = {
      {Kind::Tap, {"Login_Panel/Anchor/C/Button"}, 0, 3},
      {Kind::Type, {"Login_Panel/Anchor/C/InputAccount", "two words \"q\" \\"}, 0, 4},
      {Kind::Drag, {"Loot_Panel/Anchor/B/BParentTrans/B00", "Main_Panel/Anchor/T/Text _Box"}, 0, 5},
      {Kind::WaitObject, {"Login_Panel"}, 0, 6},
      {Kind::WaitLog, {"OnConnectCallback successful"}, 0, 7},
      {Kind::WaitScene, {"LobbyScene"}, 0, 8},
      {Kind::WaitSeconds, {}, 1.5, 9},
      {Kind::Snapshot, {"lobby-1.a"}, 0, 10},
      {Kind::Print, {}, 0, 11},
      {Kind::WaitLog, {"HandleSC_BATTLE_RESULT_MSG_2402"}, 300, 12},
      {Kind::WaitObject, {"Login_Panel"}, 2.5, 13},
      {Kind::DragBy, {"BattleSlingshot_Panel/Anchor/R/SlingshotJoystickBG/SlingshotJoystick", "0", "-120"}, 0, 14},
  };
  EXPECT_EQ(commands, expected);
}

TEST(InputScriptTest, EachBadLineIsReportedWithItsNumber) {
  const char* lines[] = {
      "tap",                            // 1: no path
      "tap a b",                        // 2: two paths
      "tap /Login_Panel",               // 3: not a path
      "type Login_Panel/Input",         // 4: no text
      "drag a//b c",                    // 5: empty name in a path
      "wait",                           // 6
      "wait -1",                        // 7: negative seconds
      "wait 2s",                        // 8
      "wait object",                    // 9
      "wait log \"\"",                  // 10: empty text
      "snapshot ../escape",             // 11: not a plain name
      "snapshot",                       // 12
      "print now",                      // 13
      "jump Login_Panel",               // 14: unknown
      "type a \"open",                  // 15: unclosed quote
      "type a \"bad\\n\"",              // 16: bad escape
      "wait log text 0",                // 17: a limit of 0
      "wait scene LobbyScene soon",     // 18: a limit that is no number
      "wait object a//b 5",             // 19: a bad path with a limit
      "drag a by 5",                    // 20: one number
      "drag a by 5 up",                 // 21: not a number
      "drag a by 1.5 2",                // 22: not whole pixels
      "tap Login_Panel/Anchor/C/Button",  // 23: good
  };
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\n";
  std::vector<InputScript::Error> errors;
  const std::vector<Command> commands = InputScript::Parse(text, errors);
  std::vector<int> badLines;
  for (const auto& e : errors) {
    badLines.push_back(e.line);
    EXPECT_FALSE(e.message.empty());
  }
  std::vector<int> expected;
  for (int i = 1; i <= 22; ++i) expected.push_back(i);
  EXPECT_EQ(badLines, expected);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].line, 23);
}

TEST(InputScriptTest, LabelsAndGotosAreCheckedAgainstEachOther) {
  const char* text =
      "label fight\n"                                        // 1
      "goto won if Battle_Panel/Anchor/C/BattleResult/Win\n"  // 2
      "goto fight\n"                                         // 3
      "label won\n"                                          // 4
      "label\n"                                              // 5: no name
      "label a/b\n"                                          // 6: not a plain name
      "label won\n"                                          // 7: twice
      "goto\n"                                               // 8: no label
      "goto won when Login_Panel\n"                          // 9: not "if"
      "goto won if a//b\n"                                   // 10: a bad path
      "goto nowhere\n"                                       // 11: no such label
      "goto won if\n";                                       // 12: no path
  std::vector<InputScript::Error> errors;
  const std::vector<Command> commands = InputScript::Parse(text, errors);
  const std::vector<Command> expected = {
      {Kind::Label, {"fight"}, 0, 1},
      {Kind::Goto, {"won", "Battle_Panel/Anchor/C/BattleResult/Win"}, 0, 2},
      {Kind::Goto, {"fight"}, 0, 3},
      {Kind::Label, {"won"}, 0, 4},
  };
  EXPECT_EQ(commands, expected);
  std::vector<int> badLines;
  for (const auto& e : errors) badLines.push_back(e.line);
  EXPECT_EQ(badLines, (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(InputScriptTest, ARepeatPairsWithItsEndAndABadOneIsReported) {
  std::vector<InputScript::Error> errors;
  const std::vector<Command> commands = InputScript::Parse(
      "repeat until object Battle_Panel/Anchor/Tips 600\n"
      "  repeat until object Slingshot_Panel\n"
      "    wait 1\n"
      "  end\n"
      "end\n",
      errors);
  EXPECT_TRUE(errors.empty());
  const std::vector<Command> expected = {
      {Kind::RepeatUntil, {"Battle_Panel/Anchor/Tips"}, 600, 1, 4},
      {Kind::RepeatUntil, {"Slingshot_Panel"}, 0, 2, 3},
      {Kind::WaitSeconds, {}, 1, 3},
      {Kind::End, {}, 0, 4, 1},
      {Kind::End, {}, 0, 5, 0},
  };
  EXPECT_EQ(commands, expected);

  errors.clear();
  InputScript::Parse("end\nrepeat until log text\nrepeat until object A 0\nrepeat until object A\nwait 1\n", errors);
  const std::vector<InputScript::Error> bad = {
      {1, "end without a repeat"},
      {2, "repeat takes \"until object PATH\" and a limit in seconds"},
      {3, "a repeat's limit is seconds above 0, up to 1000000"},
      {4, "repeat without an end"},
  };
  EXPECT_EQ(errors, bad);
}

TEST(InputScriptTest, AMissingFileIsAnError) {
  std::vector<InputScript::Error> errors;
  EXPECT_FALSE(InputScript::Load("/nonexistent/script.txt", errors));
  ASSERT_EQ(errors.size(), 1u);
}

}  // namespace

TEST(InputScriptTest, AWaitGivesUpAtItsOwnLimit) {
  engine::Engine::Reset();
  std::vector<InputScript::Error> errors;
  auto commands = InputScript::Parse("wait log never-said 0.5\n", errors);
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
    std::vector<InputScript::Error> errors;
    auto commands = InputScript::Parse("press \"Go \"\n", errors);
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
    if (!c.reached)
      EXPECT_TRUE(cap.Contains("a finger cannot press the overlay's \"<b>Go now</b>\" at (2050, 20): it lies outside"));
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
  std::vector<InputScript::Error> errors;
  const char* text =
      "repeat until object Goal 5\n"
      "wait log never-said 100\n"
      "end\n";
  {
    engine::LogCapture cap;
    InputScript script(InputScript::Parse(text, errors), {});
    const int frames = Play(script, [&](int frame) { goal->SetActive(frame >= 20); });
    EXPECT_EQ(script.Current(), InputScript::State::Done);
    EXPECT_NEAR(frames, 21, 1);  // at once, not at the wait's limit
    EXPECT_EQ(cap.Count(engine::LogLevel::Info, "input script line 1: \"Goal\" is shown; the repeat ends"), 1u);
  }
  {
    // Shown already: the lines inside are never played (the wait would fail the script).
    InputScript script(InputScript::Parse("repeat until object Goal\nwait log never-said 0.1\nend\n", errors), {});
    Play(script, [](int) {});
    EXPECT_EQ(script.Current(), InputScript::State::Done);
  }
  {
    goal->SetActive(false);
    engine::LogCapture cap;
    InputScript script(InputScript::Parse("repeat until object Goal 0.3\nwait 0.05\nend\n", errors), {});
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
    std::vector<InputScript::Error> errors;
    auto commands = InputScript::Parse(text, errors);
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
