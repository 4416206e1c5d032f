#pragma once
// Helpers of the attribute tests: attribute-table rows and part properties made
// in place, and the sample package as the table root.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "engine/platform/Platform.h"
#include "tables/vehicle_parts/VehiclePartTables.h"
#include "vehicle/ComponentProperty.h"

namespace attr_test {

/// One Public_AttrBaseColl row: its target part type and kind, attribute kind, bucket and inputs.
struct RowSpec {
  int componentType = 0;
  int subclassType = 0;
  int abilityType = 0;
  int fixedValue = 0;
  float percent = 0.0f;
  int calculateMode = 0;
  int calculateLv = 0;
  int lvClass = 0;
};

inline Public_AttrBaseColl Row(const RowSpec& spec) {
  Public_AttrBaseColl row;
  row.componentType = spec.componentType;
  row.subclassType = spec.subclassType;
  row.abilityType = spec.abilityType;
  row.fixedValue = spec.fixedValue;
  row.percent = spec.percent;
  row.calculateMode = spec.calculateMode;
  row.calculateLv = spec.calculateLv;
  row.lvClass = spec.lvClass;
  return row;
}

/// A part property of that type and kind filled with the rows, as the tables would fill it.
inline std::shared_ptr<ComponentProperty> Part(EComponent_Type type, int kind, std::initializer_list<RowSpec> rows) {
  auto part = std::make_shared<ComponentProperty>(type, kind);
  for (const RowSpec& spec : rows) part->AddPropertyUnit(Row(spec));
  return part;
}

inline constexpr int kAttack = static_cast<int>(EProperty_Type::PT_Attack);
inline constexpr int kAttackAdd = static_cast<int>(EProperty_Type::PT_AttackAdd);
inline constexpr int kHpMax = static_cast<int>(EProperty_Type::PT_HpMax);
inline constexpr int kHpMaxAdd = static_cast<int>(EProperty_Type::PT_HpMaxAdd);
inline constexpr int kWeapon = static_cast<int>(EComponent_Type::CT_Weapon);
inline constexpr int kBody = static_cast<int>(EComponent_Type::CT_VehicleBody);
inline constexpr int kWheel = static_cast<int>(EComponent_Type::CT_Wheel);
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

/// The inputs (Base, LinearPercent, NonLinearPercent) of every bucket of a unit that holds any,
/// by level and bucket number.
using InputMap = std::map<std::pair<int, int>, std::tuple<int, int, int>>;
inline InputMap Inputs(const PropertyUnit& unit) {
  InputMap out;
  for (const auto& [level, stored] : unit.PropertyLevelDic())
    for (const auto& [number, bucket] : stored.PropertyClassifyDic())
      if (bucket->Base || bucket->LinearPercent || bucket->NonLinearPercent)
        out[{static_cast<int>(level), static_cast<int>(number)}] = {bucket->Base, bucket->LinearPercent,
                                                                    bucket->NonLinearPercent};
  return out;
}

/// Makes the built package with the sample tables the table root while it lives.
class SamplePackage {
 public:
  SamplePackage() : previous_(engine::Package::Root()) { engine::Package::SetRoot(VELMORAN_TEST_PACKAGE); }
  ~SamplePackage() { engine::Package::SetRoot(previous_); }
  SamplePackage(const SamplePackage&) = delete;
  SamplePackage& operator=(const SamplePackage&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace attr_test
