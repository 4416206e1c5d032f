// The packer: its header check against the family's description, and its
// command line (pack, pack-all, dump) run as the build runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TableTestSupport.h"
#include "support/TempDir.h"
#include "tools/tables/TablePacker.h"

namespace {

namespace fs = std::filesystem;

// The status is the exit code of the packer, or -1 when it could not be started or did not exit on
// its own; -1 matches none of the codes 0, 1 and 2 the tests expect.
struct PackerRun {
  int status;
  std::string output;  // standard output and error together
};

// The arguments are pasted into a shell line without quoting, so paths passed in must hold no
// spaces or shell characters. The 2>&1 matters because popen carries standard output alone, and
// the refusal messages are compared through the same string.
PackerRun Packer(const std::string& arguments) {
  const std::string command =
      std::string(VELMORAN_TEST_BINARY_DIR) + "/tools/tables/velmoran-tables " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  PackerRun run{-1, ""};
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  // The pipe is read to its end before the close, so a packer with much to print is not cut off.
  // pclose gives a wait status, not an exit code, which is why the next line unpacks it.
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Binary mode keeps CR bytes and scrambled bytes as they are on disk. A file that cannot be opened
// reads as an empty string, not as an error.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The folder must exist already, as the stream does not create it. The stream closes on return, so
// the bytes are on disk before a packer process started afterwards reads them.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The data rows of a source as the dump prints them.
std::string SourceRows(const std::string& source) {
  std::istringstream in(source);
  std::string line, rows;
  for (int n = 0; std::getline(in, line); ++n) {
    // The CR goes before the empty check, so a line holding just CR LF counts as empty and ends
    // the rows.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (n < 4) continue;
    if (line.empty()) break;
    // A last row without a line end still gets its LF, as in the dump.
    rows += line + "\n";
  }
  return rows;
}

class TablePacker : public ::testing::Test {
 protected:
  // Just the source folder is made here; the pack-all test relies on the packer to make its own
  // output folders.
  void SetUp() override { fs::create_directories(dir_ / "sources"); }
  testing_support::TempDir temp_{"velmoran-packer"};
  // Declared after temp_ because members are initialised in declaration order and the path is
  // taken from it.
  const fs::path dir_ = temp_.Path();
};

TEST_F(TablePacker, DumpOfEveryPackedSampleGivesBackItsSourceRows) {
  const fs::path sources = fs::path(VELMORAN_TEST_SOURCE_DIR) / "assets" / "tables";
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(sources)) {
    if (entry.path().extension() != ".tsv") continue;
    const ZmTableInfo* table = ZmFindTable(entry.path().stem().string());
    // Stops the test here, since table is dereferenced in the lines that follow.
    ASSERT_NE(table, nullptr) << entry.path();
    const fs::path packed = fs::path(VELMORAN_TEST_PACKAGE) / "Pulsek" / std::string(table->file);
    const PackerRun run = Packer("dump " + packed.string());
    EXPECT_EQ(run.status, 0) << table->name;
    EXPECT_EQ(run.output, SourceRows(ReadText(entry.path()))) << table->name;
    ++checked;
  }
  // Without this count an empty or mostly filtered folder would pass, as the loop would compare
  // nothing. The number has to change whenever a .tsv sample is added or removed.
  EXPECT_EQ(checked, 42);
}

TEST_F(TablePacker, PackAndDumpTakeTheKeyGiven) {
  WriteText(dir_ / "sources" / "PrefabPath.tsv", "id\tpath\r\nint\tstring\r\nid\tpath\r\n\r\n5\t路径/五\r\n6\t\r\n\r\n7\tafter\r\n");
  const fs::path out = dir_ / "p.pulsek";
  ASSERT_EQ(Packer("pack " + (dir_ / "sources" / "PrefabPath.tsv").string() + " " + out.string() + " --key abcdef").status, 0);
  // The key option stands before the path here and after it in the pack call, so both orders are
  // covered.
  EXPECT_EQ(Packer("dump --key abcdef " + out.string()).output, "5\t路径/五\n6\t\n");
  EXPECT_NE(Packer("dump " + out.string()).output, "5\t路径/五\n6\t\n");
  const PackerRun badKey = Packer("dump --key short " + out.string());
  // A bad command line exits with 2, while refused table data exits with 1 in the other tests.
  EXPECT_EQ(badKey.status, 2);
  EXPECT_NE(badKey.output.find("the key must be six printable ASCII characters"), std::string::npos);
}

TEST_F(TablePacker, SourceWhoseHeaderDoesNotMatchItsTableIsRefused) {
  WriteText(dir_ / "sources" / "PrefabPath.tsv", "id\tpaths\nint\tstring\n\n\n1\tx\n");
  const PackerRun run = Packer("pack " + (dir_ / "sources" / "PrefabPath.tsv").string() + " " + (dir_ / "p.pulsek").string());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output,
            "velmoran-tables: PrefabPath.tsv: PrefabPath: column 2 is named \"paths\" in the header, the table's column 2 "
            "is \"path\"\n");
  // A refusal must leave no output file behind, or a later build step could pick up a table that
  // failed its check.
  EXPECT_FALSE(fs::exists(dir_ / "p.pulsek"));
}

