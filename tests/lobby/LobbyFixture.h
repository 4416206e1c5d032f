#pragma once
// The lobby as a player reaches it: the client signs in at the login screen
// against the local game server (every tap and keystroke injected at the
// object's screen position) and the lobby scene loads with the role's cars.
#include <string>

#include "engine/render/Render.h"
#include "state/CacheSystem.h"
#include "support/InProcessClientOnServer.h"

class LobbyFixture : public InProcessClientOnServer<1.0f / 30.0f> {
 protected:
  void Frames(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kStep) engine::Engine::Frame(kStep);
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

  static engine::Camera* Camera3D() { return GameManager::Instance()->CacheSystem()->Camera3D(); }
};
