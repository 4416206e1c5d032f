/*
 * Keeps a car's attribute totals in step with the parts and buffs put on it. Adding a part or a
 * buff merges its units into the car-level list and into the own units of matching parts; taking
 * it off runs merges in the opposite direction. Part values are then recomputed through
 * AttrCalulateUtility, and the totals are summed from those values, so merges come first,
 * CalcComponentsProperty second and CalcDynamicProperty last. Since the part properties are shared
 * objects that outlive a change of car, merges in and out must stay paired.
 */
#include "vehicle/EntityProperty.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "vehicle/AttrCalulateUtility.h"
#include "vehicle/ComponentProperty.h"

namespace {

// The match is exact: kind 0 here finds only a unit stored with kind 0, not units of every kind.
bool SameScope(const PropertyUnit& unit, EComponent_Type cptType, EProperty_Type pptType, std::int32_t kind) {
  return unit.ComponentType == cptType && unit.PropertyType == pptType && unit.PropertyKind == kind;
}

}  // namespace

bool EntityProperty::Contains(const ComponentProperty* cptProperty) const {
  // Compares addresses, so two properties with equal contents count as different parts.
  return std::any_of(m_ComponentsPropertyList.begin(), m_ComponentsPropertyList.end(),
                     [&](const auto& listed) { return listed.get() == cptProperty; });
}

bool EntityProperty::AddComponent(const std::shared_ptr<ComponentProperty>& cptProperty) {
  // The property is shared with the bag item: merging it in twice would change the item for good.
  if (!cptProperty || Contains(cptProperty.get())) {
    engine::Log::Error(cptProperty ? "EntityProperty: the part's attributes are on this car already; not added again"
                                   : "EntityProperty: no part attributes to add");
    return false;
  }
  // Runs before the part's own extra units join the car, so the part receives only what the car
  // already carried. The part's units are spread afterwards by CalcPropertyExUnitEffect.
  AttrCalulateUtility::CalcPropertyExUnitToComponent(*this, *cptProperty);
  m_ComponentsPropertyList.push_back(cptProperty);
  AddPropertyExUnit(*cptProperty);
  AttrCalulateUtility::CalcPropertyExUnitEffect(*this, *cptProperty, true);
  return true;
}

void EntityProperty::AddComponentsPropertyListWithoutCalc(const std::shared_ptr<ComponentProperty>& cptProperty) {
  AddComponent(cptProperty);
}

void EntityProperty::AddComponentsPropertyList(const std::shared_ptr<ComponentProperty>& cptProperty) {
  if (!AddComponent(cptProperty)) return;
  AttrCalulateUtility::CalcComponentsProperty(*this);
  CalcProperty();
}

void EntityProperty::RemoveComponentsProperty(const std::shared_ptr<ComponentProperty>& cptProperty) {
  RemoveComponent(cptProperty, true);
}

void EntityProperty::RemoveComponent(const std::shared_ptr<ComponentProperty>& cptProperty, bool refillHp) {
  // Merging out what was never merged in would change the shared property for good.
  const auto it = std::find(m_ComponentsPropertyList.begin(), m_ComponentsPropertyList.end(), cptProperty);
  if (!cptProperty || it == m_ComponentsPropertyList.end()) {
    engine::Log::Error("EntityProperty: the part's attributes are not on this car; nothing removed");
    return;
  }
  m_ComponentsPropertyList.erase(it);
  // The part's own extra units leave the car level before the last merge below, so that merge
  // works with the units of the remaining car only.
  RemovePropertyExUnit(*cptProperty);
  AttrCalulateUtility::CalcPropertyExUnitEffect(*this, *cptProperty, false);
  // Give back what the car's kind-specific units merged into the part, so that its
  // property holds its table values again when the item is installed elsewhere.
  AttrCalulateUtility::CalcPropertyExUnitToComponent(*this, *cptProperty, false);
  AttrCalulateUtility::CalcComponentsProperty(*this);
  CalcDynamicProperty();
  // A plain removal refills Hp to the new maximum; ReleaseComponentsProperty passes false so that
  // Hp survives the teardown.
  if (refillHp) SetHp(MaxHp_);
}

