// The repository's quick-match-and-loot road played against the local game server: a new
// player places the free crown, fights a quick match through the slingshot, confirms the
// result and unlocks a chest back in the lobby, every step a tap or drag of the script.
#include <fstream>
#include <sstream>

#include "battle/BattleSystem.h"
#include "screens/ScreenRoad.h"

namespace {

class QuickMatchLootRoadTest : public ScreenRoad {
 protected:
  void TearDown() override {
    BattleSystem::bornSeed.reset();
    ScreenRoad::TearDown();
  }
  std::string ServerLog() const {
    std::ifstream in(serverFolder.path / "server.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(QuickMatchLootRoadTest, TheRepositorysRoadPlaysFromSignInThroughAFightToTheLootScreen) {
  StartServer();
  BattleSystem::bornSeed = 5;  // the same fight every run
  std::vector<InputScript::Error> errors;
  auto commands =
      InputScript::Load(std::filesystem::path(VELMORAN_TEST_SOURCE_DIR) / "scripts/quickmatch_loot_road.txt", errors);
  ASSERT_TRUE(commands && errors.empty());
  engine::LogCapture cap;
  InputScript script(std::move(*commands), folder / "snapshots");
  // A fight takes thousands of physics steps.
  ASSERT_TRUE(Pump([&] { return script.Update() != InputScript::State::Running; }, 40000));
  EXPECT_EQ(script.Current(), InputScript::State::Done);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LobbyScene");
  // The server saw the match asked for, the fight started and its result, each once.
  EXPECT_EQ(SentCount(1400), 1);
  EXPECT_EQ(SentCount(1401), 1);
  EXPECT_EQ(SentCount(1402), 1);
  const std::string log = ServerLog();
  EXPECT_NE(log.find(" meets car "), std::string::npos) << log;
  EXPECT_NE(log.find(" starts battle "), std::string::npos) << log;
  EXPECT_TRUE(log.find(" won battle ") != std::string::npos || log.find(" lost battle ") != std::string::npos) << log;
  // Its verdict reached the client, which showed the result panel before the lobby.
  EXPECT_EQ(cap.Count(engine::LogLevel::Info, "HandleSC_BATTLE_RESULT_MSG_2402"), 1u);
  EXPECT_TRUE(std::filesystem::exists(folder / "snapshots" / "result.png"));
  EXPECT_TRUE(std::filesystem::exists(folder / "snapshots" / "loot.png"));
}

}  // namespace
