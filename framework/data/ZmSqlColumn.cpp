/*
 * Maps a record field's type to the SQL type of its column. TableType asks IsPrimaryKey first and
 * otherwise turns the result of To_TableType into text through Name.
 */
#include "framework/data/ZmSqlColumn.h"

#include <algorithm>
#include <cctype>

#include "framework/data/ZmDataBaseException.h"

ZmSqlColumn::ZmSqlColumn(std::string name, ZmFieldType type, std::optional<ZmSqlValue> value)
    : columnName(std::move(name)), columnValue(std::move(value)), columnType(type) {}

bool ZmSqlColumn::IsPrimaryKey() const {
  // The type counts as well as the name: a Text field "Guid" becomes "TEXT PRIMARY KEY", an Int32
  // field "Guid" a plain INTEGER.
  if (columnType != ZmFieldType::Text) return false;
  std::string lower = columnName;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.starts_with("guid") || lower.starts_with("_guid");
}

ZmSqlColumn::ColType ZmSqlColumn::To_TableType() const {
  switch (columnType) {
    case ZmFieldType::Int32:
    case ZmFieldType::Int64:
      return ColType::INTEGER;
    case ZmFieldType::Double:
      return ColType::REAL;
    case ZmFieldType::Text:
    case ZmFieldType::Int32List:
    case ZmFieldType::TextList:
    case ZmFieldType::OtherList:
      return ColType::TEXT;
    case ZmFieldType::Other:
      break;
  }
  // Reached for Other, so a table definition with such a field raises instead of getting a guessed
  // type.
  throw ZmDataBaseException("Wrong Type");
}

std::string ZmSqlColumn::TableType() const {
  if (IsPrimaryKey()) return "TEXT PRIMARY KEY";
  return Name(To_TableType());
}

const char* ZmSqlColumn::Name(ColType type) {
  switch (type) {
    case ColType::INTEGER: return "INTEGER";
    case ColType::TEXT: return "TEXT";
    case ColType::REAL: return "REAL";
    case ColType::BLOB: return "BLOB";
  }
  // Reached only by a value outside the enum, since the switch covers each named one.
  return "BLOB";
}
