#pragma once
// The facade of the vehicle model: car assembly and the fight requests. A core
// system, created on first use.
#include "framework/core/BaseSystem.h"

class LogicSystem : public BaseSystem {
 public:
  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}
  void PreProcess(const engine::Values&) override {}
};
