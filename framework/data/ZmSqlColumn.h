#pragma once
// One column of a record type: its name, its field type and, when built from a
// record, the value that is bound for it when writing.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

/// A value as SQLite stores it: NULL, an integer, a double or a text.
using ZmSqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

/// The kind of a record field, which decides its column type and how it is read.
enum class ZmFieldType {
  Int32,      // 32-bit integer
  Int64,      // 64-bit integer
  Double,     // double
  Text,       // text, possibly absent
  Int32List,  // list of 32-bit integers, stored as JSON text
  TextList,   // list of texts, stored as JSON text
  OtherList,  // any other list: stored as JSON text, never read back
  Other,      // anything else (float, bool, ...): no column type
};

class ZmSqlColumn {
 public:
  enum class ColType { INTEGER = 0, TEXT = 1, REAL = 2, BLOB = 3 };

  ZmSqlColumn(std::string name, ZmFieldType type, std::optional<ZmSqlValue> value = std::nullopt);

  /// The field's name.
  std::string columnName;

  /// True for the key: a text field whose lower-case name begins with "guid" or "_guid".
  bool IsPrimaryKey() const;
  /// The column's SQL type; raises ZmDataBaseException("Wrong Type") for a field
  /// type that has none.
  ColType To_TableType() const;
  /// The type as written in a table definition ("TEXT PRIMARY KEY" for the key).
  std::string TableType() const;
  /// The value bound when writing; none when the column was built from the type alone.
  const std::optional<ZmSqlValue>& Value() const { return columnValue; }
  /// The field's type.
  ZmFieldType Type() const { return columnType; }

  /// The SQL name of a column type ("INTEGER", "TEXT", "REAL", "BLOB").
  static const char* Name(ColType type);

 private:
  std::optional<ZmSqlValue> columnValue;
  ZmFieldType columnType;
};
