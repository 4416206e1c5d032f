// The local game server against clients that break the rules: malformed and split frames,
// unknown and undecodable messages, unusable accounts, clients that never read or never
// speak, many at once, a starved accept loop, half-sent HTTP requests and a locked database.
// After each, a well-behaved client still signs in and the database is intact.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/GamePlayer.h"
#include "support/NetClient.h"
#include "support/NetTestUtil.h"
#include "support/RawClient.h"
#include "support/ServerProcess.h"
#include "support/StartingKit.h"
#include "support/Program.h"

namespace {

using Bytes = RawClient::Bytes;

Bytes SignInFrame(const std::string& account) {
  Msg::CS_LOGIN_REQ_MSG_1000 login;
  login.set_accountid(account);
  return FrameOf(login);
}

Bytes EnterGameFrame(int roleId) {
  Msg::CS_ENTER_GAME_REQ_MSG_1002 enter;
  enter.set_roleid(roleId);
  return FrameOf(enter);
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class HostileClients : public KitServer {
 protected:
  void SetUp() override {
    KitServer::SetUp();
    // One account with a role, whose sign-in shows that the server still knows it.
    NetClient client;
    ASSERT_TRUE(client.Connect(server->gamePort));
    Msg::CS_LOGIN_REQ_MSG_1000 login;
    login.set_accountid("keeper");
    client.Send(login);
    Msg::CS_CREATE_ROLE_MSG_1001 create;
    create.set_accountid("keeper");
    create.set_rolename("keeper");
    client.Send(create);
    ASSERT_TRUE(client.PumpUntil([&] { return client.receiver.Last<Msg::SC_CREATE_RESP_MSG_2001>() != nullptr; }));
    keeperRole = client.receiver.Last<Msg::SC_CREATE_RESP_MSG_2001>()->roleid();
    ASSERT_GE(keeperRole, 1);
  }

  // The server still runs and a well-behaved client (the client's own connector) signs in
  // as the keeper and is told its role.
  void ExpectTheKeeperSignsIn(const std::string& after) {
    ASSERT_TRUE(server->Alive()) << "the server died after " << after << "\n" << Log();
    NetClient client;
    ASSERT_TRUE(client.Connect(server->gamePort)) << after;
    Msg::CS_LOGIN_REQ_MSG_1000 login;
    login.set_accountid("keeper");
    client.Send(login);
    ASSERT_TRUE(client.PumpUntil([&] { return client.receiver.Last<Msg::SC_LOGIN_RESP_MSG_2000>() != nullptr; }))
        << after;
    EXPECT_EQ(client.receiver.Last<Msg::SC_LOGIN_RESP_MSG_2000>()->roleid(), keeperRole) << after;
  }

  void ExpectTheDatabaseIntact(int roles) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((folder.path / "server.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto text = [&](const char* sql) {
      sqlite3_stmt* stmt = nullptr;
      std::string value;
      if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      }
      sqlite3_finalize(stmt);
      return value;
    };
    EXPECT_EQ(text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(text("SELECT COUNT(*) FROM roles"), std::to_string(roles));
    EXPECT_EQ(text("SELECT COUNT(*) FROM goods WHERE role_id = (SELECT role_id FROM roles WHERE account_id = 'keeper')"),
              "9");  // the kit's two bodies, two weapons, one assist and four wheels
    sqlite3_close(db);
  }

  std::string Log() const { return ReadText(folder.path / "server.log"); }

  int keeperRole = 0;
};

TEST_F(HostileClients, MalformedStreamsCloseOnlyTheirConnection) {
  const Bytes badLength = Hex("ff ff ff ff 03 e8");
  const Bytes overLength = Hex("00 10 00 01 03 e8");  // one byte above the 1 MiB a request may hold
  const Bytes signIn = SignInFrame("raw");
  struct Case {
    const char* name;
    Bytes bytes;
    bool bytewise;            // each byte a write of its own
    std::vector<int> replies;  // what the server answers before it closes
  };
  const Case cases[] = {
      {"a bad length alone", badLength, false, {}},
      {"an oversize length alone", overLength, false, {}},
      {"a bad length behind a good frame in one write", Join({signIn, badLength}), false, {2000}},
      {"an oversize length behind a good frame in one write", Join({signIn, overLength}), false, {2000}},
      {"two good frames and a bad length in one write", Join({signIn, signIn, badLength}), false, {2000, 2000}},
      {"a bad length behind a good frame, split at every byte", Join({signIn, badLength}), true, {2000}},
  };
  for (const Case& c : cases) {
    RawClient raw(server->gamePort);
    ASSERT_TRUE(raw.Connected());
    ASSERT_TRUE(c.bytewise ? raw.WriteBytewise(c.bytes) : raw.Write(c.bytes)) << c.name;
    EXPECT_TRUE(raw.ClosedWithin(5000)) << c.name;
    EXPECT_EQ(Ids(raw.Frames(0)), c.replies) << c.name;
    ExpectTheKeeperSignsIn(c.name);
  }
  EXPECT_NE(Log().find("sent a frame with a bad length"), std::string::npos);
  ExpectTheDatabaseIntact(1);
}

TEST_F(HostileClients, UnknownAndUndecodableFramesAreDroppedAndTheStreamGoesOn) {
  const Bytes garbage = Hex("ff ff ff");  // a truncated varint: no message decodes from it
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"unknown ids", Join({RawFrame(0, {}), RawFrame(999, Hex("08 01")), RawFrame(2000, Hex("08 01")),
                            RawFrame(65535, garbage)})},
      {"an undecodable sign-in", RawFrame(1000, garbage)},
      {"an undecodable role creation", RawFrame(1001, garbage)},
      {"an undecodable enter game", RawFrame(1002, garbage)},
      {"an undecodable heartbeat", RawFrame(1003, garbage)},
      {"an enter game for the keeper's role without signing in", RawFrame(1002, Hex("08 01"))},
      {"a sign-in split at every byte", SignInFrame("split")},
  };
  for (const Case& c : cases) {
    RawClient raw(server->gamePort);
    ASSERT_TRUE(raw.Connected());
    // Split at every byte, then the same in one write: the server answers only the sign-in
    // that follows, on the same connection.
    ASSERT_TRUE(raw.WriteBytewise(c.bytes)) << c.name;
    ASSERT_TRUE(raw.Write(Join({c.bytes, SignInFrame("after")}))) << c.name;
    const std::vector<int> expected =
        std::string(c.name) == "a sign-in split at every byte" ? std::vector<int>{2000, 2000, 2000}
                                                                : std::vector<int>{2000};
    EXPECT_EQ(Ids(raw.Frames(expected.size())), expected) << c.name;
    EXPECT_FALSE(raw.ClosedWithin(50)) << c.name;
    ExpectTheKeeperSignsIn(c.name);
  }
  EXPECT_NE(Log().find("message 999 is not served; dropped"), std::string::npos);
  EXPECT_NE(Log().find("sign-in does not decode; dropped"), std::string::npos);
  ExpectTheDatabaseIntact(1);
}

