#pragma once
// The lobby as a player reaches it: the client signs in at the login screen
// against the local game server (every tap and keystroke injected at the
// object's screen position) and the lobby scene loads with the role's cars.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/ui/UiScreen.h"
#include "lobby/LobbySystem.h"
#include "net/NetSystemTest.h"
#include "net/ServerProcess.h"
#include "screens/InputScript.h"
#include "state/CacheSystem.h"

class LobbyFixture : public NetSystemTest {
 protected:
  static constexpr float kStep = 1.0f / 30.0f;

  void SetUp() override {
    NetSystemTest::SetUp();
    engine::Input::Reset();
    engine::Device::SetScreenSize(1136, 640);
    engine::Engine::Frame(kStep);
  }

  /// The repository's table sources, copied so that a test can change some.
  std::filesystem::path CopyTables() {
    const std::filesystem::path dir = folder / "server-tables";
    std::filesystem::create_directories(dir);
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(VELMORAN_TEST_SOURCE_DIR) / "assets" / "tables"))
      std::filesystem::copy_file(entry.path(), dir / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    return dir;
  }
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

  void StartServer(const std::filesystem::path& tables =
                       std::filesystem::path(VELMORAN_TEST_SOURCE_DIR) / "assets" / "tables") {
    server = std::make_unique<ServerProcess>(serverFolder.path, tables);
    ASSERT_TRUE(server->Running()) << "cannot start " << ServerProcess::Binary();
    ClientSettings::Current().serverHost = "127.0.0.1";
    ClientSettings::Current().serverPort = server->gamePort;
  }

  // Short frames with real pauses, so the server's replies arrive between them.
  bool Pump(const std::function<bool()>& done, int frameLimit = 4000) {
    for (int i = 0; i < frameLimit; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      engine::Engine::Frame(kStep);
    }
    return done();
  }
  void Frames(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kStep) engine::Engine::Frame(kStep);
  }

  static engine::GameObject* At(const std::string& path) { return InputScript::FindShown(path); }
  static void TapAt(engine::Vector2 screen) {
    engine::Input::Click(screen);
    engine::Engine::Frame(kStep);
  }
  static void Tap(const std::string& path) {
    engine::GameObject* go = At(path);
    ASSERT_NE(go, nullptr) << path;
    TapAt(engine::ScreenCenterOf(go));
  }
  static void Type(const std::string& path, const std::string& text) {
    Tap(path);
    engine::Input::TypeText(text);
    engine::Engine::Frame(kStep);
  }
  /// A finger-like drag: down, one move per frame by step, up.
  static void DragBy(engine::Vector2 from, engine::Vector2 step, int moves) {
    engine::Input::MouseDown(from);
    engine::Engine::Frame(kStep);
    engine::Vector2 at = from;
    for (int i = 0; i < moves; ++i) {
      at = at + step;
      engine::Input::MouseMove(at);
      engine::Engine::Frame(kStep);
    }
    engine::Input::MouseUp(at);
    engine::Engine::Frame(kStep);
  }

  /// Signs in with a new account and waits for the lobby and its entry screen.
  bool SignIn(const std::string& account) {
    Type("Login_Panel/Anchor/C/InputAccount", account);
    Tap("Login_Panel/Anchor/C/Button");
    return Pump([&] {
      return engine::SceneManager::ActiveSceneName() == "LobbyScene" && !engine::SceneManager::IsLoading() &&
             Lobby() != nullptr;
    });
  }

  std::shared_ptr<LobbySystem> Lobby() const {
    for (const std::string& name : gm->SystemNames())
      if (name == "LobbySystem") return gm->GetSystem<LobbySystem>();
    return nullptr;
  }
  bool HasSystem(const std::string& name) const {
    for (const std::string& n : gm->SystemNames())
      if (n == name) return true;
    return false;
  }
  static engine::Camera* Camera3D() { return GameManager::Instance()->CacheSystem()->Camera3D(); }

  TempFolder serverFolder;
  std::unique_ptr<ServerProcess> server;
};
