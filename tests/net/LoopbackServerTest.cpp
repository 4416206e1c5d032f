// The client's connector and codec against a real velmoran-server on its own ports and
// database: sign-in, role creation, entering the game with its pushes in order, the
// heartbeat, persistence across a restart, a damaged database file, and the server list
// over HTTP.
#include <gtest/gtest.h>

#include <httplib.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "support/GamePlayer.h"
#include "support/NetClient.h"
#include "support/NetTestUtil.h"
#include "support/RawClient.h"
#include "support/RawPeer.h"
#include "support/ServerProcess.h"
#include "support/StartingKit.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

class LoopbackServer : public KitServer {
 protected:
  std::string ServerLog() const {
    std::ifstream in(folder.path / "server.log", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Sends a request and pumps until n more messages have been handled.
  template <class T>
  bool Exchange(NetClient& client, const T& request, std::size_t replies) {
    const std::size_t before = client.Handled();
    client.Send(request);
    return client.PumpUntil([&] { return client.Handled() >= before + replies; });
  }
};

TEST_F(LoopbackServer, SignInCreateRoleAndEnterTheGameWithThePushesInOrder) {
  NetClient client;
  ASSERT_TRUE(client.Connect(server->gamePort));

  Msg::CS_LOGIN_REQ_MSG_1000 login;
  login.set_accountid("abc");
  ASSERT_TRUE(Exchange(client, login, 1));
  ASSERT_NE(client.receiver.Last<Msg::SC_LOGIN_RESP_MSG_2000>(), nullptr);
  EXPECT_EQ(client.receiver.Last<Msg::SC_LOGIN_RESP_MSG_2000>()->roleid(), 0);  // no role yet

  Msg::CS_CREATE_ROLE_MSG_1001 create;
  create.set_rolename("abc");
  create.set_accountid("abc");
  ASSERT_TRUE(Exchange(client, create, 1));
  const auto created = client.receiver.Last<Msg::SC_CREATE_RESP_MSG_2001>();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->state(), 1);
  ASSERT_GE(created->roleid(), 1);

  const std::size_t before = client.Handled();
  Msg::CS_ENTER_GAME_REQ_MSG_1002 enter;
  enter.set_roleid(created->roleid());
  ASSERT_TRUE(Exchange(client, enter, 8));
  const std::vector<int> ids = client.receiver.Ids();
  EXPECT_EQ(std::vector<int>(ids.begin() + static_cast<std::ptrdiff_t>(before), ids.end()),
            (std::vector<int>{2100, 2300, 2200, 2500, 2501, 2509, 2510, 2412}));
  // Every handler ran on the main thread and the guide heard of each message after it.
  for (const auto& h : client.receiver.handled) EXPECT_EQ(h.thread, std::this_thread::get_id());
  EXPECT_EQ(client.receiver.guideReports.back(), "com.tovi.velmoran.message.SC_ROLE_TOTAL_WIN_TIMES_MSG_2412");

  const auto role = client.receiver.Reply<Msg::SC_ROLE_INFO_MSG_2100>();
  EXPECT_EQ(role->roleid(), created->roleid());
  EXPECT_EQ(role->rolename(), "abc");
  EXPECT_EQ(role->gold(), 500);
  EXPECT_EQ(role->beginner(), 10001);

  const auto goods = client.receiver.Reply<Msg::SC_ROLE_GOODS_LIST_MSG_2300>();
  ASSERT_EQ(goods->rolegoods_size(), 2 + 2 + 1 + 4);
  std::set<int> goodsIds;
  int bodyId = 0;
  for (const auto& g : goods->rolegoods()) {
    goodsIds.insert(g.id());
    EXPECT_EQ(g.goodsnum(), 1);
    EXPECT_TRUE(g.has_componentinstallinfo());
    if (g.goodstype() == 1 && g.goodsid() == 1001) {
      bodyId = g.id();
      ASSERT_TRUE(g.has_carbodyholeinfo());
      EXPECT_EQ(g.carbodyholeinfo().weaponholes_size(), 2);
      EXPECT_EQ(g.carbodyholeinfo().assitweaponholes_size(), 1);
      EXPECT_EQ(g.carbodyholeinfo().wheelholes_size(), 4);
    }
  }

  const auto cars = client.receiver.Reply<Msg::SC_ROLE_CAR_LIST_MSG_2200>();
  ASSERT_EQ(cars->cars_size(), 1);
  const Msg::ROLE_CAR_INFO& car = cars->cars(0);
  EXPECT_EQ(car.cargrid(), 0);
  EXPECT_EQ(car.carbodyid(), bodyId);
  EXPECT_EQ(role->selectcarinstanceid(), car.carinstanceid());
  ASSERT_EQ(car.weaponholes_size(), 2);
  EXPECT_EQ(car.weaponholes(0).holeid(), 101);
  EXPECT_TRUE(goodsIds.count(car.weaponholes(0).goodsinstanceid()));  // goods came first
  EXPECT_EQ(car.weaponholes(1).goodsinstanceid(), 0);                  // an empty hole
  ASSERT_EQ(car.assitweaponholes_size(), 1);
  EXPECT_TRUE(goodsIds.count(car.assitweaponholes(0).goodsinstanceid()));
  ASSERT_EQ(car.wheelholes_size(), 4);
  for (const auto& wheel : car.wheelholes()) EXPECT_TRUE(goodsIds.count(wheel.goodsinstanceid()));
  for (const auto& g : goods->rolegoods()) {
    if (g.id() == car.weaponholes(0).goodsinstanceid()) {
      EXPECT_EQ(g.componentinstallinfo().installcarid(), car.carinstanceid());
      EXPECT_EQ(g.componentinstallinfo().installholeid(), 101);
    }
  }
  EXPECT_EQ(client.receiver.Reply<Msg::SC_ROLE_CHEST_LIST_MSG_2500>()->chests_size(), 3);
  EXPECT_EQ(client.receiver.Reply<Msg::SC_ROLE_CROWN_MSG_2501>()->crowninfo_size(), 2);
}

TEST_F(LoopbackServer, HeartbeatRepliesCarryTheServerClock) {
  NetClient client;
  ASSERT_TRUE(client.Connect(server->gamePort));
  const std::int64_t before = NowMs();
  ASSERT_TRUE(Exchange(client, Msg::CS_HEARTBEAT_REQ_MSG_1003(), 1));
  const std::int64_t after = NowMs();
  const auto reply = client.receiver.Last<Msg::SC_HEARTBEAT_RESP_MSG_2003>();
  ASSERT_NE(reply, nullptr);
  // The same machine's clock: the reply lies within the exchange.
  EXPECT_GE(reply->servertime(), before);
  EXPECT_LE(reply->servertime(), after);
}

TEST_F(LoopbackServer, AClockOffsetMovesTheServerTimeAndTheNoHeartbeatModeAnswersNone) {
  Start({"--clock-offset", "-5000"});
  {
    NetClient client;
    ASSERT_TRUE(client.Connect(Port()));
    const std::int64_t before = NowMs();
    ASSERT_TRUE(Exchange(client, Msg::CS_HEARTBEAT_REQ_MSG_1003(), 1));
    const std::int64_t after = NowMs();
    const std::int64_t serverTime = client.receiver.Reply<Msg::SC_HEARTBEAT_RESP_MSG_2003>()->servertime();
    EXPECT_GE(serverTime, before - 5000);
    EXPECT_LE(serverTime, after - 5000);
  }
  // Heartbeats go unanswered; everything else is answered as before.
  Start({"--no-heartbeat"});
  RawClient raw(Port());
  Msg::CS_LOGIN_REQ_MSG_1000 login;
  login.set_accountid("abc");
  ASSERT_TRUE(raw.Write(Join({FrameOf(Msg::CS_HEARTBEAT_REQ_MSG_1003()), FrameOf(login),
                              FrameOf(Msg::CS_HEARTBEAT_REQ_MSG_1003())})));
  const auto frames = raw.Frames(2, 500);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 2000);
  EXPECT_FALSE(raw.ClosedWithin(50));
}

