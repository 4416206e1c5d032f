/*
 * Makes the attribute units of vehicle parts from the tables, works out each part's value on its
 * car, and applies buffs, damage and heals with those values. Filling comes first and creates a
 * part's own units; CalcComponentProperty then joins them with the units held by the car and
 * writes the answer to Value. The damage and heal formulas read only that Value, so a changed unit
 * counts in a fight only after a recalculation, which is why adding and removing a buff both end
 * with one. Nothing is kept between calls: all state lives in the ComponentProperty and
 * EntityProperty passed in.
 */
#include "vehicle/AttrCalulateUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "framework/core/UtilsSystem.h"
#include "framework/data/ZmCells.h"
#include "state/CacheRecords.h"
#include "tables/skill/SkillTables.h"
#include "tables/vehicle_parts/VehiclePartTables.h"
#include "vehicle/ComponentProperty.h"
#include "vehicle/EntityProperty.h"
#include "vehicle/VehicleData.h"

namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
// 2^31, the first float above the 32-bit range.
constexpr float kIntLimit = 2147483648.0f;

bool ParseWholeNumber(std::string_view text, int& value) { return !text.empty() && ZmParseInt(text, value); }

// The level-plan id of a part's library row, or none.
std::optional<int> LevelPlanOf(EComponent_Type type, int componentID) {
  switch (type) {
    case EComponent_Type::CT_VehicleBody:
      if (const auto* row = Component_CarBodyLibManager::Instance().getComponent_CarBodyLib(
              componentID, Component_CarBodyLibManager::Component_CarBodyLibType::componentID))
        return row->levelPlanPool;
      break;
    case EComponent_Type::CT_Weapon:
      if (const auto* row = Component_WeaponLibManager::Instance().getComponent_WeaponLib(
              componentID, Component_WeaponLibManager::Component_WeaponLibType::componentID))
        return row->levelPlanPoolID;
      break;
    case EComponent_Type::CT_Assist:
      if (const auto* row = Component_AssitWeaponLibManager::Instance().getComponent_AssitWeaponLib(
              componentID, Component_AssitWeaponLibManager::Component_AssitWeaponLibType::componentID))
        return row->levelPlanPoolID;
      break;
    case EComponent_Type::CT_Wheel:
      if (const auto* row = Component_WheelLibManager::Instance().getComponent_WheelLib(
              componentID, Component_WheelLibManager::Component_WheelLibType::componentID))
        return row->levelPlanPoolID;
      break;
    // Other part types have no library here, so AddPropertys leaves their property without units
    // and logs nothing.
    default: break;
  }
  return std::nullopt;
}

// The attack value of the attacking part on its car, or none without an attack unit.
const PropertyUnit* AttackUnit(const ComponentProperty& attacker) { return attacker.GetProperty(EProperty_Type::PT_Attack); }

}  // namespace

// ---- keys and companions ---------------------------------------------------------------

std::string AttrCalulateUtility::GenerateKey(EComponent_Type cptType, EProperty_Type pptType, std::int32_t kind) {
  // The kind stands in the middle although it is the last parameter: type 2, property 3 and kind 5
  // give "2_5_3". ParseKey reads the pieces in this order, so the two must change together.
  return std::to_string(static_cast<int>(cptType)) + "_" + std::to_string(kind) + "_" +
         std::to_string(static_cast<int>(pptType));
}

void AttrCalulateUtility::ParseKey(const std::string& key, EComponent_Type& cptType, EProperty_Type& pptType,
                                   std::int32_t& kind) {
  cptType = EComponent_Type::CT_Invalid;
  kind = -1;
  pptType = EProperty_Type::PT_Invalid;
  // Three pieces are a minimum; further ones are ignored.
  const auto pieces = ZmSplit(key, '_');
  // Parsed into locals first, so a key that fails at its third piece does not leave the first two
  // outputs filled.
  int type = 0, parsedKind = 0, property = 0;
  // A key whose first three pieces are not all whole numbers names nothing.
  if (pieces.size() < 3 || !ParseWholeNumber(pieces[0], type) || !ParseWholeNumber(pieces[1], parsedKind) ||
      !ParseWholeNumber(pieces[2], property))
    return;
  cptType = static_cast<EComponent_Type>(type);
  kind = parsedKind;
  pptType = static_cast<EProperty_Type>(property);
}

