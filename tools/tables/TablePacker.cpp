#include "tools/tables/TablePacker.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "framework/data/ZmDataReader.h"

namespace table_packer {
namespace fs = std::filesystem;
namespace {

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

// The first `count` lines of the text (without their line ends), fewer when the text is short.
std::vector<std::string_view> FirstLines(std::string_view text, std::size_t count) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (lines.size() < count && start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!last && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

bool ReadWholeFile(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  bytes = out.str();
  return !in.bad();
}

bool WriteWholeFile(const fs::path& path, std::string_view bytes) {
  // Written beside the target and renamed, so a failed write never leaves half a table.
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  return !ec;
}

}  // namespace

bool IsValidKey(std::string_view key) {
  return key.size() == 6 && std::all_of(key.begin(), key.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

PackResult PackSource(const ZmTableInfo& table, std::string_view source, std::string_view key) {
  PackResult result;
  const std::string name(table.name);
  if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);  // editors' byte-order mark
  const std::vector<std::string_view> header = FirstLines(source, 4);
  if (header.size() < 4) {
    result.error = name + ": a source needs four header lines (names, types, descriptions, free) before its rows";
    return result;
  }
  const std::vector<std::string_view> names = SplitTabs(header[0]);
  const std::vector<std::string_view> types = SplitTabs(header[1]);
  const std::size_t expected = table.columns.size();
  if (names.size() != expected) {
    result.error = name + ": the header names " + std::to_string(names.size()) + " columns, the table has " +
                   std::to_string(expected);
    return result;
  }
  for (std::size_t k = 0; k < expected; ++k) {
    if (names[k] != table.columns[k].name) {
      result.error = name + ": column " + std::to_string(k + 1) + " is named " + Quote(names[k]) +
                     " in the header, the table's column " + std::to_string(k + 1) + " is " +
                     Quote(table.columns[k].name);
      return result;
    }
  }
  if (types.size() != expected) {
    result.error = name + ": the type line gives " + std::to_string(types.size()) + " types, the table has " +
                   std::to_string(expected) + " columns";
    return result;
  }
  for (std::size_t k = 0; k < expected; ++k) {
    if (types[k] != ZmCellTypeName(table.columns[k].type)) {
      result.error = name + ": column " + std::to_string(k + 1) + " " + Quote(names[k]) + " has the type " +
                     Quote(types[k]) + " in the header, the table reads it as " +
                     Quote(ZmCellTypeName(table.columns[k].type));
      return result;
    }
  }
  result.packed = ZmDataReader::Scramble(std::string(source), key);
  result.ok = true;
  return result;
}

// The table that a source's file name names, or none with the reason.
static const ZmTableInfo* TableOf(const fs::path& source, std::string& error) {
  const ZmTableInfo* table = ZmFindTable(source.stem().string());
  if (!table) error = source.filename().string() + ": no configuration table is named " + Quote(source.stem().string());
  return table;
}

bool PackFile(const fs::path& source, const fs::path& out, std::string_view key, std::string& error) {
  const ZmTableInfo* table = TableOf(source, error);
  if (!table) return false;
  std::string text;
  if (!ReadWholeFile(source, text)) {
    error = source.string() + ": cannot be read";
    return false;
  }
  const PackResult result = PackSource(*table, text, key);
  if (!result.ok) {
    error = source.filename().string() + ": " + result.error;
    return false;
  }
  if (!WriteWholeFile(out, result.packed)) {
    error = out.string() + ": cannot be written";
    return false;
  }
  return true;
}

int PackAll(const fs::path& sourceDir, const fs::path& packageDir, std::string_view key,
            std::vector<std::string>& errors, int& packed) {
  packed = 0;
  std::error_code ec;
  std::vector<fs::path> sources;
  for (const fs::directory_entry& entry : fs::directory_iterator(sourceDir, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".tsv") sources.push_back(entry.path());
  }
  if (ec) {
    errors.push_back(sourceDir.string() + ": cannot be listed");
    return 1;
  }
  std::sort(sources.begin(), sources.end());
  const fs::path folder = packageDir / "Pulsek";
  fs::create_directories(folder, ec);
  if (ec) {
    errors.push_back(folder.string() + ": cannot be created");
    return 1;
  }
  int refused = 0;
  for (const fs::path& source : sources) {
    std::string error;
    const ZmTableInfo* table = TableOf(source, error);
    if (table && PackFile(source, folder / std::string(table->file), key, error)) {
      ++packed;
      continue;
    }
    errors.push_back(error);
    ++refused;
  }
  return refused;
}

std::string DumpRows(std::string bytes, std::string_view key) {
  const ZmDataReader::Rows rows = ZmDataReader::ParseText(std::move(bytes), true, key);
  std::string out;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const ZmDataReader::Rows::Row row = rows[r];
    for (std::size_t k = 0; k < row.size(); ++k) {
      if (k > 0) out += '\t';
      out += row[k];
    }
    out += '\n';
  }
  return out;
}

}  // namespace table_packer