TEST_F(TablePacker, PackAllWritesEveryTableUnderItsFileNameAndRefusesStrangers) {
  WriteText(dir_ / "sources" / "Constant.tsv", "id\tname\tintArgv\tfloatArgv\tstringArgv\nint\tstring\tint\tfloat\tstring\n\n\n1\ta\t2\t0.5\t-1\n");
  ASSERT_EQ(Packer("pack-all " + (dir_ / "sources").string() + " " + (dir_ / "package").string()).status, 0);
  // The packed name comes from the table's file constant, not from the source name Constant.tsv.
  const fs::path packed = dir_ / "package" / "Pulsek" / VELMORAN_FILE_Constant;
  EXPECT_EQ(Packer("dump " + packed.string()).output, "1\ta\t2\t0.5\t-1\n");

  // The header and row are well formed, so the unknown name is the sole ground for refusal.
  // Constant.tsv is still in the folder, which gives the 1 refused and 1 packed below: one
  // stranger fails the run but does not stop the other source from being packed.
  WriteText(dir_ / "sources" / "NoSuchTable.tsv", "id\nint\n\n\n1\n");
  const PackerRun run = Packer("pack-all " + (dir_ / "sources").string() + " " + (dir_ / "package").string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("NoSuchTable.tsv: no configuration table is named \"NoSuchTable\""), std::string::npos);
  EXPECT_NE(run.output.find("1 table source(s) refused, 1 packed"), std::string::npos);
}

TEST(TablePackerSource, HeaderChecksNameCountAndTypes) {
  const ZmTableInfo& table = *ZmFindTable("Constant");
  struct Case {
    const char* source;
    const char* error;
  };
  // Each source breaks one header rule, in order: the column count, a column's type, the type
  // count, and the number of header lines. The last one stops after two lines.
  const Case cases[] = {
      {"id\tname\tintArgv\tfloatArgv\nint\tstring\tint\tfloat\n\n\n",
       "Constant: the header names 4 columns, the table has 5"},
      {"id\tname\tintArgv\tfloatArgv\tstringArgv\nint\tstring\tint\tint\tstring\n\n\n",
       "Constant: column 4 \"floatArgv\" has the type \"int\" in the header, the table reads it as \"float\""},
      {"id\tname\tintArgv\tfloatArgv\tstringArgv\nint\tstring\n\n\n",
       "Constant: the type line gives 2 types, the table has 5 columns"},
      {"id\tname\tintArgv\tfloatArgv\tstringArgv\nint\tstring\tint\tfloat\tstring\n",
       "Constant: a source needs four header lines (names, types, descriptions, free) before its rows"},
  };
  for (const Case& c : cases) {
    const table_packer::PackResult result = table_packer::PackSource(table, c.source, "abcdef");
    EXPECT_FALSE(result.ok) << c.source;
    EXPECT_EQ(result.error, c.error);
  }
  // An editor's byte-order mark before the header is not part of the first name.
  const table_packer::PackResult result = table_packer::PackSource(
      table, "\xEF\xBB\xBFid\tname\tintArgv\tfloatArgv\tstringArgv\nint\tstring\tint\tfloat\tstring\n\n\n1\ta\t1\t1\tx\n",
      "abcdef");
  ASSERT_TRUE(result.ok) << result.error;
  // The dump returning the row shows that the mark was dropped and the column still matched as
  // "id".
  EXPECT_EQ(table_packer::Dump(result.packed, VELMORAN_FILE_Constant, "abcdef").rows, "1\ta\t1\t1\tx\n");
}

