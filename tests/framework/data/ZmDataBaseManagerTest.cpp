// The record store against real SQLite files: SQL texts, round trips of every row
// class, counters, batches and their rollback, the connection.
#include <sqlite3.h>

#include <thread>

#include "RecordStoreFixture.h"

namespace {

// The fixture has a protected Db of its own, which the free helpers below cannot reach. Inside a
// TEST_F body the plain name finds the fixture's member first.
ZmDataBaseManager& Db() { return *ZmDataBaseManager::Instance(); }

// Joins the names in the store's column order with commas between them, so one string comparison
// checks both the set and the order, as in "crownID,status,guid".
template <class T>
std::string ColumnNames() {
  std::string names;
  for (const auto& column : Db().GetColumnsByType<T>()) names += (names.empty() ? "" : ",") + column.columnName;
  return names;
}

CrownTable Crown(const std::string& guid, int crownID = 1, int status = 0) {
  CrownTable crown;
  crown.guid = guid;
  crown.crownID = crownID;
  crown.status = status;
  return crown;
}

// Works for any row class with guid and componentID. All other fields keep their defaults, so two
// parts with the same guid collide only through the key.
template <class T>
T Part(const std::string& guid, int componentID = 1) {
  T part;
  part.guid = guid;
  part.componentID = componentID;
  return part;
}

}  // namespace

// ---- SQL texts ----------------------------------------------------------------------

TEST_F(RecordStoreTest, BuildsTheSqlTextsOfTheCrownTable) {
  EXPECT_EQ(Db().GetCmdCreateTable<CrownTable>(),
            "CREATE TABLE IF NOT EXISTS CrownTable(crownID INTEGER, status INTEGER, guid TEXT PRIMARY KEY);");
  EXPECT_EQ(Db().GetCmdDropTable<CrownTable>(), "DROP TABLE IF EXISTS CrownTable;");
  EXPECT_EQ(Db().GetCmdQuery<CrownTable>(), "SELECT * FROM CrownTable");

  // Neither command has a connection. Only the built text and the bound parameters are examined,
  // and nothing is executed.
  ZmSqlCommand insert(nullptr);
  ZmSqlCommand update(nullptr);
  CrownTable crown = Crown("c-1", 7, 2);
  ASSERT_NE(Db().GetCmdInsert(crown, insert), nullptr);
  ASSERT_NE(Db().GetCmdUpdate(crown, update), nullptr);
  EXPECT_EQ(insert.CommandText, "INSERT INTO CrownTable(crownID,status,guid) VALUES (@crownID,@status,@guid);");
  EXPECT_EQ(update.CommandText, "UPDATE CrownTable SET crownID = @crownID,status = @status WHERE guid = @guid;");

  // Values travel only as parameters; the update binds the key as well.
  using Parameters = std::vector<std::pair<std::string, ZmSqlValue>>;
  // Integers are expected as 64-bit values whatever the width of the field. The order is the
  // column order, which puts the key last in both commands, matching the WHERE clause that follows
  // SET in the update.
  Parameters expected{{"@crownID", std::int64_t{7}}, {"@status", std::int64_t{2}}, {"@guid", std::string("c-1")}};
  EXPECT_EQ(insert.Parameters(), expected);
  EXPECT_EQ(update.Parameters(), expected);
}