TEST_F(LoopbackServer, RolesPersistAcrossARestartAndBelongToTheirAccount) {
  int roleId = 0;
  {
    NetClient client;
    ASSERT_TRUE(client.Connect(server->gamePort));
    Msg::CS_LOGIN_REQ_MSG_1000 login;
    login.set_accountid("keeper");
    ASSERT_TRUE(Exchange(client, login, 1));
    Msg::CS_CREATE_ROLE_MSG_1001 create;
    create.set_rolename("keeper");
    create.set_accountid("keeper");
    ASSERT_TRUE(Exchange(client, create, 1));
    roleId = client.receiver.Reply<Msg::SC_CREATE_RESP_MSG_2001>()->roleid();
    // A second role for the same account is refused with an error code.
    ASSERT_TRUE(Exchange(client, create, 1));
    const auto refused = client.receiver.Reply<Msg::SC_CREATE_RESP_MSG_2001>();
    EXPECT_EQ(refused->state(), 0);
    EXPECT_FALSE(refused->errortipsid().empty());
  }
  Start();
  NetClient client;
  ASSERT_TRUE(client.Connect(server->gamePort));
  Msg::CS_LOGIN_REQ_MSG_1000 login;
  login.set_accountid("keeper");
  ASSERT_TRUE(Exchange(client, login, 1));
  EXPECT_EQ(client.receiver.Reply<Msg::SC_LOGIN_RESP_MSG_2000>()->roleid(), roleId);

  // Another account cannot enter with that role, nor create one in its name.
  NetClient other;
  ASSERT_TRUE(other.Connect(server->gamePort));
  Msg::CS_LOGIN_REQ_MSG_1000 otherLogin;
  otherLogin.set_accountid("intruder");
  ASSERT_TRUE(Exchange(other, otherLogin, 1));
  Msg::CS_ENTER_GAME_REQ_MSG_1002 enter;
  enter.set_roleid(roleId);
  other.Send(enter);
  Msg::CS_CREATE_ROLE_MSG_1001 forged;
  forged.set_rolename("x");
  forged.set_accountid("keeper");
  ASSERT_TRUE(Exchange(other, forged, 1));
  EXPECT_EQ(other.receiver.Ids(), (std::vector<int>{2000, 2001}));
  EXPECT_EQ(other.receiver.Reply<Msg::SC_CREATE_RESP_MSG_2001>()->state(), 0);

  ASSERT_TRUE(Exchange(client, enter, 8));
  EXPECT_EQ(client.receiver.Reply<Msg::SC_ROLE_CAR_LIST_MSG_2200>()->cars_size(), 1);
}

