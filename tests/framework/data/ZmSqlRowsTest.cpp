// Row defaults and list columns as they are stored and read back.
#include "RecordStoreFixture.h"

namespace {

// Turns a cell into a string that keeps three cases apart: a text is returned as it is, SQL NULL
// becomes "<NULL>" and any other type "<not a text>". A stored JSON text "null" therefore never
// compares equal to a real NULL.
std::string TextCell(const ZmSqlValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return std::holds_alternative<std::monostate>(value) ? "<NULL>" : "<not a text>";
}

}  // namespace

TEST_F(RecordStoreTest, NewUserRowKeepsItsDefaultsAndStoresEmptyLists) {
  Db().CreateTable<UserTable>();
  UserTable user;
  user.guid = "user";
  Db().Insert(user);

  auto found = Db().Query<UserTable>("user");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->roomLv, 1);
  EXPECT_EQ(found->matchBehemothID, 1);
  EXPECT_EQ(found->enemyPowerLevel, -1);
  EXPECT_EQ(found->winPowerLevel, -1);
  EXPECT_EQ(found->money, 0);
  EXPECT_EQ(found->matchCarGuid, "");
  EXPECT_EQ(found->outputGuid, "");
  // These seven lists share one type, so pointers to them fit in one initializer list;
  // boxGuideList has a different type and is checked on its own below.
  for (const auto* list : {&found->carList, &found->bodyList, &found->weaponList, &found->assistList,
                           &found->wheelList, &found->boxList, &found->crownList}) {
    // Present but empty is not the same as absent: a new user's lists come back as empty vectors,
    // not as empty optionals.
    ASSERT_TRUE(list->has_value());
    EXPECT_TRUE((*list)->empty());
  }
  ASSERT_TRUE(found->boxGuideList.has_value());
  EXPECT_TRUE(found->boxGuideList->empty());

  for (const char* column : {"carList", "bodyList", "weaponList", "assistList", "wheelList", "boxList", "crownList",
                             "boxGuideList"}) {
    // Looks at the raw cell, since a read through Query alone would not show in which form the
    // empty list was stored.
    EXPECT_EQ(TextCell(Cell(std::string("SELECT ") + column + " FROM UserTable")), "[]") << column;
  }
}

TEST_F(RecordStoreTest, NewPartRowIsNewAndStoresItsAbsentListAsNull) {
  Db().CreateTable<WheelTable>();
  WheelTable wheel;
  EXPECT_EQ(wheel.isNew, 1);
  EXPECT_FALSE(wheel.randomAttrIDs.has_value());
  wheel.guid = "wheel";
  Db().Insert(wheel);

  EXPECT_EQ(TextCell(Cell("SELECT randomAttrIDs FROM WheelTable")), "null");  // the JSON text, not SQL NULL
  auto found = Db().Query<WheelTable>("wheel");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->isNew, 1);
  EXPECT_FALSE(found->randomAttrIDs.has_value());
}

TEST_F(RecordStoreTest, ListsAreStoredAsCompactJsonAndReadBack) {
  Db().CreateTable<BodyTable>();
  Db().CreateTable<OutPutTable>();
  BodyTable body;
  body.guid = "body";
  body.randomAttrIDs = std::vector<std::int32_t>{1, 2, 3};
  // An empty list that is present is stored as "[]", while weaponHoleIDs, left unset here, is
  // stored as "null".
  body.wheelHoleIDs = std::vector<std::int32_t>{};
  // Both ends of the 32-bit range. The minimum is written as a subtraction because 2147483648 does
  // not fit an int before the minus sign applies to it.
  body.colorsListIndex = std::vector<std::int32_t>{-2147483647 - 1, 2147483647};
  Db().Insert(body);
  OutPutTable output;
  output.guid = "out";
  // Covers characters outside ASCII, which are stored unescaped, a quote, which gets a backslash,
  // and an empty element, which must not be dropped.
  output.boxIdList = std::vector<std::string>{"前轮", "a\"b", ""};
  // Too large for 32 bits, so a narrowed column or field would change it.
  output.saveDbTime = 1'700'000'000'123;
  Db().Insert(output);

  EXPECT_EQ(TextCell(Cell("SELECT randomAttrIDs FROM BodyTable")), "[1,2,3]");
  EXPECT_EQ(TextCell(Cell("SELECT wheelHoleIDs FROM BodyTable")), "[]");
  EXPECT_EQ(TextCell(Cell("SELECT weaponHoleIDs FROM BodyTable")), "null");
  EXPECT_EQ(TextCell(Cell("SELECT boxIdList FROM OutPutTable")), "[\"前轮\",\"a\\\"b\",\"\"]");

  auto readBody = Db().Query<BodyTable>("body");
  ASSERT_TRUE(readBody.has_value());
  // Comparing the optionals checks presence and contents together.
  EXPECT_EQ(readBody->randomAttrIDs, body.randomAttrIDs);
  EXPECT_EQ(readBody->wheelHoleIDs, body.wheelHoleIDs);
  EXPECT_FALSE(readBody->weaponHoleIDs.has_value());
  EXPECT_EQ(readBody->colorsListIndex, body.colorsListIndex);
  auto readOutput = Db().Query<OutPutTable>("out");
  ASSERT_TRUE(readOutput.has_value());
  EXPECT_EQ(readOutput->boxIdList, output.boxIdList);
  EXPECT_EQ(readOutput->saveDbTime, output.saveDbTime);
}

