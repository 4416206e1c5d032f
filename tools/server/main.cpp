// velmoran-server: the local game server. Listens on loopback: the game port (frames of the
// wire schema over TCP) and the server-list port (HTTP). Its players persist in SQLite.
#include <asio.hpp>

#include <csignal>
#include <charconv>
#include <chrono>
#include <cmath>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "GameSession.h"
#include "PlayerStore.h"
#include "ServerListEndpoint.h"
#include "ServerLog.h"
#include "TableSources.h"

namespace {

// The port, path and folder defaults quoted here repeat main's initial values by hand, so a change
// to one needs the other. The idle and held-bytes defaults are not set in main, which leaves
// SessionLimits' own values in place unless the option is given.
constexpr const char* kUsage =
    "usage: velmoran-server [--port N] [--serverlist-port N] [--db PATH] [--tables DIR] [--idle-timeout S]\n"
    "                       [--held-bytes N] [--clock-offset MS] [--no-heartbeat] [--developer ACCOUNT]...\n"
    "  --port N             game port on 127.0.0.1 (default 10001; 0 picks a free one)\n"
    "  --serverlist-port N  server-list HTTP port on 127.0.0.1 (default 8001; 0 picks a free one)\n"
    "  --db PATH            SQLite database of the players (default velmoran-server.db)\n"
    "  --tables DIR         folder of the table sources (default assets/tables)\n"
    "  --idle-timeout S     seconds without a frame before a connection is closed (default 30)\n"
    "  --held-bytes N       bytes that unfinished frames may hold across all connections; one that\n"
    "                       would take more is closed (default 67108864)\n"
    "  --clock-offset MS    milliseconds added to the machine's clock for every time the server\n"
    "                       tells or keeps (heartbeats, chest countdowns; default 0)\n"
    "  --no-heartbeat       read heartbeats but never answer them (a client's watchdog runs out)\n"
    "  --developer ACCOUNT  the account may send GM commands (GM_COMMANDS.md); repeatable\n";

// Returns the exit code so that a caller can write return Refuse(...). Code 2 means a bad command
// line, while main uses 1 for a start that failed.
int Refuse(const std::string& message) {
  std::cerr << "velmoran-server: " << message << "\n" << kUsage;
  return 2;
}

// The whole text as a number within [min, max], or none.
template <class T>
std::optional<T> Number(std::string_view text, T min, T max) {
  T value{};
  // from_chars skips no leading spaces and stops at the first character it cannot use, so the
  // pointer test is what refuses "80x": it reads 80 and stops at the x. Empty text fails through
  // ec.
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The range test is written as a negated "inside" because from_chars reads "nan" as a double.
  // Every comparison with NaN is false, so this form refuses it, where value < min || value > max
  // would let it through.
  if (ec != std::errc() || ptr != text.data() + text.size() || !(value >= min && value <= max)) return std::nullopt;
  return value;
}

}  // namespace

