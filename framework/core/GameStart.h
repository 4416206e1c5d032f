#pragma once
// The login scene's start-up behaviour. Its wake, in place of the behaviour
// base's wake hooks, adds the beginner guide and shows the login screen; the
// first of these creates the manager.
#include "framework/core/ZmBehaviour.h"

class GameStart : public ZmBehaviour {
 public:
  void OnWake() override;
};
