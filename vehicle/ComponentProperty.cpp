/*
 * Stores a part's attributes in two maps: own units keyed by attribute kind, and extra units keyed
 * by a text made of part type, attribute kind and part kind. Table rows enter through
 * AddPropertyUnit, which picks the map; the add methods create missing units, while the getters
 * only look up and never insert.
 */
#include "vehicle/ComponentProperty.h"

#include "tables/vehicle_parts/VehiclePartTables.h"
#include "vehicle/AttrCalulateUtility.h"

PropertyUnit* ComponentProperty::AddPropertyUnit(const Public_AttrBaseColl& attrBaseLib) {
  if (attrBaseLib.componentType == static_cast<int>(ComponentType) && attrBaseLib.subclassType == ComponentKind) {
    PropertyUnit& own = AddProperty(static_cast<EProperty_Type>(attrBaseLib.abilityType));
    own.SetProperty(attrBaseLib, Operate_Type::OT_Relative);
    return &own;
  }
  AddPropertyExUnit(attrBaseLib);
  // Null tells the caller that the row went to the extra units, not that it was dropped.
  return nullptr;
}

PropertyUnit& ComponentProperty::AddProperty(EProperty_Type eType) {
  // An existing unit is returned unchanged, since try_emplace builds one only for a new key. Map
  // nodes don't move, so the reference stays valid when further units are added.
  return m_PropertyUnitsDic.try_emplace(eType, ComponentType, eType, ComponentKind).first->second;
}

PropertyUnit& ComponentProperty::AddPropertyExUnit(const Public_AttrBaseColl& attrBaseLib) {
  PropertyUnit& unit = AddPropertyEx(static_cast<EComponent_Type>(attrBaseLib.componentType),
                                     static_cast<EProperty_Type>(attrBaseLib.abilityType), attrBaseLib.subclassType);
  unit.SetProperty(attrBaseLib, Operate_Type::OT_Relative);
  return unit;
}

PropertyUnit& ComponentProperty::AddPropertyEx(EComponent_Type cptType, EProperty_Type pptType, std::int32_t kind) {
  return m_PropertyUnitExDic.try_emplace(AttrCalulateUtility::GenerateKey(cptType, pptType, kind), cptType, pptType, kind)
      .first->second;
}

PropertyUnit* ComponentProperty::GetProperty(EProperty_Type eType) {
  const auto it = m_PropertyUnitsDic.find(eType);
  return it == m_PropertyUnitsDic.end() ? nullptr : &it->second;
}

const PropertyUnit* ComponentProperty::GetProperty(EProperty_Type eType) const {
  // Casting const away is sound here because the other overload only searches the map.
  return const_cast<ComponentProperty*>(this)->GetProperty(eType);
}

PropertyUnit* ComponentProperty::GetProperty(const std::string& key) {
  EComponent_Type cptType;
  EProperty_Type pptType;
  std::int32_t kind;
  AttrCalulateUtility::ParseKey(key, cptType, pptType, kind);
  // The key must match in both part type and kind; its attribute kind then selects the own unit,
  // and extra units are not searched.
  if (cptType != ComponentType || kind != ComponentKind) return nullptr;
  return GetProperty(pptType);
}

std::int32_t ComponentProperty::GetPropertyValue(EProperty_Type eType) const {
  const PropertyUnit* unit = GetProperty(eType);
  return unit ? unit->Value : 0;
}

std::int32_t ComponentProperty::GetPropertyResult(EProperty_Type eType) const {
  return AttrCalulateUtility::GetPropertyUnitResult(GetProperty(eType));
}

PropertyUnit* ComponentProperty::GetPropertyAdd(EProperty_Type eType) {
  // The companion is an own unit under a different attribute kind, so it is null until one has
  // been added.
  return GetProperty(AttrCalulateUtility::GetPropertyTypeAdd(eType));
}

const PropertyUnit* ComponentProperty::GetPropertyAdd(EProperty_Type eType) const {
  return GetProperty(AttrCalulateUtility::GetPropertyTypeAdd(eType));
}

PropertyUnit* ComponentProperty::GetPropertyEx(const std::string& key) {
  const auto it = m_PropertyUnitExDic.find(key);
  return it == m_PropertyUnitExDic.end() ? nullptr : &it->second;
}
