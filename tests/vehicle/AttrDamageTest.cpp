// The damage and heal formulas: the speed factor of a hit, attribute damage and
// heal, part damage, the fixed forms, and what out-of-range or not-a-number
// combat parameters do to them.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/log/Log.h"
#include "vehicle/AttrCalulateUtility.h"
#include "vehicle/AttrTestSupport.h"
#include "vehicle/EntityProperty.h"

namespace {

using namespace attr_test;

// These are 2^31 - 1 and -2^31. The negative one has no positive counterpart in an int, which the
// saturation test makes use of.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
// The log is searched for this text, so it has to match the logged message character by character.
const char* const kZeroSpeedError = "被除数攻击方可以造成伤害的速率不能为0！！！！！！";

// An attacking part whose attack value on its car is `attack`.
std::unique_ptr<ComponentProperty> Attacker(int attack, float attackParam = 1.0f, float skillValue = 0.0f) {
  auto part = std::make_unique<ComponentProperty>(EComponent_Type::CT_Weapon, 1);
  // The value is set directly on the part, so the formulas can be tested without putting the
  // attacker on a car.
  part->AddProperty(EProperty_Type::PT_Attack).Value = attack;
  part->AttackParam = attackParam;
  part->SkillValue = skillValue;
  return part;
}
void ScaleWithSpeed(ComponentProperty& part, float damageVelocity, float minOdds, float maxOdds) {
  // Without this flag the speed factor is 1 at any speed, as the part named still shows.
  part.IsCalcRelativeVelocity = true;
  part.DamageVelocity = damageVelocity;
  part.MinDamageOdds = minOdds;
  part.MaxDamageOdds = maxOdds;
}
// A car at full hit points of that maximum.
void FillCar(EntityProperty& car, int maxHp) {
  car.AddComponentsPropertyList(
      Part(EComponent_Type::CT_VehicleBody, 1, {{.componentType = kBody, .subclassType = 1, .abilityType = kHpMax, .fixedValue = maxHp}}));
}

TEST(DamageFormula, SpeedFactorIsTheSpeedRatioHeldBetweenTheOdds) {
  struct Case {
    float damageVelocity, minOdds, maxOdds, velocity, factor;
  };
  // A speed below DamageVelocity gives 0, not the lower bound: 9.9 against 10 gives 0, though 10
  // against 10 is lifted to 1.2. From there on the ratio counts: 15 / 10 is 1.5, and 30 / 10 is 3,
  // held to 2. A NaN on either side gives 0.
  const Case cases[] = {
      {10, 0.5f, 2, 4, 0},    {10, 0.5f, 2, 10, 1},   {10, 0.5f, 2, 15, 1.5f}, {10, 0.5f, 2, 30, 2},
      {10, 1, 1, 10, 1},      {10, 1.2f, 2, 10, 1.2f}, {10, 1.2f, 2, 9.9f, 0},  {10, 3, 2, 15, 3},  // min above max wins
      {10, 0.5f, 2, kNaN, 0}, {kNaN, 0.5f, 2, 10, 0},
  };
  for (const Case& c : cases) {
    auto part = Attacker(100);
    ScaleWithSpeed(*part, c.damageVelocity, c.minOdds, c.maxOdds);
    EXPECT_EQ(AttrCalulateUtility::CollideRelativeVelocityDamage(*part, c.velocity), c.factor)
        << c.damageVelocity << " " << c.minOdds << " " << c.maxOdds << " at " << c.velocity;
  }
  auto still = Attacker(100);
  still->DamageVelocity = 10;
  EXPECT_EQ(AttrCalulateUtility::CollideRelativeVelocityDamage(*still, 0), 1.0f);  // the speed is ignored
  EXPECT_EQ(AttrCalulateUtility::CollideRelativeVelocityDamage(*still, kNaN), 1.0f);
}

TEST(DamageFormula, AttributeDamageAndPartDamage) {
  EntityProperty car;
  car.SetHp(1000);
  // Attack times parameter plus skill value: 100 x 1.5 + 20 = 170, which leaves 830 of 1000.
  EXPECT_EQ(AttrCalulateUtility::CalcDamageEntity(*Attacker(100, 1.5f, 20), 0, &car), 170);
  EXPECT_EQ(car.Hp(), 830);
  EXPECT_EQ(AttrCalulateUtility::CalcDamageEntity(*Attacker(101, 0.5f), 0, &car), 50);  // 50.5 to the even 50
  EXPECT_EQ(car.Hp(), 780);
  // Without a car the amount is still worked out and returned; nobody loses hit points.
  EXPECT_EQ(AttrCalulateUtility::CalcDamageEntity(*Attacker(100, 1.5f, 20), 0, nullptr), 170);
  EXPECT_EQ(car.Hp(), 780);

  // This part has no attack property. The result is then 0 even with a skill value of 40, so the
  // skill value does not count by itself.
  ComponentProperty unarmed(EComponent_Type::CT_Weapon, 1);
  unarmed.AttackParam = 5;
  unarmed.SkillValue = 40;
  EXPECT_EQ(AttrCalulateUtility::CalcDamageEntity(unarmed, 0, &car), 0);
  EXPECT_EQ(car.Hp(), 780);

  auto scaled = Attacker(100, 1, 20);
  ScaleWithSpeed(*scaled, 10, 0.5f, 2);
  EXPECT_EQ(AttrCalulateUtility::CalcDamageEntity(*scaled, 15, &car), 170);  // 100 x 1.5 + 20
  EXPECT_EQ(AttrCalulateUtility::CalcDamageEntity(*scaled, 4, &car), 20);    // too slow: the skill value only
  // 780 less the 170 and the 20 of the two hits.
  EXPECT_EQ(car.Hp(), 590);

  ComponentProperty body(EComponent_Type::CT_VehicleBody, 1);
  body.DefenseParam = 0.3f;
  // The return value is the share of the part, 170 x 0.3 = 51, while the car loses the full 170,
  // from 590 to 420. The last argument decides whether the part's own Hp is lowered too: with
  // false it stays at -51 and the car still drops to 250.
  EXPECT_EQ(AttrCalulateUtility::CalcDamageComponent(*Attacker(100, 1.5f, 20), body, &car, 0, true), 51);
  EXPECT_EQ(std::make_pair(car.Hp(), body.Hp), std::make_pair(420, -51));  // the part's own Hp has no floor
  EXPECT_EQ(AttrCalulateUtility::CalcDamageComponent(*Attacker(100, 1.5f, 20), body, &car, 0, false), 51);
  EXPECT_EQ(std::make_pair(car.Hp(), body.Hp), std::make_pair(250, -51));

  // The full 300 is returned although the car had 250 left; the floor at 0 applies to the hit
  // points and not to the amount.
  EXPECT_EQ(AttrCalulateUtility::CalcDamageEntity(*Attacker(100, 3), 0, &car), 300);  // more than is left
  EXPECT_EQ(car.Hp(), 0);
}

TEST(DamageFormula, ZeroDamageVelocityIsLoggedOnEveryHitAndDealsTheSkillValueOnly) {
  EntityProperty car;
  car.SetHp(100);
  auto part = Attacker(100, 1, 20);
  // A DamageVelocity of 0 cannot divide the speed, so the factor is 0 and 100 x 0 + 20 = 20
  // remains.
  ScaleWithSpeed(*part, 0, 0.5f, 2);
  engine::LogCapture log;
  EXPECT_EQ(AttrCalulateUtility::CalcDamageEntity(*part, 5, &car), 20);
  EXPECT_EQ(AttrCalulateUtility::CalcDamageEntity(*part, 5, &car), 20);
  // Two hits log twice: the message is not held back after the first time.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, kZeroSpeedError), 2u);
  EXPECT_EQ(car.Hp(), 60);
}

TEST(HealFormula, HealsHaveNoCeilingAndNegativeDamageHeals) {
  EntityProperty car;
  FillCar(car, 1000);
  // The forms that take a plain amount return the hit points afterwards, here 1500. The forms that
  // take a part return the amount itself, such as the -40 below.
  EXPECT_EQ(AttrCalulateUtility::HealEntity(car, 500), 1500);
  EXPECT_EQ(car.MaxHp(), 1000);
  // 10 x 1 - 50 = -40, and taking away -40 lifts the car from 1500 to 1540.
  EXPECT_EQ(AttrCalulateUtility::CalcDamageEntity(*Attacker(10, 1, -50), 0, &car), -40);
  EXPECT_EQ(car.Hp(), 1540);
  EXPECT_EQ(AttrCalulateUtility::CalcDamageEntity(car, 40), 1500);
  EXPECT_EQ(AttrCalulateUtility::CalcDamageEntity(car, 2000), 0);
  EXPECT_EQ(AttrCalulateUtility::HealEntity(car, -10), 0);

  auto healer = Attacker(100);
  EXPECT_EQ(AttrCalulateUtility::HealEntity(*healer, &car), 0);  // HealParam and HealValue start at 0
  healer->HealParam = 0.5f;
  healer->HealValue = 3;
  // 100 x 0.5 + 3 = 53, computed from the attack value just as damage is.
  EXPECT_EQ(AttrCalulateUtility::HealEntity(*healer, &car), 53);
  EXPECT_EQ(AttrCalulateUtility::HealEntity(*healer, nullptr), 53);
  EXPECT_EQ(car.Hp(), 53);
  ComponentProperty unarmed(EComponent_Type::CT_Wheel, 1);
  unarmed.HealValue = 30;
  // As with damage, a part without an attack property heals 0, whatever its HealValue.
  EXPECT_EQ(AttrCalulateUtility::HealEntity(unarmed, &car), 0);
  EXPECT_EQ(car.Hp(), 53);
}

TEST(DamageFormula, NotANumberCountsZeroWithALogAndLargeAmountsSaturate) {
  EntityProperty car;
  car.SetHp(500);
  engine::LogCapture log;
  EXPECT_EQ(AttrCalulateUtility::CalcDamageEntity(*Attacker(100, kNaN, 20), 0, &car), 0);  // an empty atkCoeff cell
  EXPECT_EQ(AttrCalulateUtility::CalcDamageEntity(*Attacker(100, 1, kNaN), 0, &car), 0);
  ComponentProperty weak(EComponent_Type::CT_VehicleBody, 1);
  weak.DefenseParam = kNaN;
  EXPECT_EQ(AttrCalulateUtility::CalcDamageComponent(*Attacker(100), weak, &car, 0, true), 0);
  auto healer = Attacker(100);
  healer->HealParam = kNaN;
  EXPECT_EQ(AttrCalulateUtility::HealEntity(*healer, &car), 0);
  // One error for each of the four calls that met a NaN.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 4u);
  // In the call with the NaN defence the attacker's own 100 was a valid number, so the car went
  // from 500 to 400 while the part lost nothing.
  EXPECT_EQ(std::make_pair(car.Hp(), weak.Hp), std::make_pair(400, 0));  // only the defender's 100 went

  // Drops the four errors above, so that the last check can show that saturating logs nothing.
  log.Clear();
  EXPECT_EQ(AttrCalulateUtility::CalcDamageEntity(*Attacker(kMax, 1e10f), 0, &car), kMax);
  EXPECT_EQ(car.Hp(), 0);
  EXPECT_EQ(AttrCalulateUtility::CalcDamageEntity(*Attacker(1, 1, -1e30f), 0, &car), kMin);
  EXPECT_EQ(car.Hp(), kMax);  // 0 + 2^31, held
  EXPECT_EQ(AttrCalulateUtility::HealEntity(car, kMax), kMax);
  car.SetHp(10);
  // 10 + 2^31 does not fit in an int and is held at the maximum.
  EXPECT_EQ(AttrCalulateUtility::CalcDamageEntity(car, kMin), kMax);
  weak.DefenseParam = 1;
  weak.Hp = 10;
  EXPECT_EQ(AttrCalulateUtility::CalcDamageComponent(*Attacker(1, 1, -1e30f), weak, nullptr, 0, true), kMin);
  EXPECT_EQ(weak.Hp, kMax);
  weak.Hp = -10;
  EXPECT_EQ(AttrCalulateUtility::CalcDamageComponent(*Attacker(kMax, 1e10f), weak, nullptr, 0, true), kMax);
  // -10 - (2^31 - 1) lies 9 below the lowest int and is held there.
  EXPECT_EQ(weak.Hp, kMin);
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
