// The local server's tournament: a room filled with other roles of the degree and robots, a
// tag match and a single match with their badges, the end of a room reached through the
// clock offset with its rank, rewards, promotion and demotion told once, the standings of the
// degrees played, a promotion at once by wins in a row, the defences of a role's car and the
// promotions of its room's members told once with the open room, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/GamePlayer.h"
#include "ServerRequests.h"
#include "support/StartingKit.h"

namespace {

std::string TipCode(const Frames& frames) { return First<Msg::SC_ROLE_ERROR_TIPS_MSG_2106>(frames).messgecode(); }

Msg::CS_ROLE_BATTLE_START_MSG_1401 Fight() {
  Msg::CS_ROLE_BATTLE_START_MSG_1401 m;
  m.set_battletype(2);
  return m;
}

Msg::CS_CHAMPION_BATTLE_RESULT_MSG_1409 Result(std::int64_t battle, int target, int type, int end, int room, int win) {
  Msg::CS_CHAMPION_BATTLE_RESULT_MSG_1409 m;
  m.set_battleid(battle);
  m.set_targetid(target);
  m.set_championbattletype(type);
  m.set_tagmatchendstate(end);
  m.set_roomid(room);
  m.set_winstate(win);
  return m;
}

std::vector<int> MemberIds(const Msg::CHAMPION_ROOM_INFO& room) {
  std::vector<int> ids;
  for (const auto& m : room.championbattledatas()) ids.push_back(m.roleid());
  return ids;
}

// The record of a room's member; a failed expectation naming the members, and an empty
// record, when the role is not one of them.
Msg::ROLE_CHAMPION_BATTLE_DATA Member(const Msg::CHAMPION_ROOM_INFO& room, int roleId) {
  for (const auto& m : room.championbattledatas()) {
    if (m.roleid() == roleId) return m;
  }
  ADD_FAILURE() << "role " << roleId << " is not in the room; its members: " << testing::PrintToString(MemberIds(room));
  return {};
}

class ChampionRequests : public KitServer {
 protected:
  void SetUp() override {
    KitServer::SetUp();
    player = std::make_unique<GamePlayer>(Port(), "champ");
  }

  Msg::CHAMPION_ROOM_INFO Join() {
    const Frames answer = player->Ask(Msg::CS_JOIN_CHAMPION_MSG_1405());
    EXPECT_EQ(Ids(answer), std::vector<int>{2405});
    return First<Msg::SC_JOIN_CHAMPION_MSG_2405>(answer).roominfo();
  }

  std::int64_t Begin() {
    const Frames answer = player->Ask(Fight());
    EXPECT_EQ(Ids(answer), std::vector<int>{2401});
    return First<Msg::SC_ROLE_BATTLE_START_MSG_2401>(answer).battleid();
  }

  // One fight and its check.
  Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409 Fought(int target, int type, int end, int room, int win) {
    const Frames answer = player->Ask(Result(Begin(), target, type, end, room, win));
    EXPECT_EQ(Ids(answer), std::vector<int>{2409});
    return First<Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409>(answer);
  }

  Frames Info() { return player->Ask(Msg::CS_GET_CHAMPION_BATTLE_INFO_MSG_1404()); }

