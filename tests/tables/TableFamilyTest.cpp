// The rules every member of the table family shares, shown on a member made
// here from a column list of its own: cell conversion and sentinels, the end
// row, faults that keep the earlier rows, the lookups and their keys.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <set>

#include "TableTestSupport.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "tables/family/ZmTableFamily.h"

#define VELMORAN_FILE_TestRecord "7e57da7a-0000-3000-8000-000000000001.pulsek"
#define VELMORAN_COLUMNS_TestRecord(C) C(int, id) C(string, name) C(int, count) C(float, weight) C(string, note)
VM_TABLE(TestRecord)

namespace {

using table_test::PackageFolder;
using table_test::TableText;
using Type = TestRecordManager::TestRecordType;

std::vector<int> Ids(const std::vector<const TestRecord*>& rows) {
  std::vector<int> ids;
  for (const TestRecord* row : rows) ids.push_back(row->id);
  return ids;
}

class TableFamily : public ::testing::Test {
 protected:
  // Loads the rows into a manager of its own, as the singleton's Init does.
  const TestRecordManager& Load(const std::vector<std::string>& rows) {
    package_.WriteTable("t.pulsek", TableText(rows));
    manager_.InitDataInfo("t.pulsek");
    return manager_;
  }
  PackageFolder package_;
  TestRecordManager manager_;
};

TEST_F(TableFamily, EmptyCellsReadAsSentinelsAndTextsAsTheyStand) {
  engine::LogCapture capture;
  const auto& table = Load({"1\t\t\t\t", "2\t two \t 7 \t-2.5e1\tx y"});
  ASSERT_EQ(table.Count(), 2u);
  const TestRecord* empty = table.getTestRecord(1, Type::id);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->name, "");
  EXPECT_EQ(empty->count, 2147483647);
  EXPECT_TRUE(std::isnan(empty->weight));
  const TestRecord* full = table.getTestRecord(2, Type::id);
  EXPECT_EQ(full->name, " two ");
  EXPECT_EQ(full->count, 7);
  EXPECT_EQ(full->weight, -25.0f);
  EXPECT_EQ(full->note, "x y");
  EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 0u);
}

TEST_F(TableFamily, EmptyOrLargestIdEndsTheTable) {
  engine::LogCapture capture;
  EXPECT_EQ(Ids(Load({"1\ta\t1\t1\tn", "\t\t\t\t", "3\tc\t3\t3\tn"}).getAllList()), std::vector<int>({1}));
  TestRecordManager other;
  package_.WriteTable("max.pulsek", TableText({"1\ta\t1\t1\tn", "2147483647\tb\t2\t2\tn", "3\tc\t3\t3\tn"}));
  other.InitDataInfo("max.pulsek");
  EXPECT_EQ(Ids(other.getAllList()), std::vector<int>({1}));
  EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 0u);
}

TEST_F(TableFamily, FaultyRowEndsTheLoadWithOneErrorAndKeepsTheRowsBefore) {
  struct Case {
    const char* faulty;
    const char* error;
  };
  const Case cases[] = {
      {"3\tc\tx3\t3\tn",
       "Table TestRecord (t.pulsek), row 3 (line 7), column 3 \"count\": \"x3\" is not a 32-bit int; 2 rows not loaded"},
      {"3\tc\t2147483648\t3\tn",
       "Table TestRecord (t.pulsek), row 3 (line 7), column 3 \"count\": \"2147483648\" is not a 32-bit int; 2 rows not loaded"},
      {"3\tc\t3\t3,5\tn",
       "Table TestRecord (t.pulsek), row 3 (line 7), column 4 \"weight\": \"3,5\" is not a float; 2 rows not loaded"},
      {"3\tc\t3",
       "Table TestRecord (t.pulsek), row 3 (line 7), column 4 \"weight\": missing, the row has 3 cells; 2 rows not loaded"},
      {"2\tc\t3\t3\tn",
       "Table TestRecord (t.pulsek), row 3 (line 7), column 1 \"id\": id 2 repeats an earlier row; 2 rows not loaded"},
      // An empty id ends the table only when the row is complete.
      {"\t\t",
       "Table TestRecord (t.pulsek), row 3 (line 7), column 4 \"weight\": missing, the row has 3 cells; 2 rows not loaded"},
      // The whole row is converted before its id is tested: an end row needs valid numbers too.
      {"\t\tx\t\t",
       "Table TestRecord (t.pulsek), row 3 (line 7), column 3 \"count\": \"x\" is not a 32-bit int; 2 rows not loaded"},
      {"2147483647\tc\t3\t1e\tn",
       "Table TestRecord (t.pulsek), row 3 (line 7), column 4 \"weight\": \"1e\" is not a float; 2 rows not loaded"},
  };
  for (const Case& c : cases) {
    engine::LogCapture capture;
    TestRecordManager manager;
    package_.WriteTable("t.pulsek", TableText({"1\ta\t1\t1\tn", "2\tb\t2\t2\tn", c.faulty, "4\td\t4\t4\tn"}));
    manager.InitDataInfo("t.pulsek");
    EXPECT_EQ(Ids(manager.getAllList()), std::vector<int>({1, 2})) << c.faulty;
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 1u) << c.faulty;
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, c.error), 1u) << c.faulty;
    // The table answers from the rows it kept.
    ASSERT_NE(manager.getTestRecord(2, Type::id), nullptr);
    EXPECT_EQ(manager.getTestRecord(2, Type::id)->name, "b");
  }
}

