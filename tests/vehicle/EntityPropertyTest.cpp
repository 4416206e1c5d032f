// Car attribute totals: the part value formula on a car, the merges of extra
// units into the car and into matching parts, their removal, the totals, hit
// points, and giving the shared part properties back when a car is dropped.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/log/Log.h"
#include "vehicle/AttrCalulateUtility.h"
#include "vehicle/AttrTestSupport.h"
#include "vehicle/EntityProperty.h"

namespace {

using namespace attr_test;

// The table records below take componentType as a plain int, so the enum value is cast once here.
constexpr int kAssist = static_cast<int>(EComponent_Type::CT_Assist);

// A modifier unit of a buff: a flat amount in level 0, bucket 0.
PropertyUnit Modifier(EComponent_Type type, EProperty_Type property, int kind, int base) {
  // The amount is in the property's own units: 10 on PT_Attack is ten attack, while 1000 on an Add
  // property such as PT_HpMaxAdd is 10 %, because percentages count in ten-thousandths. The tests
  // hand the unit to AddBuffPropery, and its type and kind decide which parts it reaches.
  PropertyUnit unit(type, property, kind);
  BuffProperty modifier;
  modifier._base = base;
  unit.SetProperty(modifier, Operate_Type::OT_Relative);
  return unit;
}

// Takes a snapshot of the inputs of the car's extra units in list order, so two snapshots can be
// compared position by position to prove that an add and a remove cancel out.
std::vector<InputMap> CarUnitInputs(const EntityProperty& car) {
  std::vector<InputMap> out;
  for (const PropertyUnit& unit : car.PropertyEx()) out.push_back(Inputs(unit));
  return out;
}
// The unit is dereferenced unchecked, so ask only for a property the part has a record of.
InputMap OwnInputs(const ComponentProperty& part, EProperty_Type type) { return Inputs(*part.GetProperty(type)); }

// A part that gives every part 20 attack and weapons 5 % attack, with no attack of its own.
std::shared_ptr<ComponentProperty> Donor() {
  // Neither record names the body's own type and kind, so both become extra units of the car.
  // Component type 0 addresses all parts, and subclass 0 covers every kind of the type; the 500 is
  // 5 % in ten-thousandths.
  return Part(EComponent_Type::CT_VehicleBody, 1,
              {{.componentType = 0, .subclassType = 0, .abilityType = kAttack, .fixedValue = 20},
               {.componentType = kWeapon, .subclassType = 0, .abilityType = kAttackAdd, .fixedValue = 500}});
}
// Both records carry the part's own type and kind, which makes them its own values and not gifts
// to other parts. A kAttackAdd record is written even when attackAdd is 0.
std::shared_ptr<ComponentProperty> Attacker(EComponent_Type type, int kind, int attack, int attackAdd = 0) {
  return Part(type, kind,
              {{.componentType = static_cast<int>(type), .subclassType = kind, .abilityType = kAttack, .fixedValue = attack},
               {.componentType = static_cast<int>(type), .subclassType = kind, .abilityType = kAttackAdd, .fixedValue = attackAdd}});
}

// The percentages are summed before they are applied: the weapon has 1000 of its own plus 500 from
// the donor, so 120 x 1.15 = 138. The wheel does not match the weapon-only record and stays at 120
// x 1.1 = 132.
TEST(EntityProperty, PartValueAddsAllPartsAndPartTypeTermsToItsOwn) {
  EntityProperty car;
  const auto weapon = Attacker(EComponent_Type::CT_Weapon, 1, 100, 1000);
  const auto wheel = Attacker(EComponent_Type::CT_Wheel, 1, 100, 1000);
  car.AddComponentsPropertyList(Donor());
  car.AddComponentsPropertyList(weapon);
  car.AddComponentsPropertyList(wheel);
  EXPECT_EQ(weapon->GetPropertyValue(EProperty_Type::PT_Attack), 138);  // (100 + 20) x 1.15
  EXPECT_EQ(wheel->GetPropertyValue(EProperty_Type::PT_Attack), 132);   // (100 + 20) x 1.1
  // GetPropertyResult reads only the part's own attack unit, so neither the donor's 20 nor the
  // weapon's own 10 % shows in it.
  EXPECT_EQ(weapon->GetPropertyResult(EProperty_Type::PT_Attack), 100);  // its own cascade is untouched
  // A companion's own value takes the car's terms of its kind too.
  EXPECT_EQ(weapon->GetPropertyValue(EProperty_Type::PT_AttackAdd), 1500);
  EXPECT_EQ(wheel->GetPropertyValue(EProperty_Type::PT_AttackAdd), 1000);
  // 138 + 132. The donor adds nothing itself, although its 20 attack is addressed to all parts.
  EXPECT_EQ(car.Attack(), 270);
}

TEST(EntityProperty, PercentageSumsOfMinusOneHundredPercentFloorAtZeroAndHitPointsAtOne) {
  struct Case {
    int property, amount, percent, value;
  };
  // Values are cut down to whole numbers: 100 at -9999 leaves 0.01 and gives 0, and 100 at -9900
  // leaves exactly 1. Sums below -100 % do not turn negative. Hit points stop at 1 even from an
  // amount of 0, while 250 at 2000 is the plain case, 250 x 1.2 = 300.
  const Case cases[] = {
      {kAttack, 100, -10000, 0}, {kAttack, 100, -15000, 0}, {kAttack, 100, -9999, 0}, {kAttack, 100, -9900, 1},
      {kHpMax, 100, -10000, 1},  {kHpMax, 100, -20000, 1},  {kHpMax, 0, 0, 1},        {kHpMax, 250, 2000, 300},
  };
  for (const Case& c : cases) {
    // A fresh car for each case keeps the terms of one case out of the next.
    EntityProperty car;
    // The percentage record's ability type is the property's number plus 100, which is how an
    // amount finds its percentage companion.
    const auto part = Part(EComponent_Type::CT_Weapon, 1,
                           {{.componentType = kWeapon, .subclassType = 1, .abilityType = c.property, .fixedValue = c.amount},
                            {.componentType = kWeapon, .subclassType = 1, .abilityType = c.property + 100, .fixedValue = c.percent}});
    car.AddComponentsPropertyList(part);
    EXPECT_EQ(part->GetPropertyValue(static_cast<EProperty_Type>(c.property)), c.value)
        << c.property << ": " << c.amount << " at " << c.percent;
  }
  EntityProperty car;
  // The record leaves fixedValue out, so the body brings 0 hit points. The floor lifts the maximum
  // to 1, and the current value is filled up to it.
  car.AddComponentsPropertyList(Part(EComponent_Type::CT_VehicleBody, 1, {{.componentType = kBody, .subclassType = 1, .abilityType = kHpMax}}));
  EXPECT_EQ(std::make_pair(car.MaxHp(), car.Hp()), std::make_pair(1, 1));
  // Energy has no such floor; without any energy record the maximum is 0.
  EXPECT_EQ(car.EnergyMax(), 0);
}

TEST(EntityProperty, PartsRefillHitPointsAndBuffsChangeOnlyTheMaximum) {
  EntityProperty car;
  const auto body = Part(EComponent_Type::CT_VehicleBody, 1,
                         {{.componentType = kBody, .subclassType = 1, .abilityType = kHpMax, .fixedValue = 1000}});
  car.AddComponentsPropertyList(body);
  EXPECT_EQ(car.Hp(), 1000);
  // Damage first, so that the refill by the next part is visible.
  car.SetHp(400);
  const auto wheel = Part(EComponent_Type::CT_Wheel, 1,
                          {{.componentType = kWheel, .subclassType = 1, .abilityType = kHpMax, .fixedValue = 50},
                           {.componentType = kWheel, .subclassType = 1, .abilityType = 5, .fixedValue = 300}});
  // Adding a part fills current hit points to the new maximum, here from 400 to 1000 + 50, not
  // merely by the 50 the wheel brings.
  car.AddComponentsPropertyList(wheel);
  EXPECT_EQ(std::make_tuple(car.MaxHp(), car.Hp(), car.Horsepowe()), std::make_tuple(1050, 1050, 300));

  std::vector<PropertyUnit> buff;
  buff.push_back(Modifier(EComponent_Type::CT_All, EProperty_Type::PT_HpMaxAdd, 0, 1000));
  // Again below the maximum, so a refill by the buff would show up.
  car.SetHp(500);
  car.AddBuffPropery(buff);
  // The 10 % applies to each part's value, 1000 x 1.1 and 50 x 1.1, and the car adds up the
  // results.
  EXPECT_EQ(std::make_pair(car.MaxHp(), car.Hp()), std::make_pair(1155, 500));  // 1100 + 55
  // Removal takes the same units that were added, and it leaves the current 500 alone, as adding
  // did.
  car.RemoveBuffPropery(buff);
  EXPECT_EQ(std::make_pair(car.MaxHp(), car.Hp()), std::make_pair(1050, 500));

  // Removing a part refills as well: the current 500 jumps to the new maximum of 1000.
  car.RemoveComponentsProperty(wheel);
  EXPECT_EQ(std::make_tuple(car.MaxHp(), car.Hp(), car.Horsepowe()), std::make_tuple(1000, 1000, 0));
  // SetHp clamps to the range 0 to 2147483647. It does not clamp to MaxHp, which is 1000 here, so
  // a caller that needs that limit must apply it.
  car.SetHp(-5);
  EXPECT_EQ(car.Hp(), 0);
  car.SetHp(5000000000LL);
  EXPECT_EQ(car.Hp(), 2147483647);
}

// The order early, otherKind, giver, late covers both directions of the merge: the giver must
// reach a matching weapon already on the car, and a weapon added later must pick the gift up on
// arrival.
TEST(EntityProperty, KindSpecificExtraUnitsReachMatchingPartsAddedBeforeAndAfterAndAreGivenBack) {
  EntityProperty car;
  // An assist weapon that gives weapons of kind 3 25 attack.
  const auto giver = Part(EComponent_Type::CT_Assist, 1,
                          {{.componentType = kAssist, .subclassType = 1, .abilityType = kHpMax, .fixedValue = 10},
                           {.componentType = kWeapon, .subclassType = 3, .abilityType = kAttack, .fixedValue = 25}});
  const auto early = Attacker(EComponent_Type::CT_Weapon, 3, 100);
  const auto otherKind = Attacker(EComponent_Type::CT_Weapon, 5, 100);
  const auto late = Attacker(EComponent_Type::CT_Weapon, 3, 60);
  // Recorded before the weapon joins the car, as the state that removal has to restore.
  const InputMap lateTable = OwnInputs(*late, EProperty_Type::PT_Attack);
  car.AddComponentsPropertyList(early);
  car.AddComponentsPropertyList(otherKind);
  car.AddComponentsPropertyList(giver);
  car.AddComponentsPropertyList(late);
  EXPECT_EQ(early->GetPropertyValue(EProperty_Type::PT_Attack), 125);
  // Kind 5 does not match the gift for kind 3.
  EXPECT_EQ(otherKind->GetPropertyValue(EProperty_Type::PT_Attack), 100);
  EXPECT_EQ(late->GetPropertyValue(EProperty_Type::PT_Attack), 85);
  // A gift for one kind is written into the part's own unit, so the plain result rises too.
  // All-parts terms are only added when the value is worked out and leave the result as it was.
  EXPECT_EQ(early->GetPropertyResult(EProperty_Type::PT_Attack), 125);  // merged into its own unit
  // 125 + 100 + 85; the giver itself has hit points but no attack.
  EXPECT_EQ(car.Attack(), 310);

  // A weapon leaving while the giver stays takes its table values with it, and counts once on return.
  car.RemoveComponentsProperty(late);
  EXPECT_EQ(OwnInputs(*late, EProperty_Type::PT_Attack), lateTable);
  EXPECT_EQ(late->GetPropertyResult(EProperty_Type::PT_Attack), 60);
  car.AddComponentsPropertyList(late);
  // 60 + 25 again. Had the removal left the first gift in the part, this would be 110.
  EXPECT_EQ(late->GetPropertyValue(EProperty_Type::PT_Attack), 85);

  // The gift must be taken out of both weapons of kind 3, including the one that left and came
  // back, which brings the total to 100 + 100 + 60.
  car.RemoveComponentsProperty(giver);
  EXPECT_EQ(early->GetPropertyValue(EProperty_Type::PT_Attack), 100);
  EXPECT_EQ(late->GetPropertyValue(EProperty_Type::PT_Attack), 60);
  EXPECT_EQ(OwnInputs(*late, EProperty_Type::PT_Attack), lateTable);
  EXPECT_EQ(car.Attack(), 260);
}

TEST(EntityProperty, AddingAndRemovingAPartLeavesTheOtherPartsAndCarUnitsAsTheyWere) {
  EntityProperty car;
  const auto weapon = Attacker(EComponent_Type::CT_Weapon, 3, 100, 1000);
  car.AddComponentsPropertyList(Donor());
  car.AddComponentsPropertyList(weapon);
  car.AddComponentsPropertyList(Attacker(EComponent_Type::CT_Wheel, 2, 40));
  // Car units, the weapon's inputs and the total are all recorded, since a leftover could hide in
  // one of them without moving the others.
  const auto carUnits = CarUnitInputs(car);
  const auto weaponInputs = OwnInputs(*weapon, EProperty_Type::PT_Attack);
  const int attack = car.Attack();

  // The four records take four routes: the visitor's own attack, a gift merged into the weapon of
  // kind 3, a percentage for all parts, and an all-parts amount tied to kind 3, which is stored
  // without changing a value.
  const auto visitor = Part(EComponent_Type::CT_Assist, 2,
                            {{.componentType = kAssist, .subclassType = 2, .abilityType = kAttack, .fixedValue = 7},
                             {.componentType = kWeapon, .subclassType = 3, .abilityType = kAttack, .fixedValue = 30},
                             {.componentType = 0, .subclassType = 0, .abilityType = kAttackAdd, .fixedValue = 1000},
                             {.componentType = 0, .subclassType = 3, .abilityType = kAttack, .fixedValue = 999}});
  car.AddComponentsPropertyList(visitor);
  // Makes sure the visitor had an effect; without it the checks after the removal would prove
  // nothing.
  EXPECT_NE(car.Attack(), attack);
  car.RemoveComponentsProperty(visitor);

  EXPECT_EQ(car.Attack(), attack);
  EXPECT_EQ(OwnInputs(*weapon, EProperty_Type::PT_Attack), weaponInputs);
  // Units created for the visitor stay in the car's list with their inputs cleared, so the list
  // may be longer than before. The earlier units must keep their positions, and only that front
  // part is compared with the first snapshot.
  auto after = CarUnitInputs(car);
  ASSERT_GE(after.size(), carUnits.size());
  for (std::size_t i = carUnits.size(); i < after.size(); ++i) EXPECT_TRUE(after[i].empty()) << i;  // stay, emptied
  after.resize(carUnits.size());
  EXPECT_EQ(after, carUnits);
}

TEST(EntityProperty, AllPartsUnitOfOneKindChangesNoValue) {
  EntityProperty car;
  const auto weapon = Attacker(EComponent_Type::CT_Weapon, 3, 100);
  car.AddComponentsPropertyList(weapon);
  car.AddComponentsPropertyList(Part(EComponent_Type::CT_VehicleBody, 1,
                                     {{.componentType = 0, .subclassType = 3, .abilityType = kAttack, .fixedValue = 50}}));
  // The unit exists on the car, so the unchanged 100 below comes from the value formula skipping
  // it, not from the record being dropped on the way in.
  EXPECT_NE(car.GetPropertyExUnit(EComponent_Type::CT_All, EProperty_Type::PT_Attack, 3), nullptr);
  EXPECT_EQ(weapon->GetPropertyValue(EProperty_Type::PT_Attack), 100);
}

TEST(EntityProperty, APartIsCountedOnceAndOnlyPartsOnTheCarAreRemoved) {
  EntityProperty car;
  const auto giver = Part(EComponent_Type::CT_Assist, 1,
                          {{.componentType = kWeapon, .subclassType = 3, .abilityType = kAttack, .fixedValue = 25}});
  const auto weapon = Attacker(EComponent_Type::CT_Weapon, 3, 100);
  car.AddComponentsPropertyList(weapon);
  car.AddComponentsPropertyList(giver);
  // Capturing starts after the two valid additions, so only refused calls are counted.
  engine::LogCapture log;
  car.AddComponentsPropertyList(giver);
  car.AddComponentsPropertyListWithoutCalc(weapon);
  car.AddComponentsPropertyList(nullptr);
  // One error each for the giver already on the car, the weapon already on it, which the variant
  // without calculation refuses too, and the null part.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 3u);
  EXPECT_EQ(car.ComponentsPropertyList().size(), 2u);
  // 100 + 25; a second count of the giver would make it 150.
  EXPECT_EQ(weapon->GetPropertyValue(EProperty_Type::PT_Attack), 125);

  const auto stranger = Attacker(EComponent_Type::CT_Weapon, 3, 100);
  // The stranger has the matching type and kind but never joined, so it is refused and must not
  // lose 25 attack it was never given. The giver's first removal is valid and its second is
  // refused, which raises the errors from 3 to 5.
  car.RemoveComponentsProperty(stranger);
  car.RemoveComponentsProperty(giver);
  car.RemoveComponentsProperty(giver);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 5u);
  EXPECT_EQ(stranger->GetPropertyResult(EProperty_Type::PT_Attack), 100);
  EXPECT_EQ(weapon->GetPropertyValue(EProperty_Type::PT_Attack), 100);
  EXPECT_EQ(car.Attack(), 100);
}

