/*
 * Builds a searchable description of every configuration table from the column lists that also
 * generate the row classes, and keeps the list of functions that delete loaded managers. Each
 * manager type registers its drop function once, at first use, and the engine's reset hook later
 * runs them all. The remaining functions serve the load and lookup templates: they word the error
 * reports and turn a lookup key into the forms that cells are compared with.
 */
#include "tables/family/ZmTableFamily.h"

#include <charconv>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

std::string_view ZmCellTypeName(ZmCellType type) {
  switch (type) {
    case ZmCellType::Int: return "int";
    case ZmCellType::Float: return "float";
    case ZmCellType::Text: return "string";
  }
  return "?";
}

// ---- the description, made from the same lists as the classes ---------------------

#define VM_INFO_TYPE_int ZmCellType::Int
#define VM_INFO_TYPE_float ZmCellType::Float
#define VM_INFO_TYPE_string ZmCellType::Text
#define VM_INFO_COLUMN(type, name) ZmColumnInfo{#name, VM_INFO_TYPE_##type},
#define VM_INFO_TABLE(Name, count) ZmTableInfo{#Name, VELMORAN_FILE_##Name, {VELMORAN_COLUMNS_##Name(VM_INFO_COLUMN)}},
#define VM_COUNT_COLUMN(type, name) +1
// Each column expands to +1, so a list of three becomes (0 +1 +1 +1) == 3, and a mismatch stops
// the build.
#define VM_CHECK_COUNT(Name, count) \
  static_assert((0 VELMORAN_COLUMNS_##Name(VM_COUNT_COLUMN)) == count, #Name " has the wrong number of columns");

VELMORAN_TABLES(VM_CHECK_COUNT)

const std::vector<ZmTableInfo>& ZmTableFamily() {
  static const std::vector<ZmTableInfo> tables = {VELMORAN_TABLES(VM_INFO_TABLE)};
  return tables;
}

const ZmTableInfo* ZmFindTable(std::string_view name) {
  for (const ZmTableInfo& table : ZmTableFamily()) {
    if (table.name == name) return &table;
  }
  return nullptr;
}

// ---- the managers made so far -----------------------------------------------------

namespace {

std::vector<void (*)()>& TableDrops() {
  static std::vector<void (*)()> drops;
  return drops;
}

}  // namespace

// The list is kept after a run because a manager type registers only once; a manager made again
// later is still covered. Row pointers handed out earlier dangle after this.
void ZmResetTables() {
  for (void (*drop)() : TableDrops()) drop();
}

void zm_table_detail::AddTableDrop(void (*drop)()) {
  // The list never shrinks, so testing it before the push adds the hook exactly once.
  if (TableDrops().empty()) engine::Engine::AddResetHook([] { ZmResetTables(); });
  TableDrops().push_back(drop);
}

// ---- reports and keys ------------------------------------------------------------

namespace zm_table_detail {

void LogLoadFault(std::string_view table, std::string_view file, std::size_t row, std::size_t column,
                  std::string_view columnName, std::string_view reason, std::size_t notLoaded) {
  std::string line = "Table ";
  line += table;
  line += " (";
  line += file;
  line += "), row " + std::to_string(row + 1) + " (line " + std::to_string(row + 5) + "), column " +
          std::to_string(column + 1) + " \"";
  line += columnName;
  line += "\": ";
  line += reason;
  line += "; " + std::to_string(notLoaded) + (notLoaded == 1 ? " row" : " rows") + " not loaded";
  engine::Log::Error(line);
}

std::string DescribeCellFault(std::string_view cell, ZmCellType type) {
  std::string reason = "\"";
  reason += cell;
  reason += type == ZmCellType::Int ? "\" is not a 32-bit int" : "\" is not a float";
  return reason;
}

std::string DescribeMissingCell(std::size_t cells) {
  return "missing, the row has " + std::to_string(cells) + " cells";
}

std::string DescribeRepeatedId(int id) { return "id " + std::to_string(id) + " repeats an earlier row"; }

void LogBadKey(std::string_view table, std::string_view key, std::string_view columnName, ZmCellType type) {
  std::string line = "Table ";
  line += table;
  line += ": key \"";
  line += key;
  line += "\" is not ";
  line += type == ZmCellType::Int ? "an int" : "a float";
  line += " for column \"";
  line += columnName;
  line += "\"; no row";
  engine::Log::Error(line);
}

void PrepareKey(Key& key, int value, ZmCellType type) {
  key.asInt = value;
  key.asFloat = static_cast<float>(value);
  if (type == ZmCellType::Text) {
    // The longest int, -2147483648, takes 11 characters, so the 16-byte buffer always suffices.
    // asText then points into this key's own buffer, so a copied Key would still view the
    // original.
    const auto [end, ec] = std::to_chars(key.buffer, key.buffer + sizeof key.buffer, value);
    (void)ec;
    key.asText = std::string_view(key.buffer, static_cast<std::size_t>(end - key.buffer));
  }
}

void PrepareKey(Key& key, std::string_view value, ZmCellType type) {
  // Set for number columns too, since the bad-key report quotes it when parsing fails.
  key.asText = value;
  if (type == ZmCellType::Int) key.ok = ZmParseInt(value, key.asInt);
  if (type == ZmCellType::Float) key.ok = ZmParseFloat(value, key.asFloat);
}

}  // namespace zm_table_detail
