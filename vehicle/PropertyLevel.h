#pragma once
// One calculation level of an attribute: up to ten classify buckets. Buckets 1
// to 9 are computed on their own and feed bucket 0, whose percentages apply to
// the level below, those buckets and its own amount.
#include <cstdint>
#include <map>
#include <memory>

#include "vehicle/PropertyClassify.h"

class PropertyLevel {
 public:
  /// Buckets by number; only the numbers 0 to 9 are ever counted.
  using ClassifyMap = std::map<EProperty_Classify, std::shared_ptr<PropertyClassify>>;

  PropertyLevel() = default;
  // A copy would share its buckets with the original.
  PropertyLevel(const PropertyLevel&) = delete;
  PropertyLevel& operator=(const PropertyLevel&) = delete;
  PropertyLevel(PropertyLevel&&) = default;
  PropertyLevel& operator=(PropertyLevel&&) = default;

  /// Stores the bucket itself under its number when the number is free; otherwise
  /// OT_Absolute replaces the stored one and OT_Relative adds the three inputs to it. A
  /// bucket other than 0 is then computed with Calc(0). A none bucket is logged and ignored.
  void SetPropertyClassify(const std::shared_ptr<PropertyClassify>& value, Operate_Type opType);
  /// The bucket of that number, made (all zero) and stored when absent.
  PropertyClassify& GetPropertyClassify(EProperty_Classify eClassify);
  /// Merges each of the other level's buckets 0 to 9 into the bucket of the same number; none does nothing.
  void Merge(const PropertyLevel* mergeLevel, bool isInstall);
  /// Result = bucket 0 computed with upperResult + the results of the present buckets 1 to 9.
  void Calc(std::int32_t upperResult);

  const ClassifyMap& PropertyClassifyDic() const { return m_PropertyClassifyDic; }

  /// The level's last computed value.
  std::int32_t Result = 0;

 private:
  ClassifyMap m_PropertyClassifyDic;
};
