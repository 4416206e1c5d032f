#include "tables/family/ZmTableFamily.h"

#include <charconv>
#include <cmath>

#include "engine/log/Log.h"

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A leading "+" is allowed where a sign is; from_chars takes only "-".
std::string_view SkipPlus(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

}  // namespace

bool ZmParseInt(std::string_view text, int& value) {
  text = SkipPlus(Trim(text));
  if (text.empty()) return false;
  int parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, 10);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

bool ZmParseFloat(std::string_view text, float& value) {
  text = SkipPlus(Trim(text));
  if (text.empty()) return false;
  float parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

bool ZmConvertFloat(std::string_view cell, float& value) {
  if (cell.empty()) {
    value = std::nanf("");
    return true;
  }
  // Most cells are short plain decimals: at most 7 digits, so the digits and
  // the power of ten are exact floats and one division rounds correctly.
  {
    static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    std::size_t i = cell[0] == '-' ? 1 : 0;
    std::uint32_t digits = 0;
    int count = 0;
    int fraction = -1;  // digits after the point, -1 without a point
    for (; i < cell.size(); ++i) {
      const char c = cell[i];
      if (c >= '0' && c <= '9') {
        digits = digits * 10 + static_cast<std::uint32_t>(c - '0');
        ++count;
        if (fraction >= 0) ++fraction;
      } else if (c == '.' && fraction < 0) {
        fraction = 0;
      } else {
        break;
      }
    }
    if (i == cell.size() && count > 0 && count <= 7 && fraction <= 10) {
      const float magnitude = static_cast<float>(digits) / kPowers[fraction < 0 ? 0 : fraction];
      value = cell[0] == '-' ? -magnitude : magnitude;
      return true;
    }
  }
  // Anything else (exponents, white space, a "+", long digit runs) goes through from_chars.
  float parsed = 0;
  const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), parsed, std::chars_format::general);
  if (ec == std::errc() && end == cell.data() + cell.size()) {
    value = parsed;
    return true;
  }
  return ZmParseFloat(cell, value);
}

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
    const auto [end, ec] = std::to_chars(key.buffer, key.buffer + sizeof key.buffer, value);
    (void)ec;
    key.asText = std::string_view(key.buffer, static_cast<std::size_t>(end - key.buffer));
  }
}

void PrepareKey(Key& key, std::string_view value, ZmCellType type) {
  key.asText = value;
  if (type == ZmCellType::Int) key.ok = ZmParseInt(value, key.asInt);
  if (type == ZmCellType::Float) key.ok = ZmParseFloat(value, key.asFloat);
}

}  // namespace zm_table_detail