  std::unique_ptr<GamePlayer> player;
};

TEST_F(ChampionRequests, AFreshDatabasePlaysATagMatchOverThreeRobotsAndASingleMatch) {
  auto info = First<Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>(Info());
  EXPECT_EQ(info.currdegree(), 1);
  EXPECT_FALSE(info.has_roominfo());
  EXPECT_FALSE(info.has_openviewinfos());
  // A degree never played has no standing: the screen shows it as not joined.
  EXPECT_EQ(info.degreeinfos_size(), 0);

  const Msg::CHAMPION_ROOM_INFO room = Join();
  ASSERT_GT(room.roomid(), 0);
  EXPECT_EQ(room.currdegree(), 1);
  EXPECT_GT(room.endsurplustime(), 590000);
  EXPECT_LE(room.endsurplustime(), 600000);
  // Three robots on the starter car named from the car names, the player last.
  ASSERT_EQ(MemberIds(room), (std::vector<int>{-1, -2, -3, player->roleId}));
  for (int i = 0; i < 3; ++i) {
    const auto& robot = room.championbattledatas(i);
    EXPECT_EQ(robot.rolename(), "Swift");
    EXPECT_EQ(robot.roletype(), 1);
    EXPECT_EQ(robot.targetcarinfo().carbodyid(), 1001);
    EXPECT_EQ(robot.targetcarinfo().weaponholes(0).goodsid(), 2001);
  }
  EXPECT_EQ(room.championbattledatas(3).rolename(), "champ");
  EXPECT_EQ(room.championbattledatas(3).targetcarinfo().carinstanceid(), player->FirstCar().carinstanceid());
  // Asked again, the same room.
  EXPECT_EQ(Join().roomid(), room.roomid());
  EXPECT_EQ(First<Msg::SC_UPDATE_CHAMPION_ROOM_MSG_2411>(player->Ask(Msg::CS_UPDATE_CHAMPION_ROOM_MSG_1411()))
                .roominfo()
                .roomid(),
            room.roomid());

  const Frames begun = player->Ask(Msg::CS_BEGIN_TAG_MATH_CHAMPION_MSG_1406());
  ASSERT_EQ(Ids(begun), std::vector<int>{2406});
  EXPECT_EQ(First<Msg::SC_BEGIN_TAG_MATH_CHAMPION_MSG_2406>(begun).rolechampionbattledata().roleid(), player->roleId);
  // Lose, win, win: the badges of the run add up; the last fight ends it.
  const int wins[] = {0, 1, 1};
  const int badges[] = {0, 1, 2};
  Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409 check;
  for (int i = 0; i < 3; ++i) {
    check = Fought(room.championbattledatas(i).roleid(), 2, i == 2 ? 1 : 0, room.roomid(), wins[i]);
    EXPECT_EQ(check.checkstate(), 1) << i;
    EXPECT_EQ(check.addbadgecount(), badges[i]) << i;
    EXPECT_FALSE(check.roomendflag()) << i;
  }
  // Two badges put the player first; the beaten robots are listed.
  ASSERT_FALSE(MemberIds(check.roominfo()).empty());
  ASSERT_EQ(MemberIds(check.roominfo()).front(), player->roleId);
  EXPECT_EQ(check.roominfo().championbattledatas(0).badgecount(), 2);
  const auto& beaten = check.roominfo().championbattledatas(0).wintargetids();
  EXPECT_EQ(std::vector<int>(beaten.begin(), beaten.end()), (std::vector<int>{-2, -3}));
  // The run is over: another tag-match result is refused.
  const Frames late = player->Ask(Result(Begin(), -1, 2, 1, room.roomid(), 1));
  ASSERT_EQ(Ids(late), (std::vector<int>{2106, 2409}));
  EXPECT_EQ(TipCode(late), "4007");

  // A single match against the robot not beaten yet brings one badge, a second win none.
  EXPECT_EQ(Fought(-1, 1, 1, room.roomid(), 1).addbadgecount(), 1);
  check = Fought(-1, 1, 1, room.roomid(), 1);
  EXPECT_EQ(check.checkstate(), 1);
  EXPECT_EQ(check.addbadgecount(), 0);
  EXPECT_EQ(Member(check.roominfo(), player->roleId).badgecount(), 3);

  // Kept across a restart: the room, its badges, the rank in the degree records.
  Start();
  player = std::make_unique<GamePlayer>(Port(), "champ");
  info = First<Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>(Info());
  ASSERT_TRUE(info.has_roominfo());
  EXPECT_EQ(info.roominfo().roomid(), room.roomid());
  EXPECT_EQ(Member(info.roominfo(), player->roleId).badgecount(), 3);
  ASSERT_EQ(info.degreeinfos_size(), 1);
  EXPECT_EQ(info.degreeinfos(0).degree(), 1);
  EXPECT_EQ(info.degreeinfos(0).levelupstate(), 1);
  EXPECT_EQ(info.degreeinfos(0).carinfo().carbodyid(), 1001);
}

TEST_F(ChampionRequests, OtherRolesOfTheDegreeFillTheRoomBeforeRobots) {
  GamePlayer rival(Port(), "rival");
  const Msg::CHAMPION_ROOM_INFO room = Join();
  ASSERT_EQ(MemberIds(room), (std::vector<int>{rival.roleId, -2, -3, player->roleId}));
  const auto& member = room.championbattledatas(0);
  EXPECT_EQ(member.rolename(), "rival");
  EXPECT_EQ(member.roletype(), 0);
  EXPECT_EQ(member.targetcarinfo().carinstanceid(), rival.FirstCar().carinstanceid());
  EXPECT_EQ(member.targetcarinfo().roleid(), rival.roleId);
  // Beating the rival counts like beating a robot.
  const Frames begun = player->Ask(Msg::CS_BEGIN_TAG_MATH_CHAMPION_MSG_1406());
  ASSERT_EQ(Ids(begun), std::vector<int>{2406});
  EXPECT_EQ(Fought(rival.roleId, 2, 0, room.roomid(), 1).addbadgecount(), 1);
}

TEST_F(ChampionRequests, TheEndOfARoomRanksRewardsAndPromotesOnce) {
  const Msg::CHAMPION_ROOM_INFO room = Join();
  player->Ask(Msg::CS_BEGIN_TAG_MATH_CHAMPION_MSG_1406());
  Fought(-1, 2, 0, room.roomid(), 1);
  const int gold = player->role.gold();
  const std::size_t goods = player->goods.size();

  // Past the room's 600 s.
  Start({"--clock-offset", "700000"});
  player = std::make_unique<GamePlayer>(Port(), "champ");
  const Frames told = Info();
  ASSERT_EQ(Ids(told), (std::vector<int>{2404, 2306, 2302, 2102}));
  const auto info = First<Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>(told);
  EXPECT_EQ(info.currdegree(), 2);
  EXPECT_FALSE(info.has_roominfo());
  ASSERT_TRUE(info.has_openviewinfos());
  const Msg::OPEN_VIEW_INFO& view = info.openviewinfos();
  EXPECT_NE(view.roomstate(), 1);
  EXPECT_EQ(view.levelupdatestate(), 1);
  EXPECT_EQ(view.rank(), 1);
  ASSERT_EQ(view.rewards_size(), 2);
  EXPECT_EQ(view.rewards(0).rewardtype(), 101);
  EXPECT_EQ(view.rewards(0).rewardnum(), 500);
  EXPECT_EQ(view.rewards(1).rewardtype(), 2);
  EXPECT_EQ(view.rewards(1).goodsid(), 2002);
  EXPECT_EQ(view.degreerewards_size(), 2);
  // Degree 1 passed; degree 2 not played yet.
  ASSERT_EQ(info.degreeinfos_size(), 1);
  EXPECT_EQ(info.degreeinfos(0).degree(), 1);
  EXPECT_EQ(info.degreeinfos(0).levelupstate(), 0);
  EXPECT_EQ(First<Msg::SC_CHAMPION_DROP_BOX_MSG_2306>(told).boxinfo_size(), 2);
  EXPECT_EQ(player->role.gold(), gold + 500);
  EXPECT_EQ(player->goods.size(), goods + 1);

  // Told once; the rewards and the degree stay.
  const auto again = First<Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>(Info());
  EXPECT_FALSE(again.has_openviewinfos());
  EXPECT_EQ(again.currdegree(), 2);
  player->Enter();
  EXPECT_EQ(player->role.gold(), gold + 500);
  // The next room is of the new degree.
  EXPECT_EQ(Join().currdegree(), 2);

  // Last of four there without a badge: the last echelon goes down a degree, with nothing.
  Start({"--clock-offset", "1400000"});
  player = std::make_unique<GamePlayer>(Port(), "champ");
  const Frames down = Info();
  ASSERT_EQ(Ids(down), std::vector<int>{2404});
  const auto demoted = First<Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>(down);
  EXPECT_EQ(demoted.currdegree(), 1);
  EXPECT_NE(demoted.openviewinfos().roomstate(), 1);
  EXPECT_EQ(demoted.openviewinfos().levelupdatestate(), 0);
  EXPECT_EQ(demoted.openviewinfos().rank(), 4);
  EXPECT_EQ(demoted.openviewinfos().rewards_size(), 0);
  ASSERT_EQ(demoted.degreeinfos_size(), 2);
  EXPECT_EQ(demoted.degreeinfos(0).levelupstate(), 0);
  EXPECT_EQ(demoted.degreeinfos(1).degree(), 2);
  EXPECT_EQ(demoted.degreeinfos(1).levelupstate(), -1);
  // Not below the first degree: last there again, it stays, ranked 4.
  EXPECT_EQ(Join().currdegree(), 1);
  Start({"--clock-offset", "2100000"});
  player = std::make_unique<GamePlayer>(Port(), "champ");
  const auto stayed = First<Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>(Info());
  EXPECT_EQ(stayed.currdegree(), 1);
  EXPECT_EQ(stayed.openviewinfos().rank(), 4);
  ASSERT_EQ(stayed.degreeinfos_size(), 2);
  EXPECT_EQ(stayed.degreeinfos(0).levelupstate(), 4);
}

TEST_F(ChampionRequests, AResultAfterTheRoomEndedIsNotCountedAndEndsTheRun) {
  const Msg::CHAMPION_ROOM_INFO room = Join();
  player->Ask(Msg::CS_BEGIN_TAG_MATH_CHAMPION_MSG_1406());
  const std::int64_t battle = Begin();
  Start({"--clock-offset", "700000"});
  player = std::make_unique<GamePlayer>(Port(), "champ");
  const Frames answer = player->Ask(Result(battle, -1, 2, 0, room.roomid(), 1));
  ASSERT_FALSE(answer.empty());
  EXPECT_EQ(answer[0].id, 2409);
  const auto check = First<Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409>(answer);
  EXPECT_EQ(check.checkstate(), 0);
  EXPECT_TRUE(check.roomendflag());
  // Ranked last with no badge: nothing given, no promotion.
  const auto info = First<Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>(Info());
  EXPECT_EQ(info.currdegree(), 1);
  EXPECT_EQ(info.openviewinfos().rank(), 4);
  EXPECT_EQ(info.openviewinfos().levelupdatestate(), 0);
  EXPECT_EQ(info.openviewinfos().rewards_size(), 0);
}

TEST_F(ChampionRequests, RequestsThatDoNotFitAreRefusedAndChangeNothing) {
  // Outside a room.
  EXPECT_EQ(Ids(player->Ask(Msg::CS_BEGIN_TAG_MATH_CHAMPION_MSG_1406())), std::vector<int>{2106});
  Frames answer = player->Ask(Msg::CS_UPDATE_CHAMPION_ROOM_MSG_1411());
  ASSERT_EQ(Ids(answer), (std::vector<int>{2106, 2411}));
  EXPECT_EQ(TipCode(answer), "4004");
  EXPECT_FALSE(First<Msg::SC_UPDATE_CHAMPION_ROOM_MSG_2411>(answer).has_roominfo());
  answer = player->Ask(Fight());
  ASSERT_EQ(Ids(answer), (std::vector<int>{2106, 2401}));
  EXPECT_EQ(TipCode(answer), "4004");
  // A give-up is always confirmed: the fight waits for it.
  EXPECT_EQ(Ids(player->Ask(Msg::CS_END_TAG_MATCH_MSG_1410())), std::vector<int>{2410});

  const Msg::CHAMPION_ROOM_INFO room = Join();
  const std::int64_t open = Begin();
  struct Case {
    const char* what;
    Msg::CS_CHAMPION_BATTLE_RESULT_MSG_1409 result;
    const char* code;
  };
  const Case cases[] = {
      {"a battle never given", Result(open + 100, -1, 1, 1, room.roomid(), 1), "6003"},
      {"a battle id of -1", Result(-1, -1, 1, 1, room.roomid(), 1), "6003"},
      {"another room", Result(open, -1, 1, 1, room.roomid() + 1, 1), "6003"},
      {"oneself", Result(open, player->roleId, 1, 1, room.roomid(), 1), "4006"},
      {"no member", Result(open, 12345, 1, 1, room.roomid(), 1), "4006"},
      {"a tag match never begun", Result(open, -1, 2, 0, room.roomid(), 1), "4007"},
      {"a type no client sends", Result(open, -1, 3, 1, room.roomid(), 1), "1006"},
      {"a win state no client sends", Result(open, -1, 1, 1, room.roomid(), 5), "1006"},
  };
  for (const Case& c : cases) {
    answer = player->Ask(c.result);
    ASSERT_EQ(Ids(answer), (std::vector<int>{2106, 2409})) << c.what;
    EXPECT_EQ(TipCode(answer), c.code) << c.what;
    EXPECT_EQ(First<Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409>(answer).checkstate(), 0) << c.what;
  }
  // The open fight still takes its one result, which a repeat cannot count again.
  EXPECT_EQ(player->Ask(Result(open, -1, 1, 1, room.roomid(), 1)).size(), 1u);
  answer = player->Ask(Result(open, -2, 1, 1, room.roomid(), 1));
  EXPECT_EQ(TipCode(answer), "6003");
  // A give-up closes the open fight.
  const std::int64_t given = Begin();
  EXPECT_EQ(Ids(player->Ask(Msg::CS_END_TAG_MATCH_MSG_1410())), std::vector<int>{2410});
  EXPECT_EQ(TipCode(player->Ask(Result(given, -2, 1, 1, room.roomid(), 1))), "6003");
  const auto after = First<Msg::SC_UPDATE_CHAMPION_ROOM_MSG_2411>(player->Ask(Msg::CS_UPDATE_CHAMPION_ROOM_MSG_1411()));
  EXPECT_EQ(Member(after.roominfo(), player->roleId).badgecount(), 1);
}

TEST_F(ChampionRequests, ADegreeWithoutALayoutMakesNoRooms) {
  WriteTable(folder.path / "tables" / "Champion_Degree.tsv", {"id", "degree", "matchTime", "teamEdge", "teamReward"},
             {{"1", "1", "600", "4,2,1", "21"}});
  Start();
  player = std::make_unique<GamePlayer>(Port(), "champ");
  const Frames answer = player->Ask(Msg::CS_JOIN_CHAMPION_MSG_1405());
  ASSERT_EQ(Ids(answer), (std::vector<int>{2106, 2405}));
  EXPECT_EQ(TipCode(answer), "4001");
  EXPECT_FALSE(First<Msg::SC_JOIN_CHAMPION_MSG_2405>(answer).has_roominfo());
}

// The kit's two degrees with the rules of wins in a row (two promote at once) and defences
// (at most two a room, each bringing the drop 22).
class ChampionRules : public ChampionRequests {
 protected:
  void SetUp() override {
    KitServer::SetUp();
    const std::vector<std::string> columns = {"id", "degree", "matchTime", "badgeInit", "nextDegree", "teamEdge",
                                              "teamReward", "promotionCurNeedWinCount", "defenseLimit",
                                              "defenseReward"};
    WriteTable(folder.path / "tables" / "Champion_Degree.tsv", columns,
               {{"1", "1", "600", "0", "2", "1,2,4", "21|22|-1", "2", "2", "22"},
                {"2", "2", "600", "0", "0", "1,2,4", "21|22|-1", "2", "2", "22"}});
    Start();
    rival = std::make_unique<GamePlayer>(Port(), "rival");
    player = std::make_unique<GamePlayer>(Port(), "champ");
  }

