#pragma once
// The screens as a player meets them, against the local game server: the client signs in
// through the login panel (typing and tapping at the objects' screen positions) and enters
// the lobby; further taps go the same way.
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
#include "net/NetSystem.h"
#include "net/NetSystemTest.h"
#include "net/ServerProcess.h"
#include "screens/InputScript.h"
#include "state/CacheSystem.h"
#include "support/TempDir.h"

class ScreenRoad : public NetSystemTest {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    NetSystemTest::SetUp();
    engine::Input::Reset();
    engine::Device::SetScreenSize(1136, 640);
    engine::Engine::Frame(kStep);
  }

  void StartServer(const std::vector<std::string>& options = {}) {
    server.reset();
    server = std::make_unique<ServerProcess>(serverFolder.path,
                                             std::filesystem::path(VELMORAN_TEST_SOURCE_DIR) / "assets" / "tables", options);
    ASSERT_TRUE(server->Running()) << "cannot start " << ServerProcess::Binary();
    ClientSettings::Current().serverHost = "127.0.0.1";
    ClientSettings::Current().serverPort = server->gamePort;
  }

  // Short frames with real pauses, so the server's replies arrive between them.
  bool Pump(const std::function<bool()>& done, int frameLimit = 3000) {
    for (int i = 0; i < frameLimit; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      engine::Engine::Frame(kStep);
    }
    return done();
  }
  // Frames of game time, with the same pauses.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kStep) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      engine::Engine::Frame(kStep);
    }
  }

  static engine::GameObject* At(const std::string& path) { return InputScript::FindShown(path); }
  static void Tap(const std::string& path) {
    engine::GameObject* go = At(path);
    ASSERT_NE(go, nullptr) << path;
    engine::Input::Click(engine::ScreenCenterOf(go));
    engine::Engine::Frame(kStep);
  }
  static std::string TextAt(const std::string& path) {
    engine::GameObject* go = At(path);
    const auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }

  // Signs in with a new account through the login panel and waits for the lobby.
  void SignInToLobby(const std::string& account) {
    Tap("Login_Panel/Anchor/C/InputAccount");
    engine::Input::TypeText(account);
    engine::Engine::Frame(kStep);
    Tap("Login_Panel/Anchor/C/Button");
    ASSERT_TRUE(Pump([&] {
      return engine::SceneManager::ActiveSceneName() == "LobbyScene" && !engine::SceneManager::IsLoading() &&
             gm->GetSystem<LobbySystem>() != nullptr;
    })) << "the lobby never opened";
    cache = gm->CacheSystem();
  }

  template <class T>
  void Send(const T& msg) {
    gm->NetSystem()->SendMsg(msg);
  }

  TempFolder serverFolder;
  std::unique_ptr<ServerProcess> server;
  std::shared_ptr<CacheSystem> cache;
};
