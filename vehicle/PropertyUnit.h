#pragma once
// One attribute of one part type and kind, computed as a cascade through up to
// ten calculation levels, and the attribute modifier of a buff that is written
// into one.
#include <cstdint>
#include <map>
#include <memory>

#include "vehicle/PropertyLevel.h"
#include "vehicle/VehicleTypes.h"

struct Public_AttrBaseColl;

/// One attribute modifier of a buff row.
struct BuffProperty {
  EComponent_Type _comType = EComponent_Type::CT_All;     ///< part type it applies to
  EProperty_Type _propertyType = EProperty_Type::PT_Invalid;
  std::int32_t _comKind = 0;                               ///< part kind; 0 for every kind
  std::int32_t _level = 0;                                 ///< calculation level
  std::int32_t _classify = 0;                              ///< bucket number
  std::int32_t _calculateMode = 0;                         ///< 0 linear, anything else non-linear
  std::int32_t _base = 0;                                  ///< flat amount
  std::int32_t _percent = 0;                               ///< percentage in 1/10000
};

class PropertyUnit {
 public:
  /// Levels by number; only the numbers 0 to 9 are ever counted.
  using LevelMap = std::map<EProperty_Level, PropertyLevel>;

  /// A unit with no levels; Value and Result 0.
  PropertyUnit(EComponent_Type cptType, EProperty_Type pptType, std::int32_t kind)
      : PropertyType(pptType), ComponentType(cptType), PropertyKind(kind) {}
  PropertyUnit(PropertyUnit&&) = default;
  PropertyUnit& operator=(PropertyUnit&&) = default;

  /// The level of that number, made and stored when absent.
  PropertyLevel& GetPropertyLevel(EProperty_Level eLevel);
  /// Writes the bucket into level eLevel, then Calc(eLevel).
  void SetProperty(EProperty_Level eLevel, const std::shared_ptr<PropertyClassify>& classify, Operate_Type opType);
  /// Writes one attribute-table row: bucket lvClass of level calculateLv with Base fixedValue
  /// and the truncated percent as linear (calculateMode 0) or non-linear percentage.
  void SetProperty(const Public_AttrBaseColl& attrBaseLib, Operate_Type opType);
  /// Writes one buff modifier the same way.
  void SetProperty(const BuffProperty& buff, Operate_Type opType);
  /// Merges the other unit's levels 0 to 9 in (isInstall) or out, recomputing from each; none does nothing.
  /// Merging out undoes merging in exactly, input by input.
  void Merge(const PropertyUnit* mergeUnit, bool isInstall);
  /// Recomputes the levels from eLevel upward (lower levels keep their results) and sets Result
  /// to that of the highest present level, 0 without levels.
  void Calc(EProperty_Level eLevel);

  const LevelMap& PropertyLevelDic() const { return m_PropertyLevelDic; }

  EProperty_Type PropertyType;
  /// The part type it belongs or applies to (CT_All for every type).
  EComponent_Type ComponentType;
  /// The part kind it belongs or applies to; 0 for every kind.
  std::int32_t PropertyKind;
  /// The part's final value on its car; written only by the part value computation.
  std::int32_t Value = 0;
  /// The cascaded result over the levels.
  std::int32_t Result = 0;

 private:
  LevelMap m_PropertyLevelDic;
};
