#pragma once
// The client inside the test's own process (a running game manager, see NetSystemTest)
// against the local game server in a process of its own (ServerProcess), driven as a
// player drives it: every tap and keystroke is injected at the object's screen position,
// and engine frames of Step seconds run with short real pauses so that the server's
// replies arrive between them. (A road runs the client as a process too: roads/RoadTest.h.)
#include "support/Finger.h"
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiScreen.h"
#include "lobby/LobbySystem.h"
#include "input/Shown.h"
#include "support/NetSystemTest.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

template <float Step, int PumpFrames = 4000>
class InProcessClientOnServer : public NetSystemTest {
 protected:
  static constexpr float kStep = Step;

  void SetUp() override {
    NetSystemTest::SetUp();
    engine::Input::Reset();
    engine::Device::SetScreenSize(1136, 640);
    engine::Engine::Frame(kStep);
  }

  /// The repository's table sources.
  static std::filesystem::path SourceTables() {
    return std::filesystem::path(VELMORAN_TEST_SOURCE_DIR) / "assets" / "tables";
  }

  void StartServer(const std::filesystem::path& tables = SourceTables()) {
    server.reset();
    server = std::make_unique<ServerProcess>(serverFolder.path, guideForNewRoles ? tables : GuideDone(tables));
    ASSERT_TRUE(server->Running()) << "cannot start " << ServerProcess::Binary();
    ClientSettings::Current().serverHost = "127.0.0.1";
    ClientSettings::Current().serverPort = server->gamePort;
  }

  // Short frames with real pauses, so the server's replies arrive between them. With
  // pumpInRealTime each frame takes at least Step of real time.
  bool Pump(const std::function<bool()>& done, int frameLimit = PumpFrames) {
    auto next = std::chrono::steady_clock::now();
    const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(kStep));
    for (int i = 0; i < frameLimit; ++i) {
      if (done()) return true;
      next += step;
      if (pumpInRealTime) std::this_thread::sleep_until(next);
      else std::this_thread::sleep_for(std::chrono::milliseconds(2));
      engine::Engine::Frame(kStep);
    }
    return done();
  }

  static engine::GameObject* At(const std::string& path) { return Shown::Find(path); }
  static void TapAt(engine::Vector2 screen) {
    engine::Input::Click(screen);
    engine::Engine::Frame(kStep);
  }
  static void Tap(const std::string& path) {
    engine::GameObject* go = At(path);
    ASSERT_NE(go, nullptr) << path;
    TapAt(FingerOn(go));
  }
  static void Type(const std::string& path, const std::string& text) {
    Tap(path);
    engine::Input::TypeText(text);
    engine::Engine::Frame(kStep);
  }
  static std::string TextAt(const std::string& path) {
    engine::GameObject* go = At(path);
    const auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }

  bool HasSystem(const std::string& name) const {
    for (const std::string& n : gm->SystemNames())
      if (n == name) return true;
    return false;
  }
  std::shared_ptr<LobbySystem> Lobby() const { return HasSystem("LobbySystem") ? gm->GetSystem<LobbySystem>() : nullptr; }
  /// Signs in with a new account through the login panel and waits for the lobby.
  bool SignIn(const std::string& account) {
    Type("Login_Panel/Anchor/C/InputAccount", account);
    Tap("Login_Panel/Anchor/C/Button");
    return Pump([&] {
      return engine::SceneManager::ActiveSceneName() == "LobbyScene" && !engine::SceneManager::IsLoading() &&
             Lobby() != nullptr;
    });
  }

  /// The table sources in from copied into dir, so that a test can change some.
  static std::filesystem::path CopyTables(const std::filesystem::path& from, const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    for (const auto& entry : std::filesystem::directory_iterator(from))
      std::filesystem::copy_file(entry.path(), dir / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    return dir;
  }
  /// The repository's table sources, copied so that a test can change some.
  std::filesystem::path CopyTables() { return CopyTables(SourceTables(), folder / "server-tables"); }
  /// Keeps only the four header lines of a table source: the server has no rows of it.
  static void EmptyTable(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line, kept;
    for (int i = 0; i < 4 && std::getline(in, line); ++i) kept += line + "\n";
    in.close();
    std::ofstream(file) << kept;
  }
  /// A server without crowns: a new role has no free crown, so the lobby opens the main screen.
  std::filesystem::path TablesWithoutCrowns() {
    const std::filesystem::path dir = CopyTables();
    EmptyTable(dir / "Crown.tsv");
    return dir;
  }

  /// A copy of the table sources whose starting kit records the guide as finished: new roles
  /// then sign in as a returning player would, and no guide step covers the screens.
  std::filesystem::path GuideDone(const std::filesystem::path& tables) {
    const std::filesystem::path dir = CopyTables(tables, serverFolder.path / "tables-guide-done");
    std::ifstream in(tables / "Component_Start.tsv");
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> cells;
      std::stringstream cellsIn(line);
      for (std::string cell; std::getline(cellsIn, cell, '\t');) cells.push_back(cell);
      rows.push_back(cells);
    }
    in.close();
    std::size_t column = 0;
    while (!rows.empty() && column < rows[0].size() && rows[0][column] != "newbieFirstEvent") ++column;
    std::ofstream out(dir / "Component_Start.tsv");
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        if (c) out << '\t';
        out << (r >= 4 && c == column && !rows[r][c].empty() ? "0" : rows[r][c]);
      }
      out << '\n';
    }
    return dir;
  }

  /// Whether new roles start with the guide (the tables' first guide event); off by default.
  bool guideForNewRoles = false;
  /// Whether Pump keeps game time to the pace of real time. The heartbeat's watchdog counts game
  /// time: pumped faster, a reply that a busy machine slows by half a second already looks like
  /// a silent server, and the client drops its connection.
  bool pumpInRealTime = false;
  TempFolder serverFolder;
  std::unique_ptr<ServerProcess> server;
};
