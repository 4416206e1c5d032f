#pragma once
// The attributes of one part, shared by the bag item, the part data, the
// installed part and the car's totals: its own units (one per attribute kind),
// its extra units (what it gives other parts or all parts), its hit points and
// the combat parameters the damage and heal formulas read.
#include <cstdint>
#include <map>
#include <string>

#include "vehicle/PropertyUnit.h"
#include "vehicle/VehicleTypes.h"

struct Public_AttrBaseColl;

class ComponentProperty {
 public:
  using UnitMap = std::map<EProperty_Type, PropertyUnit>;
  using ExUnitMap = std::map<std::string, PropertyUnit>;

  /// Empty units; every numeric field 0.
  explicit ComponentProperty(EComponent_Type eType = EComponent_Type::CT_All, std::int32_t kind = 0)
      : ComponentType(eType), ComponentKind(kind) {}
  // One object per part, shared by reference: a copy would also share its buckets.
  ComponentProperty(const ComponentProperty&) = delete;
  ComponentProperty& operator=(const ComponentProperty&) = delete;

  const UnitMap& PropertyUnitsDic() const { return m_PropertyUnitsDic; }
  UnitMap& PropertyUnitsDic() { return m_PropertyUnitsDic; }
  const ExUnitMap& PropertyUnitExDic() const { return m_PropertyUnitExDic; }

  /// Routes one table row: a row of this part's type and kind goes to the own unit of its
  /// attribute kind, which is returned; any other row to the extra unit of its key (none returned).
  PropertyUnit* AddPropertyUnit(const Public_AttrBaseColl& attrBaseLib);
  /// The own unit of eType, made with this part's type and kind when absent.
  PropertyUnit& AddProperty(EProperty_Type eType);
  /// Writes the row into the extra unit of its part type, attribute kind and kind.
  PropertyUnit& AddPropertyExUnit(const Public_AttrBaseColl& attrBaseLib);
  /// The extra unit under GenerateKey of the three, made when absent.
  PropertyUnit& AddPropertyEx(EComponent_Type cptType, EProperty_Type pptType, std::int32_t kind);
  /// The own unit of eType, or none.
  PropertyUnit* GetProperty(EProperty_Type eType);
  const PropertyUnit* GetProperty(EProperty_Type eType) const;
  /// The own unit named by an extra-unit key, or none unless the key's part type and kind are this part's.
  PropertyUnit* GetProperty(const std::string& key);
  /// The own unit's Value; 0 without one.
  std::int32_t GetPropertyValue(EProperty_Type eType) const;
  /// The own unit's Result; 0 without one.
  std::int32_t GetPropertyResult(EProperty_Type eType) const;
  /// The own unit of eType's percentage companion, or none.
  PropertyUnit* GetPropertyAdd(EProperty_Type eType);
  const PropertyUnit* GetPropertyAdd(EProperty_Type eType) const;
  /// The extra unit under key, or none.
  PropertyUnit* GetPropertyEx(const std::string& key);

  /// The part type (1 body, 2 weapon, 3 assist weapon, 4 wheel).
  EComponent_Type ComponentType;
  /// The part kind: the subType of its library row.
  std::int32_t ComponentKind;
  /// Part level; carried.
  std::int32_t Lv = 0;
  /// The part's own hit points, lowered by the part-damage formula (no floor).
  std::int32_t Hp = 0;
  /// Multiplier of the attack value in damage.
  float AttackParam = 0.0f;
  /// Upper bound of the speed factor.
  float MaxDamageOdds = 0.0f;
  /// Lower bound of the speed factor.
  float MinDamageOdds = 0.0f;
  /// Damage dealt to the part is multiplied by it (the part table's playWeakCoefficient).
  float DefenseParam = 0.0f;
  /// Whether damage scales with the speed of the hit.
  bool IsCalcRelativeVelocity = false;
  /// Speed from which damage is dealt and by which the speed factor divides.
  float DamageVelocity = 0.0f;
  /// Flat amount added to damage.
  float SkillValue = 0.0f;
  /// Multiplier of the attack value in a heal.
  float HealParam = 0.0f;
  /// Flat amount added to a heal.
  float HealValue = 0.0f;

 private:
  UnitMap m_PropertyUnitsDic;
  ExUnitMap m_PropertyUnitExDic;
};