TEST_F(HostileClients, AnUnusableAccountIsAnsweredWithAnErrorTipTheClientTableKnows) {
  const std::string code = "1003";
  // The code is one the client's sample error table holds, so the player sees a tip.
  const std::string errorTable = ReadText(std::filesystem::path(VELMORAN_TEST_SOURCE_DIR) / "assets/tables/ErrorMessage.tsv");
  EXPECT_NE(errorTable.find("\t" + code + "\t"), std::string::npos);

  // Accounts as the raw bytes of field 1 (sign-in) or field 2 (role creation).
  struct Case {
    const char* name;
    std::string account;
  };
  const Case cases[] = {
      {"empty", ""},
      {"19 ASCII bytes", std::string(19, 'a')},
      {"19 bytes in 7 characters", "\xe4\xbd\xa0\xe4\xbd\xa0\xe4\xbd\xa0\xe4\xbd\xa0\xe4\xbd\xa0\xe4\xbd\xa0" "a"},
      {"a lone continuation byte", "ab\x80"},
      {"an invalid lead byte", "\xff"},
      {"an overlong NUL", "\xc0\x80"},
      {"a surrogate", "\xed\xa0\x80"},
      {"a character cut short", "ab\xe4\xbd"},
      {"a line break that would forge a log line", "a\nvelmoran: x"},
      {"a NUL", std::string("a\0b", 3)},
      {"a DEL", "a\x7f"},
      {"a control character of U+0080 to U+009F", "a\xc2\x85"},
  };
  auto field = [](int number, const std::string& value) {
    Bytes bytes = {static_cast<std::uint8_t>(number << 3 | 2), static_cast<std::uint8_t>(value.size())};
    bytes.insert(bytes.end(), value.begin(), value.end());
    return bytes;
  };
  for (const Case& c : cases) {
    RawClient raw(server->gamePort);
    ASSERT_TRUE(raw.Connected());
    // Signed in first, so that the refused sign-in shows it signs the connection out.
    ASSERT_TRUE(raw.Write(Join({SignInFrame("keeper"), RawFrame(1000, field(1, c.account)),
                                RawFrame(1001, Join({field(1, "name"), field(2, c.account)})),
                                EnterGameFrame(keeperRole)})));
    const auto frames = raw.Frames(3);
    ASSERT_EQ(Ids(frames), (std::vector<int>{2000, 2106, 2106})) << c.name;
    for (std::size_t i = 1; i < frames.size(); ++i) {
      Msg::SC_ROLE_ERROR_TIPS_MSG_2106 tip;
      ASSERT_TRUE(tip.ParseFromArray(frames[i].body.data(), static_cast<int>(frames[i].body.size()))) << c.name;
      EXPECT_EQ(tip.messgecode(), code) << c.name;
    }
    // The enter game after the refused sign-in is not served: the connection is signed out.
    EXPECT_EQ(raw.Frames(4, 100).size(), 3u) << c.name;
  }
  // The longest account the login screen lets through signs in.
  RawClient raw(server->gamePort);
  ASSERT_TRUE(raw.Write(SignInFrame("\xe4\xbd\xa0\xe4\xbd\xa0\xe4\xbd\xa0\xe4\xbd\xa0\xe4\xbd\xa0\xe4\xbd\xa0")));
  EXPECT_EQ(Ids(raw.Frames(1)), std::vector<int>{2000});
  ExpectTheKeeperSignsIn("unusable accounts");
  ExpectTheDatabaseIntact(1);
}

