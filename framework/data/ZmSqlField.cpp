/*
 * Converts SQLite cells into record fields and builds the field list of a table. Each reader
 * checks the cell's stored type and raises ZmDataBaseException, naming the column, when it does
 * not fit. NULL is treated in two ways: the number readers leave the field as it was, the text and
 * list readers reset it to absent.
 */
#include "framework/data/ZmSqlField.h"

#include <limits>

namespace {

[[noreturn]] void Malformed(const std::string& column, const std::string& what) {
  throw ZmDataBaseException("malformed value in column " + column + ": " + what);
}

// Returns a reference into the cell, so the cell must outlive its use.
const std::string& TextCell(const ZmSqlValue& cell, const std::string& column) {
  if (const auto* text = std::get_if<std::string>(&cell)) return *text;
  Malformed(column, "a text was expected");
}

// Parses a list column; none for the JSON literal null.
template <class U, class Accept>
void ParseList(const ZmSqlValue& cell, std::optional<std::vector<U>>& field, const std::string& column,
               Accept accept) {
  if (std::holds_alternative<std::monostate>(cell)) {
    field.reset();
    return;
  }
  const std::string& text = TextCell(cell, column);
  // The last argument turns off the parser's own exceptions; bad text gives a discarded value,
  // which is then reported as a ZmDataBaseException with the column name.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) Malformed(column, "not JSON: " + text);
  if (json.is_null()) {
    field.reset();
    return;
  }
  if (!json.is_array()) Malformed(column, "not a JSON list: " + text);
  // Filled apart from the field, so a bad item leaves the field unchanged. The text "[]" ends as a
  // present but empty list, while "null" ends as an absent one.
  std::vector<U> list;
  list.reserve(json.size());
  for (const auto& item : json) {
    if (!accept(item)) Malformed(column, "unexpected list item in " + text);
    list.push_back(item.template get<U>());
  }
  field = std::move(list);
}

}  // namespace

ZmSqlTableInfo MakeSqlTableInfo(std::string name, std::vector<ZmSqlField> own, const ZmSqlTableInfo* base) {
  ZmSqlTableInfo info{std::move(name), std::move(own)};
  // Base fields are copied behind the class's own: own fields a, b and a base with guid give a, b,
  // guid. Later changes to the base's list do not show here.
  if (base != nullptr) info.fields.insert(info.fields.end(), base->fields.begin(), base->fields.end());
  return info;
}

namespace zm_sql {

void ReadInt32(const ZmSqlValue& cell, std::int32_t& field, const std::string& column) {
  if (std::holds_alternative<std::monostate>(cell)) return;
  const auto* value = std::get_if<std::int64_t>(&cell);
  if (value == nullptr) Malformed(column, "an integer was expected");
  // Raises instead of cutting off bits: 2147483647 is accepted, 2147483648 is not.
  if (*value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::int32_t>::max()) {
    Malformed(column, std::to_string(*value) + " does not fit 32 bits");
  }
  field = static_cast<std::int32_t>(*value);
}

void ReadInt64(const ZmSqlValue& cell, std::int64_t& field, const std::string& column) {
  if (std::holds_alternative<std::monostate>(cell)) return;
  const auto* value = std::get_if<std::int64_t>(&cell);
  if (value == nullptr) Malformed(column, "an integer was expected");
  field = *value;
}

void ReadDouble(const ZmSqlValue& cell, double& field, const std::string& column) {
  if (std::holds_alternative<std::monostate>(cell)) return;
  if (const auto* real = std::get_if<double>(&cell)) {
    field = *real;
  } else if (const auto* integer = std::get_if<std::int64_t>(&cell)) {
    // SQLite cells carry their own type, so a whole number may arrive as an integer; 3 is read as
    // 3.0. Beyond 2^53 the conversion may round.
    field = static_cast<double>(*integer);
  } else {
    Malformed(column, "a number was expected");
  }
}

void ReadText(const ZmSqlValue& cell, std::optional<std::string>& field, const std::string& column) {
  if (std::holds_alternative<std::monostate>(cell)) {
    field.reset();
    return;
  }
  field = TextCell(cell, column);
}

void ReadList(const ZmSqlValue& cell, std::optional<std::vector<std::int32_t>>& field, const std::string& column) {
  ParseList(cell, field, column, [](const nlohmann::json& item) {
    // Judged by how the number is written: 1 passes, 1.0 is a float and is refused.
    if (!item.is_number_integer()) return false;
    auto value = item.get<std::int64_t>();
    // The JSON parser stores non-negative integers as unsigned. They are compared unsigned because
    // 18446744073709551615 would turn into -1 in value and pass the range test below.
    if (item.is_number_unsigned()) return item.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
  });
}

void ReadList(const ZmSqlValue& cell, std::optional<std::vector<std::string>>& field, const std::string& column) {
  // A null inside the list is refused too: ["a", null] raises.
  ParseList(cell, field, column, [](const nlohmann::json& item) { return item.is_string(); });
}

}  // namespace zm_sql
