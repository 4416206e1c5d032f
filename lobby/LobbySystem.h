#pragma once
// The lobby scene's system. Entering the lobby starts the heartbeat.
#include "framework/core/BaseSystem.h"

class LobbySystem : public BaseSystem {
 public:
  void Init() override;
  void Update() override {}
  void FixedUpdate() override {}
  void PreProcess(const engine::Values&) override {}
};
