#pragma once
// The table packer's work: checking a plain table source against its table's
// description and the loader's rules, scrambling it into the packed form the
// game reads, and giving back the data rows of a packed file after the same
// checks.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tables/family/ZmTableFamily.h"

namespace table_packer {

struct PackResult {
  bool ok = false;
  std::string error;   // why the source was refused
  std::string packed;  // the bytes of the .pulsek file
};

struct DumpResult {
  bool ok = false;
  std::string error;  // why the file is not a table of the family
  std::string rows;   // the data rows, one line each, cells joined by TAB
};

// True when the key is six printable ASCII characters.
bool IsValidKey(std::string_view key);

// Why the four header lines of a table text (column names, then their types:
// int, float or string) do not fit the table; empty when they do.
std::string CheckHeader(const ZmTableInfo& table, std::string_view text);

// Why the rows of a table text would not load whole, as the game loads them:
// every cell converts by its column's type, every row has one cell per column,
// ids do not repeat and no row follows the end row (an empty id). Names the
// line, the column and the cell; empty when every row loads.
std::string CheckRows(const ZmTableInfo& table, std::string_view text);

// Checks a source (header and rows) against the table and scrambles the whole text.
PackResult PackSource(const ZmTableInfo& table, std::string_view source, std::string_view key);

// Packs SOURCE.tsv (its file name names the table) into OUT.
bool PackFile(const std::filesystem::path& source, const std::filesystem::path& out, std::string_view key,
              std::string& error);

// Packs every <Table>.tsv of the folder into packageDir/Pulsek/<the table's file>.
// Returns the number of sources refused; errors lists why.
int PackAll(const std::filesystem::path& sourceDir, const std::filesystem::path& packageDir, std::string_view key,
            std::vector<std::string>& errors, int& packed);

// The data rows of the packed bytes of a file named fileName, unscrambled with
// key. The table is the member whose file has that name, else the member whose
// columns the header names; a header that fits no member (a wrong key, or not
// a table file) and rows that would not load whole (a cut file) are refused.
DumpResult Dump(std::string bytes, std::string_view fileName, std::string_view key);

// Dumps the packed file at path (see Dump).
DumpResult DumpFile(const std::filesystem::path& path, std::string_view key);

}  // namespace table_packer
