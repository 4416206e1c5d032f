// The input script's reader: what each good line becomes, and each bad line
// reported with its number while the good lines around it are kept.
#include <gtest/gtest.h>

#include <filesystem>

#include "input/ScriptParser.h"

namespace {

using Kind = ScriptParser::Kind;
using Command = ScriptParser::Command;

TEST(ScriptParserTest, GoodLinesBecomeTheirCommands) {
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
  std::vector<ScriptParser::Error> errors;
  const std::vector<Command> commands = ScriptParser::Parse(text, errors);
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

TEST(ScriptParserTest, EachBadLineIsReportedWithItsNumber) {
  // An entry's place in the array is its line number, so a case put in the middle shifts those
  // after it. Keep the good line last: it shows that parsing goes on after 22 failures.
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
  std::vector<ScriptParser::Error> errors;
  const std::vector<Command> commands = ScriptParser::Parse(text, errors);
  // The lines are gathered as reported, so the comparison below also fails on a second error for
  // the same line or on errors out of order. The wording is left free here, as long as there is
  // some.
  std::vector<int> badLines;
  for (const auto& e : errors) {
    badLines.push_back(e.line);
    EXPECT_FALSE(e.message.empty());
  }
  std::vector<int> expected;
  // 22 is the count of bad entries above; a new one raises it, and the good line's 23 with it.
  for (int i = 1; i <= 22; ++i) expected.push_back(i);
  EXPECT_EQ(badLines, expected);
  // An assertion that stops the test, since the next line reads the first command and an empty
  // list has none.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].line, 23);
}

TEST(ScriptParserTest, LabelsAndGotosAreCheckedAgainstEachOther) {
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
  std::vector<ScriptParser::Error> errors;
  const std::vector<Command> commands = ScriptParser::Parse(text, errors);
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

TEST(ScriptParserTest, ARepeatPairsWithItsEndAndABadOneIsReported) {
  std::vector<ScriptParser::Error> errors;
  const std::vector<Command> commands = ScriptParser::Parse(
      "repeat until object Battle_Panel/Anchor/Tips 600\n"
      "  repeat until object Slingshot_Panel\n"
      "    wait 1\n"
      "  end\n"
      "end\n",
      errors);
  EXPECT_TRUE(errors.empty());
  // The fifth field is the partner's index in the command list, counted from 0, while lines count
  // from 1. The outer repeat at index 0 points to the end at index 4, and that end points back to
  // 0; the inner pair is 1 and 3. An end closes the innermost open repeat.
  const std::vector<Command> expected = {
      {Kind::RepeatUntil, {"Battle_Panel/Anchor/Tips"}, 600, 1, 4},
      {Kind::RepeatUntil, {"Slingshot_Panel"}, 0, 2, 3},
      {Kind::WaitSeconds, {}, 1, 3},
      {Kind::End, {}, 0, 4, 1},
      {Kind::End, {}, 0, 5, 0},
  };
  EXPECT_EQ(commands, expected);

  // Emptied so that errors from the first half cannot show up in the comparison below.
  errors.clear();
  ScriptParser::Parse("end\nrepeat until log text\nrepeat until object A 0\nrepeat until object A\nwait 1\n", errors);
  const std::vector<ScriptParser::Error> bad = {
      {1, "end without a repeat"},
      {2, "repeat takes \"until object PATH\" and a limit in seconds"},
      {3, "a repeat's limit is seconds above 0, up to 1000000"},
      {4, "repeat without an end"},
  };
  EXPECT_EQ(errors, bad);
}

TEST(ScriptParserTest, AMissingFileIsAnError) {
  std::vector<ScriptParser::Error> errors;
  EXPECT_FALSE(ScriptParser::Load("/nonexistent/script.txt", errors));
  ASSERT_EQ(errors.size(), 1u);
}

}  // namespace
