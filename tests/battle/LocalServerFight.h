#pragma once
// A fight of the sample level against the local game server on the shipped tables: the
// server runs as a process of its own, the client's frames are one physics step each, and
// the waits for the server run frames without game time as real time passes.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "battle/BattleSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "framework/core/ClientSettings.h"
#include "support/NetSystemTest.h"
#include "support/ServerProcess.h"
#include "screens/LoginUISystem.h"
#include "tables/family/ZmTableFamily.h"

namespace battle_test {

class LocalServerFight : public NetSystemTest {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    NetSystemTest::SetUp();
    ZmResetTables();
    engine::Input::Reset();
    engine::Device::SetScreenSize(1136, 640);
    engine::Engine::SetFixedDeltaTime(kStep);
    server = std::make_unique<ServerProcess>(folder.path, std::filesystem::path(VELMORAN_TEST_SOURCE_DIR) / "assets/tables");
    ASSERT_TRUE(server->Running()) << "cannot start " << ServerProcess::Binary();
    ClientSettings& settings = ClientSettings::Current();
    settings.serverHost = "127.0.0.1";
    settings.serverPort = server->gamePort;
    settings.serverListHost = "127.0.0.1:" + std::to_string(server->listPort);
  }
  void TearDown() override {
    BattleSystem::bornSeed.reset();
    NetSystemTest::TearDown();
    ZmResetTables();
  }

  bool Has(const std::string& name) const {
    for (const auto& n : gm->SystemNames())
      if (n == name) return true;
    return false;
  }

  // Frames without game time, as real time passes, until done holds; false after 10 s.
  static bool AwaitServer(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      engine::Engine::Frame(0);
    }
    return true;
  }
  // Fight frames of one physics step each until done holds; false after max frames.
  static bool StepUntil(const std::function<bool()>& done, int max) {
    for (int i = 0; i < max && !done(); ++i) engine::Engine::Frame(kStep);
    return done();
  }

  // Signs in with a new account through the login screen's own request and waits for the lobby.
  void SignIn(const std::string& account) {
    ASSERT_TRUE(PumpUntil([&] { return Has("LoginUISystem"); })) << "no login screen";
    auto login = gm->GetSystem<LoginUISystem>();
    login->accountText = account;
    login->SendServerListRep();
    ASSERT_TRUE(PumpUntil([&] { return Has("LobbySystem"); })) << "the lobby never opened";
  }

  TempFolder folder;
  std::unique_ptr<ServerProcess> server;
};

}  // namespace battle_test
