// The attribute cascade: the bucket and level formulas in 32-bit float with
// halves to even, writing buckets, the unit cascade from a level upward, table
// rows, and merging units in and out again.
#include <gtest/gtest.h>

#include <limits>
#include <tuple>

#include "engine/log/Log.h"
#include "vehicle/AttrTestSupport.h"
#include "vehicle/PropertyUnit.h"

namespace {

using attr_test::Inputs;
using attr_test::Row;
using attr_test::RowSpec;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// L and C cast without a range check, which lets the tests name levels and buckets outside the
// enums, such as -1, 12 or kMax.
EProperty_Level L(int n) { return static_cast<EProperty_Level>(n); }
EProperty_Classify C(int n) { return static_cast<EProperty_Classify>(n); }

// Fills in the inputs and leaves Result uncomputed. That happens when a level takes the bucket in,
// or when Calc is called.
std::shared_ptr<PropertyClassify> Bucket(int number, int base, int linear = 0, int nonLinear = 0) {
  auto bucket = std::make_shared<PropertyClassify>(C(number));
  bucket->Base = base;
  bucket->LinearPercent = linear;
  bucket->NonLinearPercent = nonLinear;
  return bucket;
}

PropertyUnit Unit() { return PropertyUnit(EComponent_Type::CT_Weapon, EProperty_Type::PT_Attack, 1); }

// Percentages are in ten-thousandths, so 5000 means 50 %. param is the value handed to Calc, which
// is added to base before any percentage applies.
struct BucketCase {
  int param, base, linear, nonLinear, result;
};

// With a non-negative NonLinearPercent the two percentages are summed into one factor. A negative
// one divides instead: -5000 gives 100 / 1.5 = 66.7, so 67, where the same figure as LinearPercent
// gives 100 x 0.5 = 50. An exact half goes to the even neighbour, so 4.5 becomes 4 and 7.5 becomes
// 8.
TEST(PropertyClassify, FormulaRoundsHalvesToEvenAndNegativeNonLinearDivides) {
  const BucketCase cases[] = {
      {0, 3, 5000, 0, 4},   {0, 5, 5000, 0, 8},        {0, 7, 5000, 0, 10},       // 4.5, 7.5, 10.5
      {0, -5, -5000, 0, -2},                                                         // -2.5
      {0, 100, 0, -5000, 67}, {0, 100, -5000, 0, 50},                                // divides, multiplies
      {0, 100, 2000, -2500, 96}, {0, 100, 1000, 3000, 140},                          // 120 / 1.25, 100 x 1.4
      {30, 70, 1000, 0, 110},                                                        // param joins Base
      {0, kMax, 10000, 0, kMax}, {0, kMin, 10000, 0, kMin}, {1, kMax, 0, 0, kMax},   // held in 32 bits
      {0, 1, kMax, 0, 214749}, {0, 10000, kMax, kMax, kMax},                          // percent sums in 64 bits
  };
  for (const BucketCase& c : cases) {
    PropertyClassify bucket(C(1));
    bucket.Base = c.base;
    bucket.LinearPercent = c.linear;
    bucket.NonLinearPercent = c.nonLinear;
    bucket.Calc(c.param);
    EXPECT_EQ(bucket.Result, c.result) << c.param << " + " << c.base << " with " << c.linear << " / " << c.nonLinear;
  }
}

// Level 0 gives 100 x 1.1 = 110 and passes it up. In level 1, bucket 1 yields 20, and bucket 0
// takes 110 + 20 with its own 5 %, which makes 136.5. Halves go to even, hence 136 and not 137.
TEST(PropertyUnit, WorkedCascadeGives136NotRoundedUp) {
  PropertyUnit unit = Unit();
  unit.SetProperty(Row({.fixedValue = 100, .percent = 1000}), Operate_Type::OT_Relative);
  EXPECT_EQ(unit.Result, 110);
  unit.SetProperty(Row({.fixedValue = 20, .calculateLv = 1, .lvClass = 1}), Operate_Type::OT_Relative);
  unit.SetProperty(Row({.percent = 500, .calculateLv = 1}), Operate_Type::OT_Relative);
  EXPECT_EQ(unit.GetPropertyLevel(L(1)).GetPropertyClassify(C(1)).Result, 20);
  EXPECT_EQ(unit.GetPropertyLevel(L(1)).Result, 136);  // 130 x 1.05 = 136.5 in float
  EXPECT_EQ(unit.Result, 136);
}

TEST(PropertyLevel, BucketZeroWaitsForTheLevelAndOtherBucketsNeverSeeTheLevelBelow) {
  PropertyLevel level;
  // Bucket 0 builds on the value from the level below, so storing it computes nothing yet. Its
  // Result stays 0 until the level's own Calc runs.
  level.SetPropertyClassify(Bucket(0, 10), Operate_Type::OT_Relative);
  EXPECT_EQ(level.GetPropertyClassify(C(0)).Result, 0);
  // Other buckets are computed as soon as they are stored: 5 x 2 = 10. Calc(100) leaves that at
  // 10; had the 100 been fed in here, it would be 105 x 2 = 210.
  level.SetPropertyClassify(Bucket(2, 5, 10000), Operate_Type::OT_Relative);
  EXPECT_EQ(level.GetPropertyClassify(C(2)).Result, 10);
  level.Calc(100);
  EXPECT_EQ(level.GetPropertyClassify(C(2)).Result, 10);
  EXPECT_EQ(level.GetPropertyClassify(C(0)).Result, 120);  // 100 + 10 + its own 10
  EXPECT_EQ(level.Result, 120);
}

TEST(PropertyLevel, RelativeStoresTheGivenBucketThenAddsAbsoluteReplacesAndNoneIsRefused) {
  PropertyLevel level;
  // The test keeps its own pointers to the buckets so it can tell by address whether the level
  // stored, kept or replaced an object.
  const auto first = Bucket(3, 5);
  level.SetPropertyClassify(first, Operate_Type::OT_Relative);
  EXPECT_EQ(&level.GetPropertyClassify(C(3)), first.get());  // the object itself
  EXPECT_EQ(first->Result, 5);

  const auto more = Bucket(3, 1, 100, 200);
  // With a bucket already in place, OT_Relative adds the three inputs to the stored object and
  // recomputes it. The bucket passed in is read and left unchanged.
  level.SetPropertyClassify(more, Operate_Type::OT_Relative);
  EXPECT_EQ(&level.GetPropertyClassify(C(3)), first.get());
  EXPECT_EQ(std::tie(first->Base, first->LinearPercent, first->NonLinearPercent), std::make_tuple(6, 100, 200));
  EXPECT_EQ(first->Result, 6);  // 6 x 1.03 = 6.18
  EXPECT_EQ(more->Base, 1);

  // 7 is neither relative nor absolute, and such a call leaves the stored bucket as it was.
  level.SetPropertyClassify(Bucket(3, 9), static_cast<Operate_Type>(7));
  EXPECT_EQ(&level.GetPropertyClassify(C(3)), first.get());
  EXPECT_EQ(first->Base, 6);

  // OT_Absolute swaps the object itself, so pointers or references to the earlier bucket no longer
  // reach the level.
  const auto replacement = Bucket(3, 40);
  level.SetPropertyClassify(replacement, Operate_Type::OT_Absolute);
  EXPECT_EQ(&level.GetPropertyClassify(C(3)), replacement.get());
  EXPECT_EQ(replacement->Result, 40);

  engine::LogCapture log;
  // A null bucket logs one error and adds no entry; bucket 3 remains the single one.
  level.SetPropertyClassify(nullptr, Operate_Type::OT_Relative);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "设置层级的分类时，分类对象为null"), 1u);
  EXPECT_EQ(level.PropertyClassifyDic().size(), 1u);
}