TEST_F(RecordStoreTest, DefinesColumnsInFieldOrderWithInheritedFieldsLast) {
  // The tail from componentID to guid is the whole CarBase list checked below, so a field added to
  // CarBase shifts the expected text of each part table as well.
  EXPECT_EQ(ColumnNames<BodyTable>(),
            "wheelHoleIDs,weaponHoleIDs,assistHoleIDs,colorsListIndex,holeID,componentID,assembled,isNew,"
            "randomAttrIDs,guid");
  for (const auto& names : {ColumnNames<WheelTable>(), ColumnNames<WeaponTable>(), ColumnNames<AssistTable>()}) {
    EXPECT_EQ(names, "holeID,componentID,assembled,isNew,randomAttrIDs,guid");
  }
  EXPECT_EQ(ColumnNames<CarBase>(), "componentID,assembled,isNew,randomAttrIDs,guid");
  EXPECT_EQ(ColumnNames<CarTable>(), "carIndex,carName,bodyGuid,wheelsListGuid,weaponsListGuid,assistsListGuid,guid");
  EXPECT_EQ(ColumnNames<BoxTable>(), "boxID,boxType,boxIndex,status,unlockTime,crownGuid,guid");
  EXPECT_EQ(ColumnNames<CrownTable>(), "crownID,status,guid");
  EXPECT_EQ(ColumnNames<MatchTable>(), "behemothID,powerLevel,winCount,guid");
  EXPECT_EQ(ColumnNames<OutPutTable>(), "saveDbTime,boxProbabilityList,boxSequenceList,boxIdList,guid");
  EXPECT_EQ(ColumnNames<UserTable>(),
            "money,continuousWin,accumulationWin,accumulationWinBox,roomLv,matchBehemothID,matchNo,matchCarGuid,"
            "enemyPowerLevel,winPowerLevel,outputGuid,carList,bodyList,weaponList,assistList,wheelList,boxList,"
            "crownList,boxGuideList,guid");

  // Between them the three texts cover TEXT, INTEGER and REAL columns. The list fields of
  // BodyTable become TEXT, and PRIMARY KEY appears only on the closing guid.
  EXPECT_EQ(Db().GetCmdCreateTable<BodyTable>(),
            "CREATE TABLE IF NOT EXISTS BodyTable(wheelHoleIDs TEXT, weaponHoleIDs TEXT, assistHoleIDs TEXT, "
            "colorsListIndex TEXT, holeID INTEGER, componentID INTEGER, assembled INTEGER, isNew INTEGER, "
            "randomAttrIDs TEXT, guid TEXT PRIMARY KEY);");
  EXPECT_EQ(Db().GetCmdCreateTable<MatchTable>(),
            "CREATE TABLE IF NOT EXISTS MatchTable(behemothID INTEGER, powerLevel REAL, winCount INTEGER, "
            "guid TEXT PRIMARY KEY);");
  EXPECT_EQ(Db().GetCmdCreateTable<BoxTable>(),
            "CREATE TABLE IF NOT EXISTS BoxTable(boxID INTEGER, boxType INTEGER, boxIndex INTEGER, status INTEGER, "
            "unlockTime INTEGER, crownGuid TEXT, guid TEXT PRIMARY KEY);");
}

TEST_F(RecordStoreTest, KeyIsATextFieldNamedGuid) {
  struct Case {
    const char* name;
    ZmFieldType type;
    bool key;
  };
  // Letter case, a leading underscore and a trailing letter do not stop a name from being the key,
  // but a prefix such as body does. CarTable depends on that: it holds both bodyGuid and guid, and
  // only one of them may become the key. The last two cases show that the right name with another
  // type is not enough.
  for (const Case& c : {Case{"guid", ZmFieldType::Text, true}, Case{"_Guid", ZmFieldType::Text, true},
                        Case{"GUIDs", ZmFieldType::Text, true}, Case{"bodyGuid", ZmFieldType::Text, false},
                        Case{"guid", ZmFieldType::Int32, false}, Case{"guid", ZmFieldType::TextList, false}}) {
    EXPECT_EQ(ZmSqlColumn(c.name, c.type).IsPrimaryKey(), c.key) << c.name;
  }
}

TEST_F(RecordStoreTest, HostileKeyIsStoredAsPlainText) {
  Db().CreateTable<CrownTable>();
  // Pasted into an SQL text, the quote would end the literal and the rest would drop the table.
  // The table is therefore checked first, and then the key must come back character for character.
  const std::string hostile = "x'); DROP TABLE CrownTable; --";
  Db().Insert(Crown(hostile, 5));
  ASSERT_TRUE(Db().IsTableExist<CrownTable>());
  auto found = Db().Query<CrownTable>(hostile);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->crownID, 5);
  EXPECT_EQ(found->guid, hostile);
}

// ---- every row class, created, written, read, updated, deleted ----------------------