// Reads the whole command line before it opens anything, so a bad option leaves no database or
// port touched. Then come the store, the tables, the context, the game listener and the server
// list, each built from earlier ones. Locals are destroyed in reverse order, so the store and the
// tables outlive the listener that works with them.
int main(int argc, char** argv) {
  int gamePort = 10001;
  int listPort = 8001;
  std::string dbPath = "velmoran-server.db";
  std::string tablesDir = "assets/tables";
  server::SessionLimits limits;
  std::int64_t clockOffsetMs = 0;
  bool answerHeartbeats = true;
  std::set<std::string> developers;
  // Options apply from left to right: a repeated one replaces the earlier value, except
  // --developer, which adds to the set. --help ends the run only if nothing before it was refused.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--no-heartbeat") {
      answerHeartbeats = false;
      continue;
    }
    // Tested before the value is fetched, so a misspelt option is reported as unknown and not as
    // lacking a value. It also lets the last else below stand for --tables alone; a new option
    // with a value must be added both here and in that chain.
    if (arg != "--port" && arg != "--serverlist-port" && arg != "--db" && arg != "--tables" &&
        arg != "--idle-timeout" && arg != "--held-bytes" && arg != "--clock-offset" && arg != "--developer") {
      return Refuse("unknown option \"" + arg + "\"");
    }
    if (i + 1 >= argc) return Refuse(arg + " needs a value");
    // The next argument is taken as the value whatever it looks like: "--db --port" names a
    // database "--port".
    const std::string value = argv[++i];
    auto bad = [&](const std::string& expected) {
      return Refuse("bad value \"" + value + "\" for " + arg + ": " + expected);
    };
    if (arg == "--port" || arg == "--serverlist-port") {
      const std::optional<int> port = Number(value, 0, 65535);
      if (!port) return bad("a port is a whole number from 0 to 65535");
      (arg == "--port" ? gamePort : listPort) = *port;
    } else if (arg == "--idle-timeout") {
      const std::optional<double> seconds = Number(value, 0.001, 1e6);
      if (!seconds) return bad("seconds from 0.001 to 1000000");
      // Rounded to whole milliseconds: 1.5 becomes 1500. The lower bound of 0.001 becomes 1, so
      // the timeout cannot round down to zero.
      limits.idleTimeout = std::chrono::milliseconds(std::llround(*seconds * 1000));
    } else if (arg == "--held-bytes") {
      // The type is spelled out because the bounds 1 and size_t{1} << 40 have different types,
      // from which T could not be deduced.
      const std::optional<std::size_t> bytes = Number<std::size_t>(value, 1, std::size_t{1} << 40);
      if (!bytes) return bad("a whole number of bytes from 1 to 1099511627776");
      limits.maxHeldBytes = *bytes;
    } else if (arg == "--clock-offset") {
      // Within a century either way: enough for any countdown, far from overflowing a time.
      constexpr std::int64_t kCentury = 100LL * 366 * 24 * 3600 * 1000;
      const std::optional<std::int64_t> offset = Number<std::int64_t>(value, -kCentury, kCentury);
      if (!offset) return bad("whole milliseconds within a century either way");
      clockOffsetMs = *offset;
    } else if (arg == "--developer") {
      if (value.empty()) return bad("an account name");
      developers.insert(value);
    } else if (arg == "--db") {
      dbPath = value;
    } else {
      tablesDir = value;
    }
  }

  // A write beyond a file-size limit fails as a write (logged, the request refused and rolled
  // back) instead of ending the server and every connection with it.
  std::signal(SIGXFSZ, SIG_IGN);
  std::unique_ptr<server::PlayerStore> store = server::PlayerStore::Open(dbPath);
  if (!store) return 1;
  const server::TableSources tables(tablesDir);
  server::ServerContext context{*store, tables};
  context.clockOffsetMs = clockOffsetMs;
  context.answerHeartbeats = answerHeartbeats;
  context.developers = developers;
  for (const std::string& developer : developers) server::LogInfo("developer account \"" + developer + "\" may send GM commands");
  context.random.seed(std::random_device{}());
  if (clockOffsetMs != 0) server::LogInfo("the server's clock runs " + std::to_string(clockOffsetMs) + " ms off the machine's");
  if (!answerHeartbeats) server::LogInfo("heartbeats are not answered");

  asio::io_context io;
  std::unique_ptr<server::GameListener> listener;
  try {
    // The cast loses nothing, since the option's check keeps gamePort within 0 to 65535. A failure
    // to listen arrives as an exception.
    listener = std::make_unique<server::GameListener>(io, context, limits, static_cast<unsigned short>(gamePort));
  } catch (const std::exception& e) {
    server::LogError("cannot listen on 127.0.0.1:" + std::to_string(gamePort) + ": " + e.what());
    return 1;
  }
  // Built after the listener because it is given the listener's port. gamePort would not do: after
  // --port 0 it is still 0.
  server::ServerListEndpoint serverList(listPort, listener->Port());
  // This endpoint reports a failure to listen through a negative port, not by throwing as the
  // listener does.
  if (serverList.Port() < 0) {
    server::LogError("cannot listen on 127.0.0.1:" + std::to_string(listPort) + " for the server list");
    return 1;
  }
  serverList.Start();

  asio::signal_set signals(io, SIGINT, SIGTERM);
  // The handler runs inside io.run() below, so a signal that comes before that call waits for it.
  // The pending wait also counts as work, which keeps run() from returning while no client is
  // connected.
  signals.async_wait([&](const asio::error_code&, int) {
    server::LogInfo("stopping");
    io.stop();
  });

  // One line on standard output tells a starting test where to connect.
  std::cout << "velmoran-server listening: game 127.0.0.1:" << listener->Port() << " server-list 127.0.0.1:"
            << serverList.Port() << std::endl;
  io.run();
  serverList.Stop();
  return 0;
}