TEST(TablePackerSource, EveryRowMustLoadWholeAsTheGameLoadsIt) {
  const ZmTableInfo& table = *ZmFindTable("Constant");  // id int, name string, intArgv int, floatArgv float, stringArgv string
  const std::string header = "id\tname\tintArgv\tfloatArgv\tstringArgv\nint\tstring\tint\tfloat\tstring\n\n\n";
  const std::string good = "1\ta\t2\t0.5\tx\n";
  struct Case {
    std::string rows;
    const char* error;
  };
  const Case cases[] = {
      {good + "2\tb\tabc\t1\ty\n", "Constant: line 6, column 3 \"intArgv\": \"abc\" is not a 32-bit int"},
      {good + "2\tb\t2147483648\t1\ty\n", "Constant: line 6, column 3 \"intArgv\": \"2147483648\" is not a 32-bit int"},
      {good + "2\tb\t3\t1,5\ty\n", "Constant: line 6, column 4 \"floatArgv\": \"1,5\" is not a float"},
      // An infinity, not-a-number or a decimal beyond the largest float is no float cell.
      {good + "2\tb\t3\tinf\ty\n", "Constant: line 6, column 4 \"floatArgv\": \"inf\" is not a float"},
      {good + "2\tb\t3\t-INF\ty\n", "Constant: line 6, column 4 \"floatArgv\": \"-INF\" is not a float"},
      {good + "2\tb\t3\t+Infinity\ty\n", "Constant: line 6, column 4 \"floatArgv\": \"+Infinity\" is not a float"},
      {good + "2\tb\t3\tnan\ty\n", "Constant: line 6, column 4 \"floatArgv\": \"nan\" is not a float"},
      {good + "2\tb\t3\t-NaN\ty\n", "Constant: line 6, column 4 \"floatArgv\": \"-NaN\" is not a float"},
      {good + "2\tb\t3\tnan(7)\ty\n", "Constant: line 6, column 4 \"floatArgv\": \"nan(7)\" is not a float"},
      {good + "2\tb\t3\t3.5e38\ty\n", "Constant: line 6, column 4 \"floatArgv\": \"3.5e38\" is not a float"},
      {good + "2\tb\t3\n", "Constant: line 6, column 4 \"floatArgv\": missing, the row has 3 cells"},
      {good + "2\tb\t3\t1\ty\tz\n", "Constant: line 6: the row has 6 cells, the table has 5 columns"},
      {good + "1\tb\t3\t1\ty\n", "Constant: line 6, column 1 \"id\": id 1 repeats an earlier row"},
      // The end row needs a cell for every column and valid numbers, and nothing may follow it.
      {good + "\t\tx\t\t\n", "Constant: line 6, column 3 \"intArgv\": \"x\" is not a 32-bit int"},
      {good + "\t\t\t\t\n3\tc\t3\t1\ty\n",
       "Constant: line 7: a row after the end row of line 6 (an empty id) is never loaded"},
      {good + "2147483647\t\t\t\t\n3\tc\t3\t1\ty\n",
       "Constant: line 7: a row after the end row of line 6 (an empty id) is never loaded"},
      // CR LF line ends count one line each.
      {"1\ta\t2\t0.5\tx\r\n2\tb\t+\t1\ty\r\n", "Constant: line 6, column 3 \"intArgv\": \"+\" is not a 32-bit int"},
  };
  for (const Case& c : cases) {
    const table_packer::PackResult result = table_packer::PackSource(table, header + c.rows, "abcdef");
    EXPECT_FALSE(result.ok) << c.rows;
    EXPECT_EQ(result.error, c.error) << c.rows;
    // A refused source must give no bytes at all, not the rows before the bad one.
    EXPECT_TRUE(result.packed.empty());
  }
  // Empty number cells, an end row and anything after the first empty line are as the game reads them.
  const table_packer::PackResult result =
      table_packer::PackSource(table, header + good + "2\t\t\t\t\n\t\t\t\t\n\nnotes\tof\tno\tshape\n", "abcdef");
  ASSERT_TRUE(result.ok) << result.error;
  // The end row is kept in the packed table, but the empty line and the notes after it are gone,
  // although the notes would not pass as a row.
  EXPECT_EQ(table_packer::Dump(result.packed, "t.pulsek", "abcdef").rows, good + "2\t\t\t\t\n\t\t\t\t\n");
}