TEST(PropertyUnit, CascadeFromALevelKeepsTheLevelsBelowIt) {
  PropertyUnit unit = Unit();
  unit.SetProperty(L(3), Bucket(0, 7), Operate_Type::OT_Relative);
  EXPECT_EQ(unit.Result, 7);  // level 3 alone, with upper 0
  // Writing to the level directly does not update the unit. Calc(L(1)) then runs upward from level
  // 1: 5 there, and 5 + 7 = 12 at level 3.
  unit.GetPropertyLevel(L(1)).SetPropertyClassify(Bucket(0, 5), Operate_Type::OT_Relative);
  unit.Calc(L(1));
  EXPECT_EQ(unit.GetPropertyLevel(L(1)).Result, 5);
  EXPECT_EQ(unit.Result, 12);  // level 1 feeds level 3

  // Editing Base in place leaves every Result stale. Setting level 6 computes from 6 upward and
  // builds on level 3's old 12, giving 13, and Calc(L(5)) starts above the change as well.
  // Calc(L(0)) finally picks it up: 50, then 57, then 58. After such an edit, Calc must start at
  // that level or lower.
  unit.GetPropertyLevel(L(1)).GetPropertyClassify(C(0)).Base = 50;
  unit.SetProperty(L(6), Bucket(0, 1), Operate_Type::OT_Relative);  // Calc(6)
  unit.Calc(L(5));
  EXPECT_EQ(unit.GetPropertyLevel(L(1)).Result, 5);  // not recomputed
  EXPECT_EQ(unit.Result, 13);
  unit.Calc(L(0));
  EXPECT_EQ(unit.Result, 58);
}

