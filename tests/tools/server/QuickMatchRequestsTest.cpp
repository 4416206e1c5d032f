// The local server's quick match: the opponent drawn from another account's battle car or a
// starter car, the paid change of opponent, the battle ids of fights and their results with
// the chest, crown, streak and count pushes, kept across a restart.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/GamePlayer.h"
#include "ServerRequests.h"
#include "support/StartingKit.h"

namespace {

using namespace server_requests;

// The tip code is a string in the message, so the tests compare it as text, such as "6001".
std::string TipCode(const Frames& frames) { return First<Msg::SC_ROLE_ERROR_TIPS_MSG_2106>(frames).messgecode(); }

// Each join names car 1; the tests here vary the accounts and not the car.
Msg::CS_ROLE_FAST_MATCH_JOIN_MSG_1400 Join() {
  Msg::CS_ROLE_FAST_MATCH_JOIN_MSG_1400 m;
  m.set_carinstanceid(1);
  return m;
}

Msg::CS_ROLE_FAST_MATCH_REFRESH_MSG_1403 Change() {
  Msg::CS_ROLE_FAST_MATCH_REFRESH_MSG_1403 m;
  m.set_carinstanceid(1);
  return m;
}

// Type 1 starts the quick match that Begin uses. Type 2 is the tournament fight, which the last
// test sends without a room to see it refused.
Msg::CS_ROLE_BATTLE_START_MSG_1401 Fight(int type) {
  Msg::CS_ROLE_BATTLE_START_MSG_1401 m;
  m.set_battletype(type);
  return m;
}

// winState 1 reports a win and 0 a loss; other values, such as the 7 of the refusal test, are
// turned down. The battle id is 64 bits wide and comes from an earlier Begin.
Msg::CS_BATTLE_RESULT_MSG_1402 Result(std::int64_t battle, int winState, int type = 1) {
  Msg::CS_BATTLE_RESULT_MSG_1402 m;
  m.set_battleid(battle);
  m.set_battletype(type);
  m.set_winstate(winState);
  return m;
}

// A hole of a target car's list as (hole, type, part, angle).
std::vector<std::vector<int>> Holes(const google::protobuf::RepeatedPtrField<Msg::TARGET_CAR_HOLE_INFO>& list) {
  // The rows keep the order of the list, so a comparison checks the order of the holes as well as
  // their contents.
  std::vector<std::vector<int>> holes;
  for (const auto& h : list) holes.push_back({h.holeid(), h.goodstype(), h.goodsid(), h.angle()});
  return holes;
}

class QuickMatchRequests : public KitServer {
 protected:
  void SetUp() override {
    // The base set-up has to come first: the player connects to Port(), which needs the server to
    // be running.
    KitServer::SetUp();
    player = std::make_unique<GamePlayer>(Port(), "racer");
  }

  // Starts a quick fight and hands back its id for Result. The check on the answer is an EXPECT
  // because gtest's ASSERT macros need a function that returns void.
  std::int64_t Begin(GamePlayer& who) {
    const Frames answer = who.Ask(Fight(1));
    EXPECT_EQ(Ids(answer), std::vector<int>{2401});
    return First<Msg::SC_ROLE_BATTLE_START_MSG_2401>(answer).battleid();
  }