template <class T>
class RowRoundTrip : public RecordStoreTest {
 protected:
  // A record whose every field holds a value of its own, derived from seed.
  static T Filled(int seed) {
    // Values are given in the form the database holds, with lists as JSON text, and go in through
    // the field's own read function. The fields must include the inherited guid, because the round
    // trip dereferences it.
    T record;
    int i = 0;
    for (const auto& field : T::Table().fields) {
      ++i;
      ZmSqlValue value;
      switch (field.type) {
        // The field number keeps neighbours apart and the seed keeps records apart: with seed 2
        // the first field gets 201 and the second 202. Swapped columns or mixed rows therefore
        // show up as differences.
        case ZmFieldType::Int32: value = std::int64_t{100 * seed + i}; break;
        // Already with seed 1 the value is above 5,000,000,000, beyond 32 bits, so a column
        // narrowed on the way would not compare equal.
        case ZmFieldType::Int64: value = std::int64_t{5'000'000'000LL * seed + i}; break;
        // Multiples of 0.25 are exact in binary, so the value can be compared for equality after
        // the round trip.
        case ZmFieldType::Double: value = 0.25 * seed + i; break;
        case ZmFieldType::Text: value = field.name + "-" + std::to_string(seed); break;
        case ZmFieldType::Int32List: value = "[" + std::to_string(i) + "," + std::to_string(-seed) + "]"; break;
        // The second element holds a character outside ASCII, so the list has to survive both JSON
        // and the database's text encoding.
        case ZmFieldType::TextList: value = "[\"" + field.name + "\",\"前" + std::to_string(seed) + "\"]"; break;
        default: ADD_FAILURE() << "unexpected field type of " << field.name;
      }
      field.read(record, value);
    }
    return record;
  }
};

using RowClasses = ::testing::Types<CarBase, ComponentTable, BodyTable, WheelTable, WeaponTable, AssistTable, CarTable,
                                    BoxTable, CrownTable, MatchTable, OutPutTable, UserTable>;
// Each listed class gets the whole round trip as a test of its own. A new row class needs a
// default constructor and a static Table whose field types Filled handles.
TYPED_TEST_SUITE(RowRoundTrip, RowClasses);

TYPED_TEST(RowRoundTrip, CreatesWritesReadsUpdatesAndDeletes) {
  using T = TypeParam;
  // In a typed test the fixture is a dependent base class, so its members need qualification here
  // and this-> below.
  auto& db = RecordStoreTest::Db();
  EXPECT_FALSE(db.template IsTableExist<T>());
  db.template CreateTable<T>();
  EXPECT_TRUE(db.template IsTableExist<T>());

  const T first = this->Filled(1);
  const T second = this->Filled(2);
  db.Insert(first);
  db.Insert(second);

  auto found = db.template Query<T>(*first.guid);
  ASSERT_TRUE(found.has_value());
  // Comparing what the store would write for both records covers every column at once, without an
  // equality operator on the row classes.
  EXPECT_EQ(this->Written(*found), this->Written(first));
  EXPECT_FALSE(db.template Query<T>("no such key").has_value());

  auto all = db.template Query<T>();
  ASSERT_EQ(all.size(), 2u);
  // The query text has no ORDER BY, so these two checks rely on the rows coming back in the order
  // of insertion.
  EXPECT_EQ(this->Written(all[0]), this->Written(first));
  EXPECT_EQ(this->Written(all[1]), this->Written(second));

  // All values come from seed 3 except the key, which stays that of the first record. The update
  // must hit that row alone, which is why the second record is read again as well.
  T changed = this->Filled(3);
  changed.guid = first.guid;
  db.Update(changed);
  EXPECT_EQ(this->Written(*db.template Query<T>(*first.guid)), this->Written(changed));
  EXPECT_EQ(this->Written(*db.template Query<T>(*second.guid)), this->Written(second));

  db.Delete(changed);
  EXPECT_FALSE(db.template Query<T>(*first.guid).has_value());
  ASSERT_EQ(db.template Query<T>().size(), 1u);

  db.template DropTable<T>();
  EXPECT_FALSE(db.template IsTableExist<T>());
}

TEST_F(RecordStoreTest, InsertThroughABaseTypeWritesTheRecordsOwnTable) {
  Db().CreateTable<BodyTable>();
  BodyTable body = Part<BodyTable>("body-1", 3001);
  body.wheelHoleIDs = std::vector<std::int32_t>{1, 2};
  const CarBase& asCar = body;
  // The explicit template argument makes the static type CarBase, so the table has to come from
  // the record itself. Reading wheelHoleIDs back shows that the columns BodyTable adds were
  // written too.
  Db().Insert<CarBase>(asCar);

  EXPECT_FALSE(Db().IsTableExist<CarBase>());
  auto found = Db().Query<BodyTable>("body-1");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->componentID, 3001);
  EXPECT_EQ(found->wheelHoleIDs, body.wheelHoleIDs);
}