TEST_F(TableFamily, AFloatCellHoldsADecimalNumberWithinTheRangeOfAFloat) {
  // What the standard parser also reads as an infinity or not-a-number, in the spellings
  // and cases it takes, and decimals beyond the largest float: bad cells.
  for (const std::string cell : {"inf", "-inf", "+inf", "INF", "Inf", "infinity", "-Infinity", "nan", "-nan", "NaN",
                                 "NAN", "nan(1)", " inf ", "3.5e38", "-1e39", "1e99999"}) {
    engine::LogCapture capture;
    TestRecordManager manager;
    package_.WriteTable("t.pulsek", TableText({"1\ta\t1\t1\tn", "2\tb\t2\t2\tn", "3\tc\t3\t" + cell + "\tn", "4\td\t4\t4\tn"}));
    manager.InitDataInfo("t.pulsek");
    EXPECT_EQ(Ids(manager.getAllList()), std::vector<int>({1, 2})) << cell;
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 1u) << cell;
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Table TestRecord (t.pulsek), row 3 (line 7), column 4 \"weight\": \"" +
                                                         cell + "\" is not a float; 2 rows not loaded"),
              1u)
        << cell;
  }
  // The largest and smallest floats are numbers.
  const auto& table = Load({"1\ta\t1\t3.4028234e38\tn", "2\tb\t2\t-3.4028234e38\tn"});
  EXPECT_EQ(table.getTestRecord(1, Type::id)->weight, std::numeric_limits<float>::max());
  EXPECT_EQ(table.getTestRecord(2, Type::id)->weight, std::numeric_limits<float>::lowest());
}

TEST_F(TableFamily, SingleLookupTakesTheLastMatchAndListsKeepFileOrder) {
  const auto& table = Load({"1\tsame\t5\t1.5\tn", "2\tother\t6\t2.5\tn", "3\tsame\t5\t1.5\tn", "4\t7\t\t\tn"});
  EXPECT_EQ(table.getTestRecord(5, Type::count)->id, 3);
  EXPECT_EQ(table.getTestRecord("same", Type::name)->id, 3);
  EXPECT_EQ(Ids(table.getTestRecordList(5, Type::count)), std::vector<int>({1, 3}));
  EXPECT_EQ(Ids(table.getTestRecordList("same", Type::name)), std::vector<int>({1, 3}));
  EXPECT_EQ(Ids(table.getTestRecordList(2, Type::id)), std::vector<int>({2}));
  EXPECT_EQ(Ids(table.getAllList()), std::vector<int>({1, 2, 3, 4}));
  // A float column compares numbers exactly; an empty float cell never matches.
  EXPECT_EQ(table.getTestRecord("2.5", Type::weight)->id, 2);
  EXPECT_EQ(Ids(table.getTestRecordList("nan", Type::weight)), std::vector<int>());
  // An empty int cell holds 2147483647, and that key finds it.
  EXPECT_EQ(table.getTestRecord(2147483647, Type::count)->id, 4);
  // An int key meets a text column as its decimal text.
  EXPECT_EQ(table.getTestRecord(7, Type::name)->id, 4);
}

