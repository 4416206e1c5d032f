// velmoran-server: the local game server. Listens on loopback: the game port (frames of the
// wire schema over TCP) and the server-list port (HTTP). Its players persist in SQLite.
#include <asio.hpp>

#include <charconv>
#include <cstring>
#include <iostream>
#include <string>

#include "GameSession.h"
#include "PlayerStore.h"
#include "ServerListEndpoint.h"
#include "ServerLog.h"
#include "TableSources.h"

namespace {

constexpr const char* kUsage =
    "usage: velmoran-server [--port N] [--serverlist-port N] [--db PATH] [--tables DIR]\n"
    "  --port N             game port on 127.0.0.1 (default 10001; 0 picks a free one)\n"
    "  --serverlist-port N  server-list HTTP port on 127.0.0.1 (default 8001; 0 picks a free one)\n"
    "  --db PATH            SQLite database of the players (default velmoran-server.db)\n"
    "  --tables DIR         folder of the table sources (default assets/tables)\n";

bool ParsePort(const char* text, int& port) {
  const char* end = text + std::strlen(text);
  const auto [ptr, ec] = std::from_chars(text, end, port);
  return ec == std::errc() && ptr == end && port >= 0 && port <= 65535;
}

}  // namespace

int main(int argc, char** argv) {
  int gamePort = 10001;
  int listPort = 8001;
  std::string dbPath = "velmoran-server.db";
  std::string tablesDir = "assets/tables";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--port" && hasValue && ParsePort(argv[i + 1], gamePort)) {
      ++i;
    } else if (arg == "--serverlist-port" && hasValue && ParsePort(argv[i + 1], listPort)) {
      ++i;
    } else if (arg == "--db" && hasValue) {
      dbPath = argv[++i];
    } else if (arg == "--tables" && hasValue) {
      tablesDir = argv[++i];
    } else {
      std::cerr << "velmoran-server: bad argument \"" << arg << "\"\n" << kUsage;
      return 2;
    }
  }

  std::unique_ptr<server::PlayerStore> store = server::PlayerStore::Open(dbPath);
  if (!store) return 1;
  const server::TableSources tables(tablesDir);
  server::ServerContext context{*store, tables};

  asio::io_context io;
  std::unique_ptr<server::GameListener> listener;
  try {
    listener = std::make_unique<server::GameListener>(io, context, static_cast<unsigned short>(gamePort));
  } catch (const std::exception& e) {
    server::LogError("cannot listen on 127.0.0.1:" + std::to_string(gamePort) + ": " + e.what());
    return 1;
  }
  server::ServerListEndpoint serverList(listPort, listener->Port());
  if (serverList.Port() < 0) {
    server::LogError("cannot listen on 127.0.0.1:" + std::to_string(listPort) + " for the server list");
    return 1;
  }
  serverList.Start();

  asio::signal_set signals(io, SIGINT, SIGTERM);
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
