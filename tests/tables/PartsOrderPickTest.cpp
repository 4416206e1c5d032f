// The part-category pick on a category table of the test's own (the tables are
// fresh in every test), so the pick's first-match rule shows on rows that share
// a subtype (the family's single lookup takes the last).
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "tables/vehicle_parts/VehiclePartTables.h"

namespace {

TEST(PartsOrderPick, FirstRowOfTheSubtypeInFileOrderUnlessLittleTypeIsAsked) {
  table_test::PackageFolder package;
  package.WriteTable(PartsOrderManager::FileName,
                     table_test::TableText({"1\t2\t3\t1\t1\t0\tfirst\tfirst_des\t-1\t-1",
                                            "2\t1\t3\t2\t1\t0\tbody\tbody_des\t-1\t-1",
                                            "3\t2\t3\t2\t2\t0\tsecond\tsecond_des\t-1\t-1",
                                            "4\t2\t3\t2\t3\t0\tthird\tthird_des\t-1\t-1"}));
  using Type = PartsOrderManager::PartsOrderType;
  ASSERT_EQ(PartsOrderManager::Instance().getPartsOrder(3, Type::small)->name, "third");  // the family's last match
  ASSERT_NE(FindPartsOrder(2, 3), nullptr);
  EXPECT_EQ(FindPartsOrder(2, 3)->name, "first");
  EXPECT_EQ(FindPartsOrder(2, 3, 2)->name, "second");
  EXPECT_EQ(FindPartsOrder(2, 3, 1)->name, "first");
  EXPECT_EQ(FindPartsOrder(1, 3)->name, "body");
  EXPECT_EQ(FindPartsOrder(2, 3, 5), nullptr);
  EXPECT_EQ(FindPartsOrder(3, 3), nullptr);
}

}  // namespace
