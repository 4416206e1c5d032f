#pragma once
// The keyboard drive of a car body, for testing.
#include "vehicle/BaseComponent.h"

class BodyManualComponent : public BaseComponent {
 public:
  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}
};
