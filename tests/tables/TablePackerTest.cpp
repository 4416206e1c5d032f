// The packer: its header check against the family's description, and its
// command line (pack, pack-all, dump) run as the build runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TableTestSupport.h"
#include "tools/tables/TablePacker.h"

namespace {

namespace fs = std::filesystem;

struct PackerRun {
  int status;
  std::string output;  // standard output and error together
};

PackerRun Packer(const std::string& arguments) {
  const std::string command =
      std::string(VELMORAN_TEST_BINARY_DIR) + "/tools/tables/velmoran-tables " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  PackerRun run{-1, ""};
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The data rows of a source as the dump prints them.
std::string SourceRows(const std::string& source) {
  std::istringstream in(source);
  std::string line, rows;
  for (int n = 0; std::getline(in, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (n < 4) continue;
    if (line.empty()) break;
    rows += line + "\n";
  }
  return rows;
}

class TablePacker : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_ / "sources"); }
  testing_support::TempDir temp_{"velmoran-packer"};
  const fs::path dir_ = temp_.Path();
};

TEST_F(TablePacker, DumpOfEveryPackedSampleGivesBackItsSourceRows) {
  const fs::path sources = fs::path(VELMORAN_TEST_SOURCE_DIR) / "assets" / "tables";
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(sources)) {
    if (entry.path().extension() != ".tsv") continue;
    const ZmTableInfo* table = ZmFindTable(entry.path().stem().string());
    ASSERT_NE(table, nullptr) << entry.path();
    const fs::path packed = fs::path(VELMORAN_TEST_PACKAGE) / "Pulsek" / std::string(table->file);
    const PackerRun run = Packer("dump " + packed.string());
    EXPECT_EQ(run.status, 0) << table->name;
    EXPECT_EQ(run.output, SourceRows(ReadText(entry.path()))) << table->name;
    ++checked;
  }
  EXPECT_EQ(checked, 42);
}

TEST_F(TablePacker, PackAndDumpTakeTheKeyGiven) {
  WriteText(dir_ / "sources" / "PrefabPath.tsv", "id\tpath\r\nint\tstring\r\nid\tpath\r\n\r\n5\t路径/五\r\n6\t\r\n\r\n7\tafter\r\n");
  const fs::path out = dir_ / "p.pulsek";
  ASSERT_EQ(Packer("pack " + (dir_ / "sources" / "PrefabPath.tsv").string() + " " + out.string() + " --key abcdef").status, 0);
  EXPECT_EQ(Packer("dump --key abcdef " + out.string()).output, "5\t路径/五\n6\t\n");
  EXPECT_NE(Packer("dump " + out.string()).output, "5\t路径/五\n6\t\n");
  const PackerRun badKey = Packer("dump --key short " + out.string());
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
  EXPECT_FALSE(fs::exists(dir_ / "p.pulsek"));
}

TEST_F(TablePacker, PackAllWritesEveryTableUnderItsFileNameAndRefusesStrangers) {
  WriteText(dir_ / "sources" / "Constant.tsv", "id\tname\tintArgv\tfloatArgv\tstringArgv\nint\tstring\tint\tfloat\tstring\n\n\n1\ta\t2\t0.5\t-1\n");
  ASSERT_EQ(Packer("pack-all " + (dir_ / "sources").string() + " " + (dir_ / "package").string()).status, 0);
  const fs::path packed = dir_ / "package" / "Pulsek" / VELMORAN_FILE_Constant;
  EXPECT_EQ(Packer("dump " + packed.string()).output, "1\ta\t2\t0.5\t-1\n");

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
  EXPECT_EQ(table_packer::DumpRows(result.packed, "abcdef"), "1\ta\t1\t1\tx\n");
}

}  // namespace