TEST_F(HostileClients, ARoleNameWithAControlCharacterIsRefusedAndNeverLogged) {
  for (const std::string& name : {std::string("line\nvelmoran-server: forged"), std::string("tab\tbed"),
                                  std::string("next\xc2\x85line"), std::string("bell\x07")}) {
    RawClient raw(server->gamePort);
    Msg::CS_CREATE_ROLE_MSG_1001 create;
    create.set_accountid("named");
    create.set_rolename(name);
    ASSERT_TRUE(raw.Write(Join({SignInFrame("named"), FrameOf(create)})));
    const auto frames = raw.Frames(2);
    ASSERT_EQ(Ids(frames), (std::vector<int>{2000, 2001})) << name;
    Msg::SC_CREATE_RESP_MSG_2001 created;
    ASSERT_TRUE(created.ParseFromArray(frames[1].body.data(), static_cast<int>(frames[1].body.size())));
    EXPECT_EQ(created.state(), 0) << name;
    EXPECT_EQ(created.errortipsid(), "1004") << name;  // the client shows it as a tip
  }
  EXPECT_EQ(Log().find("forged"), std::string::npos) << Log();
  // A name with a no-break space, next to the refused range, is a name.
  RawClient raw(server->gamePort);
  Msg::CS_CREATE_ROLE_MSG_1001 create;
  create.set_accountid("named");
  create.set_rolename("no\xc2\xa0" "break");
  ASSERT_TRUE(raw.Write(Join({SignInFrame("named"), FrameOf(create)})));
  const auto frames = raw.Frames(2);
  ASSERT_EQ(Ids(frames), (std::vector<int>{2000, 2001}));
  Msg::SC_CREATE_RESP_MSG_2001 created;
  ASSERT_TRUE(created.ParseFromArray(frames[1].body.data(), static_cast<int>(frames[1].body.size())));
  EXPECT_EQ(created.state(), 1);
  ExpectTheDatabaseIntact(2);
}

