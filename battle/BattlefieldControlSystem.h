#pragma once
// The battlefield runner: the system the level script runs in. Its script
// watches the slingshot's two flags.
#include "framework/core/BaseSystem.h"

class BattlefieldControlSystem : public BaseSystem {
 public:
  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}
  void PreProcess(const engine::Values&) override {}

  /// The slingshot launch has begun.
  bool isSlingShotFinish = false;
  /// The slingshot has ended and removed itself.
  bool isSlingShotDone = false;
};
