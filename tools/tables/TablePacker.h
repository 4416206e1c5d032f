#pragma once
// The table packer's work: checking a plain table source against its table's
// description, scrambling it into the packed form the game reads, and giving
// back the data rows of a packed file.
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

// True when the key is six printable ASCII characters.
bool IsValidKey(std::string_view key);

// Checks the four header lines of a source (column names, then their types:
// int, float or string) against the table and scrambles the whole text.
PackResult PackSource(const ZmTableInfo& table, std::string_view source, std::string_view key);

// Packs SOURCE.tsv (its file name names the table) into OUT.
bool PackFile(const std::filesystem::path& source, const std::filesystem::path& out, std::string_view key,
              std::string& error);

// Packs every <Table>.tsv of the folder into packageDir/Pulsek/<the table's file>.
// Returns the number of sources refused; errors lists why.
int PackAll(const std::filesystem::path& sourceDir, const std::filesystem::path& packageDir, std::string_view key,
            std::vector<std::string>& errors, int& packed);

// The data rows of a packed file as the reader returns them, one line each,
// cells joined by TAB.
std::string DumpRows(std::string bytes, std::string_view key);

}  // namespace table_packer