TEST_F(HostileClients, AClientThatNeverReadsIsClosed) {
  RawClient raw(server->gamePort, 4096);
  ASSERT_TRUE(raw.Connected());
  ASSERT_TRUE(raw.Write(SignInFrame("keeper")));
  // Each request brings the role's whole record back; the server stops queueing before long.
  Bytes requests;
  const Bytes enter = EnterGameFrame(keeperRole);
  for (int i = 0; i < 200; ++i) requests.insert(requests.end(), enter.begin(), enter.end());
  // A write not taken in time shows only that the server is still busy with the requests
  // before it (under load that can take seconds); what counts is that it closes.
  const auto toldOff = [&] { return Log().find("does not read what it is sent") != std::string::npos; };
  bool closed = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!closed && std::chrono::steady_clock::now() < end) closed = !raw.Write(requests, 200) && toldOff();
  EXPECT_TRUE(closed) << "the server kept taking requests\n" << Log();
  EXPECT_TRUE(RawPeer::WaitUntil([&] { return !raw.Write(requests, 100); }, 5000)) << "the connection stays open";
  ExpectTheKeeperSignsIn("a client that never reads");
  ExpectTheDatabaseIntact(1);
}

TEST_F(HostileClients, ManyConnectionsAtOnceAreEachServed) {
  constexpr int kClients = 100;
  std::vector<std::unique_ptr<RawClient>> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.push_back(std::make_unique<RawClient>(server->gamePort));
    ASSERT_TRUE(clients.back()->Connected()) << i;
  }
  // Each signs in and creates a role of its own, all interleaved.
  for (int i = 0; i < kClients; ++i) {
    const std::string name = "many" + std::to_string(i);
    Msg::CS_CREATE_ROLE_MSG_1001 create;
    create.set_accountid(name);
    create.set_rolename(name);
    ASSERT_TRUE(clients[i]->Write(Join({SignInFrame(name), FrameOf(create)})));
  }
  std::set<int> roles;
  for (int i = 0; i < kClients; ++i) {
    const auto frames = clients[i]->Frames(2);
    ASSERT_EQ(Ids(frames), (std::vector<int>{2000, 2001})) << i;
    Msg::SC_CREATE_RESP_MSG_2001 created;
    ASSERT_TRUE(created.ParseFromArray(frames[1].body.data(), static_cast<int>(frames[1].body.size())));
    EXPECT_EQ(created.state(), 1) << i;
    roles.insert(created.roleid());
  }
  EXPECT_EQ(roles.size(), static_cast<std::size_t>(kClients));
  ExpectTheKeeperSignsIn("many connections");
  clients.clear();
  ExpectTheDatabaseIntact(1 + kClients);
}

TEST_F(HostileClients, AConnectionWithoutFramesIsClosedAfterTheIdleTime) {
  Start({"--idle-timeout", "0.4"});
  RawClient silent(server->gamePort);
  RawClient half(server->gamePort);  // bytes, but never a whole frame
  RawClient talking(server->gamePort);
  ASSERT_TRUE(half.Write(Hex("00 00 00 05 03 eb 08")));
  // Heartbeats keep the talking one open well past the idle time.
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(talking.Write(FrameOf(Msg::CS_HEARTBEAT_REQ_MSG_1003()))) << i;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(talking.Frames(8).size(), 8u);
  EXPECT_FALSE(talking.ClosedWithin(50));
  EXPECT_TRUE(silent.ClosedWithin(2000));
  EXPECT_TRUE(half.ClosedWithin(2000));
  EXPECT_NE(Log().find("sent no frame for 0.4 s; closed"), std::string::npos) << Log();
  ExpectTheKeeperSignsIn("idle connections");
}