TEST(PropertyUnit, TableRowsTruncatePercentAndKeepOutOfRangeLevelsAndBucketsUncounted) {
  PropertyUnit unit = Unit();
  unit.SetProperty(Row({.fixedValue = 100, .percent = 250.9f}), Operate_Type::OT_Relative);
  // The reference stays good through the relative rows below, since they add to this same object.
  PropertyClassify& bucket = unit.GetPropertyLevel(L(0)).GetPropertyClassify(C(0));
  EXPECT_EQ(bucket.LinearPercent, 250);
  // Truncation goes toward zero, so -0.9 adds 0 and not -1. The empty cell that follows arrives as
  // NaN and also adds 0, leaving the 1000 after it as the whole of NonLinearPercent.
  unit.SetProperty(Row({.percent = -0.9f, .calculateMode = 2}), Operate_Type::OT_Relative);
  unit.SetProperty(Row({.percent = attr_test::kNaN, .calculateMode = 1}), Operate_Type::OT_Relative);  // an empty cell
  unit.SetProperty(Row({.percent = 1000.0f, .calculateMode = 1}), Operate_Type::OT_Relative);
  EXPECT_EQ(std::tie(bucket.Base, bucket.LinearPercent, bucket.NonLinearPercent), std::make_tuple(100, 250, 1000));
  EXPECT_EQ(unit.Result, 112);  // 100 x 1.125 = 112.5

  // These four rows lie outside the counted range by level or by bucket; bucket 10 is already too
  // high. They are stored, as the dictionary checks show, but none of the 99s reaches a result.
  unit.SetProperty(Row({.fixedValue = 99, .calculateLv = kMax}), Operate_Type::OT_Relative);
  unit.SetProperty(Row({.fixedValue = 99, .calculateLv = -1}), Operate_Type::OT_Relative);
  unit.SetProperty(Row({.fixedValue = 99, .calculateLv = 2, .lvClass = kMax}), Operate_Type::OT_Relative);
  unit.SetProperty(Row({.fixedValue = 99, .calculateLv = 2, .lvClass = 10}), Operate_Type::OT_Relative);
  EXPECT_EQ(unit.PropertyLevelDic().count(L(kMax)), 1u);
  EXPECT_EQ(unit.PropertyLevelDic().count(L(-1)), 1u);
  EXPECT_EQ(unit.GetPropertyLevel(L(2)).PropertyClassifyDic().count(C(kMax)), 1u);
  EXPECT_EQ(unit.Result, 112);  // level 2 passes 112 on with nothing of its own

  PropertyUnit huge = Unit();
  // 1e12 is far beyond an int, so the percentage is held at the largest value and does not wrap.
  huge.SetProperty(Row({.fixedValue = 1, .percent = 1e12f}), Operate_Type::OT_Relative);
  EXPECT_EQ(huge.GetPropertyLevel(L(0)).GetPropertyClassify(C(0)).LinearPercent, kMax);
}

