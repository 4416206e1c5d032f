#pragma once
// The screens of the in-process client as a player meets them, against the local game
// server's process: the client signs in through the login panel and enters the lobby;
// further taps go the same way.
#include <memory>
#include <string>

#include "net/NetSystem.h"
#include "state/CacheSystem.h"
#include "support/InProcessClientOnServer.h"

class InProcessScreensOnServer : public InProcessClientOnServer<0.02f, 3000> {
 protected:
  // Frames of game time, with the same pauses.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kStep) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      engine::Engine::Frame(kStep);
    }
  }

  // Signs in with a new account and keeps the player state at hand.
  void SignInToLobby(const std::string& account) {
    ASSERT_TRUE(SignIn(account)) << "the lobby never opened";
    cache = gm->CacheSystem();
  }

  template <class T>
  void Send(const T& msg) {
    gm->NetSystem()->SendMsg(msg);
  }

  std::shared_ptr<CacheSystem> cache;
};
