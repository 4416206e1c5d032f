/*
 * Turns tab-separated table sources into scrambled package files, and packed files back into rows,
 * with the same checks both ways. PackAll sends each source through PackFile, which reads it, has
 * PackSource check and scramble it, and only then writes. DumpFile reads a packed file for Dump,
 * which unscrambles it, settles which table it is and checks it before giving out rows. Scramble
 * serves both directions with the same key. CheckHeader must pass before CheckRows, and both
 * answer with an empty string when nothing is wrong. The functions share no state; reasons for a
 * refusal travel as text.
 */
#include "tools/tables/TablePacker.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <unordered_set>

#include "framework/data/ZmDataReader.h"

namespace table_packer {
namespace fs = std::filesystem;
namespace {

// The first `count` lines of the text (without their line ends), fewer when the text is short.
std::vector<std::string_view> FirstLines(std::string_view text, std::size_t count) {
  // The lines are views into text, which must outlive them. Empty lines count, but a final line
  // end adds none: "a\nb\n" gives two lines.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (lines.size() < count && start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // A carriage return is dropped only where a newline follows it; on a last line without one it
    // stays part of the text.
    if (!last && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // After a last line without a newline this is one past the size, which ends the loop.
    start = end + 1;
  }
  return lines;
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The bytes of a file; false with the reason when it is no readable file.
bool ReadWholeFile(const fs::path& path, std::string& bytes, std::string& error) {
  std::error_code ec;
  // Asked first because opening a folder as a stream succeeds on some platforms, and the reason
  // given would then be less exact.
  if (fs::is_directory(path, ec)) {
    error = path.string() + ": is a folder, not a file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::ostringstream out;
    // An empty file inserts nothing, which marks only the output stream as failed, so it still
    // counts as read. The callers refuse it later: Dump by its own test, PackSource because the
    // four header lines are lacking.
    out << in.rdbuf();
    bytes = out.str();
    if (!in.bad()) return true;
  }
  error = path.string() + ": cannot be read";
  return false;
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

// The length is counted in bytes and space is allowed. A non-ASCII letter fails whether char is
// signed or not: its bytes are either negative or above 0x7E.
bool IsValidKey(std::string_view key) {
  return key.size() == 6 && std::all_of(key.begin(), key.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// Reports the first mismatch only. The third and fourth lines merely have to exist; their content
// is not looked at. A leading byte-order mark would count as part of the first column's name, so
// it has to be removed before this call.
std::string CheckHeader(const ZmTableInfo& table, std::string_view text) {
  const std::string name(table.name);
  const std::vector<std::string_view> header = FirstLines(text, 4);
  if (header.size() < 4) return name + ": a source needs four header lines (names, types, descriptions, free) before its rows";
  const std::vector<std::string_view> names = ZmSplit(header[0], '\t');
  const std::vector<std::string_view> types = ZmSplit(header[1], '\t');
  const std::size_t expected = table.columns.size();
  // The count is compared before the loop, which indexes names by the table's columns; the type
  // line below gets the same guard.
  if (names.size() != expected)
    return name + ": the header names " + std::to_string(names.size()) + " columns, the table has " + std::to_string(expected);
  for (std::size_t k = 0; k < expected; ++k) {
    if (names[k] != table.columns[k].name) {
      return name + ": column " + std::to_string(k + 1) + " is named " + Quote(names[k]) + " in the header, the table's column " +
             std::to_string(k + 1) + " is " + Quote(table.columns[k].name);
    }
  }
  if (types.size() != expected) {
    return name + ": the type line gives " + std::to_string(types.size()) + " types, the table has " +
           std::to_string(expected) + " columns";
  }
  for (std::size_t k = 0; k < expected; ++k) {
    if (types[k] != ZmCellTypeName(table.columns[k].type)) {
      return name + ": column " + std::to_string(k + 1) + " " + Quote(names[k]) + " has the type " + Quote(types[k]) +
             " in the header, the table reads it as " + Quote(ZmCellTypeName(table.columns[k].type));
    }
  }
  return {};
}

std::string CheckRows(const ZmTableInfo& table, std::string_view text) {
  const std::span<const ZmColumnInfo> columns(table.columns);
  std::string error;
  std::size_t line = 4;  // rows follow the four header lines, one a line
  std::size_t endLine = 0;
  std::unordered_set<int> ids;
  ZmDataReader::ForEachRow(text, [&](std::span<const std::string_view> cells) {
    const std::string at = std::string(table.name) + ": line " + std::to_string(++line);
    if (endLine != 0) {
      error = at + ": a row after the end row of line " + std::to_string(endLine) + " (an empty id) is never loaded";
      return false;
    }
    int id = 0;
    const std::optional<zm_table_detail::RowFault> fault =
        zm_table_detail::ConvertRow(columns, cells, nullptr, [&](std::size_t k, auto value) {
          // The callback is instantiated for each type of cell value, and only an int can be the
          // id; the others compile to nothing here.
          if constexpr (std::is_same_v<decltype(value), int>) {
            if (k == 0) id = value;
          }
        });
    if (fault) {
      error = at + ", column " + std::to_string(fault->column + 1) + " " + Quote(columns[fault->column].name) + ": " +
              fault->reason;
      return false;
    }
    // Tested after the conversion, so a row with both a bad cell and surplus cells is reported for
    // the bad cell.
    if (cells.size() > columns.size()) {
      error = at + ": the row has " + std::to_string(cells.size()) + " cells, the table has " +
              std::to_string(columns.size()) + " columns";
      return false;
    }
    if (id == kZmEmptyInt) {
      endLine = line;
    } else if (!ids.insert(id).second) {
      error = at + ", column 1 " + Quote(columns[0].name) + ": " + zm_table_detail::DescribeRepeatedId(id);
      return false;
    }
    return true;
  });
  return error;
}

PackResult PackSource(const ZmTableInfo& table, std::string_view source, std::string_view key) {
  PackResult result;
  if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);  // editors' byte-order mark
  result.error = CheckHeader(table, source);
  if (!result.error.empty()) return result;
  result.packed = ZmDataReader::Scramble(std::string(source), key);
  // The rows as the game will read them: the packed bytes unscrambled again.
  result.error = CheckRows(table, ZmDataReader::Scramble(result.packed, key));
  if (!result.error.empty()) {
    // A refused source hands back no bytes, although they were already made for the row check.
    result.packed.clear();
    return result;
  }
  result.ok = true;
  return result;
}

// The table that a source's file name names, or none with the reason.
static const ZmTableInfo* TableOf(const fs::path& source, std::string& error) {
  // The stem decides the table: "Goods.tsv" looks up "Goods", whatever folder it lies in.
  const ZmTableInfo* table = ZmFindTable(source.stem().string());
  if (!table) error = source.filename().string() + ": no configuration table is named " + Quote(source.stem().string());
  return table;
}

// The target is written only after every check has passed, so a refused source leaves an earlier
// packed file as it was.
bool PackFile(const fs::path& source, const fs::path& out, std::string_view key, std::string& error) {
  const ZmTableInfo* table = TableOf(source, error);
  if (!table) return false;
  std::string text;
  if (!ReadWholeFile(source, text, error)) return false;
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

// One refused source does not stop the others. packed starts again from 0, but errors is appended
// to, so messages already in it stay.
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
    // Counts as one refusal although no source was examined, so a caller that tests for more than
    // zero sees the failure.
    return 1;
  }
  // Directory order is unspecified; sorting makes the order of the messages repeatable.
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
    // The table is needed here for the output's name. If there is none, the test stops before
    // PackFile and error already holds TableOf's reason.
    if (table && PackFile(source, folder / std::string(table->file), key, error)) {
      ++packed;
      continue;
    }
    errors.push_back(error);
    ++refused;
  }
  return refused;
}

DumpResult Dump(std::string bytes, std::string_view fileName, std::string_view key) {
  DumpResult result;
  const std::string file(fileName);
  if (bytes.empty()) {
    result.error = file + ": is empty, not a table file";
    return result;
  }
  const std::string text = ZmDataReader::Scramble(std::move(bytes), key);
  const ZmTableInfo* table = nullptr;
  for (const ZmTableInfo& member : ZmTableFamily()) {
    if (member.file == fileName) table = &member;
  }
  if (table) {
    // A file name that belongs to a table is binding: if the header does not fit that table, no
    // other is tried.
    const std::string header = CheckHeader(*table, text);
    if (!header.empty()) {
      result.error = file + ": the decoded header does not fit " + std::string(table->name) +
                     ", whose file this is (a wrong key, or not a packed table): " + header;
      return result;
    }
  } else {
    // Reached by a file whose name no member has, such as a renamed copy. The first member in
    // family order whose header fits is taken.
    for (const ZmTableInfo& member : ZmTableFamily()) {
      if (CheckHeader(member, text).empty()) {
        table = &member;
        break;
      }
    }
    if (!table) {
      result.error = file + ": the decoded header fits no table of the family (a wrong key, or not a packed table)";
      return result;
    }
  }
  // Checked before anything is collected, so a refused dump carries no partial rows.
  const std::string rows = CheckRows(*table, text);
  if (!rows.empty()) {
    result.error = file + ": the rows would not load whole (a cut or damaged file): " + rows;
    return result;
  }
  // Cells are copied as their text, not converted, so numbers keep their spelling. An end row is
  // written out too, since the walk passes it like any other.
  ZmDataReader::ForEachRow(text, [&](std::span<const std::string_view> cells) {
    for (std::size_t k = 0; k < cells.size(); ++k) {
      if (k > 0) result.rows += '\t';
      result.rows += cells[k];
    }
    result.rows += '\n';
    return true;
  });
  result.ok = true;
  return result;
}

DumpResult DumpFile(const fs::path& path, std::string_view key) {
  DumpResult result;
  std::string bytes;
  // ReadWholeFile puts its reason straight into the result, whose ok is still false.
  if (!ReadWholeFile(path, bytes, result.error)) return result;
  return Dump(std::move(bytes), path.filename().string(), key);
}

}  // namespace table_packer