EProperty_Type AttrCalulateUtility::GetPropertyTypeAdd(EProperty_Type pptType) {
  switch (pptType) {
    case EProperty_Type::PT_HpMax: return EProperty_Type::PT_HpMaxAdd;
    case EProperty_Type::PT_Electricity: return EProperty_Type::PT_ElectricityAdd;
    case EProperty_Type::PT_Attack: return EProperty_Type::PT_AttackAdd;
    case EProperty_Type::PT_Horsepower: return EProperty_Type::PT_HorsepoweAdd;
    case EProperty_Type::PT_BackHorsepower: return EProperty_Type::PT_BackHorsepowerAdd;
    case EProperty_Type::PT_BrakeHorsepower: return EProperty_Type::PT_BrakeHorsepowerAdd;
    case EProperty_Type::PT_HandbrakeHorsepower: return EProperty_Type::PT_HandbrakeHorsepowerAdd;
    default: return EProperty_Type::PT_Invalid;  // energy has no companion
  }
}

// ---- part values on a car --------------------------------------------------------------

std::int32_t AttrCalulateUtility::CalcComponentProperty(ComponentProperty& cptProperty, EntityProperty& etyProperty,
                                                        EProperty_Type eType) {
  const std::int32_t own = cptProperty.GetPropertyResult(eType);
  const std::int32_t ownAdd = GetPropertyUnitResult(cptProperty.GetPropertyAdd(eType));
  // Both car-level lookups use kind 0. Units meant for one particular kind are not read here; they
  // count only once merged into the part's own units, as CalcPropertyExUnitToComponent does.
  const std::int32_t all = GetPropertyUnitResult(etyProperty.GetPropertyExUnit(EComponent_Type::CT_All, eType, 0));
  const std::int32_t allAdd = GetPropertyUnitResult(etyProperty.GetPropertyExAddUnit(EComponent_Type::CT_All, eType, 0));
  const EComponent_Type type = cptProperty.ComponentType;
  const std::int32_t typed = GetPropertyUnitResult(etyProperty.GetPropertyExUnit(type, eType, 0));
  const std::int32_t typedAdd = GetPropertyUnitResult(etyProperty.GetPropertyExAddUnit(type, eType, 0));
  // Summed in 64 bits because three 32-bit amounts can overflow together.
  const std::int64_t amount = static_cast<std::int64_t>(own) + all + typed;
  const std::int64_t percent = static_cast<std::int64_t>(ownAdd) + allAdd + typedAdd;
  // Percentages are ten-thousandths and add up before they multiply once. Amounts 100, 20 and 30
  // with companions 500, 0 and 1500 give 150 x 1.2 = 180, not a chain of separate factors.
  float v = static_cast<float>(amount) * (static_cast<float>(percent) / 10000.0f + 1.0f);
  // A percent sum below -10000 makes the factor negative; the floor keeps the value from following
  // it.
  v = std::max(v, eType == EProperty_Type::PT_HpMax ? 1.0f : 0.0f);
  const std::int32_t value = RoundToInt(v, "part attribute value");
  // Without an own unit the result is only returned, not stored.
  if (PropertyUnit* unit = cptProperty.GetProperty(eType)) unit->Value = value;
  return value;
}

void AttrCalulateUtility::CalcComponentsProperty(EntityProperty& etyProperty) {
  // A unit for all parts or for a whole part type feeds many parts, so a car-level change needs
  // this full pass rather than a recalculation of one part.
  for (const auto& part : etyProperty.ComponentsPropertyList())
    for (const auto& [type, unit] : part->PropertyUnitsDic()) CalcComponentProperty(*part, etyProperty, type);
}