TEST_F(TableFamily, RowsKeepTheirPlaceWhenTheTableOutgrowsTheFirstRowsGuess) {
  // Room for rows is made from the first row's length; a long first row makes
  // the guess far too small, and the rows beyond it must neither move nor drop.
  std::vector<std::string> rows = {"1\tfirst\t1\t1\t" + std::string(3000, 'n')};
  for (int id = 2; id <= 400; ++id) rows.push_back(std::to_string(id) + "\tr\t" + std::to_string(id) + "\t0.5\t");
  const auto& table = Load(rows);
  const std::vector<const TestRecord*> all = table.getAllList();
  ASSERT_EQ(all.size(), 400u);
  for (int id = 1; id <= 400; ++id) {
    EXPECT_EQ(all[id - 1]->id, id);
    EXPECT_EQ(table.getTestRecord(id, Type::id), all[id - 1]);
    EXPECT_EQ(table.getTestRecord(id, Type::count), all[id - 1]);
  }
  EXPECT_EQ(all[0]->note.size(), 3000u);
}

TEST_F(TableFamily, TextFieldsEndWithTheirCellsAndCopiesOutliveTheTable) {
  // Cells end at a TAB, at CR LF, at LF and at the end of a file with no LF;
  // cells past the last column are not read.
  package_.WriteTable("t.pulsek", "h1\nh2\nh3\nh4\n1\tab\t1\t1\tcd\r\n2\t\t2\t2\tef\tx\t?\n3\tgh\t3\t3\tij");
  engine::LogCapture capture;
  std::vector<TestRecord> copies;
  {
    TestRecordManager manager;
    manager.InitDataInfo("t.pulsek");
    ASSERT_EQ(manager.Count(), 3u);
    for (const TestRecord* row : manager.getAllList()) {
      EXPECT_EQ(std::strlen(row->name.c_str()), row->name.size()) << row->id;
      EXPECT_EQ(std::strlen(row->note.c_str()), row->note.size()) << row->id;
      copies.push_back(*row);
    }
    EXPECT_STREQ(manager.getTestRecord(1, Type::id)->note.c_str(), "cd");
    EXPECT_STREQ(manager.getTestRecord(2, Type::id)->note.c_str(), "ef");
    EXPECT_STREQ(manager.getTestRecord(3, Type::id)->note.c_str(), "ij");
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 0u);
    // A second load into the same manager leaves the first rows' texts alone.
    package_.WriteTable("more.pulsek", TableText({"4\tkl\t4\t4\tmn"}));
    manager.InitDataInfo("more.pulsek");
    EXPECT_EQ(manager.getTestRecord(1, Type::id)->name, "ab");
    EXPECT_EQ(manager.getTestRecord(4, Type::id)->note, "mn");
  }
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_EQ(copies[0].name + copies[0].note, "abcd");
  EXPECT_EQ(copies[1].name + copies[1].note, "ef");
  EXPECT_EQ(copies[2].name + copies[2].note, "ghij");
}

TEST_F(TableFamily, KeysParseLikeCellsAndMissingRowsStayQuiet) {
  const auto& table = Load({"7\ta\t1\t1\tn", "8\tb\t2\t2\tn"});
  engine::LogCapture capture;
  EXPECT_EQ(table.getTestRecord("7", Type::id)->id, 7);
  EXPECT_EQ(table.getTestRecord(" +8 ", Type::id)->id, 8);
  EXPECT_EQ(table.getTestRecord(9, Type::id), nullptr);
  EXPECT_EQ(table.getTestRecord(3, Type::count), nullptr);
  EXPECT_TRUE(table.getTestRecordList(3, Type::count).empty());
  // A column argument past the last column matches nothing.
  EXPECT_EQ(table.getTestRecord(7, static_cast<Type>(5)), nullptr);
  EXPECT_TRUE(table.getTestRecordList(7, static_cast<Type>(5)).empty());
  EXPECT_TRUE(capture.Entries().empty());
  // A key that does not parse logs and finds nothing.
  EXPECT_EQ(table.getTestRecord("x", Type::id), nullptr);
  EXPECT_TRUE(table.getTestRecordList("x", Type::count).empty());
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Table TestRecord: key \"x\" is not an int for column \"id\"; no row"), 1u);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Table TestRecord: key \"x\" is not an int for column \"count\"; no row"),
            1u);
}

