#pragma once
// The attribute state of one car: the shared properties of its parts, the
// car-level units gathered from their extra units and from active attribute
// buffs, and the totals the game reads.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "vehicle/PropertyUnit.h"
#include "vehicle/VehicleTypes.h"

class ComponentProperty;

class EntityProperty {
 public:
  using ComponentList = std::vector<std::shared_ptr<ComponentProperty>>;
  using UnitList = std::vector<PropertyUnit>;

  EntityProperty() = default;
  EntityProperty(const EntityProperty&) = delete;
  EntityProperty& operator=(const EntityProperty&) = delete;

  /// The parts on the car, in the order they were added (not owned: shared with the part data).
  const ComponentList& ComponentsPropertyList() const { return m_ComponentsPropertyList; }
  /// The car-level units, in the order they were made.
  const std::deque<PropertyUnit>& PropertyEx() const { return m_PropertyEx; }

  /// Adds a part: it receives the car's kind-specific units, its extra units join the car's
  /// and reach the matching parts; then every value and total is recomputed and Hp = MaxHp.
  /// A part already on the car is logged and not added again.
  void AddComponentsPropertyList(const std::shared_ptr<ComponentProperty>& cptProperty);
  /// The same merges without recomputing values, totals or Hp.
  void AddComponentsPropertyListWithoutCalc(const std::shared_ptr<ComponentProperty>& cptProperty);
  /// Removes a part added before, undoing every merge it took part in; then recomputes and
  /// Hp = MaxHp. A part not on the car is logged and changes nothing.
  void RemoveComponentsProperty(const std::shared_ptr<ComponentProperty>& cptProperty);
  /// Gives back everything this car merged into its shared part properties: takes off the
  /// attribute buffs still on it, then removes every part, newest first, leaving Hp as it is.
  /// For a car that is dropped with its parts on.
  void ReleaseComponentsProperty();

  /// Recomputes the eight totals from the part values; Hp is untouched.
  void CalcDynamicProperty();
  /// CalcDynamicProperty, then Hp = MaxHp.
  void CalcProperty();
  /// The sum of the listed parts' Value of their own unit of eType.
  std::int32_t CalcProperty(EProperty_Type eType) const;

  /// The first car-level unit of those three values, or none.
  PropertyUnit* GetPropertyExUnit(EComponent_Type cptType, EProperty_Type pptType, std::int32_t kind);
  /// As GetPropertyExUnit for the percentage companion of pptType.
  PropertyUnit* GetPropertyExAddUnit(EComponent_Type cptType, EProperty_Type pptType, std::int32_t kind);
  /// The car-level unit of those three values, appended when absent.
  PropertyUnit& AddPropertyEx(EComponent_Type cptType, EProperty_Type pptType, std::int32_t kind);
  /// Merges every extra unit of the part into the car-level unit of its three values.
  void AddPropertyExUnit(const ComponentProperty& cptProperty);
  /// Merges every extra unit of the part out of the present car-level unit of its three values.
  void RemovePropertyExUnit(const ComponentProperty& cptProperty);
  /// The same two merges for a buff's modifier units.
  void AddBuffPropertyExUnit(const UnitList& list);
  void RemoveBuffPropertyExUnit(const UnitList& list);
  /// Merges the kind-specific units of the list into (isInstall) or out of the matching parts.
  void CalcBuffProperty(const UnitList& list, bool isInstall);
  /// Merges a unit of one part type and one kind (neither 0) into (isInstall) or out of the own
  /// units of the matching parts; any other unit is skipped.
  void MergeKindUnitIntoParts(const PropertyUnit& unit, bool isInstall);
  /// Adds or removes a buff's modifier units and recomputes values and totals; Hp is untouched.
  void AddBuffPropery(const UnitList& list);
  void RemoveBuffPropery(const UnitList& list);

  /// Records one application of an attribute buff with the units it added.
  void AddActiveBuff(std::int32_t buffID, UnitList units);
  /// Forgets one recorded application of the buff; false when none is recorded.
  bool TakeActiveBuff(std::int32_t buffID);
  /// The number of recorded applications of the buff.
  std::size_t ActiveBuffCount(std::int32_t buffID) const;
  /// Takes off every recorded buff application, newest first (the end of a fight).
  void RemoveActiveBuffs();

  /// Current hit points.
  std::int32_t Hp() const { return m_Hp; }
  /// Stores the value: a negative one as 0, one above the 32-bit range as its largest value.
  void SetHp(std::int64_t value);

  std::int32_t MaxHp() const { return MaxHp_; }
  std::int32_t Attack() const { return Attack_; }
  std::int32_t ElectricityMax() const { return ElectricityMax_; }
  std::int32_t EnergyMax() const { return EnergyMax_; }
  std::int32_t Horsepowe() const { return Horsepowe_; }
  std::int32_t BackHorsepowe() const { return BackHorsepowe_; }
  std::int32_t BrakeHorsepowe() const { return BrakeHorsepowe_; }
  std::int32_t HandbrakeHorsepowe() const { return HandbrakeHorsepowe_; }

 private:
  struct ActiveBuff {
    std::int32_t buffID;
    UnitList units;
  };

  bool Contains(const ComponentProperty* cptProperty) const;
  bool AddComponent(const std::shared_ptr<ComponentProperty>& cptProperty);
  // Merges the unit into (isInstall: made when absent) or out of the car-level unit of its three values.
  void MergeCarUnit(const PropertyUnit& unit, bool isInstall);
  void RemoveComponent(const std::shared_ptr<ComponentProperty>& cptProperty, bool refillHp);

  ComponentList m_ComponentsPropertyList;
  // A deque keeps the units in place as it grows: callers hold pointers to them.
  std::deque<PropertyUnit> m_PropertyEx;
  std::vector<ActiveBuff> activeBuffs_;
  std::int32_t m_Hp = 0;
  // The totals; the names the game reads them by are the accessors above.
  std::int32_t MaxHp_ = 0;
  std::int32_t Attack_ = 0;
  std::int32_t ElectricityMax_ = 0;
  std::int32_t EnergyMax_ = 0;
  std::int32_t Horsepowe_ = 0;
  std::int32_t BackHorsepowe_ = 0;
  std::int32_t BrakeHorsepowe_ = 0;
  std::int32_t HandbrakeHorsepowe_ = 0;
};
