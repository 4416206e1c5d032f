#pragma once
// A weapon part of a car.
#include "vehicle/BaseComponent.h"

class WeaponComponent : public BaseComponent {
 public:
  /// The weapon table's rotateType: SHAPE_1 turns about the part's z axis, SHAPE_L about its x axis.
  enum class WeaponShapeType : int { SHAPE_1 = 1, SHAPE_L = 2 };

  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}
};