  std::unique_ptr<GamePlayer> player;
};

// The racer is the sole account here, so there is no other battle car to draw. Role id 0 marks the
// starter car, whose name also stands in for the role name. An empty hole is still listed, with
// goods id 0, as weapon hole 102 shows.
TEST_F(QuickMatchRequests, AFreshDatabaseOffersTheStarterCar) {
  const Frames answer = player->Ask(Join());
  ASSERT_EQ(Ids(answer), std::vector<int>{2400});
  const auto join = First<Msg::SC_ROLE_FAST_MATCH_JOIN_MSG_2400>(answer);
  // The price told here is the 200 gold that each paid change takes in the test of changes below.
  EXPECT_EQ(join.changecost(), 200);
  const Msg::TARGET_CAR_INFO& car = join.targetcarinfo();
  EXPECT_EQ(car.roleid(), 0);
  EXPECT_EQ(car.carname(), "Swift");
  EXPECT_EQ(car.rolename(), "Swift");
  EXPECT_EQ(car.carbodyid(), 1001);
  EXPECT_EQ(Holes(car.weaponholes()), (std::vector<std::vector<int>>{{101, kWeapon, 2001, 0}, {102, kWeapon, 0, 0}}));
  EXPECT_EQ(Holes(car.assitholes()), (std::vector<std::vector<int>>{{201, kAssist, 3001, 0}}));
  EXPECT_EQ(Holes(car.wheelholes()), (std::vector<std::vector<int>>{{301, kWheel, 4001, 0},
                                                                     {302, kWheel, 4001, 0},
                                                                     {303, kWheel, 4001, 0},
                                                                     {304, kWheel, 4001, 0}}));
}

TEST_F(QuickMatchRequests, TheOpponentIsAnotherAccountsBattleCarAsStored) {
  GamePlayer rival(Port(), "rival");
  const auto& rivalCar = rival.FirstCar();
  // The turn names the weapon by its instance id, while the opponent's car further down lists the
  // goods id 2001. The two numbers are not interchangeable.
  const int weapon = rivalCar.weaponholes(0).goodsinstanceid();
  // The angle goes from 0 to 30 before the racer joins. A 30 in the drawn car therefore proves
  // that the stored car is read and not the starter car, whose holes have angle 0.
  ASSERT_EQ(Ids(rival.Ask(Turn(rivalCar.carinstanceid(), kWeapon, 101, weapon, 30))), (std::vector<int>{2202, 2205}));

  // The rival is the one other account, which makes this draw certain.
  const auto car = First<Msg::SC_ROLE_FAST_MATCH_JOIN_MSG_2400>(player->Ask(Join())).targetcarinfo();
  EXPECT_EQ(car.roleid(), rival.roleId);
  EXPECT_EQ(car.rolename(), "rival");
  EXPECT_EQ(car.carinstanceid(), rivalCar.carinstanceid());
  EXPECT_EQ(car.carname(), rivalCar.carname());
  EXPECT_EQ(car.carbodyid(), 1001);
  EXPECT_EQ(Holes(car.weaponholes()), (std::vector<std::vector<int>>{{101, kWeapon, 2001, 30}, {102, kWeapon, 0, 0}}));
  EXPECT_EQ(Holes(car.assitholes()), (std::vector<std::vector<int>>{{201, kAssist, 3001, 0}}));

  // The rival meets the racer, never itself.
  EXPECT_EQ(First<Msg::SC_ROLE_FAST_MATCH_JOIN_MSG_2400>(rival.Ask(Join())).targetcarinfo().roleid(), player->roleId);
}

TEST_F(QuickMatchRequests, EachDrawIsAnotherRoleThanTheLastAndAllAreMet) {
  std::set<int> rivals;
  // Each GamePlayer is a temporary that is gone at the end of its statement, and just its role id
  // is kept. Opponents are thus drawn from accounts that have no client object left.
  for (const char* account : {"rival1", "rival2", "rival3", "rival4"}) rivals.insert(GamePlayer(Port(), account).roleId);
  std::set<int> met;
  // No rival has role id 0, so the first draw passes the comparison with the last one.
  int last = 0;
  // Three others to choose from each time: a rival missed in 40 draws is a broken draw.
  for (int i = 0; i < 40; ++i) {
    const int drawn = First<Msg::SC_ROLE_FAST_MATCH_JOIN_MSG_2400>(player->Ask(Join())).targetcarinfo().roleid();
    EXPECT_TRUE(rivals.count(drawn)) << drawn;
    EXPECT_NE(drawn, last) << i;
    last = drawn;
    met.insert(drawn);
  }
  // With an even draw among the three that were not last, one given rival stays unmet with a
  // chance of about (2/3)^39, near one in ten million, so this check does not fail by luck.
  EXPECT_EQ(met, rivals);
}

TEST_F(QuickMatchRequests, AChangeOfOpponentCostsGoldAndIsRefusedWithoutIt) {
  // A change before any join has no opponent to replace. The tip comes first, and the 2403 still
  // follows, without a car, so the request gets its own answer as well.
  Frames answer = player->Ask(Change());
  ASSERT_EQ(Ids(answer), (std::vector<int>{2106, 2403}));  // nothing drawn to change yet
  EXPECT_EQ(TipCode(answer), "6001");
  EXPECT_FALSE(First<Msg::SC_ROLE_FAST_MATCH_REFRESH_MSG_2403>(answer).has_targetcarinfo());

  // With a single rival a change can only bring the same one back. It is paid for all the same, so
  // the rule of another role than the last holds only where there is a choice.
  GamePlayer rival(Port(), "rival");
  player->Ask(Join());
  // Each change takes 200 gold: 300 is left after the first and 100 after the second, which no
  // longer pays for a third.
  for (int gold : {300, 100}) {
    answer = player->Ask(Change());
    // The 2102 follows a paid change and is absent from the refusals, where the gold stays as it
    // was.
    ASSERT_EQ(Ids(answer), (std::vector<int>{2403, 2102})) << gold;
    EXPECT_EQ(First<Msg::SC_ROLE_FAST_MATCH_REFRESH_MSG_2403>(answer).targetcarinfo().roleid(), rival.roleId);
    EXPECT_EQ(player->role.gold(), gold);
  }
  answer = player->Ask(Change());
  ASSERT_EQ(Ids(answer), (std::vector<int>{2106, 2403}));
  EXPECT_EQ(TipCode(answer), "6002");
  // The screen keeps the opponent it has.
  EXPECT_EQ(First<Msg::SC_ROLE_FAST_MATCH_REFRESH_MSG_2403>(answer).targetcarinfo().roleid(), rival.roleId);
  // Entering again fetches the role from the server, so the 100 is the server's own figure and not
  // what the client object remembered.
  player->Enter();
  EXPECT_EQ(player->role.gold(), 100);
}

// Follows two counters through four fights and a restart. The streak runs 1, 2, 3, 0 and then 1;
// the total of wins runs 1, 2, 3, 3 and then 4.
TEST_F(QuickMatchRequests, WinsBringChestsCrownsAndStreaksThatOutliveARestart) {
  player->Ask(Join());
  // First win: a chest of the first template into the free slot 4.
  std::int64_t battle = Begin(*player);
  // A given battle has a positive id; a refused start answers with 0.
  EXPECT_GT(battle, 0);
  Frames answer = player->Ask(Result(battle, 1));
  // The order is part of the check: the result, then the reward if there is one, then the streaks
  // and the total, and last 2500 and 2501, which come with or without a reward.
  ASSERT_EQ(Ids(answer), (std::vector<int>{2402, 2506, 2509, 2510, 2413, 2500, 2501}));
  const auto checked = First<Msg::SC_BATTLE_RESULT_MSG_2402>(answer);
  EXPECT_EQ(checked.checkstate(), 1);
  EXPECT_EQ(checked.battletype(), 1);
  EXPECT_EQ(First<Msg::SC_CHEST_ADD_INFO_MSG_2506>(answer).templateid(), 1);
  EXPECT_EQ(First<Msg::SC_SEND_CHEST_WIN_TIMES_2509>(answer).chestwintimes(), 1);
  EXPECT_EQ(First<Msg::SC_SEND_CROWN_WIN_TIMES_2510>(answer).crownwintimes(), 1);
  EXPECT_EQ(First<Msg::SC_UPDATE_ROLE_FAST_MATCH_TIMES_MSG_2413>(answer).total_win_times(), 1);
  // The starting kit holds three chests, so the won one is the fourth, at index 3.
  ASSERT_EQ(player->chests.chests_size(), 4);
  EXPECT_EQ(player->chests.chests(3).pisiton(), 4);
  EXPECT_EQ(player->chests.chests(3).chesttemplateid(), 1);
  EXPECT_EQ(player->chests.chests(3).state(), 1);

  // Second win: every slot is taken, so no chest.
  answer = player->Ask(Result(Begin(*player), 1));
  // The 2506 is missing here, yet the win still raises the streak to 2. A full row of chests costs
  // the reward and not the count.
  ASSERT_EQ(Ids(answer), (std::vector<int>{2402, 2509, 2510, 2413, 2500, 2501}));
  EXPECT_EQ(First<Msg::SC_SEND_CHEST_WIN_TIMES_2509>(answer).chestwintimes(), 2);

  // Third win in a row: a crown of the first template.
  answer = player->Ask(Result(Begin(*player), 1));
  ASSERT_EQ(Ids(answer), (std::vector<int>{2402, 2507, 2509, 2510, 2413, 2500, 2501}));
  EXPECT_EQ(First<Msg::SC_ADD_CROWN_INFO_MSG_2507>(answer).templateid(), 1);
  ASSERT_EQ(player->crowns.crowninfo_size(), 3);
  EXPECT_EQ(player->crowns.crowninfo(2).templateid(), 1);
  // The crown arrives with position 0, unlike the chest, which was given slot 4 at once.
  EXPECT_EQ(player->crowns.crowninfo(2).pisiton(), 0);
  // Entering the game tells the streak too, before the win count.
  const Frames entered = player->Enter();
  const std::vector<int> enteredIds = Ids(entered);
  // Guards the end() - 3 below, which would be undefined on a shorter list. Just the last three
  // ids are compared, which leaves the other pushes of entering free to change.
  ASSERT_GE(enteredIds.size(), 3u);
  EXPECT_EQ(std::vector<int>(enteredIds.end() - 3, enteredIds.end()), (std::vector<int>{2509, 2510, 2412}));
  EXPECT_EQ(First<Msg::SC_SEND_CHEST_WIN_TIMES_2509>(entered).chestwintimes(), 3);
  // Awarding the crown did not reset its streak, which still stands at 3.
  EXPECT_EQ(First<Msg::SC_SEND_CROWN_WIN_TIMES_2510>(entered).crownwintimes(), 3);

  // A loss ends the streak and keeps the count.
  answer = player->Ask(Result(Begin(*player), 0));
  ASSERT_EQ(Ids(answer), (std::vector<int>{2402, 2509, 2510, 2413, 2500, 2501}));
  // A checkstate of 1 says that the result was accepted, and a loss gets it too.
  EXPECT_EQ(First<Msg::SC_BATTLE_RESULT_MSG_2402>(answer).checkstate(), 1);
  EXPECT_EQ(First<Msg::SC_SEND_CHEST_WIN_TIMES_2509>(answer).chestwintimes(), 0);
  EXPECT_EQ(First<Msg::SC_UPDATE_ROLE_FAST_MATCH_TIMES_MSG_2413>(answer).total_win_times(), 3);

  // Has to be taken before the restart, while this player still exists, since it is what the
  // pushes of the restarted server are compared with.
  const std::vector<std::string> before = player->PushedBodies();
  Start();
  // The new client uses the same account name, which leads back to the stored role. Port() is
  // asked again after Start().
  player = std::make_unique<GamePlayer>(Port(), "racer");
  const Frames pushed = player->Enter();
  EXPECT_EQ(First<Msg::SC_ROLE_TOTAL_WIN_TIMES_MSG_2412>(pushed).total_win_times(), 3);
  EXPECT_EQ(player->PushedBodies(), before);
  // The streak starts again from the loss.
  player->Ask(Join());
  answer = player->Ask(Result(Begin(*player), 1));
  // The stored streak was 0, so one win makes it 1. A restart that lost the loss would give 4.
  EXPECT_EQ(First<Msg::SC_SEND_CHEST_WIN_TIMES_2509>(answer).chestwintimes(), 1);
  EXPECT_EQ(First<Msg::SC_UPDATE_ROLE_FAST_MATCH_TIMES_MSG_2413>(answer).total_win_times(), 4);
}

// Collects one battle id for each way to be refused, sends them all, and then shows that the open
// battle was left untouched.
TEST_F(QuickMatchRequests, AResultForABattleNotGivenIsRefusedAndChangesNothing) {
  GamePlayer rival(Port(), "rival");
  const std::int64_t rivals = Begin(rival);
  // The order of these starts matters. Each start closes the player's open battle, so the one
  // meant to stay open has to come last.
  const std::int64_t superseded = Begin(*player);
  const std::int64_t reported = Begin(*player);  // the newest start closes the one before
  // Reported as a loss, so that the win total stays 0 and the chests stay 3 for the checks after
  // the loop.
  ASSERT_EQ(Ids(player->Ask(Result(reported, 0))), (std::vector<int>{2402, 2509, 2510, 2413, 2500, 2501}));
  const std::int64_t open = Begin(*player);

  // The text in what goes into the failure message, since the cases share one loop.
  struct Case {
    const char* what;
    Msg::CS_BATTLE_RESULT_MSG_1402 result;
    const char* code;
  };
  const Case cases[] = {
      {"before any battle id came", Result(-1, 1), "6003"},
      {"an id never given", Result(open + 100, 1), "6003"},
      {"another account's battle", Result(rivals, 1), "6003"},
      {"a battle superseded by a newer one", Result(superseded, 1), "6003"},
      {"a battle reported already", Result(reported, 1), "6003"},
      {"a tournament type", Result(open, 1, 2), "1006"},
      {"a win state no client sends", Result(open, 7), "1006"},
  };
  // The last two cases use the open battle, so their 1006 comes from the type or the win state and
  // not from the id. Six of the seven cases claim a win, which the total read afterwards would
  // show if one were counted.
  for (const Case& c : cases) {
    const Frames answer = player->Ask(c.result);
    ASSERT_EQ(Ids(answer), (std::vector<int>{2106, 2402})) << c.what;
    EXPECT_EQ(TipCode(answer), c.code) << c.what;
    EXPECT_EQ(First<Msg::SC_BATTLE_RESULT_MSG_2402>(answer).checkstate(), 0) << c.what;
  }
  EXPECT_EQ(First<Msg::SC_ROLE_TOTAL_WIN_TIMES_MSG_2412>(player->Enter()).total_win_times(), 0);
  EXPECT_EQ(player->chests.chests_size(), 3);
  // The open battle still takes its one result.
  EXPECT_EQ(First<Msg::SC_BATTLE_RESULT_MSG_2402>(player->Ask(Result(open, 1))).checkstate(), 1);

  // A tournament fight needs a room.
  const Frames answer = player->Ask(Fight(2));
  ASSERT_EQ(Ids(answer), (std::vector<int>{2106, 2401}));
  EXPECT_EQ(TipCode(answer), "4004");
  // The refused start still sends its 2401, and the id 0 in it says that there is no battle.
  EXPECT_EQ(First<Msg::SC_ROLE_BATTLE_START_MSG_2401>(answer).battleid(), 0);
}

}  // namespace
