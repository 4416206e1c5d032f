#pragma once
// The stateless operations of the attribute model: keys of extra units and
// percentage companions, part values on a car, filling parts from the level
// plans and attribute collections, attribute-buff modifiers, and the damage and
// heal formulas. Float results become integers here, halves to even.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vehicle/PropertyUnit.h"
#include "vehicle/VehicleTypes.h"

class ComponentProperty;
class EntityProperty;
class VehicleComponentData;
struct ItemData;
struct Skill_Buff;

class AttrCalulateUtility {
 public:
  AttrCalulateUtility() = delete;

  // ---- keys and companions ----
  /// "<cptType>_<kind>_<pptType>" in decimal, e.g. "2_3_3" for the attack of weapons of kind 3.
  static std::string GenerateKey(EComponent_Type cptType, EProperty_Type pptType, std::int32_t kind);
  /// The three values of a key; with fewer than three "_"-separated whole numbers, -1, -1 and PT_Invalid.
  static void ParseKey(const std::string& key, EComponent_Type& cptType, EProperty_Type& pptType, std::int32_t& kind);
  /// The percentage companion of an amount kind (PT_Attack gives PT_AttackAdd); PT_Invalid for
  /// energy, the companions themselves and every other value.
  static EProperty_Type GetPropertyTypeAdd(EProperty_Type pptType);

  // ---- part values on a car ----
  /// The part's value of eType on its car: (own + all-parts + part-type amounts) x (1 + the
  /// sum of their companions / 10000), at least 1 for PT_HpMax and 0 otherwise; written to the
  /// own unit's Value and returned (0 without an own unit).
  static std::int32_t CalcComponentProperty(ComponentProperty& cptProperty, EntityProperty& etyProperty,
                                            EProperty_Type eType);
  /// CalcComponentProperty for every own unit of every part on the car.
  static void CalcComponentsProperty(EntityProperty& etyProperty);
  /// The unit's Result; 0 for none.
  static std::int32_t GetPropertyUnitResult(const PropertyUnit* unit);
  /// Merges the car-level units of the part's type and kind into (isInstall) or out of its own units.
  static void CalcPropertyExUnitToComponent(EntityProperty& etyProperty, ComponentProperty& cptProperty,
                                            bool isInstall = true);
  /// Merges the part's kind-specific extra units into (isInstall) or out of the matching parts on the car.
  static void CalcPropertyExUnitEffect(EntityProperty& etyProperty, const ComponentProperty& cptProperty,
                                       bool isInstall);

  // ---- filling from the tables ----
  /// Gives the item's part data a fresh property (part type = item type, kind = the part data's
  /// kind) and fills it from the item's id and random attribute ids.
  static void AddItemComponentPropertys(ItemData& itemData);
  /// The same for a car's part record.
  static void AddComponentPropertys(VehicleComponentData& componentData);
  /// Fills the property from the part's library row, its level plan's last row, that row's
  /// attribute collection and then the collections of the random ids.
  static void AddPropertys(std::int32_t componentID, ComponentProperty& cptProperty,
                           const std::vector<std::int32_t>& randomAttrIDs);

  // ---- attribute buffs ----
  /// The buff row of that buffID; false with a log line when there is none.
  static bool CheckBuff(std::int32_t buffID, const Skill_Buff*& buff);
  /// The modifiers of the buff's buffLogicIDAttr1 to 6 columns; a bad group is logged and skipped.
  static void ParseBuffProperty(const Skill_Buff& buff, std::vector<BuffProperty>& list);
  /// One unit per modifier of the buff, or none (no row or no modifier). etyProperty is not used.
  static std::optional<std::vector<PropertyUnit>> GenerateBuffPropertyList(std::int32_t buffID,
                                                                           const EntityProperty* etyProperty);
  /// Adds the buff's modifier units to the car (every application adds again).
  static void AddBuffProperty(std::int32_t buffID, EntityProperty& etyProperty);
  /// Takes one application of the buff off the car again; a buff not on the car is logged and changes nothing.
  static void RemoveBuffProperty(std::int32_t buffID, EntityProperty& etyProperty);

  // ---- damage and heal ----
  /// The speed factor of a hit: 1 unless the attacker scales with speed; 0 below DamageVelocity
  /// (and, logged, when DamageVelocity is 0); else velocity / DamageVelocity held between the odds.
  static float CollideRelativeVelocityDamage(const ComponentProperty& attackerCptPropery, float velocity);
  /// round(attack x AttackParam x speed factor + SkillValue), taken from the car when given; returns the damage.
  static std::int32_t CalcDamageEntity(const ComponentProperty& attackerCptPropery, float velocity,
                                       EntityProperty* entityProperty);
  /// The car loses value (floor 0); returns its new Hp.
  static std::int32_t CalcDamageEntity(EntityProperty& entityProperty, std::int32_t value);
  /// The car loses the attribute damage d; the part damage is round(d x the defender's
  /// DefenseParam), taken from the defender's own Hp when isReduceHp; returns the part damage.
  static std::int32_t CalcDamageComponent(const ComponentProperty& attackerCptProperty,
                                          ComponentProperty& defenseCptProperty, EntityProperty* entityProperty,
                                          float velocity, bool isReduceHp);
  /// The car gains value (no ceiling); returns its new Hp.
  static std::int32_t HealEntity(EntityProperty& enemyEntityProperty, std::int32_t value);
  /// round(attack x HealParam + HealValue), given to the car when given; returns the heal.
  static std::int32_t HealEntity(const ComponentProperty& attackerCptPropery, EntityProperty* enemyEntityProperty);

  // ---- conversions ----
  /// The nearest integer, halves to even, held in the 32-bit range; NaN is 0, logged with what.
  static std::int32_t RoundToInt(float value, std::string_view what);
  /// Truncated toward zero, held in the 32-bit range; NaN (an empty cell) is 0.
  static std::int32_t TruncToInt(float value);
  /// The value held in the 32-bit range.
  static std::int32_t SaturateToInt(std::int64_t value);
};