TEST_F(TableFamily, BadKeyOnAnEmptyTableIsParsedOnlyForTheIdMap) {
  TestRecordManager empty;
  empty.InitDataInfo("missing.pulsek");
  engine::LogCapture capture;
  EXPECT_TRUE(empty.getAllList().empty());
  EXPECT_EQ(empty.getTestRecord("x", Type::count), nullptr);
  EXPECT_TRUE(empty.getTestRecordList("x", Type::id).empty());
  EXPECT_TRUE(capture.Entries().empty());
  EXPECT_EQ(empty.getTestRecord("x", Type::id), nullptr);
  EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 1u);
}

TEST_F(TableFamily, InstanceLoadsOnceAndKeepsAPartialTable) {
  package_.WriteTable(VELMORAN_FILE_TestRecord, TableText({"1\ta\t1\t1\tn", "1\tdup\t2\t2\tn", "3\tc\t3\t3\tn"}));
  engine::LogCapture capture;
  const TestRecordManager& first = TestRecordManager::Instance();
  EXPECT_EQ(Ids(first.getAllList()), std::vector<int>({1}));
  EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 1u);
  // Mending the file changes nothing: the table is never read again.
  package_.WriteTable(VELMORAN_FILE_TestRecord, TableText({"1\ta\t1\t1\tn", "2\tb\t2\t2\tn"}));
  EXPECT_EQ(&TestRecordManager::Instance(), &first);
  EXPECT_EQ(Ids(TestRecordManager::Instance().getAllList()), std::vector<int>({1}));
  // Until the engine's reset (tests): then the next use reads the file afresh.
  engine::Engine::Reset();
  EXPECT_EQ(Ids(TestRecordManager::Instance().getAllList()), std::vector<int>({1, 2}));
  EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 1u);
}

// A number the game writes into a name is digits with an optional "-"; a hand-written cell may
// also carry blanks and a "+". The two rules side by side, on the same texts.
TEST(TableCells, NamesNumbersTakeNoBlanksNorPlusWhereCellsDo) {
  struct Case {
    const char* text;
    std::optional<int> strict;
    std::optional<int> cell;
  };
  const std::optional<int> none;
  const Case cases[] = {
      {"12", 12, 12},          {"-12", -12, -12},     {"0", 0, 0},
      {"-2147483648", -2147483647 - 1, -2147483647 - 1},
      {" 12", none, 12},       {"12 ", none, 12},     {"+5", none, 5},
      {"2147483648", none, none}, {"", none, none},  {"-", none, none},
      {"1.0", none, none},     {"7x", none, none},    {"x7", none, none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZmParseStrictInt(c.text), c.strict) << c.text;
    int value = 0;
    const bool parsed = ZmParseInt(c.text, value);
    EXPECT_EQ(parsed ? std::optional<int>(value) : none, c.cell) << c.text;
  }
}

TEST(TableCells, NumbersParseWithoutCultureAndWithinTheirRange) {
  struct IntCase {
    const char* text;
    bool ok;
    int value;
  };
  for (const IntCase& c : std::initializer_list<IntCase>{{"12", true, 12},        {" -12 ", true, -12},
                                                         {"+5", true, 5},         {"\t7\r", true, 7},
                                                         {"2147483647", true, 2147483647},
                                                         {"-2147483648", true, -2147483647 - 1},
                                                         {"2147483648", false, 0}, {"1.0", false, 0},
                                                         {"1 2", false, 0},        {"+-1", false, 0},
                                                         {"-", false, 0},          {"0x10", false, 0},
                                                         {"", false, 0},           {"  ", false, 0}}) {
    int value = 0;
    EXPECT_EQ(ZmParseInt(c.text, value), c.ok) << c.text;
    if (c.ok) { EXPECT_EQ(value, c.value) << c.text; }
  }
  struct FloatCase {
    const char* text;
    bool ok;
    float value;
  };
  for (const FloatCase& c : std::initializer_list<FloatCase>{{"0.5", true, 0.5f},   {"-2.5e1", true, -25.0f},
                                                             {"+.25", true, 0.25f}, {" 3 ", true, 3.0f},
                                                             {"1E3", true, 1000.0f}, {"1,5", false, 0},
                                                             {"1.5f", false, 0},     {"1e99", false, 0},
                                                             {"", false, 0}}) {
    float value = 0;
    EXPECT_EQ(ZmParseFloat(c.text, value), c.ok) << c.text;
    if (c.ok) { EXPECT_EQ(value, c.value) << c.text; }
  }
}