TEST_F(RecordStoreTest, EmptyTableQueriesToAnEmptyList) {
  Db().CreateTable<CrownTable>();
  // Without a key the query returns a list, with a key an optional. No match is an empty result in
  // both forms, not a failure.
  EXPECT_TRUE(Db().Query<CrownTable>().empty());
  EXPECT_FALSE(Db().Query<CrownTable>("c-1").has_value());
}

TEST_F(RecordStoreTest, QueryListReadsTheFivePartAndCarTables) {
  Db().CreateTable<WeaponTable>();
  Db().CreateTable<AssistTable>();
  Db().CreateTable<WheelTable>();
  Db().CreateTable<BodyTable>();
  Db().CreateTable<CarTable>();
  Db().Insert(Part<WeaponTable>("w", 11));
  Db().Insert(Part<BodyTable>("b", 12));
  CarTable car;
  car.guid = "car";
  car.bodyGuid = "b";
  Db().Insert(car);

  std::vector<WeaponTable> weapons;
  // The list starts with a leftover record and its table is empty, so it ends up empty only if the
  // query replaces the old content rather than appending to it.
  std::vector<AssistTable> assists{Part<AssistTable>("stale")};
  std::vector<WheelTable> wheels;
  std::vector<BodyTable> bodys;
  std::vector<CarTable> cars;
  Db().QueryList(weapons, assists, wheels, bodys, cars);
  ASSERT_EQ(weapons.size(), 1u);
  EXPECT_EQ(weapons[0].componentID, 11);
  EXPECT_TRUE(assists.empty());
  EXPECT_TRUE(wheels.empty());
  ASSERT_EQ(bodys.size(), 1u);
  EXPECT_EQ(bodys[0].componentID, 12);
  ASSERT_EQ(cars.size(), 1u);
  EXPECT_EQ(cars[0].bodyGuid, "b");
}

// ---- counters -----------------------------------------------------------------------