// Linux only: a figure of the server's /proc status ("VmRSS", "VmHWM"), in MiB.
double ResidentMiB(pid_t pid, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;  // kB
  }
  return -1;
}

TEST_F(HostileClients, HalfFramesOnManyConnectionsStayWithinTheCapAndANewPlayerIsServed) {
  constexpr int kClients = 500;
  constexpr std::int32_t kFrame = 1 << 20;  // the longest request
  const Bytes half = RawFrame(kFrame, 1000, Bytes(kFrame / 2, 0x0a));
  std::vector<std::unique_ptr<RawClient>> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.push_back(std::make_unique<RawClient>(server->gamePort));
    ASSERT_TRUE(clients.back()->Connected()) << i;
    // A refused connection is closed while it writes: its write fails, the rest go on.
    clients.back()->Write(half);
  }
  // The connections that fit hold their halves; the rest were closed at the cap, in one line.
  // That line comes once the held bytes reached the cap: the peak read after it is the one
  // the cap lets through.
  const auto capped = [&] { return Log().find("above the cap of 67108864") != std::string::npos; };
  ASSERT_TRUE(RawPeer::WaitUntil(capped, 5000)) << Log();
  GamePlayer newcomer(server->gamePort, "newcomer");
  EXPECT_GE(newcomer.roleId, 1);
  EXPECT_EQ(newcomer.goods.size(), 9u);
  const double peak = ResidentMiB(server->pid, "VmHWM");
  std::printf("server resident with %d connections each holding half a frame: %.0f MiB now, %.0f MiB at most\n",
              kClients, ResidentMiB(server->pid, "VmRSS"), peak);
#if !defined(VELMORAN_SANITIZE_BUILD)  // the sanitizers keep freed memory and shadow all of it
  EXPECT_LT(peak, 200.0);
#endif
  std::size_t lines = 0;
  const std::string log = Log();
  for (std::size_t at = log.find("above the cap"); at != std::string::npos; at = log.find("above the cap", at + 1)) ++lines;
  EXPECT_EQ(lines, 1u) << log;
  // Once the holders go, the burst ends with one line that counts the refused.
  clients.clear();
  EXPECT_TRUE(RawPeer::WaitUntil([&] { return Log().find("connections were closed at the cap") != std::string::npos; }, 5000))
      << Log();
  ExpectTheKeeperSignsIn("half frames on many connections");
  ExpectTheDatabaseIntact(2);
}

// A heartbeat whose body is padding in a field the heartbeat does not know, which the server
// skips.
Bytes PaddedHeartbeat(std::size_t padding) {
  Bytes body = {0x7a};  // field 15, length-delimited
  for (std::size_t n = padding;; n >>= 7) {
    if (n < 0x80) {
      body.push_back(static_cast<std::uint8_t>(n));
      break;
    }
    body.push_back(static_cast<std::uint8_t>(0x80 | (n & 0x7f)));
  }
  body.resize(body.size() + padding, 'x');
  return RawFrame(1003, body);
}

