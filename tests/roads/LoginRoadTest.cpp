// The login road (scripts/roads/login.txt, the one scripts/run plays): a new player types a
// name, signs in and arrives in the lobby; the server then holds a role of that name.
#include "roads/RoadTest.h"

namespace {

class LoginRoadTest : public RoadTest {};

TEST_F(LoginRoadTest, ANewPlayerSignsInAndTheServerKeepsTheRoleAcrossARestart) {
  StartServer();
  const RoadRun run = PlayRoad("login.txt");
  ASSERT_ROAD(run);
  // What the player saw, in the client's own words.
  EXPECT_NE(run.output.find("input Login_Panel/Anchor/C/InputAccount: \"\""), std::string::npos) << run.Why();
  EXPECT_NE(run.output.find("screen: scene LobbyScene"), std::string::npos) << run.Why();
  EXPECT_TRUE(HasSnapshot("login"));
  EXPECT_TRUE(HasSnapshot("lobby"));

  // The role outlives the server process: a fresh sign-in finds it as the road left it, a new
  // player's, the guide at its first step.
  RestartServer();
  const auto player = StoredPlayer("pilot");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->role.rolename(), "pilot");
  EXPECT_GT(player->role.beginner(), 0);
  EXPECT_FALSE(player->cars.empty());
}

}  // namespace