  // A fight of the rival in its own room and its check.
  Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409 RivalFought(int target, int type, int end, int room, int win) {
    const auto battle = First<Msg::SC_ROLE_BATTLE_START_MSG_2401>(rival->Ask(Fight())).battleid();
    return First<Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409>(rival->Ask(Result(battle, target, type, end, room, win)));
  }

  std::unique_ptr<GamePlayer> rival;
};

TEST_F(ChampionRules, WinsInARowWithinATagMatchPromoteAtOnceAndStopTheChain) {
  const Msg::CHAMPION_ROOM_INFO room = Join();
  ASSERT_EQ(MemberIds(room), (std::vector<int>{rival->roleId, -2, -3, player->roleId}));
  player->Ask(Msg::CS_BEGIN_TAG_MATH_CHAMPION_MSG_1406());
  // A loss breaks the row; a single match does not count towards it.
  EXPECT_FALSE(Fought(-2, 2, 0, room.roomid(), 1).roomendflag());
  EXPECT_FALSE(Fought(-3, 2, 0, room.roomid(), 0).roomendflag());
  EXPECT_FALSE(Fought(-3, 1, 1, room.roomid(), 1).roomendflag());
  EXPECT_FALSE(Fought(rival->roleId, 2, 0, room.roomid(), 1).roomendflag());
  const int gold = player->role.gold();
  const Frames last = player->Ask(Result(Begin(), -3, 2, 0, room.roomid(), 1));
  ASSERT_EQ(Ids(last), (std::vector<int>{2409, 2306, 2302, 2102}));
  const auto check = First<Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409>(last);
  EXPECT_EQ(check.checkstate(), 1);
  EXPECT_TRUE(check.roomendflag());
  EXPECT_EQ(check.roominfo().roomstate(), 2);
  EXPECT_EQ(player->role.gold(), gold + 500);
  // The room is over: no more fights in it; the next information tells the promotion once.
  EXPECT_EQ(TipCode(player->Ask(Msg::CS_UPDATE_CHAMPION_ROOM_MSG_1411())), "4004");
  const Frames told = Info();
  ASSERT_EQ(Ids(told), std::vector<int>{2404});
  const auto info = First<Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>(told);
  EXPECT_EQ(info.currdegree(), 2);
  EXPECT_FALSE(info.has_roominfo());
  EXPECT_NE(info.openviewinfos().roomstate(), 1);
  EXPECT_EQ(info.openviewinfos().levelupdatestate(), 1);
  EXPECT_EQ(info.openviewinfos().rank(), 1);
  EXPECT_EQ(info.openviewinfos().rewards_size(), 2);
  EXPECT_FALSE(First<Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>(Info()).has_openviewinfos());
}

TEST_F(ChampionRules, OnlyMembersNotYetBeatenInTheTagMatchCountTowardsThePromotion) {
  const Msg::CHAMPION_ROOM_INFO room = Join();
  player->Ask(Msg::CS_BEGIN_TAG_MATH_CHAMPION_MSG_1406());
  // Three wins reported against the same member are one win in a row.
  for (int fight = 1; fight <= 3; ++fight) {
    const auto check = Fought(-2, 2, 0, room.roomid(), 1);
    EXPECT_EQ(check.checkstate(), 1) << fight;
    EXPECT_FALSE(check.roomendflag()) << fight;
    EXPECT_EQ(check.roominfo().roomstate(), 1) << fight;  // still open
    EXPECT_EQ(check.addbadgecount(), 1) << fight;
  }
  // A loss that ends the tag match; the next one counts that member anew, and the repeat
  // in between did not break the row.
  EXPECT_FALSE(Fought(-3, 2, 1, room.roomid(), 0).roomendflag());
  player->Ask(Msg::CS_BEGIN_TAG_MATH_CHAMPION_MSG_1406());
  EXPECT_FALSE(Fought(-2, 2, 0, room.roomid(), 1).roomendflag());
  EXPECT_FALSE(Fought(-2, 2, 0, room.roomid(), 1).roomendflag());
  const Frames last = player->Ask(Result(Begin(), rival->roleId, 2, 0, room.roomid(), 1));
  ASSERT_EQ(Ids(last), (std::vector<int>{2409, 2306, 2302, 2102}));  // with the first place's rewards
  const auto promoted = First<Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409>(last);
  EXPECT_TRUE(promoted.roomendflag());
  EXPECT_EQ(promoted.roominfo().roomstate(), 2);
}

TEST_F(ChampionRules, DefencesAndTheRoomsPromotionsAreToldOnceWithTheOpenRoom) {
  const Msg::CHAMPION_ROOM_INFO room = Join();
  // The rival's room holds the player's car; three fights the rival loses against it are
  // three defences, two of which the player's room counts.
  const Msg::CHAMPION_ROOM_INFO rivalRoom = First<Msg::SC_JOIN_CHAMPION_MSG_2405>(rival->Ask(Msg::CS_JOIN_CHAMPION_MSG_1405())).roominfo();
  ASSERT_FALSE(MemberIds(rivalRoom).empty());
  ASSERT_EQ(MemberIds(rivalRoom).front(), player->roleId);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(RivalFought(player->roleId, 1, 1, rivalRoom.roomid(), 0).checkstate(), 1);
  // A fight the rival wins, or one against a robot, is none.
  EXPECT_EQ(RivalFought(player->roleId, 1, 1, rivalRoom.roomid(), 1).checkstate(), 1);
  EXPECT_EQ(RivalFought(-2, 1, 1, rivalRoom.roomid(), 0).checkstate(), 1);

  const int gold = player->role.gold();
  Frames told = Info();
  ASSERT_EQ(Ids(told), (std::vector<int>{2404, 2306, 2102}));
  auto info = First<Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>(told);
  ASSERT_TRUE(info.has_roominfo());
  EXPECT_EQ(info.roominfo().roomid(), room.roomid());
  const auto own = Member(info.roominfo(), player->roleId);
  EXPECT_EQ(own.defsusstimes(), 2);
  EXPECT_EQ(own.sumdefsusstimes(), 3);
  ASSERT_TRUE(info.has_openviewinfos());
  EXPECT_EQ(info.openviewinfos().roomstate(), 1);
  EXPECT_EQ(info.openviewinfos().levelupnames_size(), 0);
  // Each defence told brings the drop: two of 200 gold.
  ASSERT_EQ(info.openviewinfos().rewards_size(), 2);
  EXPECT_EQ(info.openviewinfos().rewards(0).rewardtype(), 101);
  EXPECT_EQ(info.openviewinfos().rewards(0).rewardnum(), 200);
  EXPECT_EQ(info.openviewinfos().degreerewards_size(), 2);
  EXPECT_EQ(player->role.gold(), gold + 400);
  // Told once.
  EXPECT_FALSE(First<Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>(Info()).has_openviewinfos());

  // The rival goes up at once by two wins in a row: the player's room tells its name, once.
  rival->Ask(Msg::CS_BEGIN_TAG_MATH_CHAMPION_MSG_1406());
  RivalFought(-2, 2, 0, rivalRoom.roomid(), 1);
  EXPECT_TRUE(RivalFought(-3, 2, 0, rivalRoom.roomid(), 1).roomendflag());
  told = Info();
  ASSERT_EQ(Ids(told), std::vector<int>{2404});
  info = First<Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>(told);
  ASSERT_TRUE(info.has_roominfo());
  EXPECT_EQ(info.openviewinfos().roomstate(), 1);
  ASSERT_EQ(info.openviewinfos().levelupnames_size(), 1);
  EXPECT_EQ(info.openviewinfos().levelupnames(0), "rival");
  EXPECT_EQ(info.openviewinfos().rewards_size(), 0);
  EXPECT_FALSE(First<Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>(Info()).has_openviewinfos());
  // Kept across a restart: nothing is told again.
  Start();
  player = std::make_unique<GamePlayer>(Port(), "champ");
  info = First<Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>(Info());
  EXPECT_FALSE(info.has_openviewinfos());
  EXPECT_EQ(Member(info.roominfo(), player->roleId).defsusstimes(), 2);
}

}  // namespace
