// Part attributes: table rows routed to the part's own units or to its extra
// units, the keys of extra units and the percentage companions.
#include <gtest/gtest.h>

#include <tuple>

#include "vehicle/AttrCalulateUtility.h"
#include "vehicle/AttrTestSupport.h"
#include "vehicle/ComponentProperty.h"

namespace {

using namespace attr_test;

// A row becomes an own unit when both its component type and its subclass match the part, and
// AddPropertyUnit then returns the unit. Any other row is filed as an extra unit under a key that
// names its target, and the call returns null.
TEST(ComponentProperty, RowsOfThePartsTypeAndKindAreOwnUnitsOthersAreExtraUnits) {
  ComponentProperty weapon(EComponent_Type::CT_Weapon, 3);
  const Public_AttrBaseColl own = Row({.componentType = kWeapon, .subclassType = 3, .abilityType = kAttack, .fixedValue = 40});
  PropertyUnit* unit = weapon.AddPropertyUnit(own);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit, weapon.GetProperty(EProperty_Type::PT_Attack));
  EXPECT_EQ(std::tie(unit->ComponentType, unit->PropertyKind), std::make_tuple(EComponent_Type::CT_Weapon, 3));
  // Same attribute kind, level and bucket: one bucket holding the sums.
  weapon.AddPropertyUnit(Row({.componentType = kWeapon, .subclassType = 3, .abilityType = kAttack, .fixedValue = 2, .percent = 500}));
  EXPECT_EQ(weapon.PropertyUnitsDic().size(), 1u);
  // The second row is merged into the existing unit, so the pointer from the first call still
  // serves. The fixed values add up to 40 + 2, and percent is counted in ten-thousandths, so 500
  // means 5 percent.
  EXPECT_EQ(unit->GetPropertyLevel(EProperty_Level::PL_Level0).PropertyClassifyDic().size(), 1u);
  EXPECT_EQ(weapon.GetPropertyResult(EProperty_Type::PT_Attack), 44);  // 42 x 1.05 = 44.1
  EXPECT_TRUE(weapon.PropertyUnitExDic().empty());

  // The same row on a weapon of another kind contributes to weapons of kind 3 instead.
  ComponentProperty other(EComponent_Type::CT_Weapon, 5);
  EXPECT_EQ(other.AddPropertyUnit(own), nullptr);
  EXPECT_TRUE(other.PropertyUnitsDic().empty());
  // The key names the receivers, not the owner: type 2, kind 3, attribute 3, although the part
  // holding the unit is of kind 5.
  ASSERT_NE(other.GetPropertyEx("2_3_3"), nullptr);
  EXPECT_EQ(other.GetPropertyEx("2_3_3")->Result, 40);
  EXPECT_EQ(other.GetPropertyEx("2_3_3")->ComponentType, EComponent_Type::CT_Weapon);

  // Type 0 with kind 0 addresses every part instead of one group, which gives the key 0_0_1 for
  // attribute 1.
  other.AddPropertyUnit(Row({.componentType = 0, .subclassType = 0, .abilityType = kHpMax, .fixedValue = 9}));
  ASSERT_NE(other.GetPropertyEx("0_0_1"), nullptr);
  EXPECT_EQ(other.GetPropertyEx("0_0_1")->Result, 9);
  EXPECT_EQ(other.GetPropertyEx("0_0_3"), nullptr);
}