// Counting a missing unit as 0 lets the sums above take every lookup without testing it.
std::int32_t AttrCalulateUtility::GetPropertyUnitResult(const PropertyUnit* unit) { return unit ? unit->Result : 0; }

void AttrCalulateUtility::CalcPropertyExUnitToComponent(EntityProperty& etyProperty, ComponentProperty& cptProperty,
                                                        bool isInstall) {
  // Only properties the part already has receive anything; a car unit for another property is
  // passed over. No recalculation happens here, so Value has to be refreshed afterwards. Calling
  // with isInstall false undoes an earlier merge only if the car's units are still the same as
  // they were then.
  for (const PropertyUnit& unit : etyProperty.PropertyEx()) {
    if (unit.ComponentType != cptProperty.ComponentType || unit.PropertyKind != cptProperty.ComponentKind) continue;
    if (PropertyUnit* own = cptProperty.GetProperty(unit.PropertyType)) own->Merge(&unit, isInstall);
  }
}

// The opposite direction to CalcPropertyExUnitToComponent: there a part takes in what the car
// holds for its kind, here the part hands its own extra units to the parts already on the car.
void AttrCalulateUtility::CalcPropertyExUnitEffect(EntityProperty& etyProperty, const ComponentProperty& cptProperty,
                                                   bool isInstall) {
  for (const auto& [key, unit] : cptProperty.PropertyUnitExDic()) etyProperty.MergeKindUnitIntoParts(unit, isInstall);
}

// ---- filling from the tables -----------------------------------------------------------

void AttrCalulateUtility::AddItemComponentPropertys(ItemData& itemData) {
  if (!itemData.componentData) {
    engine::Log::Error("AddItemComponentPropertys: item " + std::to_string(itemData.guid) +
                       " has no part data; its attributes are not made");
    return;
  }
  ItemComponentData& data = *itemData.componentData;
  // The item type is turned into a part type by its number alone, so the two enums must keep
  // matching numbers. The new object replaces the old property, and whoever still shares the old
  // one does not see the new units.
  data.property = std::make_shared<ComponentProperty>(static_cast<EComponent_Type>(static_cast<int>(itemData.itemType)),
                                                      data.kind);
  AddPropertys(itemData.id, *data.property, data.randomAttrIDs);
}

void AttrCalulateUtility::AddComponentPropertys(VehicleComponentData& componentData) {
  componentData.property = std::make_shared<ComponentProperty>(componentData.cType, componentData.kind);
  AddPropertys(componentData.componentID, *componentData.property, componentData.randomAttrIDs);
}

void AttrCalulateUtility::AddPropertys(std::int32_t componentID, ComponentProperty& cptProperty,
                                       const std::vector<std::int32_t>& randomAttrIDs) {
  // The lookup runs from library row to level plan to attribute collection. A missing library row
  // or plan ends it silently with no units added; only a missing collection is logged.
  const std::optional<int> pool = LevelPlanOf(cptProperty.ComponentType, componentID);
  if (!pool) return;
  const Public_LevelPlanPool* plan = Public_LevelPlanPoolManager::Instance().getPublic_LevelPlanPool(
      *pool, Public_LevelPlanPoolManager::Public_LevelPlanPoolType::poolID);
  if (plan == nullptr) return;
  const Public_AttrBaseCollManager& units = Public_AttrBaseCollManager::Instance();
  const auto* rows = units.getPublic_AttrBaseCollList_ByattrID(plan->attrCollID);
  // Returning here also skips the random attributes, so a part without its base collection gets no
  // units at all.
  if (rows == nullptr) {
    engine::Log::Error("Public_AttrBaseColl 表里没有 ID: " + std::to_string(plan->attrCollID) +
                       " 的数据 Public_LevelPlanPool ID:" + std::to_string(*pool) +
                       " 表类型:" + EComponent_TypeName(cptProperty.ComponentType));
    return;
  }
  for (const Public_AttrBaseColl* row : *rows) cptProperty.AddPropertyUnit(*row);
  // Random collections come after the base one, and an id without rows is passed over without a
  // log line.
  for (const std::int32_t id : randomAttrIDs) {
    if (const auto* random = units.getPublic_AttrBaseCollList_ByattrID(id))
      for (const Public_AttrBaseColl* row : *random) cptProperty.AddPropertyUnit(*row);
  }
}

