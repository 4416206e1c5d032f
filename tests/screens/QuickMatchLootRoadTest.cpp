// The repository's quick-match-and-loot road played against the local game server: a player
// whose guide is done places the free crown, fights a quick match through the slingshot (a
// lost fight is fought again), confirms the won result and, on the loot screen the lobby opens
// after it, drags the unlocked chest into the coin slot and skips through its rewards, every
// step a tap or drag of the script.
#include "battle/BattleSystem.h"
#include "input/InputScript.h"
#include "screens/InProcessScreensOnServer.h"

namespace {

class QuickMatchLootRoadTest : public InProcessScreensOnServer {
 protected:
  void TearDown() override {
    BattleSystem::bornSeed.reset();
    InProcessScreensOnServer::TearDown();
  }
};

TEST_F(QuickMatchLootRoadTest, TheRepositorysRoadPlaysFromSignInThroughAFightToTheLootScreen) {
  StartServer();
  BattleSystem::bornSeed = 5;  // the same fight every run
  std::vector<ScriptParser::Error> errors;
  auto commands =
      ScriptParser::Load(std::filesystem::path(VELMORAN_TEST_SOURCE_DIR) / "scripts/roads/quickmatch_loot.txt", errors);
  ASSERT_TRUE(commands && errors.empty());
  engine::LogCapture cap;
  InputScript script(std::move(*commands), folder / "snapshots");
  // The script bounds itself: every wait has its limit and a lost fight is fought again only
  // a few times, so the frames run until it ends.
  ASSERT_TRUE(Pump([&] { return script.Update() != InputScript::State::Running; }, 5'000'000));
  std::string failure;
  for (const engine::LogEntry& line : cap.Entries())
    if (line.text.find("input script line") != std::string::npos) failure = line.text;
  EXPECT_EQ(script.Current(), InputScript::State::Done) << failure;
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LobbyScene");
  // The server saw a match asked for and every fight started and reported, the last won, and
  // the chest opened once.
  const int fights = SentCount(1402);
  EXPECT_GE(fights, 1);
  EXPECT_EQ(SentCount(1400), fights);
  EXPECT_EQ(SentCount(1401), fights);
  EXPECT_EQ(SentCount(1502), 1);
  // Its verdict reached the client: a won chest, the result panel, the loot screen after the
  // quick match, and the opened chest's rewards.
  EXPECT_EQ(cap.Count(engine::LogLevel::Info, "HandleSC_BATTLE_RESULT_MSG_2402"), static_cast<std::size_t>(fights));
  EXPECT_TRUE(cap.Contains("text Battle_Panel/Anchor/C/BattleResult/QuickMatch/Win/Text_Win: "));
  EXPECT_EQ(cap.Count(engine::LogLevel::Info, "HandleSC_CHEST_ADD_INFO_MSG_2506"), 1u);
  EXPECT_EQ(cap.Count(engine::LogLevel::Info, "HandleSC_CHEST_REWARD_INFO_MSG_2504"), 1u);
  EXPECT_TRUE(cap.Contains("text Common_Panel/Common_GetRewardUI/ShowOneReward/Reward/Name: "));
  EXPECT_TRUE(std::filesystem::exists(folder / "snapshots" / "result.png"));
  EXPECT_TRUE(std::filesystem::exists(folder / "snapshots" / "loot.png"));
}

}  // namespace