TEST_F(HostileClients, SmallHalfFramesAreClosedOnceTheirTotalPassesTheCap) {
  constexpr std::size_t kCap = 1 << 20;
  Start({"--held-bytes", std::to_string(kCap)});
  struct Case {
    const char* name;
    std::size_t padding;
    int clients;  // twice as many as the cap leaves room for, or more
  };
  const Case cases[] = {
      {"10 KiB each", 10 * 1024, 250},
      {"60 KiB each, as much as one read takes", 60 * 1024, 40},
  };
  for (const Case& c : cases) {
    // Each holder sends all of its frame but the last byte.
    const Bytes frame = PaddedHeartbeat(c.padding);
    const Bytes head(frame.begin(), frame.end() - 1);
    const std::size_t fit = kCap / head.size();
    std::vector<std::unique_ptr<RawClient>> holders;
    for (int i = 0; i < c.clients; ++i) {
      holders.push_back(std::make_unique<RawClient>(server->gamePort));
      ASSERT_TRUE(holders.back()->Connected()) << c.name << " " << i;
      holders.back()->Write(head);  // a refused one may be closed while it writes
    }
    // Those beyond what the cap leaves are closed at once, not at their idle time.
    std::vector<RawClient*> open;
    const auto withinTheCap = [&] {
      open.clear();
      for (auto& h : holders) {
        if (!h->Closed()) open.push_back(h.get());
      }
      return open.size() <= fit;
    };
    ASSERT_TRUE(RawPeer::WaitUntil(withinTheCap, 10000))
        << c.name << ": " << open.size() << " connections hold " << open.size() * head.size() << " bytes\n" << Log();
    EXPECT_NE(Log().find("above the cap of " + std::to_string(kCap)), std::string::npos) << c.name;
    // What is left under the cap serves a fresh player, and the holders that fit finish their
    // frames and are answered.
    GamePlayer newcomer(server->gamePort, std::string("new") + std::to_string(c.padding));
    EXPECT_GE(newcomer.roleId, 1) << c.name;
    EXPECT_EQ(newcomer.goods.size(), 9u) << c.name;
    for (RawClient* h : open) {
      ASSERT_TRUE(h->Write(Bytes{frame.back()})) << c.name;
      EXPECT_EQ(Ids(h->Frames(1)), std::vector<int>{2003}) << c.name;
    }
  }
  ExpectTheKeeperSignsIn("small half frames");
  ExpectTheDatabaseIntact(3);
}

TEST_F(HostileClients, ABurstOfFightStartsLetsAnotherPlayersHeartbeatThrough) {
  GamePlayer burster(server->gamePort, "burster");
  GamePlayer other(server->gamePort, "other");
  const std::size_t burstBefore = burster.raw.Frames(0).size();
  const std::size_t otherBefore = other.raw.Frames(0).size();
  // Each fight start commits a battle, numbered in the order of the commits; the burst fits
  // in one read of the server.
  constexpr std::size_t kFights = 500;
  Msg::CS_ROLE_BATTLE_START_MSG_1401 start;
  start.set_battletype(1);  // a quick match
  const Bytes fight = FrameOf(start);
  Bytes burst;
  for (std::size_t i = 0; i < kFights; ++i) burst.insert(burst.end(), fight.begin(), fight.end());
  ASSERT_TRUE(burster.raw.Write(burst));
  // The other player's heartbeat, then a fight start of its own whose battle tells when the
  // server came to it. Replies queue, so the order they arrive in would prove nothing.
  ASSERT_TRUE(other.raw.Write(Join({FrameOf(Msg::CS_HEARTBEAT_REQ_MSG_1003()), fight})));
  const Frames otherFrames = other.raw.Frames(otherBefore + 2, 120000);
  ASSERT_EQ(otherFrames.size(), otherBefore + 2);
  EXPECT_EQ(otherFrames[otherBefore].id, 2003);
  ASSERT_EQ(otherFrames[otherBefore + 1].id, 2401);
  const std::int64_t otherBattle = Parse<Msg::SC_ROLE_BATTLE_START_MSG_2401>(otherFrames[otherBefore + 1]).battleid();
  // The burst is answered whole and in order: its battles in the order they were started.
  const Frames frames = burster.raw.Frames(burstBefore + kFights, 120000);
  ASSERT_EQ(frames.size(), burstBefore + kFights);
  std::int64_t last = 0;
  for (std::size_t i = burstBefore; i < frames.size(); ++i) {
    ASSERT_EQ(frames[i].id, 2401) << i;
    const std::int64_t battle = Parse<Msg::SC_ROLE_BATTLE_START_MSG_2401>(frames[i]).battleid();
    ASSERT_GT(battle, last) << i;
    last = battle;
  }
  EXPECT_LT(otherBattle, last) << "the other player was answered only after the whole burst";
  ExpectTheKeeperSignsIn("a burst of fight starts");
}

