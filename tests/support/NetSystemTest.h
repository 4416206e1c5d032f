#pragma once
// The game's network system inside a running manager, driven by engine frames on the
// manual clock while real sockets and a real server work on their own threads.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "framework/core/FrameworkTest.h"
#include "engine/resources/Scenes.h"
#include "framework/core/ClientSettings.h"
#include "guide/BeginnerGuideSystem.h"
#include "net/MsgReceiveCenter.h"
#include "net/ZmHTTPConnector.h"
#include "net/ZmMsgHandler.h"

class NetSystemTest : public FrameworkTest {
 protected:
  static constexpr float kFrame = 0.25f;

  void SetUp() override {
    FrameworkTest::SetUp();
    savedSettings = ClientSettings::Current();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Login"));
    gm = GameManager::Instance();
    engine::Engine::Frame(0);
    mainThread = std::this_thread::get_id();
  }
  void TearDown() override {
    ClientSettings::Current() = savedSettings;
    FrameworkTest::TearDown();
  }

  // Runs engine frames (1 ms of real time apart) until done() holds; false after timeoutMs.
  bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      engine::Engine::Frame(kFrame);
      ++frames;
    }
    return true;
  }
  void PumpFor(int ms) {
    PumpUntil([] { return false; }, ms);
  }

  // Feeds one frame to the network system's codec as if the game server had sent it.
  template <class T>
  void Receive(const T& msg) {
    const Bytes frame = ZmMsgHandler::HandleMsg(MsgIdOf<T>, msg);
    gm->NetSystem()->MsgHandler()->HandleReceiveMsg(stream, frame.data(), frame.size());
  }

  // Counts the global events raised from now on.
  void CountEvents() {
    for (int id = 0; id <= static_cast<int>(Global_Event::GE_UpdateMoneyData); ++id) {
      gm->RegisterGlobalEvent(static_cast<Global_Event>(id), ZmBehaviour::ParamsDelegate::FromFunction(
                                                                 [this](const engine::Values&) { ++events; }));
    }
  }

  GameManager* gm = nullptr;
  std::thread::id mainThread;
  int frames = 0;
  int events = 0;
  FrameReassembler stream;
  ClientSettings savedSettings;
};