// The players' table loses its first page while the server is down: the server starts,
// signs the player in (the account is found in its index), and cannot read the role record
// when the player enters. That failure is logged and the request refused with the database's
// tip, not taken for a missing role; the next request is served as before.
TEST_F(LoopbackServer, ARequestThatMeetsADamagedDatabaseIsRefusedWithTheDatabasesTip) {
  int roleId = 0;
  {
    GamePlayer keeper(Port(), "keeper");
    roleId = keeper.roleId;
    ASSERT_EQ(keeper.cars.size(), 1u);
  }
  server.reset();
  const std::filesystem::path file = folder.path / "server.db";
  int page = 0, pageSize = 0;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto number = [&](const char* sql) {
      sqlite3_stmt* stmt = nullptr;
      int value = 0;
      if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        value = sqlite3_column_int(stmt, 0);
      }
      sqlite3_finalize(stmt);
      return value;
    };
    page = number("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = 'roles'");
    pageSize = number("PRAGMA page_size");
    sqlite3_close(db);
  }
  ASSERT_GT(page, 1);
  ASSERT_GT(pageSize, 0);
  {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(page - 1) * pageSize);
    const std::string zeros(static_cast<std::size_t>(pageSize), '\0');
    out.write(zeros.data(), pageSize);
    ASSERT_TRUE(out.good());
  }
  Start();

  GamePlayer keeper(Port(), "keeper", false);
  EXPECT_EQ(keeper.roleId, roleId);
  const Frames entered = keeper.Enter();
  ASSERT_EQ(Ids(entered), std::vector<int>{2106});
  EXPECT_EQ(Parse<Msg::SC_ROLE_ERROR_TIPS_MSG_2106>(entered[0]).messgecode(), "1005");  // the database failed
  const std::string log = ServerLog();
  EXPECT_NE(log.find("error: SQL failed: database disk image is malformed"), std::string::npos) << log;
  EXPECT_NE(log.find("message 1002 refused (1005)"), std::string::npos) << log;
  // The failure was the entry's: a sign-in again is answered as ever.
  Msg::CS_LOGIN_REQ_MSG_1000 login;
  login.set_accountid("keeper");
  const Frames signedIn = keeper.Ask(login);
  ASSERT_EQ(Ids(signedIn), std::vector<int>{2000});
  EXPECT_EQ(Parse<Msg::SC_LOGIN_RESP_MSG_2000>(signedIn[0]).roleid(), roleId);
}