TEST_F(RecordStoreTest, AbsentTextsAndKeysAreStoredAsNullAndReadBackAbsent) {
  Db().CreateTable<CarTable>();
  CarTable car;  // carName starts as an empty text, bodyGuid and the key absent
  Db().Insert(car);
  EXPECT_EQ(TextCell(Cell("SELECT carName FROM CarTable")), "");
  EXPECT_EQ(TextCell(Cell("SELECT bodyGuid FROM CarTable")), "<NULL>");

  // The row has no key to look it up by, so the whole table is read.
  auto all = Db().Query<CarTable>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].carName, "");
  EXPECT_FALSE(all[0].bodyGuid.has_value());
  EXPECT_FALSE(all[0].guid.has_value());
}

TEST_F(RecordStoreTest, StoredValueThatDoesNotFitItsFieldIsRaised) {
  Db().CreateTable<WheelTable>();
  // In order: an element of the wrong type, text that is not JSON, an object in place of an array,
  // an element too large for 32 bits, a number in a list column, then a text, a too large number
  // and a fraction in an integer column. 4294967296 is 2 to the 32nd and would wrap to 0 if it
  // were merely cast.
  for (const char* bad : {"randomAttrIDs = '[1,\"x\"]'", "randomAttrIDs = 'not json'", "randomAttrIDs = '{\"a\":1}'",
                          "randomAttrIDs = '[4294967296]'", "randomAttrIDs = 5", "holeID = 'abc'",
                          "holeID = 4294967296", "holeID = 1.5"}) {
    SCOPED_TRACE(bad);
    // Every case reuses the key "w", so the row spoiled by the previous case has to go before the
    // insert.
    Db().ExecuteSql("DELETE FROM WheelTable;");
    WheelTable wheel;
    wheel.guid = "w";
    Db().Insert(wheel);
    // The bad value is written with plain SQL because the typed fields could not hold it.
    Db().ExecuteSql(std::string("UPDATE WheelTable SET ") + bad + ";");
    EXPECT_THROW(Db().Query<WheelTable>("w"), ZmDataBaseException);
  }
}

TEST_F(RecordStoreTest, ColumnMissingFromAnOldTableLeavesTheFieldAtItsDefault) {
  // Built by hand without the status column, as a table from before that field would be.
  Db().ExecuteSql("CREATE TABLE CrownTable(crownID INTEGER, guid TEXT PRIMARY KEY);");
  Db().ExecuteSql("INSERT INTO CrownTable VALUES (4, 'a'); INSERT INTO CrownTable VALUES (5, 'b');");
  engine::LogCapture capture;
  auto all = Db().Query<CrownTable>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].crownID, 4);
  EXPECT_EQ(all[1].crownID, 5);
  EXPECT_EQ(all[1].status, 0);
  // Two rows were read and two errors are expected: the missing column is reported for each row,
  // not once per query.
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "数据库表新加列了，请clearData之后重新运行！！！！！！！！！！"), 2u);
}
