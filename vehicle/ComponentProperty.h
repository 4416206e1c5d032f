#pragma once
// The attributes of one part, shared by the bag item, the part data, the
// installed part and the car's totals.
class ComponentProperty {
 public:
  /// Damage dealt to the part is multiplied by it (the part table's playWeakCoefficient).
  float DefenseParam = 1.0f;
};