// ---- attribute buffs -------------------------------------------------------------------

bool AttrCalulateUtility::CheckBuff(std::int32_t buffID, const Skill_Buff*& buff) {
  buff = Skill_BuffManager::Instance().getSkill_Buff(buffID, Skill_BuffManager::Skill_BuffType::buffID);
  if (buff == nullptr) {
    engine::Log::Error("此buff无法为部件添加属性，Skill_Buff里没有ID:" + std::to_string(buffID) + "的数据");
    return false;
  }
  return true;
}

void AttrCalulateUtility::ParseBuffProperty(const Skill_Buff& buff, std::vector<BuffProperty>& list) {
  // Column 1 holds one "type,kind,property" target per "|" group, and group i of the other columns
  // belongs to target i. With "2,3,3|1,0,4" in column 1 and "100|50" in column 5, the first
  // modifier gets base 100 and the second base 50.
  const auto targets = ZmSplit(buff.buffLogicIDAttr1, '|');
  const ZmText* const columns[] = {&buff.buffLogicIDAttr2, &buff.buffLogicIDAttr3, &buff.buffLogicIDAttr4,
                                        &buff.buffLogicIDAttr5, &buff.buffLogicIDAttr6};
  // The pieces are views into the buff row's texts, so they must not outlive the row.
  std::vector<std::vector<std::string_view>> groups;
  for (const ZmText* column : columns) groups.push_back(ZmSplit(*column, '|'));
  // Group i of a later column, 0 when the column has no group i or it is not a whole number.
  const auto field = [&](std::size_t column, std::size_t i) {
    int value = 0;
    if (i >= groups[column].size() || !ParseWholeNumber(groups[column][i], value)) return 0;
    return value;
  };
  const std::string error = "Skill_Buff表 BuffID：" + std::to_string(buff.buffID) + "的 BuffLogicIDAttr1列参数配置错误";
  for (std::size_t i = 0; i < targets.size(); ++i) {
    std::vector<int> numbers;
    if (!UtilsSystem::ParseStr2IntList(std::string(targets[i]), numbers, ',')) {
      engine::Log::Error(error);
      // Skipping a bad target still advances i, so later targets keep their own groups: if the
      // second of three is bad, the third still reads the third group of each column.
      continue;
    }
    if (numbers.size() != 3) {
      engine::Log::Error(error + " 需要3个数值");
      continue;
    }
    // Added only after both checks, so the list never holds a half-read target. Entries already in
    // the list are kept.
    BuffProperty& modifier = list.emplace_back();
    modifier._comType = static_cast<EComponent_Type>(numbers[0]);
    modifier._comKind = numbers[1];
    modifier._propertyType = static_cast<EProperty_Type>(numbers[2]);
    modifier._level = field(0, i);
    modifier._classify = field(1, i);
    modifier._calculateMode = field(2, i);
    modifier._base = field(3, i);
    modifier._percent = field(4, i);
  }
}

std::optional<std::vector<PropertyUnit>> AttrCalulateUtility::GenerateBuffPropertyList(std::int32_t buffID,
                                                                                       const EntityProperty*) {
  const Skill_Buff* buff = nullptr;
  if (!CheckBuff(buffID, buff)) return std::nullopt;
  std::vector<BuffProperty> modifiers;
  ParseBuffProperty(*buff, modifiers);
  // An empty list becomes none, so callers need one test for both a missing row and a row without
  // usable targets.
  if (modifiers.empty()) return std::nullopt;
  std::vector<PropertyUnit> units;
  units.reserve(modifiers.size());
  // emplace_back returns the stored unit, so SetProperty works on the element in the vector and
  // not on a copy.
  for (const BuffProperty& modifier : modifiers)
    units.emplace_back(modifier._comType, modifier._propertyType, modifier._comKind)
        .SetProperty(modifier, Operate_Type::OT_Relative);
  return units;
}