TEST_F(HostileClients, AFailedCommitIsLoggedOnceAndChangesNothing) {
  Start({"--developer", "keeper"});
  GamePlayer keeper(server->gamePort, "keeper");
  // The database file may grow no more: the command's thousand entries fit in the cache, so
  // the first write that fails is the commit's.
  const auto size = static_cast<rlim_t>(std::filesystem::file_size(folder.path / "server.db"));
  rlimit wide{};
  ASSERT_EQ(prlimit(server->pid, RLIMIT_FSIZE, nullptr, &wide), 0);
  rlimit narrow = wide;
  narrow.rlim_cur = size;
  ASSERT_EQ(prlimit(server->pid, RLIMIT_FSIZE, &narrow, nullptr), 0);
  Msg::CS_ADD_GOODS_MSG_1304 command;
  command.set_info("addgoods 4 4001 999");
  const Frames frames = keeper.Ask(command);
  ASSERT_EQ(prlimit(server->pid, RLIMIT_FSIZE, &wide, nullptr), 0);
  ASSERT_EQ(Ids(frames), std::vector<int>{2106});
  EXPECT_EQ(Parse<Msg::SC_ROLE_ERROR_TIPS_MSG_2106>(frames[0]).messgecode(), "1005");
  const std::string log = Log();
  std::size_t errors = 0;
  for (std::size_t at = log.find("error: "); at != std::string::npos; at = log.find("error: ", at + 1)) ++errors;
  EXPECT_EQ(errors, 1u) << log;
  EXPECT_NE(log.find("SQL failed"), std::string::npos) << log;
  ExpectTheKeeperSignsIn("a failed commit");
  ExpectTheDatabaseIntact(1);
}

// Linux only: the count of the server's open descriptors.
std::size_t OpenDescriptors(pid_t pid) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
    ++n;
  }
  return n;
}

// CPU time the process has used, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) fields >> skip;  // state ... cmajflt
  long user = 0, system = 0;
  fields >> user >> system;
  return user + system;
}

TEST_F(HostileClients, TheAcceptLoopWaitsWhenOutOfDescriptors) {
  rlimit wide{};
  ASSERT_EQ(prlimit(server->pid, RLIMIT_NOFILE, nullptr, &wide), 0);
  rlimit narrow = wide;
  narrow.rlim_cur = OpenDescriptors(server->pid);
  ASSERT_EQ(prlimit(server->pid, RLIMIT_NOFILE, &narrow, nullptr), 0);
  std::vector<std::unique_ptr<RawClient>> waiting;
  for (int i = 0; i < 3; ++i) waiting.push_back(std::make_unique<RawClient>(server->gamePort));
  ASSERT_TRUE(RawPeer::WaitUntil([&] { return Log().find("cannot accept a connection") != std::string::npos; }, 5000));
  const long before = CpuTicks(server->pid);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // Spinning on the refused connection would take the whole half second (50 ticks at 100 Hz).
  EXPECT_LT(CpuTicks(server->pid) - before, 10);

  ASSERT_EQ(prlimit(server->pid, RLIMIT_NOFILE, &wide, nullptr), 0);
  ASSERT_TRUE(waiting[0]->Write(SignInFrame("keeper")));
  EXPECT_EQ(Ids(waiting[0]->Frames(1)), std::vector<int>{2000});
  // The first client may have been taken before the limit bit (a descriptor of another thread
  // closed meanwhile); the ones left wait for the next try, every 200 ms.
  EXPECT_TRUE(RawPeer::WaitUntil([&] { return Log().find("accepting connections again") != std::string::npos; }, 5000));
  ExpectTheKeeperSignsIn("running out of descriptors");
}