void EntityProperty::ReleaseComponentsProperty() {
  // Buffs come off while the parts are still listed, because MergeKindUnitIntoParts reaches listed
  // parts only.
  RemoveActiveBuffs();
  while (!m_ComponentsPropertyList.empty()) {
    // A copy rather than a reference: RemoveComponent erases this list entry and goes on using the
    // property. The loop ends because AddComponent never lists a null, the one entry
    // RemoveComponent would refuse.
    const std::shared_ptr<ComponentProperty> last = m_ComponentsPropertyList.back();
    RemoveComponent(last, false);
  }
}

void EntityProperty::CalcDynamicProperty() {
  MaxHp_ = CalcProperty(EProperty_Type::PT_HpMax);
  Attack_ = CalcProperty(EProperty_Type::PT_Attack);
  ElectricityMax_ = CalcProperty(EProperty_Type::PT_Electricity);
  EnergyMax_ = CalcProperty(EProperty_Type::PT_Energy);
  Horsepowe_ = CalcProperty(EProperty_Type::PT_Horsepower);
  BackHorsepowe_ = CalcProperty(EProperty_Type::PT_BackHorsepower);
  BrakeHorsepowe_ = CalcProperty(EProperty_Type::PT_BrakeHorsepower);
  HandbrakeHorsepowe_ = CalcProperty(EProperty_Type::PT_HandbrakeHorsepower);
}

void EntityProperty::CalcProperty() {
  CalcDynamicProperty();
  SetHp(MaxHp_);
}

std::int32_t EntityProperty::CalcProperty(EProperty_Type eType) const {
  // Summed in 64 bits and narrowed once at the end: two parts of 2,000,000,000 give 4,000,000,000,
  // which a 32-bit sum could not hold.
  std::int64_t sum = 0;
  for (const auto& part : m_ComponentsPropertyList) sum += part->GetPropertyValue(eType);
  return AttrCalulateUtility::SaturateToInt(sum);
}

PropertyUnit* EntityProperty::GetPropertyExUnit(EComponent_Type cptType, EProperty_Type pptType, std::int32_t kind) {
  for (PropertyUnit& unit : m_PropertyEx)
    if (SameScope(unit, cptType, pptType, kind)) return &unit;
  return nullptr;
}

PropertyUnit* EntityProperty::GetPropertyExAddUnit(EComponent_Type cptType, EProperty_Type pptType, std::int32_t kind) {
  return GetPropertyExUnit(cptType, AttrCalulateUtility::GetPropertyTypeAdd(pptType), kind);
}

PropertyUnit& EntityProperty::AddPropertyEx(EComponent_Type cptType, EProperty_Type pptType, std::int32_t kind) {
  // Looking first keeps one unit for each set of three values, so repeated merges gather in the
  // same unit.
  if (PropertyUnit* unit = GetPropertyExUnit(cptType, pptType, kind)) return *unit;
  return m_PropertyEx.emplace_back(cptType, pptType, kind);
}

void EntityProperty::MergeCarUnit(const PropertyUnit& unit, bool isInstall) {
  if (isInstall) {
    // Only an install may create the car-level unit. A removal with no such unit does nothing, and
    // a unit that has been merged out stays in the list.
    AddPropertyEx(unit.ComponentType, unit.PropertyType, unit.PropertyKind).Merge(&unit, true);
  } else if (PropertyUnit* carUnit = GetPropertyExUnit(unit.ComponentType, unit.PropertyType, unit.PropertyKind)) {
    carUnit->Merge(&unit, false);
  }
}

