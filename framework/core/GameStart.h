#pragma once
// The login scene's start-up behaviour. Its wake, in place of the behaviour
// base's wake hooks, adds the beginner guide and shows the login screen; the
// first of these creates the manager. Then it runs the step the client adds
// (the developer tools, started from app/GameSetup.h).
#include <functional>

#include "framework/core/ZmBehaviour.h"

class GameManager;

class GameStart : public ZmBehaviour {
 public:
  using ClientStep = std::function<void(GameManager*)>;
  /// The step every start of the login scene runs last, with the manager; none by default.
  static void SetClientStep(ClientStep step);

  void OnWake() override;
};