TEST_F(LoopbackServer, TheServerListPostIsAnsweredAndHandledInALaterFrame) {
  NetClient client;
  const std::string url = ZmHTTPConnector::ServerListUrl("127.0.0.1:" + std::to_string(server->listPort));
  Msg::CL_SERVER_LIST_REQ_101 request;
  request.set_accountid("abc");
  client.http.PostMsg(MsgIdOf<Msg::CL_SERVER_LIST_REQ_101>, request, url);
  client.http.PostMsg(MsgIdOf<Msg::CL_SERVER_LIST_REQ_101>, Msg::CL_SERVER_LIST_REQ_101(), url);
  EXPECT_EQ(client.http.RequestCount(), 2);
  EXPECT_EQ(client.Handled(), 0u);
  ASSERT_TRUE(client.PumpUntil([&] { return client.Handled() == 2; }));
  EXPECT_GE(client.frames, 1);
  EXPECT_EQ(client.http.PendingCount(), 0u);
  // The server refuses a request without the header or with another body, so a decoded
  // list shows that both reached it as they should.
  const auto list = client.receiver.Reply<Msg::LC_SERVER_LIST_RSP_102>();
  ASSERT_EQ(list->groups_size(), 1);
  EXPECT_EQ(list->groups(0).serverip(), "127.0.0.1");
  EXPECT_EQ(list->groups(0).serverport(), server->gamePort);
}

// The server list is asked with the account typed at the login, which the endpoint logs: an
// account with a control character is refused there as on the game port, and forges no line.
TEST_F(LoopbackServer, TheServerListRefusesAnAccountWithAControlCharacterAsTheGamePortDoes) {
  httplib::Client http("127.0.0.1", server->listPort);
  auto askList = [&](const std::string& account) {
    Msg::CL_SERVER_LIST_REQ_101 request;
    request.set_accountid(account);
    const Bytes frame = FrameOf(request);
    return http.Post("/cgi-bin/serverlist", std::string(frame.begin(), frame.end()), "Protobuf");
  };
  auto signIn = [&](const std::string& account) {
    RawClient raw(server->gamePort);
    Msg::CS_LOGIN_REQ_MSG_1000 login;
    login.set_accountid(account);
    return raw.Write(FrameOf(login)) ? Ids(raw.Frames(1)) : std::vector<int>{};
  };
  struct Case {
    const char* name;
    std::string account;
  };
  const Case cases[] = {
      {"a line feed", "a\nvelmoran-server: FORGED"},
      {"a carriage return", "a\rFORGED"},
      {"a NUL", std::string("a\0FORGED", 8)},
      {"an escape", "a\x1b[2KFORGED"},
      {"a DEL", "a\x7f" "FORGED"},
      {"U+0085", "a\xc2\x85" "FORGED"},
  };
  for (const Case& c : cases) {
    const httplib::Result list = askList(c.account);
    ASSERT_TRUE(list) << c.name;
    EXPECT_EQ(list->status, 400) << c.name;
    EXPECT_EQ(signIn(c.account), std::vector<int>{2106}) << c.name;
  }
  EXPECT_EQ(ServerLog().find("FORGED"), std::string::npos) << ServerLog();
  // A no-break space, next to the refused range, is part of an account on both doors.
  const std::string spaced = "no\xc2\xa0" "break";
  const httplib::Result list = askList(spaced);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->status, 200);
  EXPECT_EQ(list->get_header_value("Content-Type"), "Protobuf");
  EXPECT_NE(ServerLog().find("server list asked for account \"" + spaced + "\""), std::string::npos) << ServerLog();
  EXPECT_EQ(signIn(spaced), std::vector<int>{2000});
}

