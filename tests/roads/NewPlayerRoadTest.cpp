// The new-player road (scripts/roads/new_player_1.txt to _4.txt): a new player places the free
// crown, is led by the guide to its end and its gift, comes back three hours later to a chest
// unlocked meanwhile, fights a quick match through the slingshot (after a paid change of
// opponent; a lost fight is fought again) and starts to unlock the won chest; an hour later
// opens it in the coin slot and starts the next; and 55 minutes later opens that one for
// diamonds. The server is restarted between the parts, its clock moved on, and every part
// signs in again on what the server stored.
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
  /// The part rewards (not gold) of the last full reward list the client showed.
  static int PartsOfTheLastRewardList(const std::string& output) {
    std::istringstream in(output);
    int parts = 0;
    bool inList = false;
    for (std::string line; std::getline(in, line);) {
      if (line.find("screen: ") != std::string::npos) inList = false;
      if (line.find("ShowAllReward/Grid/Reward") == std::string::npos || line.find("/Name: ") == std::string::npos)
        continue;
      if (!inList) parts = 0;  // a new list
      inList = true;
      if (line.find("/Name: 金币") == std::string::npos) ++parts;
    }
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
  const int silverParts = PartsOfTheLastRewardList(fight.output.substr(0, fight.output.find("ChangeEnemy")));
  int fights = 0;
  for (std::size_t at = fight.output.find("HandleSC_BATTLE_RESULT_MSG_2402"); at != std::string::npos;
       at = fight.output.find("HandleSC_BATTLE_RESULT_MSG_2402", at + 1))
    ++fights;
  EXPECT_GE(fights, 1);
  {
    // One change of opponent was paid for; the won chest is unlocking in the second slot.
    const auto player = StoredPlayer("newbie");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(std::to_string(player->role.gold()), LastText(fight.output, "Text_money_num"));
    const Msg::ROLE_CHEST_INFO* won = ChestIn(*player, 2);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->chesttemplateid(), 1);
    EXPECT_NE(won->state(), kLocked);
  }

  RestartServerLater(3600 + 60);
  const RoadRun won = PlayRoad("new_player_3.txt");
  seconds += won.seconds;
  ASSERT_ROAD(won);
  const int wonParts = PartsOfTheLastRewardList(won.output);

  RestartServerLater(55 * 60);
  const RoadRun diamonds = PlayRoad("new_player_4.txt");
  seconds += diamonds.seconds;
  ASSERT_ROAD(diamonds);
  const int diamondParts = PartsOfTheLastRewardList(diamonds.output);
  std::printf("the new-player road: %.0f s in all, %d fight(s)\n", seconds, fights);

  // What the server holds now is what the player was shown.
  RestartServer();
  const auto player = StoredPlayer("newbie");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->role.beginner(), 0);
  EXPECT_EQ(std::to_string(player->role.gold()), LastText(diamonds.output, "Text_money_num"));
  EXPECT_EQ(std::to_string(player->role.diamond()), LastText(diamonds.output, "Text_diamond_num"));
  // Five minutes at ten diamonds a started minute (or less, as the countdown ran on).
  EXPECT_LT(player->role.diamond(), 100);
  EXPECT_GE(player->role.diamond(), 50);
  // Every part shown as a reward is in the bag.
  EXPECT_EQ(player->goods.size(), starting + static_cast<std::size_t>(silverParts + wonParts + diamondParts));
  // The first and second slots were opened; the starting golden chest under its crown and the
  // guide's gift are left. The crown of the first chest went with it.
  std::set<int> slots;
  for (const auto& chest : player->chests.chests()) slots.insert(chest.pisiton());
  EXPECT_EQ(slots, (std::set<int>{3, 4}));
  ASSERT_EQ(player->crowns.crowninfo_size(), 1);
  EXPECT_EQ(player->crowns.crowninfo(0).pisiton(), 3);
  // The one car, still the battle car.
  ASSERT_EQ(player->cars.size(), 1u);
  EXPECT_EQ(player->role.selectcarinstanceid(), player->FirstCar().carinstanceid());

  for (const char* shot : {"crown", "guide-pointer", "guide-npc-1", "guide-npc-2", "guide-npc-3", "guide-done", "gift",
                           "waited-chest", "quickmatch", "slingshot", "result", "won-chest", "unlocking",
                           "won-chest-unlocked", "won-chest-rewards", "first-unlocking", "diamond-price",
                           "diamond-rewards", "loot-after"})
    EXPECT_TRUE(HasSnapshot(shot)) << shot;
}

}  // namespace