TEST(TableCells, FloatCellsConvertExactlyAsTheStandardParser) {
  // The loader's quick roads for short decimals (with the text going on after
  // the cell, and without) must give the same float as the full parse, bit for
  // bit: seeded random decimals of every short shape.
  std::mt19937 random(2101);
  std::uniform_int_distribution<int> digit(0, 9), length(1, 8), point(-1, 8), sign(0, 3);
  for (int i = 0; i < 20000; ++i) {
    std::string cell = sign(random) == 0 ? "-" : "";
    const int digits = length(random);
    const int at = point(random);
    for (int d = 0; d < digits; ++d) {
      if (d == at) cell += '.';
      cell += static_cast<char>('0' + digit(random));
    }
    float expected = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), expected);
    ASSERT_EQ(ec, std::errc()) << cell;
    ASSERT_EQ(end, cell.data() + cell.size()) << cell;
    const std::string text = cell + "\t0.5\t12345678";  // the text goes on after the cell
    for (const std::size_t readable : {cell.size(), text.size()}) {
      float converted = 0;
      ASSERT_TRUE(ZmConvertFloat(std::string_view(text).substr(0, cell.size()), converted, readable)) << cell;
      ASSERT_EQ(std::signbit(converted), std::signbit(expected)) << cell;
      ASSERT_EQ(converted, expected) << cell;
    }
  }
}

TEST(TableCells, IntCellsConvertAsTheFullParseOnEveryRoad) {
  // Cells of every length up to ten characters, digits or not, read with the
  // text going on after them and without: the same verdict and value.
  std::mt19937 random(2102);
  const char alphabet[] = {'0', '1', '5', '9', '9', '-', '+', ' ', '.', 'x', '/', ':'};
  for (int i = 0; i < 40000; ++i) {
    std::string cell;
    const int length = std::uniform_int_distribution<int>(1, 10)(random);
    for (int k = 0; k < length; ++k) cell += i % 3 ? alphabet[random() % 5] : alphabet[random() % sizeof alphabet];
    if (i % 7 == 0) cell[0] = '-';
    int expected = 0;
    const bool parses = ZmParseInt(cell, expected);
    const std::string text = cell + "\t7\t12345678";
    for (const std::size_t readable : {cell.size(), text.size()}) {
      int converted = 0;
      ASSERT_EQ(ZmConvertInt(std::string_view(text).substr(0, cell.size()), converted, readable), parses) << cell;
      if (parses) { ASSERT_EQ(converted, expected) << cell; }
    }
  }
}

TEST(TableDescription, EveryMemberStartsWithAnIntIdAndHasItsOwnFile) {
  const auto& tables = ZmTableFamily();
  ASSERT_EQ(tables.size(), 46u);
  std::set<std::string_view> files;
  for (const ZmTableInfo& table : tables) {
    ASSERT_FALSE(table.columns.empty()) << table.name;
    EXPECT_EQ(table.columns[0].name, "id") << table.name;
    EXPECT_EQ(table.columns[0].type, ZmCellType::Int) << table.name;
    EXPECT_EQ(table.file.size(), 36u + 7u) << table.name;
    EXPECT_TRUE(files.insert(table.file).second) << table.name;
    EXPECT_EQ(ZmFindTable(table.name), &table);
  }
  EXPECT_EQ(ZmFindTable("NoSuchTable"), nullptr);
}

}  // namespace
