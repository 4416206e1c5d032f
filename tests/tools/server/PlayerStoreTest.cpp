// The local server's player database: what a player changes survives a restart alike, two
// accounts at once reach only their own things, and a database of the first server's schema
// is upgraded with its roles kept.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/GamePlayer.h"
#include "ServerRequests.h"
#include "support/StartingKit.h"

namespace {

using namespace server_requests;

// Reads the whole file byte for byte, with no newline translation. A file that can't be opened
// yields an empty string rather than an error, so a missing log shows up as a failed search for
// its expected text.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The chest of a slot as the player was last told.
int ChestIn(const GamePlayer& player, int position) {
  // Positions are matched by value, not used as an index into the list, so the order in which the
  // chests were sent doesn't matter. A slot without a chest gives 0.
  for (const auto& chest : player.chests.chests()) {
    if (chest.pisiton() == position) return chest.chestprimaryid();
  }
  return 0;
}

// The id of an answer's first or last frame; 0 when nothing was answered.
int FirstId(const Frames& frames) { return frames.empty() ? 0 : frames.front().id; }
// Which end of the answer holds the reply depends on the request: an install is answered with
// 2302, 2202 and then its reply 2203, while the sale below is recognised by its first frame, 2305.
int LastId(const Frames& frames) { return frames.empty() ? 0 : frames.back().id; }

// Picks the first crown whose position is 0, which is to say one not yet placed on a chest, and
// gives 0 when every crown is placed or there are none.
int LooseCrown(const GamePlayer& player) {
  for (const auto& crown : player.crowns.crowninfo()) {
    if (crown.pisiton() == 0) return crown.crownprimaryid();
  }
  return 0;
}

class PlayerStore : public KitServer {
 protected:
  // Restarts the server on a database made by one of the SQL fixtures of older schemas.
  void StartOn(const char* fixture) {
    // The running server has to go first, since its database file is about to be deleted and
    // rebuilt.
    server.reset();
    const std::filesystem::path db = folder.path / "server.db";
    // The script must run on an empty file; tables left by the earlier start would mix the current
    // schema with the old one.
    std::filesystem::remove(db);
    sqlite3* handle = nullptr;
    // An ASSERT in a helper leaves only the helper, so callers wrap StartOn in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    const std::string script = ReadText(std::filesystem::path(VELMORAN_TEST_FIXTURES) / "server" / fixture);
    ASSERT_EQ(sqlite3_exec(handle, script.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
    // Closed before Start so that the test holds no connection to the file when the server opens
    // and upgrades it.
    sqlite3_close(handle);
    Start();
  }
};

TEST_F(PlayerStore, AGarageSequenceSurvivesARestartAlike) {
  std::vector<std::string> before;
  {
    // The inner block ends this player's connection before the restart, while the snapshot in
    // "before" outlives it.
    GamePlayer player(Port(), "keeper");
    const int car = player.FirstCar().carinstanceid();
    const int saw = player.GoodsIdOf(kWeapon, 2001);
    const int cannon = player.GoodsIdOf(kWeapon, 2002);
    const int spareBody = player.GoodsIdOf(kBody, 1002);
    // A braced list is evaluated left to right, so the requests go out in this order. It matters:
    // the cannon is put in hole 102 before it is turned there, and hole 101 is emptied before the
    // saw is sold.
    const std::vector<int> replies = {
        LastId(player.Ask(Install(car, kWeapon, cannon, 102))),
        LastId(player.Ask(Turn(car, kWeapon, 102, cannon, 45))),
        LastId(player.Ask(TakeOff(car, kWeapon, 101))),
        FirstId(player.Ask(Sale({Sold(saw, kWeapon, 1)}))),
        LastId(player.Ask(Rename(car, "kept"))),
        LastId(player.Ask(CreateCar(spareBody, "second", 1))),
        LastId(player.Ask(Seen(spareBody, kBody))),
        LastId(player.Ask(Place(LooseCrown(player), ChestIn(player, 1)))),
        LastId(player.Ask(Open(ChestIn(player, 3), 1))),
    };
    EXPECT_EQ(replies, (std::vector<int>{2203, 2205, 2204, 2305, 2206, 2201, 2302, 2505, 2102}));
    // Taken after the last change, so it holds the state the restarted server has to reproduce.
    before = player.PushedBodies();
  }
  // Plain Start rather than StartOn, which would delete the database this test wants to find
  // again.
  Start();
  GamePlayer again(Port(), "keeper");
  // The comparison is by element and in order, so a lost field and a changed order of the bodies
  // both fail.
  EXPECT_EQ(again.PushedBodies(), before);
  // The starting car plus the one built from the spare body.
  EXPECT_EQ(again.cars.size(), 2u);
  EXPECT_EQ(again.FirstCar().carname(), "kept");
}

TEST_F(PlayerStore, TwoAccountsAtOnceReachOnlyTheirOwnThings) {
  GamePlayer alice(Port(), "alice");
  GamePlayer bob(Port(), "bob");
  const std::vector<std::string> aliceBefore = alice.PushedBodies();
  const int aliceCar = alice.FirstCar().carinstanceid();
  const int bobCar = bob.FirstCar().carinstanceid();
  const int aliceCannon = alice.GoodsIdOf(kWeapon, 2002);
  const int bobCannon = bob.GoodsIdOf(kWeapon, 2002);
  const int aliceSaw = alice.GoodsIdOf(kWeapon, 2001);
  // Each request is kept as a function and sent only when the loop reaches it, so its answer can
  // be checked before the next one goes out.
  struct Case {
    const char* name;
    std::function<Frames()> ask;
    int reply;
    std::string code;
  };
  // The code tells which of the named things was refused: 2001 for a car, 5001 for goods, 3001 for
  // a chest, 3007 for a crown. Hence the mirrored pairs: his crown on her chest gives 3001, her
  // crown on his chest 3007.
  const Case cases[] = {
      {"her weapon on his car", [&] { return bob.Ask(Install(bobCar, kWeapon, aliceCannon, 102)); }, 2203, "5001"},
      {"his weapon on her car", [&] { return bob.Ask(Install(aliceCar, kWeapon, bobCannon, 102)); }, 2203, "2001"},
      {"a part off her car", [&] { return bob.Ask(TakeOff(aliceCar, kWeapon, 101)); }, 2204, "2001"},
      {"a turn on her car", [&] { return bob.Ask(Turn(aliceCar, kWeapon, 101, aliceSaw, 30)); }, 2205, "2001"},
      {"her car renamed", [&] { return bob.Ask(Rename(aliceCar, "mine")); }, 2206, "2001"},
      {"her car chosen", [&] { return bob.Ask(Battle(aliceCar, 0)); }, 2207, "2001"},
      {"a car from her spare body",
       [&] { return bob.Ask(CreateCar(alice.GoodsIdOf(kBody, 1002), "mine", 1)); }, 2201, "5001"},
      {"her weapon seen", [&] { return bob.Ask(Seen(aliceCannon, kWeapon)); }, 2303, "5001"},
      {"her weapon sold", [&] { return bob.Ask(Sale({Sold(aliceCannon, kWeapon, 1)})); }, 2305, "5001"},
      {"her chest unlocked", [&] { return bob.Ask(Unlock(ChestIn(alice, 1))); }, 2502, "3001"},
      {"her chest opened", [&] { return bob.Ask(Open(ChestIn(alice, 3), 1)); }, 2504, "3001"},
      {"his crown on her chest", [&] { return bob.Ask(Place(LooseCrown(bob), ChestIn(alice, 1))); }, 2505, "3001"},
      {"her crown on his chest", [&] { return bob.Ask(Place(LooseCrown(alice), ChestIn(bob, 1))); }, 2505, "3007"},
      {"her crown given up", [&] { return bob.Ask(Abandon(LooseCrown(alice))); }, 2508, "3007"},
  };
  for (const Case& c : cases) {
    const Frames frames = c.ask();
    // A refusal is exactly two frames, the error 2106 and then the request's usual reply. It is an
    // ASSERT because the next line reads frames[0].
    ASSERT_EQ(Ids(frames), (std::vector<int>{2106, c.reply})) << c.name;
    EXPECT_EQ(Parse<Msg::SC_ROLE_ERROR_TIPS_MSG_2106>(frames[0]).messgecode(), c.code) << c.name;
  }
  // Even when refused, the reply names the car that is still chosen, which is his own.
  EXPECT_EQ(First<Msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207>(bob.Ask(Battle(aliceCar, 0))).carinstanceid(), bobCar);
  // Her own requests on the same server meanwhile still work.
  EXPECT_EQ(Ids(alice.Ask(Rename(aliceCar, "hers"))), std::vector<int>{2206});
  // Renames the car back to the account name it started with; otherwise the comparison with the
  // first snapshot would fail. That comparison also shows that none of his requests changed
  // anything of hers.
  EXPECT_EQ(Ids(alice.Ask(Rename(aliceCar, alice.account))), std::vector<int>{2206});
  EXPECT_EQ(alice.PushedBodies(), aliceBefore);
}

TEST_F(PlayerStore, ADatabaseOfTheFirstSchemaIsUpgradedAndItsRolesKeepTheirGarage) {
  ASSERT_NO_FATAL_FAILURE(StartOn("schema0.sql"));
  const std::filesystem::path db = folder.path / "server.db";
  sqlite3* handle = nullptr;
  GamePlayer veteran(Port(), "veteran");
  // The expected ids, gold and counts here are those of the role stored by schema0.sql, so the
  // fixture and these lines have to change together.
  EXPECT_EQ(veteran.roleId, 1);
  EXPECT_EQ(veteran.role.gold(), 700);
  ASSERT_EQ(veteran.goods.size(), 3u);
  ASSERT_EQ(veteran.cars.size(), 1u);
  EXPECT_EQ(veteran.FirstCar().weaponholes(0).goodsinstanceid(), 2);
  EXPECT_EQ(veteran.FirstCar().weaponholes(0).angle(), 30);
  // The upgrade hands no chests or crowns to an existing role; only the newcomer below gets three
  // chests.
  EXPECT_EQ(veteran.chests.chests_size(), 0);
  EXPECT_EQ(veteran.crowns.crowninfo_size(), 0);
  // The garage works on the old role, and a new role gets the whole kit.
  EXPECT_EQ(Ids(veteran.Ask(Install(veteran.FirstCar().carinstanceid(), kWeapon, 3, 102))),
            (std::vector<int>{2302, 2202, 2203}));
  GamePlayer newcomer(Port(), "newcomer");
  EXPECT_EQ(newcomer.chests.chests_size(), 3);
  EXPECT_NE(ReadText(folder.path / "server.log").find("upgraded the database from schema 0 to 5"), std::string::npos);

  // A database of a later schema than this server's is left alone.
  server.reset();
  // The server was stopped just above, so the version is changed while no server is using the
  // file.
  ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
  // user_version is an integer SQLite keeps in the database file for the application's own use; 99
  // lies above the server's 5.
  ASSERT_EQ(sqlite3_exec(handle, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(handle);
  // Built directly on the same folder instead of through Start, because this process is expected
  // to end by itself.
  ServerProcess refused(folder.path, folder.path / "tables");
  EXPECT_FALSE(refused.Running());
  EXPECT_NE(ReadText(folder.path / "server.log").find("the database has schema 99, newer than this server's 5"),
            std::string::npos);
}

TEST_F(PlayerStore, ADatabaseOfTheQuickMatchSchemaKeepsItsFightsAndGainsTheTournament) {
  ASSERT_NO_FATAL_FAILURE(StartOn("schema2.sql"));
  GamePlayer veteran(Port(), "veteran");
  EXPECT_NE(ReadText(folder.path / "server.log").find("upgraded the database from schema 2 to 5"), std::string::npos);
  // The open quick battle takes its result; the counts go on from the stored ones.
  Msg::CS_BATTLE_RESULT_MSG_1402 result;
  // Battle 5 is the fight left open in the fixture, so the result is accepted without a start
  // request in this session.
  result.set_battleid(5);
  result.set_battletype(1);
  result.set_winstate(1);
  const Frames answer = veteran.Ask(result);
  EXPECT_EQ(First<Msg::SC_BATTLE_RESULT_MSG_2402>(answer).checkstate(), 1);
  EXPECT_EQ(First<Msg::SC_SEND_CHEST_WIN_TIMES_2509>(answer).chestwintimes(), 3);
  EXPECT_EQ(First<Msg::SC_UPDATE_ROLE_FAST_MATCH_TIMES_MSG_2413>(answer).total_win_times(), 5);
  // The tournament works on the old role.
  const auto joined = First<Msg::SC_JOIN_CHAMPION_MSG_2405>(veteran.Ask(Msg::CS_JOIN_CHAMPION_MSG_1405()));
  EXPECT_EQ(joined.roominfo().championbattledatas_size(), 4);
  Msg::CS_ROLE_BATTLE_START_MSG_1401 fight;
  fight.set_battletype(2);
  // A new fight must get an id above the stored 5, so that the upgrade never leads to an id being
  // used twice.
  EXPECT_GT(First<Msg::SC_ROLE_BATTLE_START_MSG_2401>(veteran.Ask(fight)).battleid(), 5);
}

TEST_F(PlayerStore, ADatabaseOfTheFirstTournamentSchemaKeepsItsRoomAndCountsWinsInARow) {
  ASSERT_NO_FATAL_FAILURE(StartOn("schema3.sql"));
  GamePlayer veteran(Port(), "veteran");
  EXPECT_NE(ReadText(folder.path / "server.log").find("upgraded the database from schema 3 to 5"), std::string::npos);
  const auto info = First<Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>(veteran.Ask(Msg::CS_GET_CHAMPION_BATTLE_INFO_MSG_1404()));
  ASSERT_TRUE(info.has_roominfo());
  EXPECT_EQ(info.roominfo().roomid(), 1);
  // Checked with ASSERT since entry 0 is read next; that entry belongs to role 1, the veteran.
  ASSERT_EQ(info.roominfo().championbattledatas_size(), 3);
  EXPECT_EQ(info.roominfo().championbattledatas(0).roleid(), 1);
  EXPECT_EQ(info.roominfo().championbattledatas(0).defsusstimes(), 0);
  EXPECT_FALSE(info.has_openviewinfos());
  // The running tag match takes the open fight's result, its badges going on from the stored one.
  Msg::CS_CHAMPION_BATTLE_RESULT_MSG_1409 result;
  // Battle 6 and room 1 come from the fixture's rows, so the result is matched against state
  // written under the old schema.
  result.set_battleid(6);
  result.set_targetid(-2);
  result.set_championbattletype(2);
  result.set_roomid(1);
  result.set_winstate(1);
  const auto check = First<Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409>(veteran.Ask(result));
  EXPECT_EQ(check.checkstate(), 1);
  EXPECT_EQ(check.addbadgecount(), 2);
  // Entry 0 is the veteran's own, so the new badge total is read from the room sent back with the
  // reply.
  EXPECT_EQ(check.roominfo().championbattledatas(0).badgecount(), 2);
}

}  // namespace