void AttrCalulateUtility::AddBuffProperty(std::int32_t buffID, EntityProperty& etyProperty) {
  std::optional<std::vector<PropertyUnit>> units = GenerateBuffPropertyList(buffID, &etyProperty);
  if (!units) return;
  // The units go to the car first, then the parts are recalculated, and the move comes last
  // because it empties the list.
  etyProperty.AddBuffPropery(*units);
  CalcComponentsProperty(etyProperty);
  // Kept so that a car dropped or a fight ended with the buff on can take it off again.
  etyProperty.AddActiveBuff(buffID, std::move(*units));
}

void AttrCalulateUtility::RemoveBuffProperty(std::int32_t buffID, EntityProperty& etyProperty) {
  // The units are built again from the same table row that AddBuffProperty used, so what is taken
  // off mirrors what was put on. An unknown buff returns before the active-buff record is touched.
  std::optional<std::vector<PropertyUnit>> units = GenerateBuffPropertyList(buffID, &etyProperty);
  if (!units) return;
  // Taking off an application that is not there would lower the shared part attributes for
  // good. The end of a fight takes working buffs off before the buffs themselves end.
  if (!etyProperty.TakeActiveBuff(buffID)) {
    engine::Log::Info("RemoveBuffProperty: buff " + std::to_string(buffID) +
                      " is not on this car (never added, or taken off already); nothing removed");
    return;
  }
  etyProperty.RemoveBuffPropery(*units);
  CalcComponentsProperty(etyProperty);
}

// ---- damage and heal -------------------------------------------------------------------

float AttrCalulateUtility::CollideRelativeVelocityDamage(const ComponentProperty& attackerCptPropery, float velocity) {
  const ComponentProperty& a = attackerCptPropery;
  if (!a.IsCalcRelativeVelocity) return 1.0f;
  // Written as a negated >= so that a NaN speed also fails the test and gives 0.
  if (!(velocity >= a.DamageVelocity)) return 0.0f;
  if (a.DamageVelocity == 0.0f) {
    engine::Log::Error("被除数攻击方可以造成伤害的速率不能为0！！！！！！");
    return 0.0f;
  }
  const float ratio = velocity / a.DamageVelocity;
  // The upper bound is applied first and the lower one last, so MinDamageOdds wins if the two are
  // set the wrong way round. Speed 30 against DamageVelocity 10 gives 3; with odds from 1 to 2.5
  // the factor is 2.5.
  const float upper = ratio < a.MaxDamageOdds ? ratio : a.MaxDamageOdds;
  return a.MinDamageOdds > upper ? a.MinDamageOdds : upper;
}

std::int32_t AttrCalulateUtility::CalcDamageEntity(const ComponentProperty& attackerCptPropery, float velocity,
                                                   EntityProperty* entityProperty) {
  std::int32_t damage = 0;
  // Without an attack unit the hit does 0, and SkillValue is not added either.
  if (const PropertyUnit* attack = AttackUnit(attackerCptPropery)) {
    // SkillValue stands outside the product, so a hit too slow to count still does that much.
    // Value 200, AttackParam 0.5, speed factor 2 and SkillValue 10 give 210.
    const float d = static_cast<float>(attack->Value) * attackerCptPropery.AttackParam *
                        CollideRelativeVelocityDamage(attackerCptPropery, velocity) +
                    attackerCptPropery.SkillValue;
    damage = RoundToInt(d, "damage");
  }
  // The difference is taken in 64 bits since a damage held at the 32-bit limit could overflow it.
  // The returned damage is the full amount, even when the car had less Hp left.
  if (entityProperty) entityProperty->SetHp(static_cast<std::int64_t>(entityProperty->Hp()) - damage);
  return damage;
}