TEST(PropertyUnit, BuffModifiersGoToTheirLevelBucketAndMode) {
  PropertyUnit unit = Unit();
  BuffProperty modifier;
  modifier._level = 2;
  modifier._classify = 4;
  modifier._base = 30;
  modifier._percent = 5000;
  // In a buff modifier, mode 3 puts the percentage into NonLinearPercent, which mode 1 does for a
  // table row. The two numberings must not be mixed. The result is 30 x 1.5 = 45.
  modifier._calculateMode = 3;
  unit.SetProperty(modifier, Operate_Type::OT_Relative);
  const PropertyClassify& bucket = unit.GetPropertyLevel(L(2)).GetPropertyClassify(C(4));
  EXPECT_EQ(std::tie(bucket.Base, bucket.LinearPercent, bucket.NonLinearPercent), std::make_tuple(30, 0, 5000));
  EXPECT_EQ(unit.Result, 45);
}

TEST(PropertyUnit, MergingInAndOutRestoresEveryInputAndResult) {
  PropertyUnit unit = Unit();
  unit.SetProperty(Row({.fixedValue = 100, .percent = 1000}), Operate_Type::OT_Relative);
  unit.SetProperty(Row({.fixedValue = 20, .calculateLv = 1, .lvClass = 1}), Operate_Type::OT_Relative);
  // Base already sits at the 32-bit maximum. Merging 1 in wraps it to the minimum and merging 1
  // out wraps it back exactly; sums clamped at the maximum would come back one too low.
  unit.SetProperty(Row({.fixedValue = kMax, .calculateLv = 3, .lvClass = 5}), Operate_Type::OT_Relative);
  const auto before = Inputs(unit);
  const int resultBefore = unit.Result;

  // The other unit has a different component and property type, and Merge combines the buckets
  // regardless.
  PropertyUnit other(EComponent_Type::CT_All, EProperty_Type::PT_HpMax, 0);
  other.SetProperty(Row({.fixedValue = 7, .percent = -3000, .calculateMode = 1, .calculateLv = 1}), Operate_Type::OT_Relative);
  other.SetProperty(Row({.fixedValue = 3, .percent = 2000, .calculateLv = 1, .lvClass = 2}), Operate_Type::OT_Relative);
  other.SetProperty(Row({.fixedValue = 1, .calculateLv = 3, .lvClass = 5}), Operate_Type::OT_Relative);  // wraps past 2^31
  other.SetProperty(Row({.fixedValue = 500, .calculateLv = 4}), Operate_Type::OT_Relative);
  other.SetProperty(Row({.fixedValue = 500, .calculateLv = 12}), Operate_Type::OT_Relative);  // never merged
  // Value is given a distinct number so that the check after the merge shows it is not carried
  // over.
  other.Value = 12345;

  // true adds the other unit's inputs, false subtracts them. Levels and buckets this unit lacks
  // are created, as with level 4, while level 12 is out of range and is left behind.
  unit.Merge(&other, true);
  EXPECT_EQ(unit.GetPropertyLevel(L(1)).GetPropertyClassify(C(0)).NonLinearPercent, -3000);
  EXPECT_EQ(unit.GetPropertyLevel(L(4)).GetPropertyClassify(C(0)).Base, 500);
  EXPECT_EQ(unit.PropertyLevelDic().count(L(12)), 0u);
  EXPECT_EQ(unit.Value, 0);
  EXPECT_NE(unit.Result, resultBefore);

  unit.Merge(&other, false);
  // Merging null changes nothing, so the comparisons below still see the state from before the
  // first merge.
  unit.Merge(nullptr, true);
  EXPECT_EQ(Inputs(unit), before);  // buckets the merge made hold zeros again
  EXPECT_EQ(unit.Result, resultBefore);
}

}  // namespace