TEST_F(LoopbackServer, AnHttpErrorReplyIsHarmless) {
  LogCapture log;
  NetClient client;
  // A GET of the POST-only endpoint gets an error status; its body goes to the codec.
  client.http.GetMsg(ZmHTTPConnector::ServerListUrl("127.0.0.1:" + std::to_string(server->listPort)));
  ASSERT_TRUE(client.PumpUntil([&] { return client.http.PendingCount() == 0; }));
  client.PumpFor(20);
  EXPECT_EQ(client.Handled(), 0u);
  EXPECT_EQ(log.Count(LogLevel::Error, "Error! Receive a wrong msg!") + log.Count("Note! This buff maybe have half pack"),
            1u);
}

// The game's own table sources give a new role what the client's end-to-end runs need: a
// first car whose parts are its goods, a spare body and new loose parts (qualities 2 and 3,
// stars 1 and 2), chests in slots 1 to 3 (locked, unlocking, unlocked) and two crowns, one
// on the unlocked chest, which opens for rewards of the sample drops.
TEST(LoopbackServerWithGameTables, ANewRoleGetsItsStartingKit) {
  TempFolder folder;
  ServerProcess server(folder.path, std::filesystem::path(VELMORAN_TEST_SOURCE_DIR) / "assets" / "tables");
  ASSERT_TRUE(server.Running());
  GamePlayer player(server.gamePort, "starter");
  ASSERT_EQ(player.cars.size(), 1u);
  const Msg::ROLE_CAR_INFO& car = player.FirstCar();
  EXPECT_EQ(player.goods.at(car.carbodyid()).goodstype(), 1);
  int parts = 0;
  auto check = [&](const auto& holes, int type) {
    for (const auto& hole : holes) {
      if (hole.goodsinstanceid() < 1) continue;
      ++parts;
      EXPECT_EQ(player.goods.at(hole.goodsinstanceid()).goodstype(), type) << "hole " << hole.holeid();
    }
  };
  check(car.weaponholes(), 2);
  check(car.assitweaponholes(), 3);
  check(car.wheelholes(), 4);
  EXPECT_EQ(parts, 1 + 1 + 4);
  std::multiset<int> looseNew;
  for (const auto& [id, g] : player.goods) {
    if (g.componentinstallinfo().installcarid() < 1) {
      EXPECT_EQ(g.newstate(), 1) << id;
      looseNew.insert(g.goodsid());
    }
  }
  EXPECT_EQ(looseNew, (std::multiset<int>{1002, 2002, 2003, 3002, 4002}));

  ASSERT_EQ(player.chests.chests_size(), 3);
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_EQ(player.chests.chests(slot - 1).pisiton(), slot);
    EXPECT_EQ(player.chests.chests(slot - 1).state(), slot);
  }
  ASSERT_EQ(player.crowns.crowninfo_size(), 2);
  EXPECT_EQ(player.crowns.crowninfo(0).pisiton(), 3);
  EXPECT_EQ(player.crowns.crowninfo(1).pisiton(), 0);
  Msg::CS_OPEN_CHEST_BOX_MSG_1502 open;
  open.set_chestprimaryid(player.chests.chests(2).chestprimaryid());
  open.set_opentype(1);
  const auto reward = First<Msg::SC_CHEST_REWARD_INFO_MSG_2504>(player.Ask(open));
  EXPECT_TRUE(reward.issucess());
  EXPECT_GE(reward.rewardinfo_size(), 3 + 1);  // the golden chest's three draws at least, and the crown's
}

TEST(HttpConnector, ANetworkErrorIsLoggedOnceAndTheRequestForgotten) {
  const int port = RawPeer::ClosedPort();
  LogCapture log;
  NetClient client;
  client.http.PostMsg(MsgIdOf<Msg::CL_SERVER_LIST_REQ_101>, Msg::CL_SERVER_LIST_REQ_101(),
                      ZmHTTPConnector::ServerListUrl("127.0.0.1:" + std::to_string(port)));
  ASSERT_TRUE(client.PumpUntil([&] { return client.http.PendingCount() == 0; }));
  std::size_t errors = 0;
  for (const auto& e : log.Entries()) errors += e.text.rfind("error is :", 0) == 0 ? 1 : 0;
  EXPECT_EQ(errors, 1u);
  EXPECT_EQ(client.Handled(), 0u);
}

}  // namespace