TEST(ComponentProperty, MissingUnitsReadZeroAndKeysFindOnlyThePartsOwnType) {
  ComponentProperty weapon(EComponent_Type::CT_Weapon, 3);
  weapon.AddPropertyUnit(Row({.componentType = kWeapon, .subclassType = 3, .abilityType = kAttack, .fixedValue = 40}));
  weapon.AddPropertyUnit(Row({.componentType = kWeapon, .subclassType = 3, .abilityType = kAttackAdd, .fixedValue = 700}));
  // Reading an attribute the part lacks gives 0, so callers need no check beforehand.
  EXPECT_EQ(weapon.GetPropertyValue(EProperty_Type::PT_HpMax), 0);
  EXPECT_EQ(weapon.GetPropertyResult(EProperty_Type::PT_HpMax), 0);
  // The value differs from the result: the result follows from the rows added to the part, while
  // the value stays 0 until a car fills it in.
  EXPECT_EQ(weapon.GetPropertyValue(EProperty_Type::PT_Attack), 0);  // no car has computed it yet
  EXPECT_EQ(weapon.GetPropertyAdd(EProperty_Type::PT_Attack), weapon.GetProperty(EProperty_Type::PT_AttackAdd));
  // Energy has no percentage companion, so there is no unit to look for.
  EXPECT_EQ(weapon.GetPropertyAdd(EProperty_Type::PT_Energy), nullptr);

  EXPECT_EQ(weapon.GetProperty(std::string("2_3_3")), weapon.GetProperty(EProperty_Type::PT_Attack));
  EXPECT_EQ(weapon.GetProperty(std::string("2_5_3")), nullptr);  // another kind
  EXPECT_EQ(weapon.GetProperty(std::string("4_3_3")), nullptr);  // another type
  EXPECT_EQ(weapon.GetProperty(std::string("2_3_1")), nullptr);  // a kind it has no unit of
  // A key with fewer than three pieces cannot be parsed and finds nothing.
  EXPECT_EQ(weapon.GetProperty(std::string("2_3")), nullptr);
}

TEST(AttrCalulateUtility, KeysOrderKindBeforeAttributeKind) {
  // The arguments come as type, attribute, kind, but the key is written type, kind, attribute:
  // weapon, attack and 5 become 2_5_3.
  EXPECT_EQ(AttrCalulateUtility::GenerateKey(EComponent_Type::CT_Weapon, EProperty_Type::PT_Attack, 5), "2_5_3");
  EXPECT_EQ(AttrCalulateUtility::GenerateKey(EComponent_Type::CT_All, EProperty_Type::PT_HpMax, 0), "0_0_1");

  struct Case {
    const char* key;
    int type, kind, property;
  };
  // A key is taken as a whole or not at all: in 2_5 both pieces are numbers, yet type and kind
  // come back as -1 and the attribute as 0. A kind of -1 inside a complete key is read as it
  // stands.
  const Case cases[] = {
      {"2_5_3", 2, 5, 3}, {"0_0_101", 0, 0, 101}, {"4_-1_7_9", 4, -1, 7},  // further pieces are ignored
      {"2_5", -1, -1, 0}, {"", -1, -1, 0},      {"2__3", -1, -1, 0},   {"a_1_3", -1, -1, 0},
  };
  for (const Case& c : cases) {
    // The three outputs start without a value, so ParseKey has to set each of them for a malformed
    // key as well.
    EComponent_Type type;
    EProperty_Type property;
    std::int32_t kind;
    AttrCalulateUtility::ParseKey(c.key, type, property, kind);
    EXPECT_EQ(std::make_tuple(static_cast<int>(type), kind, static_cast<int>(property)),
              std::make_tuple(c.type, c.kind, c.property))
        << c.key;
  }
}

TEST(AttrCalulateUtility, EveryAmountKindButEnergyHasAPercentageCompanion) {
  // For kinds 1 to 8 the companion is the kind plus 100, as 3 gives 103, with 4 as the exception.
  // Everything else tried, including the companions themselves and -1, gives 0.
  const std::pair<int, int> cases[] = {{1, 101}, {2, 102}, {3, 103}, {4, 0},   {5, 105}, {6, 106}, {7, 107},
                                       {8, 108}, {0, 0},   {101, 0}, {103, 0}, {104, 0}, {109, 0}, {-1, 0}};
  for (const auto& [kind, companion] : cases)
    EXPECT_EQ(static_cast<int>(AttrCalulateUtility::GetPropertyTypeAdd(static_cast<EProperty_Type>(kind))), companion) << kind;
}

}  // namespace
