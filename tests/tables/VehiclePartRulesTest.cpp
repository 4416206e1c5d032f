// The part tables' own rules on small fixtures: a level plan answers with its
// last row in file order, and the attribute units' attrID index keeps every
// group in file order, rows of a group need not stand together.
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "engine/log/Log.h"
#include "tables/vehicle_parts/VehiclePartTables.h"

namespace {

using table_test::PackageFolder;
using table_test::TableText;

// A null group and an empty one both come out as an empty list, so a test that a group is absent
// must compare the pointer itself.
std::vector<int> Ids(const std::vector<const Public_AttrBaseColl*>* rows) {
  std::vector<int> ids;
  if (rows) {
    for (const Public_AttrBaseColl* row : *rows) ids.push_back(row->id);
  }
  return ids;
}

// Pool 10 is held by rows 1, 3 and 4 with levels 3, 1 and 2. The answer is row 4 with attrCollID
// 102, neither the highest level (103) nor the first row found.
TEST(LevelPlanRules, APlanAnswersWithItsLastRowInFileOrderWhateverItsLevel) {
  PackageFolder package;
  package.WriteTable("plans.pulsek", TableText({"1\t10\t3\t0\t-1\t103\t-1", "2\t20\t1\t0\t-1\t201\t-1",
                                                "3\t10\t1\t0\t-1\t101\t-1", "4\t10\t2\t0\t-1\t102\t-1",
                                                "5\t\t1\t0\t-1\t901\t-1"}));
  Public_LevelPlanPoolManager plans;
  plans.InitDataInfo("plans.pulsek");
  using Type = Public_LevelPlanPoolManager::Public_LevelPlanPoolType;
  ASSERT_NE(plans.getPublic_LevelPlanPool(10, Type::poolID), nullptr);
  EXPECT_EQ(plans.getPublic_LevelPlanPool(10, Type::poolID)->attrCollID, 102);  // stored as levels 3, 1, 2
  EXPECT_EQ(plans.getPublic_LevelPlanPool(20, Type::poolID)->attrCollID, 201);
  EXPECT_EQ(plans.getPublic_LevelPlanPool(30, Type::poolID), nullptr);
  // An empty poolID cell answers only the key 2147483647.
  EXPECT_EQ(plans.getPublic_LevelPlanPool(2147483647, Type::poolID)->id, 5);
}

TEST(AttributeUnitRules, GroupsKeepFileOrderAndOnlyLoadedRows) {
  PackageFolder package;
  // The capture has to exist before the table loads, or messages logged during loading would be
  // missed by the count at the end.
  engine::LogCapture capture;
  // attrID 7, 9, 7, an empty attrID, then an end row and a row after it.
  package.WriteTable("units.pulsek", TableText({"1\t7\t-1\t1\t0\t1\t0\t0\t0\t250.9\t10",
                                                "2\t9\t-1\t1\t0\t1\t0\t0\t0\t\t20",
                                                "3\t7\t-1\t1\t0\t2\t0\t0\t0\t-250.9\t30",
                                                "4\t\t-1\t1\t0\t2\t0\t0\t0\t0\t40",
                                                "\t\t\t\t\t\t\t\t\t\t",
                                                "6\t7\t-1\t1\t0\t2\t0\t0\t0\t0\t60"}));
  Public_AttrBaseCollManager units;
  units.InitDataInfo("units.pulsek");
  // Row 6 also has attrID 7 but stands after the end row, so it is not loaded and the group stays
  // at 1 and 3.
  EXPECT_EQ(Ids(units.getPublic_AttrBaseCollList_ByattrID(7)), std::vector<int>({1, 3}));
  EXPECT_EQ(Ids(units.getPublic_AttrBaseCollList_ByattrID(9)), std::vector<int>({2}));
  // Row 4 has an empty attrID cell, which reads as 2147483647 and forms a group under that key.
  EXPECT_EQ(Ids(units.getPublic_AttrBaseCollList_ByattrID(2147483647)), std::vector<int>({4}));
  EXPECT_EQ(units.getPublic_AttrBaseCollList_ByattrID(8), nullptr);
  // Compares addresses: the group and the lookup by id must hand out the same row object, not two
  // equal copies.
  EXPECT_EQ(units.getPublic_AttrBaseCollList_ByattrID(7)->front(), units.getPublic_AttrBaseColl(1, Public_AttrBaseCollManager::Public_AttrBaseCollType::id));
  EXPECT_EQ(units.getPublic_AttrBaseColl(1, Public_AttrBaseCollManager::Public_AttrBaseCollType::id)->percent, 250.9f);
  // Empty cells and the end row are ordinary input and must not be logged as errors.
  EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 0u);
}

TEST(AttributeUnitRules, ARepeatedIdNeverReachesTheGroups) {
  PackageFolder package;
  engine::LogCapture capture;
  package.WriteTable("units.pulsek", TableText({"1\t7\t-1\t1\t0\t1\t0\t0\t0\t0\t10",
                                                "1\t7\t-1\t1\t0\t1\t0\t0\t0\t0\t11",
                                                "3\t7\t-1\t1\t0\t1\t0\t0\t0\t0\t30"}));
  Public_AttrBaseCollManager units;
  units.InitDataInfo("units.pulsek");
  // The second row repeats id 1 and is dropped before grouping; the group also lacks row 3, so
  // nothing after the repeat is loaded.
  EXPECT_EQ(Ids(units.getPublic_AttrBaseCollList_ByattrID(7)), std::vector<int>({1}));
  // The fixedValue tells the two rows with id 1 apart: 10 is the first, 11 the repeat.
  EXPECT_EQ(units.getPublic_AttrBaseCollList_ByattrID(7)->front()->fixedValue, 10);
  // The repeat is reported once, for the whole load.
  EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 1u);
}

}  // namespace
