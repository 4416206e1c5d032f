// The developer tools' road (scripts/roads/devtools_1.txt and devtools_2.txt), in a developer
// build only: a developer signs in with the client's developer tools on and the server taking
// the account as a developer, walks the debug overlay's pages, grants the account three
// cannons with a GM command; after a restart of the server and the client the sign-in
// continues from the stored role and the GM sheet's self-battle is fought to its result.
#include <velmoran/BuildSettings.h>

#if VELMORAN_DEVELOPER

#include "roads/RoadTest.h"

namespace {

class DeveloperToolsRoadTest : public RoadTest {
 protected:
  static constexpr const char* kAccount = "devpilot";
  static constexpr int kWeapon = 2;   // goods type of weapons
  static constexpr int kCannon = 2002;

  static int Cannons(const GamePlayer& player) {
    int n = 0;
    for (const auto& [id, g] : player.goods) n += g.goodstype() == kWeapon && g.goodsid() == kCannon;
    return n;
  }
};

TEST_F(DeveloperToolsRoadTest, OverlayGmCommandAndSelfBattleAcrossARestart) {
  StartServer({"--developer", kAccount});
  const RoadRun first = PlayRoad("devtools_1.txt", {"--developer-tools"});
  ASSERT_ROAD(first);
  EXPECT_NE(first.output.find("screen: scene LobbyScene"), std::string::npos) << first.Why();
  for (const char* shot : {"overlay-information", "overlay-memory", "overlay-console", "gm-command"})
    EXPECT_TRUE(HasSnapshot(shot)) << shot;

  RestartServer();
  const RoadRun second = PlayRoad("devtools_2.txt", {"--developer-tools"});
  ASSERT_ROAD(second);
  // The sign-in panel of the restarted client still held the account.
  EXPECT_NE(second.output.find(std::string("input Login_Panel/Anchor/C/InputAccount: \"") + kAccount + "\""),
            std::string::npos)
      << second.Why();
  for (const char* shot : {"gm-selfbattle", "selfbattle-result"}) EXPECT_TRUE(HasSnapshot(shot)) << shot;
  // The lobby came back as stored: the free crown still waits to be placed.
  EXPECT_NE(second.output.find("screen: scene LobbyScene; screens GMUISystem, LootUISystem"), std::string::npos)
      << second.Why();

  // What the GM command granted is the server's: a fresh sign-in holds three cannons more than
  // a new player's kit.
  const auto player = StoredPlayer(kAccount);
  ASSERT_NE(player, nullptr);
  GamePlayer newcomer(Server().gamePort, "devcomer");
  ASSERT_GT(newcomer.roleId, 0);
  EXPECT_EQ(Cannons(*player), Cannons(newcomer) + 3);
  EXPECT_EQ(player->role.rolename(), kAccount);
  // Nothing of the road played the guide: it stands where a new player's does.
  EXPECT_EQ(player->role.beginner(), newcomer.role.beginner());
  EXPECT_FALSE(player->cars.empty());
  std::printf("developer tools road: %.0f s + %.0f s\n", first.seconds, second.seconds);
}

}  // namespace

#endif