void EntityProperty::MergeKindUnitIntoParts(const PropertyUnit& unit, bool isInstall) {
  // Units of every part type or every kind act through the part value formula instead.
  if (unit.ComponentType == EComponent_Type::CT_All || unit.PropertyKind == 0) return;
  for (const auto& part : m_ComponentsPropertyList) {
    if (part->ComponentType != unit.ComponentType || part->ComponentKind != unit.PropertyKind) continue;
    // A unit for weapons of kind 3 changes each listed weapon of kind 3 that has an own unit of
    // the same property type; a weapon without one is left as it is.
    if (PropertyUnit* own = part->GetProperty(unit.PropertyType)) own->Merge(&unit, isInstall);
  }
}

void EntityProperty::AddPropertyExUnit(const ComponentProperty& cptProperty) {
  for (const auto& [key, unit] : cptProperty.PropertyUnitExDic()) MergeCarUnit(unit, true);
}

void EntityProperty::RemovePropertyExUnit(const ComponentProperty& cptProperty) {
  for (const auto& [key, unit] : cptProperty.PropertyUnitExDic()) MergeCarUnit(unit, false);
}

void EntityProperty::AddBuffPropertyExUnit(const UnitList& list) {
  for (const PropertyUnit& unit : list) MergeCarUnit(unit, true);
}

void EntityProperty::RemoveBuffPropertyExUnit(const UnitList& list) {
  for (const PropertyUnit& unit : list) MergeCarUnit(unit, false);
}

void EntityProperty::CalcBuffProperty(const UnitList& list, bool isInstall) {
  for (const PropertyUnit& unit : list) MergeKindUnitIntoParts(unit, isInstall);
}

void EntityProperty::AddBuffPropery(const UnitList& list) {
  AddBuffPropertyExUnit(list);
  CalcBuffProperty(list, true);
  AttrCalulateUtility::CalcComponentsProperty(*this);
  CalcDynamicProperty();
}

void EntityProperty::RemoveBuffPropery(const UnitList& list) {
  RemoveBuffPropertyExUnit(list);
  CalcBuffProperty(list, false);
  AttrCalulateUtility::CalcComponentsProperty(*this);
  CalcDynamicProperty();
}

void EntityProperty::AddActiveBuff(std::int32_t buffID, UnitList units) {
  // Only the record is kept here. Merging the units is the work of AddBuffPropery, and
  // TakeActiveBuff likewise leaves them merged, so a caller has to pair record and merge itself.
  activeBuffs_.push_back(ActiveBuff{buffID, std::move(units)});
}

bool EntityProperty::TakeActiveBuff(std::int32_t buffID) {
  // The newest application goes first; all of one id carry the same units.
  for (auto it = activeBuffs_.rbegin(); it != activeBuffs_.rend(); ++it) {
    if (it->buffID != buffID) continue;
    // The base of a reverse iterator lies one past its element, hence the extra step: with three
    // entries and it on the last, it.base() is the end and std::next(it).base() is index 2.
    activeBuffs_.erase(std::next(it).base());
    return true;
  }
  return false;
}

std::size_t EntityProperty::ActiveBuffCount(std::int32_t buffID) const {
  return static_cast<std::size_t>(
      std::count_if(activeBuffs_.begin(), activeBuffs_.end(), [&](const ActiveBuff& b) { return b.buffID == buffID; }));
}

void EntityProperty::RemoveActiveBuffs() {
  while (!activeBuffs_.empty()) {
    // Moved out and popped first, so the units stay alive for the merge while the record is
    // already gone.
    const ActiveBuff last = std::move(activeBuffs_.back());
    activeBuffs_.pop_back();
    RemoveBuffPropery(last.units);
  }
}

void EntityProperty::SetHp(std::int64_t value) {
  // Clamped in 64 bits before narrowing: -5 becomes 0 and 3,000,000,000 becomes 2,147,483,647.
  // MaxHp_ is not a limit here.
  m_Hp = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}