// Unlike the overload above, this one returns the Hp that remains and not the damage.
std::int32_t AttrCalulateUtility::CalcDamageEntity(EntityProperty& entityProperty, std::int32_t value) {
  entityProperty.SetHp(static_cast<std::int64_t>(entityProperty.Hp()) - value);
  return entityProperty.Hp();
}

std::int32_t AttrCalulateUtility::CalcDamageComponent(const ComponentProperty& attackerCptProperty,
                                                      ComponentProperty& defenseCptProperty,
                                                      EntityProperty* entityProperty, float velocity, bool isReduceHp) {
  // The car loses the full d, and DefenseParam scales only the part's share. It works on the
  // already rounded d: 5 x 0.5 is 2.5, which becomes 2.
  const std::int32_t d = CalcDamageEntity(attackerCptProperty, velocity, entityProperty);
  const std::int32_t partDamage =
      RoundToInt(static_cast<float>(d) * defenseCptProperty.DefenseParam, "part damage");
  // Only the 32-bit range bounds the part's Hp here, so it can go below 0: 40 minus 105 leaves
  // -65.
  if (isReduceHp)
    defenseCptProperty.Hp = SaturateToInt(static_cast<std::int64_t>(defenseCptProperty.Hp) - partDamage);
  return partDamage;
}

std::int32_t AttrCalulateUtility::HealEntity(EntityProperty& enemyEntityProperty, std::int32_t value) {
  enemyEntityProperty.SetHp(static_cast<std::int64_t>(enemyEntityProperty.Hp()) + value);
  return enemyEntityProperty.Hp();
}

std::int32_t AttrCalulateUtility::HealEntity(const ComponentProperty& attackerCptPropery,
                                             EntityProperty* enemyEntityProperty) {
  std::int32_t heal = 0;
  if (const PropertyUnit* attack = AttackUnit(attackerCptPropery)) {
    // Healing uses the same attack Value as damage but no speed factor. Without an attack unit
    // even HealValue is not given.
    const float h = static_cast<float>(attack->Value) * attackerCptPropery.HealParam + attackerCptPropery.HealValue;
    heal = RoundToInt(h, "heal");
  }
  if (enemyEntityProperty) enemyEntityProperty->SetHp(static_cast<std::int64_t>(enemyEntityProperty->Hp()) + heal);
  return heal;
}

// ---- conversions -----------------------------------------------------------------------

std::int32_t AttrCalulateUtility::RoundToInt(float value, std::string_view what) {
  // NaN has to be caught first: it would pass both range tests below, and casting it to an integer
  // is undefined.
  if (std::isnan(value)) {
    engine::Log::Error(std::string(what) + " is not a number (an empty or bad table cell?); counted as 0");
    return 0;
  }
  // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  const float r = std::rint(value);
  // The largest 32-bit integer has no exact float and would round up to 2^31, so the test is >=
  // against 2^31 itself. The lower limit, -2^31, is exact and still fits, hence the plain < there.
  if (r >= kIntLimit) return kIntMax;
  if (r < -kIntLimit) return kIntMin;
  return static_cast<std::int32_t>(r);
}

std::int32_t AttrCalulateUtility::TruncToInt(float value) {
  if (std::isnan(value)) return 0;
  // Drops the fraction on either side of zero: 2.7 gives 2 and -2.7 gives -2.
  const float t = std::trunc(value);
  if (t >= kIntLimit) return kIntMax;
  if (t < -kIntLimit) return kIntMin;
  return static_cast<std::int32_t>(t);
}

std::int32_t AttrCalulateUtility::SaturateToInt(std::int64_t value) {
  // The explicit 64-bit type is needed because the limits are 32-bit constants and std::clamp
  // takes a single type.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, kIntMin, kIntMax));
}
