#pragma once
// An assist-weapon part of a car.
#include "vehicle/BaseComponent.h"

class AssistComponent : public BaseComponent {
 public:
  /// The assist-weapon table's rotateType.
  enum class RotationType : int { Invaild = -1, NonBaseWeapon = 0, BaseWeapon = 1, Assist = 2 };

  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}
};