TEST(EntityProperty, ADroppedCarGivesItsPartsBackSoTheNextCarCountsThemOnce) {
  const auto giver = Part(EComponent_Type::CT_Assist, 1,
                          {{.componentType = kWeapon, .subclassType = 3, .abilityType = kAttack, .fixedValue = 25}});
  const auto weapon = Attacker(EComponent_Type::CT_Weapon, 3, 100);
  const InputMap table = OwnInputs(*weapon, EProperty_Type::PT_Attack);
  // Both passes use the same weapon and giver, as two fights in a row would. Anything the first
  // car left merged in the weapon would raise the second pass above 135.
  for (int car = 0; car < 2; ++car) {
    EntityProperty fight;
    fight.AddComponentsPropertyList(weapon);
    fight.AddComponentsPropertyList(giver);
    std::vector<PropertyUnit> buff;
    buff.push_back(Modifier(EComponent_Type::CT_Weapon, EProperty_Type::PT_Attack, 3, 10));
    fight.AddBuffPropery(buff);
    // The buff is merged first and then moved into the active list. The release below has to undo
    // its 10 attack as well, and after the move this vector must not be used again.
    fight.AddActiveBuff(77, std::move(buff));
    // 100 of its own + 25 from the giver + 10 from the buff.
    EXPECT_EQ(weapon->GetPropertyValue(EProperty_Type::PT_Attack), 135) << car;
    fight.SetHp(50);
    // The merges live in the shared parts and not in the car, so they must be taken out before the
    // car goes out of scope.
    fight.ReleaseComponentsProperty();
    EXPECT_TRUE(fight.ComponentsPropertyList().empty());
    EXPECT_EQ(fight.ActiveBuffCount(77), 0u);
    // Unlike the removal of a single part, the release does not refill hit points.
    EXPECT_EQ(fight.Hp(), 50);
    EXPECT_EQ(OwnInputs(*weapon, EProperty_Type::PT_Attack), table) << car;
  }
}

}  // namespace