TEST_F(HostileClients, HalfSentServerListRequestsAreDroppedAndOthersAnswered) {
  std::vector<std::unique_ptr<RawClient>> half;
  const std::string head =
      "POST /cgi-bin/serverlist HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: Protobuf\r\nContent-Length: 100\r\n\r\nab";
  for (int i = 0; i < 3; ++i) {
    half.push_back(std::make_unique<RawClient>(server->listPort));
    ASSERT_TRUE(half.back()->Write(Bytes(head.begin(), head.end())));
  }
  half.push_back(std::make_unique<RawClient>(server->listPort));
  ASSERT_TRUE(half.back()->Write(Bytes(head.begin(), head.begin() + 20)));  // inside the request line

  NetClient client;
  client.http.PostMsg(MsgIdOf<Msg::CL_SERVER_LIST_REQ_101>, Msg::CL_SERVER_LIST_REQ_101(),
                      ZmHTTPConnector::ServerListUrl("127.0.0.1:" + std::to_string(server->listPort)));
  ASSERT_TRUE(client.PumpUntil([&] { return client.receiver.Last<Msg::LC_SERVER_LIST_RSP_102>() != nullptr; }));
  // The endpoint gives up on each within its timeouts (a read, then at most a kept-alive
  // wait after its refusal): seconds, not forever.
  for (auto& h : half) EXPECT_TRUE(h->ClosedWithin(6000));
}

TEST_F(HostileClients, ASecondProcessHoldingTheDatabaseMakesTheServerWait) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder.path / "server.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  NetClient client;
  ASSERT_TRUE(client.Connect(server->gamePort));
  Msg::CS_LOGIN_REQ_MSG_1000 login;
  login.set_accountid("keeper");
  client.Send(login);
  client.PumpFor(300);
  EXPECT_EQ(client.Handled(), 0u);  // the server waits for the lock
  ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  ASSERT_TRUE(client.PumpUntil([&] { return client.receiver.Last<Msg::SC_LOGIN_RESP_MSG_2000>() != nullptr; }));
  EXPECT_EQ(client.receiver.Last<Msg::SC_LOGIN_RESP_MSG_2000>()->roleid(), keeperRole);
}

TEST(ServerOptions, BadValuesAreRefusedByName) {
  using testing_support::RunProgram;
  struct Case {
    std::vector<std::string> args;
    std::string named;  // what the message must hold
  };
  const Case cases[] = {
      {{"--port", "70000"}, "\"70000\" for --port"},
      {{"--port", "-1"}, "\"-1\" for --port"},
      {{"--port", "12ab"}, "\"12ab\" for --port"},
      {{"--port", ""}, "\"\" for --port"},
      {{"--serverlist-port", "65536"}, "\"65536\" for --serverlist-port"},
      {{"--idle-timeout", "0"}, "\"0\" for --idle-timeout"},
      {{"--idle-timeout", "soon"}, "\"soon\" for --idle-timeout"},
      {{"--held-bytes", "0"}, "\"0\" for --held-bytes"},
      {{"--held-bytes", "64MB"}, "\"64MB\" for --held-bytes"},
      {{"--clock-offset", "soon"}, "\"soon\" for --clock-offset"},
      {{"--clock-offset", "1.5"}, "\"1.5\" for --clock-offset"},
      {{"--clock-offset", "9999999999999999"}, "\"9999999999999999\" for --clock-offset"},
      {{"--port"}, "--port needs a value"},
      {{"--frobnicate"}, "unknown option \"--frobnicate\""},
  };
  for (const Case& c : cases) {
    const auto run = RunProgram(ServerProcess::Binary(), c.args);
    EXPECT_EQ(run.status, 2) << c.named;
    EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("usage: velmoran-server"), std::string::npos) << c.named;
  }
  const auto help = RunProgram(ServerProcess::Binary(), {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--idle-timeout S"), std::string::npos);
}

TEST(ServerOptions, APortInUseIsReportedAndTheServerExits) {
  TempFolder folder;
  WriteKit(folder.path / "tables");
  ServerProcess first(folder.path, folder.path / "tables");
  ASSERT_TRUE(first.Running());
  for (const char* option : {"--port", "--serverlist-port"}) {
    const int taken = std::string(option) == "--port" ? first.gamePort : first.listPort;
    const auto run = testing_support::RunProgram(
        ServerProcess::Binary(), {"--port", "0", "--serverlist-port", "0", option, std::to_string(taken), "--db",
                                  (folder.path / "second.db").string(), "--tables", (folder.path / "tables").string()});
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_NE(run.output.find("cannot listen on 127.0.0.1:" + std::to_string(taken)), std::string::npos) << run.output;
  }
}

}  // namespace
