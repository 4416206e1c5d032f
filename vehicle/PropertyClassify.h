#pragma once
// One classify bucket of an attribute's calculation level: a flat amount and
// two percentages (in 1/10000), and the bucket's last computed value.
#include <cstdint>

#include "vehicle/VehicleTypes.h"

/// How a bucket is written into a level.
enum class Operate_Type : int {
  OT_Absolute = 0,  ///< replace the stored bucket
  OT_Relative = 1,  ///< add to the stored bucket
};

class PropertyClassify {
 public:
  /// A bucket of that number with every input and the result 0.
  explicit PropertyClassify(EProperty_Classify eClassify) : EClassify(eClassify) {}

  /// Result = round((param + Base) x the percentages), in 32-bit float, halves to even. A
  /// non-negative NonLinearPercent adds to LinearPercent; a negative one divides instead.
  void Calc(std::int32_t param);
  /// Adds (isInstall) or subtracts the other bucket's three inputs, then Calc(0).
  void Merge(const PropertyClassify& mergeClassify, bool isInstall);
  /// Adds (isInstall) or subtracts the other bucket's three inputs without computing.
  void AddInputs(const PropertyClassify& other, bool isInstall);

  EProperty_Classify EClassify;
  /// Flat amount.
  std::int32_t Base = 0;
  /// Percentage in 1/10000, added to 1.
  std::int32_t LinearPercent = 0;
  /// Percentage in 1/10000: added to 1 when 0 or more, a divisor of 1 - NonLinearPercent/10000 when negative.
  std::int32_t NonLinearPercent = 0;
  /// The last computed value.
  std::int32_t Result = 0;
};