TEST_F(TablePacker, PackRefusesABadCellNamingFileLineColumnAndCell) {
  WriteText(dir_ / "sources" / "PrefabPath.tsv", "id\tpath\nint\tstring\n\n\n1\tx\nabc\ty\n");
  const PackerRun run = Packer("pack " + (dir_ / "sources" / "PrefabPath.tsv").string() + " " + (dir_ / "p.pulsek").string());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output,
            "velmoran-tables: PrefabPath.tsv: PrefabPath: line 6, column 1 \"id\": \"abc\" is not a 32-bit int\n");
  EXPECT_FALSE(fs::exists(dir_ / "p.pulsek"));
}

TEST_F(TablePacker, DumpRefusesWhatIsNoTableOfTheFamily) {
  WriteText(dir_ / "sources" / "PrefabPath.tsv", "id\tpath\nint\tstring\n\n\n1\tmodels/one\n2\tmodels/two\n");
  // The file carries the member's own name, so the dump can check the decoded header against that
  // one table and name it in its errors.
  const fs::path packed = dir_ / VELMORAN_FILE_PrefabPath;
  ASSERT_EQ(Packer("pack " + (dir_ / "sources" / "PrefabPath.tsv").string() + " " + packed.string()).status, 0);
  const PackerRun good = Packer("dump " + packed.string());
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.output, "1\tmodels/one\n2\tmodels/two\n");

  const std::string bytes = ReadText(packed);
  const std::string file = VELMORAN_FILE_PrefabPath;
  struct Case {
    const char* what;
    std::string bytes;  // none: the path is a folder
    const char* key;
    std::string error;
  };
  // The last row, "2", TAB, "models/two" and LF, takes 13 bytes, so cutting 12 leaves just the id
  // and column 2 is missing. The first 8 bytes are exactly "id", TAB, "path" and LF, the names
  // line without its types.
  const Case cases[] = {
      {"empty", "", "", file + ": is empty, not a table file"},
      {"cut-in-a-row", bytes.substr(0, bytes.size() - 12), "",
       file + ": the rows would not load whole (a cut or damaged file): PrefabPath: line 6, column 2 \"path\": missing"},
      {"cut-in-the-header", bytes.substr(0, 8), "", file + ": the decoded header does not fit PrefabPath, whose file this is"},
      {"garbage", std::string("\x01\x7f garbage\n\n\n\n1\t2\n"), "", file + ": the decoded header does not fit PrefabPath"},
      {"wrong-key", bytes, " --key zyxwvu", file + ": the decoded header does not fit PrefabPath"},
  };
  for (const Case& c : cases) {
    // A folder per case lets the file keep the member's name, on which the expected messages
    // depend.
    const fs::path path = dir_ / "broken" / c.what / file;
    fs::create_directories(path.parent_path());
    WriteText(path, c.bytes);
    const PackerRun run = Packer("dump " + path.string() + c.key);
    EXPECT_EQ(run.status, 1) << c.what;
    // Position 0 means the output starts with the expected text; what follows it is left open, as
    // some cases give just the beginning of the message.
    EXPECT_EQ(run.output.find("velmoran-tables: " + c.error), 0u) << c.what << ": " << run.output;
  }
  // A file not named after a member is known by its header, when the key fits.
  WriteText(dir_ / "other.pulsek", bytes);
  EXPECT_EQ(Packer("dump " + (dir_ / "other.pulsek").string()).output, "1\tmodels/one\n2\tmodels/two\n");
  const PackerRun unknown = Packer("dump " + (dir_ / "other.pulsek").string() + " --key zyxwvu");
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.output,
            "velmoran-tables: other.pulsek: the decoded header fits no table of the family (a wrong key, or not a packed "
            "table)\n");

  const PackerRun folder = Packer("dump " + dir_.string());
  EXPECT_EQ(folder.status, 1);
  // For a folder the message gives the whole path, where the file errors above give the file name
  // alone.
  EXPECT_EQ(folder.output, "velmoran-tables: " + dir_.string() + ": is a folder, not a file\n");
  const PackerRun help = Packer("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.output.find("usage: velmoran-tables pack"), 0u);
}

}  // namespace
