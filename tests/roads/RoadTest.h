#pragma once
// The player's roads as a player meets them: the real client (build/velmoran) plays a script
// of scripts/roads/ against the real local game server (build/velmoran-server), each a process
// of its own, the server on a fresh database with the shipped tables (assets/tables) and
// nothing that finishes the guide or fixes a draw. After the road the test signs in again on
// a raw connection of its own and reads what the server stored. (The client inside the
// test's process against the server's process is support/InProcessClientOnServer.h.)
//
//   StartServer({options})   the server on a fresh database in the test's folder
//   RestartServer()          stops it and starts it again on the same database
//   RestartServerLater(s)    the same with the server's clock s seconds further on
//   PlayRoad("name.txt")     the client plays scripts/roads/name.txt to its end; its
//                            preferences stay in one folder for the whole test, so a second
//                            road continues as the same installed client would
//   ASSERT_ROAD(run)         the road was played to its end (else its failure and output)
//   StoredPlayer(account)    a raw sign-in of an account the road made: the pushed state
//   Snapshots()              the pictures the roads took (file names)
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/GamePlayer.h"
#include "support/ServerProcess.h"
#include "support/Program.h"
#include "support/TempDir.h"

class RoadTest : public ::testing::Test {
 protected:
  /// What a played road gave back.
  struct RoadRun {
    std::string script;
    int status = -1;     // the client's exit status: 0 when the script was played to its end
    std::string output;  // the client's log, standard output and standard error together
    double seconds = 0;  // real time the road took
    /// The lines that say why a road failed, then the end of its log.
    std::string Why() const {
      std::istringstream in(output);
      std::vector<std::string> lines;
      std::string failures;
      for (std::string line; std::getline(in, line);) {
        if (line.find("input script") != std::string::npos || line.rfind("[ERROR]", 0) == 0) failures += line + "\n";
        lines.push_back(line);
      }
      const std::size_t from = lines.size() > kTailLines ? lines.size() - kTailLines : 0;
      std::string tail;
      for (std::size_t i = from; i < lines.size(); ++i) tail += lines[i] + "\n";
      return script + " exited with " + std::to_string(status) + "\n" + failures + "--- the last " +
             std::to_string(lines.size() - from) + " lines of its output:\n" + tail;
    }
    static constexpr std::size_t kTailLines = 200;
  };

  static std::filesystem::path SourceDir() { return VELMORAN_TEST_SOURCE_DIR; }
  static std::filesystem::path RoadScript(const std::string& script) { return SourceDir() / "scripts" / "roads" / script; }
  static std::string Client() { return std::string(VELMORAN_TEST_BINARY_DIR) + "/velmoran"; }

  /// The server on a fresh database in the test's folder, with the shipped tables; options
  /// go to it as they are (e.g. {"--developer", "ACCOUNT"}) and again at a restart.
  void StartServer(const std::vector<std::string>& options = {}) {
    serverOptions_ = options;
    clockOffsetMs_ = 0;
    server_.reset();
    std::filesystem::remove(serverDir_ / "server.db");
    Launch();
  }
  /// Stops the server and starts it again on the same database (its ports may change).
  void RestartServer() {
    server_.reset();
    Launch();
  }
  /// The same, the server's clock moved on by that many seconds more (a player back later:
  /// every chest countdown has run on by as much).
  void RestartServerLater(std::int64_t seconds) {
    clockOffsetMs_ += seconds * 1000;
    RestartServer();
  }
  ServerProcess& Server() { return *server_; }

  /// The client plays scripts/roads/<script> against the server, with the test's persistent
  /// folder and snapshot folder; extra arguments go to the client as they are. The client
  /// stops by itself when the script ends or fails; limitSeconds bounds a client that hangs.
  RoadRun PlayRoad(const std::string& script, const std::vector<std::string>& extraClientArgs = {},
                   int limitSeconds = 900) {
    RoadRun run;
    run.script = script;
    if (!server_ || !server_->Running()) {
      run.output = "no server runs";
      return run;
    }
    std::vector<std::string> args = {"--server",      "127.0.0.1",
                                     "--port",        std::to_string(server_->gamePort),
                                     "--serverlist",  "127.0.0.1:" + std::to_string(server_->listPort),
                                     "--persistent",  PersistentDir().string(),
                                     "--snapshot",    SnapshotDir().string(),
                                     "--input",       RoadScript(script).string(),
                                     "--seconds",     std::to_string(limitSeconds)};
    args.insert(args.end(), extraClientArgs.begin(), extraClientArgs.end());
    const auto begin = std::chrono::steady_clock::now();
    testing_support::ProgramRun program = testing_support::RunProgram(Client(), args);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    run.status = program.status;
    run.output = std::move(program.output);
    std::printf("road %s: %.1f s, exit %d\n", script.c_str(), run.seconds, run.status);
    std::fflush(stdout);
    RecordProperty("road " + script + " seconds", std::to_string(static_cast<int>(run.seconds + 0.5)));
    return run;
  }

  /// A raw sign-in of an account the road made (a role the server stored), with the pushes
  /// of entering the game mirrored: money, items, cars, chests, crowns, guide step.
  std::unique_ptr<GamePlayer> StoredPlayer(const std::string& account) {
    if (!server_ || !server_->Running()) {
      ADD_FAILURE() << "no server runs";
      return nullptr;
    }
    auto player = std::make_unique<GamePlayer>(server_->gamePort, account, /*create=*/false);
    if (player->roleId == 0) return nullptr;
    return player;
  }

  /// The pictures the roads took (file names, sorted).
  std::vector<std::string> Snapshots() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(SnapshotDir(), ec))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  bool HasSnapshot(const std::string& name) const {
    return std::filesystem::is_regular_file(SnapshotDir() / (name + ".png"));
  }

  /// The end of the server's log (its standard error), for a failure message.
  std::string ServerLog(std::size_t lastLines = 60) const {
    std::ifstream in(serverDir_ / "server.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string text;
    for (std::size_t i = lines.size() > lastLines ? lines.size() - lastLines : 0; i < lines.size(); ++i)
      text += lines[i] + "\n";
    return text;
  }

  std::filesystem::path PersistentDir() const { return folder_.Path() / "persistent"; }
  std::filesystem::path SnapshotDir() const { return folder_.Path() / "snapshots"; }

 private:
  void Launch() {
    std::vector<std::string> options = serverOptions_;
    if (clockOffsetMs_ != 0) options.insert(options.end(), {"--clock-offset", std::to_string(clockOffsetMs_)});
    server_ = std::make_unique<ServerProcess>(serverDir_, SourceDir() / "assets" / "tables", options);
    ASSERT_TRUE(server_->Running()) << "cannot start " << ServerProcess::Binary() << "\n" << ServerLog();
  }

  testing_support::TempDir folder_{"velmoran-road"};
  std::filesystem::path serverDir_ = [this] {
    std::filesystem::create_directories(folder_.Path() / "server");
    return folder_.Path() / "server";
  }();
  std::vector<std::string> serverOptions_;
  std::int64_t clockOffsetMs_ = 0;
  std::unique_ptr<ServerProcess> server_;
};

/// The road was played to its end: else the test stops here with why and the client's output.
#define ASSERT_ROAD(run) ASSERT_EQ((run).status, 0) << (run).Why()
