// The local game server's quick-match draw: the round trip of a join (1400, answered by
// 2400) on a database of 100 and of 6,000 roles, each with its battle car, against the real
// server over loopback with the shipped tables. VELMORAN_BENCH_SERVER names another server binary to measure in its place, so that
// two builds can be run side by side.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "bench/GoalReporter.h"
#include "support/LoopbackSocket.h"
#include "net/Messages.h"
#include "support/NetTestUtil.h"
#include "support/ServerProcess.h"

namespace {

// A blocking connection to the game port that reads frames in order.
class Connection {
 public:
  explicit Connection(int port) : fd(ConnectLoopback(port)), ok(fd >= 0) {}
  ~Connection() {
    if (fd >= 0) close(fd);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Send(const Bytes& bytes) {
    for (std::size_t at = 0; ok && at < bytes.size();) {
      const ssize_t n = send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (n <= 0) ok = false;
      at += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    return ok;
  }

  // Reads frames until one of the id has come; false when the connection ended first.
  bool Until(int id, int count = 1) {
    while (ok) {
      while (held.size() >= 6) {
        const std::size_t length = (std::size_t{held[0]} << 24) | (std::size_t{held[1]} << 16) |
                                   (std::size_t{held[2]} << 8) | held[3];
        if (held.size() < 6 + length) break;
        const int frameId = (held[4] << 8) | held[5];
        if (frameId == id) last.assign(held.begin() + 6, held.begin() + static_cast<std::ptrdiff_t>(6 + length));
        held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(6 + length));
        if (frameId == id && --count == 0) return true;
      }
      std::uint8_t buf[65536];
      const ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) ok = false;
      if (n > 0) held.insert(held.end(), buf, buf + n);
    }
    return false;
  }

  const int fd;
  bool ok;
  Bytes last;  // the body of the last frame waited for

 private:
  Bytes held;
};

Bytes SignIn(const std::string& account) {
  Msg::CS_LOGIN_REQ_MSG_1000 login;
  login.set_accountid(account);
  return FrameOf(login);
}

Bytes Create(const std::string& account) {
  Msg::CS_CREATE_ROLE_MSG_1001 create;
  create.set_accountid(account);
  create.set_rolename(account);
  return FrameOf(create);
}

// A server on a database of the given number of roles, and the last of them in the game.
struct Database {
  explicit Database(int roles) {
    const char* other = std::getenv("VELMORAN_BENCH_SERVER");
    server = std::make_unique<ServerProcess>(folder.path, std::string(VELMORAN_TEST_SOURCE_DIR) + "/assets/tables",
                                             std::vector<std::string>{},
                                             other != nullptr ? std::string(other) : ServerProcess::Binary());
    if (!server->Running()) return;
    // The others, created a batch at a time on one connection: a sign-in, then the role.
    constexpr int kBatch = 500;
    Connection maker(server->gamePort);
    for (int first = 1; first < roles && maker.ok; first += kBatch) {
      Bytes frames;
      int made = 0;
      for (int i = first; i < roles && i < first + kBatch; ++i, ++made) {
        const std::string account = "rival" + std::to_string(i);
        frames = Join({frames, SignIn(account), Create(account)});
      }
      if (!maker.Send(frames) || !maker.Until(2001, made)) return;
    }
    player = std::make_unique<Connection>(server->gamePort);
    Msg::CS_ENTER_GAME_REQ_MSG_1002 enter;
    if (!player->Send(Join({SignIn("bencher"), Create("bencher")})) || !player->Until(2001)) return;
    Msg::SC_CREATE_RESP_MSG_2001 created;
    if (!created.ParseFromArray(player->last.data(), static_cast<int>(player->last.size()))) return;
    enter.set_roleid(created.roleid());
    ready = player->Send(FrameOf(enter)) && player->Until(2412);  // the last push of entering
  }

  TempFolder folder;
  std::unique_ptr<ServerProcess> server;
  std::unique_ptr<Connection> player;
  bool ready = false;
};

Database& DatabaseOf(int roles) {
  static std::map<int, std::unique_ptr<Database>> made;
  std::unique_ptr<Database>& db = made[roles];
  if (!db) db = std::make_unique<Database>(roles);
  return *db;
}

void BM_QuickMatchJoin(benchmark::State& state) {
  Database& db = DatabaseOf(static_cast<int>(state.range(0)));
  if (!db.ready) {
    state.SkipWithError("cannot start the server or make its roles");
    return;
  }
  Msg::CS_ROLE_FAST_MATCH_JOIN_MSG_1400 join;
  join.set_carinstanceid(1);
  const Bytes frame = FrameOf(join);
  for (auto _ : state) {
    if (!db.player->Send(frame) || !db.player->Until(2400)) {
      state.SkipWithError("the server stopped answering");
      return;
    }
  }
}
BENCHMARK(BM_QuickMatchJoin)->Arg(100)->Arg(6000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithGoals(
      argc, argv,
      [](const BenchTimes& times) {
        const auto small = times.find("BM_QuickMatchJoin/100"), large = times.find("BM_QuickMatchJoin/6000");
        if (small == times.end() || large == times.end()) return;
        std::printf("quick-match join: %.3f ms at 100 roles, %.3f ms at 6,000 roles (%.2fx)\n", small->second / 1000.0,
                    large->second / 1000.0, large->second / small->second);
      },
      {"--benchmark_repetitions=5"});
}
