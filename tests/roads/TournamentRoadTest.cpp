// The tournament road (scripts/roads/tournament_1.txt, then tournament_2.txt): a new player
// comes through the guide to the tournament, joins, looks at the places, fights one member
// alone; the server and the client restart; signing in again the room is still there, a tag
// match fights the members until its chain ends, the room's end opens the result page and
// its rewards. The room ends on the server's clock, in a fight or between, and the first
// fight may be won or lost: the road and the checks take every outcome. The server keeps
// what the road did: checked on a raw sign-in of its own.
#include "roads/RoadTest.h"

namespace {

class TournamentRoadTest : public RoadTest {
 protected:
  // The tournament state the server holds for the account, asked on a connection of its own.
  Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404 StoredTournament(GamePlayer& player) {
    return First<Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>(player.Ask(Msg::CS_GET_CHAMPION_BATTLE_INFO_MSG_1404()));
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
  }
};

TEST_F(TournamentRoadTest, JoinFightAloneRestartFightTheTagMatchAndTakeTheRoomsRewards) {
  StartServer();
  const RoadRun first = PlayRoad("tournament_1.txt");
  ASSERT_ROAD(first);
  for (const char* shot : {"npc", "street", "places", "member", "single", "back"}) EXPECT_TRUE(HasSnapshot(shot)) << shot;
  // The degree never played shows as not joined; one single fight was reported and checked.
  EXPECT_EQ(Count(first.output, "HandleSC_CHAMPION_BATTLE_RESULT_MSG_2409"), 1) << first.Why();

  // The room outlives the server: ten places, the player among them with the single fight's
  // badge, if won.
  RestartServer();
  int badges = 0;
  std::int64_t leftMs = 0;
  {
    const auto player = StoredPlayer("champion");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->role.beginner(), 0) << "the guide is finished";
    const auto info = StoredTournament(*player);
    ASSERT_TRUE(info.has_roominfo());
    ASSERT_EQ(info.roominfo().championbattledatas_size(), 10);
    EXPECT_FALSE(info.has_openviewinfos());
    leftMs = info.roominfo().matchsurplustime();
    for (const auto& member : info.roominfo().championbattledatas()) {
      if (member.roleid() != player->roleId) continue;
      badges = member.badgecount();
      EXPECT_EQ(member.wintargetids_size(), badges);
      EXPECT_LE(badges, 1);
    }
  }

  const RoadRun second = PlayRoad("tournament_2.txt");
  ASSERT_ROAD(second);
  for (const char* shot : {"result", "rewards", "after"}) EXPECT_TRUE(HasSnapshot(shot)) << shot;
  // The room ends on the server's clock. With a minute left at the restart there is time to
  // sign in, join and start the tag match, so it must have been fought; with less the room
  // may end first and the road goes straight to its result.
  if (leftMs >= 60000) {
    for (const char* shot : {"joining", "countdown"}) EXPECT_TRUE(HasSnapshot(shot)) << shot;
    EXPECT_GE(Count(second.output, "HandleSC_CHAMPION_BATTLE_RESULT_MSG_2409"), 1) << second.Why();
  }
  std::printf("tournament road: %.0f s and %.0f s, %.0f s of the room left at the restart, %d fights of the tag match "
              "reported\n",
              first.seconds, second.seconds, leftMs / 1000.0, Count(second.output, "HandleSC_CHAMPION_BATTLE_RESULT_MSG_2409"));

  // Told once and settled: no room, no result left to show; a badge made the player first of
  // ten (robots win none), which goes up a degree with the first echelon's rewards; without
  // one, last, which stays at the first degree with the last echelon's gold.
  const auto player = StoredPlayer("champion");
  ASSERT_NE(player, nullptr);
  const auto info = StoredTournament(*player);
  EXPECT_FALSE(info.has_roominfo());
  EXPECT_FALSE(info.has_openviewinfos());
  ASSERT_GE(info.degreeinfos_size(), 1);
  EXPECT_EQ(info.degreeinfos(0).degree(), 1);
  const bool promoted = info.currdegree() == 2;
  EXPECT_TRUE(promoted || info.currdegree() == 1) << info.currdegree();
  EXPECT_EQ(info.degreeinfos(0).levelupstate(), promoted ? 0 : 10);
  EXPECT_EQ(player->role.gold(), 1000 + (promoted ? 500 + 800 : 300));
  if (badges > 0) {
    EXPECT_TRUE(promoted);
  }
  std::printf("tournament road: %s at degree %d with %lld gold, the rewards on %s\n",
              promoted ? "promoted" : "stayed", info.currdegree(), static_cast<long long>(player->role.gold()),
              Count(second.output, ": goto all") > 0 ? "one card" : "several cards");
}

}  // namespace
