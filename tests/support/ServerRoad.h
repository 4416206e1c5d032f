#pragma once
// The client as a player drives it against the local game server: every tap and keystroke
// is injected at the object's screen position, and engine frames of Step seconds run with
// short real pauses so that the server's replies arrive between them.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiScreen.h"
#include "lobby/LobbySystem.h"
#include "net/NetSystemTest.h"
#include "net/ServerProcess.h"
#include "screens/InputScript.h"
#include "support/TempDir.h"

template <float Step, int PumpFrames = 4000>
class ServerRoad : public NetSystemTest {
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
    server = std::make_unique<ServerProcess>(serverFolder.path, tables);
    ASSERT_TRUE(server->Running()) << "cannot start " << ServerProcess::Binary();
    ClientSettings::Current().serverHost = "127.0.0.1";
    ClientSettings::Current().serverPort = server->gamePort;
  }

  // Short frames with real pauses, so the server's replies arrive between them.
  bool Pump(const std::function<bool()>& done, int frameLimit = PumpFrames) {
    for (int i = 0; i < frameLimit; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      engine::Engine::Frame(kStep);
    }
    return done();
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
  static std::string TextAt(const std::string& path) {
    engine::GameObject* go = At(path);
    const auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }

  std::shared_ptr<LobbySystem> Lobby() const {
    for (const std::string& name : gm->SystemNames())
      if (name == "LobbySystem") return gm->GetSystem<LobbySystem>();
    return nullptr;
  }
  /// Signs in with a new account through the login panel and waits for the lobby.
  bool SignIn(const std::string& account) {
    Type("Login_Panel/Anchor/C/InputAccount", account);
    Tap("Login_Panel/Anchor/C/Button");
    return Pump([&] {
      return engine::SceneManager::ActiveSceneName() == "LobbyScene" && !engine::SceneManager::IsLoading() &&
             Lobby() != nullptr;
    });
  }

  TempFolder serverFolder;
  std::unique_ptr<ServerProcess> server;
};
