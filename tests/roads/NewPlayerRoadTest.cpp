// The new-player road (scripts/roads/new_player_1.txt to _4.txt): a new player places the free
// crown and is led by the guide to its end and its gift; three hours later opens the chest
// that unlocked meanwhile, fights a quick match through the slingshot after a paid change of
// opponent (won or lost, the road goes on: a loss from the quick-match screen) and starts to
// unlock the first chest; 55 minutes later opens that one for diamonds through the machine's
// button and starts to unlock a won chest; an hour later opens the won chest and the golden
// one in the coin slot. The server is restarted between the parts, its clock moved on, and
// every part signs in again on what the server stored.
#include <set>
#include <sstream>

#include "roads/RoadTest.h"

namespace {

constexpr int kLocked = 1, kUnlocked = 3;  // the server's chest states

class NewPlayerRoadTest : public RoadTest {
 protected:
  /// The value the client last showed at a text whose path ends so ("text PATH: VALUE" lines).
  static std::string LastText(const std::string& output, const std::string& pathEnd) {
    std::istringstream in(output);
    std::string value;
    const std::string marker = pathEnd + ": ";
    for (std::string line; std::getline(in, line);) {
      const std::size_t at = line.find(marker);
      if (line.find("  text ") != std::string::npos && at != std::string::npos) value = line.substr(at + marker.size());
    }
    return value;
  }
  /// The part rewards (not gold) of every reward list the client showed: each road prints
  /// the full list once per opening, while it is shown.
  static int PartsShown(const std::string& output) {
    std::istringstream in(output);
    int parts = 0;
    for (std::string line; std::getline(in, line);)
      if (line.find("  text Common_Panel/Common_GetRewardUI/ShowAllReward/Grid/Reward") != std::string::npos &&
          line.find("/Name: ") != std::string::npos && line.find("/Name: 金币") == std::string::npos)
        ++parts;
    return parts;
  }
  static const Msg::ROLE_CHEST_INFO* ChestIn(const GamePlayer& player, int slot) {
    for (const auto& chest : player.chests.chests())
      if (chest.pisiton() == slot) return &chest;
    return nullptr;
  }
};

TEST_F(NewPlayerRoadTest, ANewPlayerIsLedThroughTheGuideAFightAndThreeChestOpeningsAcrossRestarts) {
  StartServer();
  double seconds = 0;

  const RoadRun guide = PlayRoad("new_player_1.txt");
  seconds += guide.seconds;
  ASSERT_ROAD(guide);
  EXPECT_NE(guide.output.find("act by NPC:4"), std::string::npos) << "the NPC's last page closes the dialogue";
  std::size_t starting = 0;
  {
    // The guide is finished and its gift waits in the fourth slot, unlocked; the free crown
    // sits on the first chest.
    const auto player = StoredPlayer("newbie");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->role.beginner(), 0);
    const Msg::ROLE_CHEST_INFO* gift = ChestIn(*player, 4);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->chesttemplateid(), 1);
    EXPECT_EQ(gift->state(), kUnlocked);
    ASSERT_NE(ChestIn(*player, 1), nullptr);
    EXPECT_NE(ChestIn(*player, 1)->crownprimaryid(), 0);
    EXPECT_EQ(player->crowns.crowninfo_size(), 2);
    starting = player->goods.size();
    EXPECT_EQ(player->role.gold(), 1000);
    EXPECT_EQ(player->role.diamond(), 100);
  }

  RestartServerLater(3 * 3600 + 60);
  const RoadRun fight = PlayRoad("new_player_2.txt");
  seconds += fight.seconds;
  ASSERT_ROAD(fight);
  EXPECT_NE(fight.output.find("ChangeEnemy"), std::string::npos);
  const bool won = fight.output.find(": goto won") != std::string::npos;
  {
    // The change of opponent was paid for; the first chest is unlocking, and a won chest
    // waits locked in the second slot.
    const auto player = StoredPlayer("newbie");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(std::to_string(player->role.gold()), LastText(fight.output, "Text_money_num"));
    ASSERT_NE(ChestIn(*player, 1), nullptr);
    EXPECT_EQ(ChestIn(*player, 1)->state(), 2);
    const Msg::ROLE_CHEST_INFO* wonChest = ChestIn(*player, 2);
    EXPECT_EQ(wonChest != nullptr, won);
    if (wonChest) {
      EXPECT_EQ(wonChest->chesttemplateid(), 1);
      EXPECT_EQ(wonChest->state(), kLocked);
    }
  }

  RestartServerLater(55 * 60);
  const RoadRun diamonds = PlayRoad("new_player_3.txt");
  seconds += diamonds.seconds;
  ASSERT_ROAD(diamonds);

  RestartServerLater(3600 + 60);
  const RoadRun last = PlayRoad("new_player_4.txt");
  seconds += last.seconds;
  ASSERT_ROAD(last);
  EXPECT_EQ(last.output.find(": goto won") != std::string::npos, won);
  std::printf("the new-player road: %.0f s in all, the fight %s\n", seconds, won ? "won" : "lost");

  // What the server holds now is what the player was shown.
  RestartServer();
  const auto player = StoredPlayer("newbie");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->role.beginner(), 0);
  EXPECT_EQ(std::to_string(player->role.gold()), LastText(last.output, "Text_money_num"));
  EXPECT_EQ(std::to_string(player->role.diamond()), LastText(last.output, "Text_diamond_num"));
  // Five minutes at ten diamonds a started minute (or less, as the countdown ran on).
  EXPECT_LT(player->role.diamond(), 100);
  EXPECT_GE(player->role.diamond(), 50);
  // Every part shown as a reward is in the bag.
  EXPECT_EQ(player->goods.size(),
            starting + static_cast<std::size_t>(PartsShown(fight.output) + PartsShown(diamonds.output) +
                                                PartsShown(last.output)));
  // Every chest but the guide's gift was opened, and the crowns went with their chests.
  std::set<int> slots;
  for (const auto& chest : player->chests.chests()) slots.insert(chest.pisiton());
  EXPECT_EQ(slots, (std::set<int>{4}));
  EXPECT_EQ(player->crowns.crowninfo_size(), 0);
  // The one car, still the battle car.
  ASSERT_EQ(player->cars.size(), 1u);
  EXPECT_EQ(player->role.selectcarinstanceid(), player->FirstCar().carinstanceid());

  std::vector<std::string> shots = {"crown", "guide-pointer", "guide-npc-1", "guide-npc-2", "guide-npc-3", "guide-done",
                                    "gift", "waited-chest", "quickmatch", "slingshot", "result", "unlocking",
                                    "diamond-price", "diamond-rewards", "loot-after-diamonds", "golden-rewards",
                                    "loot-after"};
  for (const char* shot : {"won-chest", "won-chest-unlocking", "won-chest-unlocked", "won-chest-rewards"})
    if (won) shots.push_back(shot);
  if (!won) shots.push_back("lost");
  for (const std::string& shot : shots) EXPECT_TRUE(HasSnapshot(shot)) << shot;
}

}  // namespace