TEST_F(RecordStoreTest, CountsOperationsAsTheCounterLinesShow) {
  struct Case {
    const char* what;
    std::function<void(ZmDataBaseManager&)> run;
    // The first line gives, in order, table creations, inserts, updates, queries and deletes. The
    // second gives transaction inserts and transaction updates.
    const char* counts;
    const char* transactions;
  };
  auto createFive = [](ZmDataBaseManager& db) {
    db.CreateTable<WeaponTable>();
    db.CreateTable<AssistTable>();
    db.CreateTable<WheelTable>();
    db.CreateTable<BodyTable>();
    db.CreateTable<CarTable>();
  };
  const std::vector<Case> cases{
      {"a created table and a list of three",
       [](ZmDataBaseManager& db) {
         db.CreateTable<CrownTable>();
         db.InsertList(std::vector<CrownTable>{Crown("a"), Crown("b"), Crown("c")});
       },
       "建表：1次，插入：0次，更新：0次，查询：0次，删除：0次", "事务插入：1次，事务更新：0次"},
      {"single operations; absent records and the table test count nothing",
       [](ZmDataBaseManager& db) {
         db.CreateTable<CrownTable>();
         db.Insert(Crown("a"));
         db.Insert(Crown("b"));
         db.Update(Crown("a", 2));
         db.Update<CrownTable>(nullptr);
         db.Query<CrownTable>();
         db.Query<CrownTable>("a");
         db.Delete(Crown("a"));
         db.Delete<CrownTable>(nullptr);
         db.IsTableExist<CrownTable>();
         // Dropping a table counts as a delete: with the one Delete of a real record it makes the
         // 2 expected below.
         db.DropTable<CrownTable>();
       },
       "建表：1次，插入：2次，更新：1次，查询：2次，删除：2次", "事务插入：0次，事务更新：0次"},
      {"empty batches: only the update list counts its transaction",
       [](ZmDataBaseManager& db) {
         db.CreateTable<CrownTable>();
         db.InsertList(std::vector<CrownTable>{});
         db.InsertArray<CrownTable>({});
         db.UpdateList(std::vector<CrownTable>{});
       },
       "建表：1次，插入：0次，更新：0次，查询：0次，删除：0次", "事务插入：0次，事务更新：1次"},
      {"an array counts single inserts, an update list one transaction",
       [](ZmDataBaseManager& db) {
         db.CreateTable<CrownTable>();
         std::vector<CrownTable> crowns{Crown("a"), Crown("b")};
         db.InsertArray<CrownTable>(crowns);
         crowns[0].status = 9;
         db.UpdateList(crowns);
       },
       "建表：1次，插入：2次，更新：0次，查询：0次，删除：0次", "事务插入：0次，事务更新：1次"},
      {"the five-table query counts as one transaction insert",
       [&](ZmDataBaseManager& db) {
         createFive(db);
         std::vector<WeaponTable> weapons;
         std::vector<AssistTable> assists;
         std::vector<WheelTable> wheels;
         std::vector<BodyTable> bodys;
         std::vector<CarTable> cars;
         db.QueryList(weapons, assists, wheels, bodys, cars);
       },
       "建表：5次，插入：0次，更新：0次，查询：0次，删除：0次", "事务插入：1次，事务更新：0次"},
      {"the six-list insert skips absent lists",
       [&](ZmDataBaseManager& db) {
         createFive(db);
         db.CreateTable<MatchTable>();
         std::vector<WeaponTable> weapons{Part<WeaponTable>("w1"), Part<WeaponTable>("w2")};
         std::vector<MatchTable> matchs(1);
         matchs[0].guid = "m";
         // Absent lists are null pointers. The two weapons and the one match go into different
         // tables, yet they add up to a single transaction insert and no single ones.
         db.InsertList(&weapons, nullptr, nullptr, nullptr, nullptr, &matchs);
       },
       "建表：6次，插入：0次，更新：0次，查询：0次，删除：0次", "事务插入：1次，事务更新：0次"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The connection is closed before its file is removed, since an open handle would go on using
    // the old file. Without a fresh file the next case would find the earlier rows and fail on
    // reused keys such as "a".
    Db().CloseConnection();
    std::filesystem::remove(folder_ / "Velmoran.db");
    Db().ResetOpCount();
    c.run(Db());
    EXPECT_EQ(CounterLines(), (std::vector<std::string>{c.counts, c.transactions}));
  }
  Db().ResetOpCount();
  EXPECT_EQ(CounterLines(), (std::vector<std::string>{"建表：0次，插入：0次，更新：0次，查询：0次，删除：0次",
                                                      "事务插入：0次，事务更新：0次"}));
}

TEST_F(RecordStoreTest, EmptyInsertListOpensNoTransactionButAnEmptyArrayDoes) {
  Db().CreateTable<CrownTable>();
  // SQLite refuses BEGIN inside an open transaction, so this outer one serves as a probe: a batch
  // call that raises has tried to open its own, and one that returns has not.
  Db().ExecuteSql("BEGIN;");
  EXPECT_NO_THROW(Db().InsertList(std::vector<CrownTable>{}));
  EXPECT_THROW(Db().InsertArray<CrownTable>({}), ZmDataBaseException);  // a transaction inside a transaction
  Db().ExecuteSql("ROLLBACK;");
}

// ---- batches roll back and raise ----------------------------------------------------

TEST_F(RecordStoreTest, BatchWhoseThirdInsertBreaksTheKeyRollsBackAndRaises) {
  struct Case {
    const char* what;
    std::function<void(ZmDataBaseManager&)> run;
  };
  const std::vector<Case> cases{
      {"InsertList",
       [](ZmDataBaseManager& db) { db.InsertList(std::vector<CrownTable>{Crown("a"), Crown("b"), Crown("a")}); }},
      {"InsertArray",
       [](ZmDataBaseManager& db) {
         std::vector<CrownTable> crowns{Crown("a"), Crown("b"), Crown("a")};
         db.InsertArray<CrownTable>(crowns);
       }},
      {"the six-list InsertList",
       [](ZmDataBaseManager& db) {
         std::vector<WeaponTable> weapons{Part<WeaponTable>("a")};
         // The weapon is the first insert, wheel "b" the second and its duplicate the third. The
         // failure is thus in another table than the first write, and the rollback has to cover
         // both.
         std::vector<WheelTable> wheels{Part<WheelTable>("b"), Part<WheelTable>("b")};
         db.InsertList(&weapons, nullptr, &wheels, nullptr, nullptr, nullptr);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Db().CreateTable<CrownTable>();
    Db().CreateTable<WeaponTable>();
    Db().CreateTable<WheelTable>();
    // Resetting after the tables are made keeps their creation out of the counter lines, which
    // expect 0 there.
    Db().ResetOpCount();
    try {
      c.run(Db());
      ADD_FAILURE() << "no failure raised";
    } catch (const ZmDataBaseException& e) {
      // This is SQLite's primary result code, not one of the extended ones. A duplicate in a text
      // primary key is reported with the UNIQUE message looked for below.
      EXPECT_EQ(e.Code(), SQLITE_CONSTRAINT);
      EXPECT_NE(std::string(e.what()).find("UNIQUE constraint failed"), std::string::npos) << e.what();
    }
    // These three reads are themselves the 3 queries in the counter line. The 3 inserts there
    // include the refused one, whereas a list that succeeds shows 0 inserts and one transaction.
    EXPECT_TRUE(Db().Query<CrownTable>().empty());
    EXPECT_TRUE(Db().Query<WeaponTable>().empty());
    EXPECT_TRUE(Db().Query<WheelTable>().empty());
    // The completed steps keep their single counts; no transaction is counted.
    EXPECT_EQ(CounterLines(), (std::vector<std::string>{"建表：0次，插入：3次，更新：0次，查询：3次，删除：0次",
                                                        "事务插入：0次，事务更新：0次"}));

    // The transaction is over: later writes commit and survive a new connection.
    Db().Insert(Crown("after"));
    Db().CloseConnection();
    EXPECT_EQ(Db().Query<CrownTable>().size(), 1u);
    // All cases share one database file and reuse the same keys, so the tables are dropped to give
    // the next case empty ones.
    Db().DropTable<CrownTable>();
    Db().DropTable<WeaponTable>();
    Db().DropTable<WheelTable>();
  }
}

TEST_F(RecordStoreTest, UpdateListThatFailsUndoesTheUpdatesBeforeIt) {
  Db().CreateTable<CarTable>();
  std::vector<CarTable> cars(2);
  cars[0].guid = "a";
  cars[1].guid = "b";
  Db().InsertList(cars);
  // The valid change comes first and the unwritable one second. Afterwards "a" must still have the
  // empty name it was inserted with, not "renamed".
  cars[0].carName = "renamed";
  cars[1].wheelsListGuid = std::vector<std::string>{"\xff\xfe"};  // not UTF-8: cannot be written as JSON
  EXPECT_THROW(Db().UpdateList(cars), ZmDataBaseException);
  EXPECT_EQ(Db().Query<CarTable>("a")->carName, "");
}

// ---- commands and connection --------------------------------------------------------

TEST_F(RecordStoreTest, ExecuteSqlRunsTheCommandItIsGiven) {
  Db().CreateTable<CrownTable>();
  Db().Insert(Crown("k", 1, 0));  // leaves the insert as the store's current command

  ZmSqlCommand command(ZmDataBaseConnection::SqlConn());
  command.CommandText = "UPDATE CrownTable SET status = @status WHERE guid = @guid;";
  command.AddParameter("@status", std::int64_t{7});
  command.AddParameter("@guid", std::string("k"));
  // Running the store's current command instead would repeat the insert of "k" and fail on the
  // key. The returned 1 and the status 7 show that the given command ran with its own parameters.
  EXPECT_EQ(Db().ExecuteSql(command), 1);
  EXPECT_EQ(Db().Query<CrownTable>("k")->status, 7);
}

TEST_F(RecordStoreTest, ExecuteSqlReturnsTheRowsChanged) {
  Db().CreateTable<CrownTable>();
  Db().InsertList(std::vector<CrownTable>{Crown("a"), Crown("b"), Crown("c")});
  EXPECT_EQ(Db().ExecuteSql("UPDATE CrownTable SET status = 1 WHERE guid <> 'a';"), 2);
  // The update before it changed two rows, so 0 shows that a statement that changes no rows does
  // not report an earlier count.
  EXPECT_EQ(Db().ExecuteSql("CREATE TABLE Other(x INTEGER);"), 0);
  // The result is the sum over both statements, 1 + 1, and leaves only "c" for the count below.
  EXPECT_EQ(Db().ExecuteSql("DELETE FROM CrownTable WHERE guid = 'a'; DELETE FROM CrownTable WHERE guid = 'b';"), 2);
  EXPECT_EQ(std::get<std::int64_t>(Cell("SELECT COUNT(*) FROM CrownTable")), 1);
}

TEST_F(RecordStoreTest, DatabaseFailuresAreRaised) {
  EXPECT_THROW(Db().Insert(Crown("a")), ZmDataBaseException);  // no table
  EXPECT_THROW(Db().Query<CrownTable>(), ZmDataBaseException);
  EXPECT_THROW(Db().ExecuteSql("NOT SQL"), ZmDataBaseException);
  // A query takes a single statement, unlike ExecuteSql, which runs several from one text.
  EXPECT_THROW(Db().ExecuteQuery("SELECT 1; SELECT 2"), ZmDataBaseException);
}

TEST_F(RecordStoreTest, KeepsTheDatabaseFileInThePersistentFolder) {
  // SetUp closes the connection and opens none, so the file appears only with the first operation
  // that needs the database.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "Velmoran.db"));
  Db().CreateTable<CrownTable>();
  EXPECT_TRUE(std::filesystem::exists(folder_ / "Velmoran.db"));
  EXPECT_EQ(ZmDataBaseConnection::_dbName, "Velmoran");
  EXPECT_EQ(ZmDataBaseConnection::SqlConn()->File(), folder_.string() + "/Velmoran.db");
}

TEST_F(RecordStoreTest, ReopensAClosedConnectionWithALogLine) {
  Db().CreateTable<CrownTable>();
  Db().Insert(Crown("a"));
  auto connection = ZmDataBaseConnection::SqlConn();
  // This closes the connection object directly, behind the back of its holder. The holder still
  // has it, so the next query reopens the same object, as the pointer comparison below confirms.
  connection->Close();

  engine::LogCapture capture;
  EXPECT_EQ(Db().Query<CrownTable>().size(), 1u);
  EXPECT_EQ(capture.Count(engine::LogLevel::Info, "Sql connection open again..."), 1u);
  EXPECT_EQ(ZmDataBaseConnection::SqlConn(), connection);

  // Closing forgets the connection: the next use makes a new one, silently.
  ZmDataBaseConnection::Close();
  capture.Clear();
  EXPECT_EQ(Db().Query<CrownTable>().size(), 1u);
  // The local pointer keeps the old connection alive, so the new one cannot sit at the same
  // address and the comparison is reliable.
  EXPECT_NE(ZmDataBaseConnection::SqlConn(), connection);
  EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(RecordStoreTest, EachThreadHasItsOwnConnectionToTheSameFile) {
  Db().CreateTable<CrownTable>();
  Db().Insert(Crown("a"));
  auto mine = ZmDataBaseConnection::SqlConn();
  std::shared_ptr<ZmSqlConnection> theirs;
  std::size_t seen = 0;
  // The thread closes its connection itself, because CloseConnection acts on the calling thread's
  // own, as the open one of the main thread shows. Joining at once makes it valid to read theirs
  // and seen without a lock.
  std::thread([&] {
    theirs = ZmDataBaseConnection::SqlConn();
    seen = Db().Query<CrownTable>().size();
    Db().CloseConnection();
  }).join();
  EXPECT_NE(theirs, mine);
  EXPECT_FALSE(theirs->IsOpen());
  EXPECT_TRUE(mine->IsOpen());
  EXPECT_EQ(seen, 1u);
}

TEST_F(RecordStoreTest, FailureToOpenIsLoggedAndTheOperationRaises) {
  std::filesystem::create_directories(folder_ / "Velmoran.db");  // a folder where the file should be
  engine::LogCapture capture;
  // Opening reports the failure only through the log, so this call must return normally. The error
  // is counted before the next operation, which raises instead.
  ZmDataBaseConnection::KeepConnection();
  EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(capture.Contains("unable to open database file"));
  EXPECT_THROW(Db().CreateTable<CrownTable>(), ZmDataBaseException);
}

// ---- types the store cannot map -----------------------------------------------------

namespace {

// A row with a float field, a type the store has no column for. Its table names the base table as
// parent, so guid still follows speed as the second column.
class FloatRow : public ZmSQLTable {
 public:
  float speed = 1.5f;
  static const ZmSqlTableInfo& Table() {
    static const ZmSqlTableInfo info =
        MakeSqlTableInfo("FloatRow", {MakeSqlField("speed", &FloatRow::speed)}, &ZmSQLTable::Table());
    return info;
  }
  const ZmSqlTableInfo& RecordTable() const override { return Table(); }
};

// The table info lists no fields and names no parent, so even the inherited guid is missing and
// the store sees no columns at all.
class FieldlessRow : public ZmSQLTable {
 public:
  static const ZmSqlTableInfo& Table() {
    static const ZmSqlTableInfo info{"FieldlessRow", {}};
    return info;
  }
  const ZmSqlTableInfo& RecordTable() const override { return Table(); }
};

}  // namespace

TEST_F(RecordStoreTest, UnmappableFieldFailsTheTableWithWrongType) {
  try {
    Db().CreateTable<FloatRow>();
    ADD_FAILURE() << "no failure raised";
  } catch (const ZmDataBaseException& e) {
    EXPECT_STREQ(e.what(), "Wrong Type");
  }
  EXPECT_FALSE(Db().IsTableExist<FloatRow>());
  // The creation is counted although it failed and left no table behind.
  EXPECT_EQ(CounterLines()[0], "建表：1次，插入：0次，更新：0次，查询：0次，删除：0次");
  // Its value is bound as it is; its column is never read back.
  FloatRow row;
  // 1.5 is exact as a float and as a double, so the widened value compares equal. The second value
  // is empty because guid was never set.
  EXPECT_EQ(Written(row), (std::vector<ZmSqlValue>{1.5, ZmSqlValue{}}));
}

TEST_F(RecordStoreTest, TypeWithoutFieldsLogsTypeIsWrongAndRunsNothing) {
  engine::LogCapture capture;
  Db().CreateTable<FieldlessRow>();
  Db().Insert(FieldlessRow());
  EXPECT_TRUE(Db().Query<FieldlessRow>().empty());
  // Create, insert and query log one error each, and none of them raises.
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Type is Wrong"), 3u);
  EXPECT_TRUE(Db().GetColumnsByType<FieldlessRow>().empty());
}

TEST_F(RecordStoreTest, KeyOnlyTypeHasNothingToUpdate) {
  // The base class serves as a row of its own, with guid as its only column. Creating and
  // inserting work, but an update would have nothing to put after SET.
  Db().CreateTable<ZmSQLTable>();
  ZmSQLTable row;
  row.guid = "only";
  Db().Insert(row);
  engine::LogCapture capture;
  Db().Update(row);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Type is Wrong"), 1u);
  EXPECT_TRUE(Db().Query<ZmSQLTable>("only").has_value());
}
