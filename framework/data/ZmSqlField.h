#pragma once
// How a record field is described to the store: its name, its type and how its
// value is written to and read from a column. C++ has no reflection, so each row
// class lists its fields once with MakeSqlField, in column order.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/ZmDataBaseException.h"
#include "framework/data/ZmSqlColumn.h"

class ZmSQLTable;

struct ZmSqlField {
  std::string name;
  ZmFieldType type;
  /// The value bound for this field of a record.
  std::function<ZmSqlValue(const ZmSQLTable&)> write;
  /// Stores a value read from the field's column into a record; raises
  /// ZmDataBaseException when the value does not fit the field.
  std::function<void(ZmSQLTable&, const ZmSqlValue&)> read;
};

/// A record type as the store sees it: its table name and its fields in column order.
struct ZmSqlTableInfo {
  std::string name;
  std::vector<ZmSqlField> fields;
};

/// A row class's description: its own fields first, then those of its base, if any.
ZmSqlTableInfo MakeSqlTableInfo(std::string name, std::vector<ZmSqlField> own, const ZmSqlTableInfo* base);

// The conversions per field type. Values that do not fit raise ZmDataBaseException
// naming the column; NULL leaves a number at its value and makes a text or list absent.
namespace zm_sql {

void ReadInt32(const ZmSqlValue& cell, std::int32_t& field, const std::string& column);
void ReadInt64(const ZmSqlValue& cell, std::int64_t& field, const std::string& column);
void ReadDouble(const ZmSqlValue& cell, double& field, const std::string& column);
void ReadText(const ZmSqlValue& cell, std::optional<std::string>& field, const std::string& column);
void ReadList(const ZmSqlValue& cell, std::optional<std::vector<std::int32_t>>& field, const std::string& column);
void ReadList(const ZmSqlValue& cell, std::optional<std::vector<std::string>>& field, const std::string& column);

}  // namespace zm_sql

/// Field types other than the mapped ones: numbers like float and bool. Their
/// value is bound as it is, but they have no column type and are never read.
template <class V>
struct ZmSqlCodec {
  static_assert(std::is_arithmetic_v<V>, "a record field is a number, a text or a list");
  static constexpr ZmFieldType kType = ZmFieldType::Other;
  static ZmSqlValue Write(const V& value, const std::string&) {
    if constexpr (std::is_floating_point_v<V>) {
      return static_cast<double>(value);
    } else {
      return static_cast<std::int64_t>(value);
    }
  }
  static void Read(const ZmSqlValue&, V&, const std::string&) {}
};

template <>
struct ZmSqlCodec<std::int32_t> {
  static constexpr ZmFieldType kType = ZmFieldType::Int32;
  static ZmSqlValue Write(std::int32_t value, const std::string&) { return static_cast<std::int64_t>(value); }
  static void Read(const ZmSqlValue& cell, std::int32_t& field, const std::string& column) {
    zm_sql::ReadInt32(cell, field, column);
  }
};

template <>
struct ZmSqlCodec<std::int64_t> {
  static constexpr ZmFieldType kType = ZmFieldType::Int64;
  static ZmSqlValue Write(std::int64_t value, const std::string&) { return value; }
  static void Read(const ZmSqlValue& cell, std::int64_t& field, const std::string& column) {
    zm_sql::ReadInt64(cell, field, column);
  }
};

template <>
struct ZmSqlCodec<double> {
  static constexpr ZmFieldType kType = ZmFieldType::Double;
  static ZmSqlValue Write(double value, const std::string&) { return value; }
  static void Read(const ZmSqlValue& cell, double& field, const std::string& column) {
    zm_sql::ReadDouble(cell, field, column);
  }
};

template <>
struct ZmSqlCodec<std::optional<std::string>> {
  static constexpr ZmFieldType kType = ZmFieldType::Text;
  static ZmSqlValue Write(const std::optional<std::string>& value, const std::string&) {
    if (!value) return std::monostate{};
    return *value;
  }
  static void Read(const ZmSqlValue& cell, std::optional<std::string>& field, const std::string& column) {
    zm_sql::ReadText(cell, field, column);
  }
};

/// Lists: stored as compact JSON text ([1,2,3]; an absent list is null). Lists of
/// 32-bit integers and of texts are read back; any other list keeps its default.
template <class U>
struct ZmSqlCodec<std::optional<std::vector<U>>> {
  static constexpr ZmFieldType kType = std::is_same_v<U, std::int32_t>  ? ZmFieldType::Int32List
                                       : std::is_same_v<U, std::string> ? ZmFieldType::TextList
                                                                        : ZmFieldType::OtherList;
  static ZmSqlValue Write(const std::optional<std::vector<U>>& value, const std::string& column) {
    if (!value) return std::string("null");
    try {
      return nlohmann::json(*value).dump();
    } catch (const nlohmann::json::exception& e) {
      throw ZmDataBaseException("cannot write the list of column " + column + ": " + e.what());
    }
  }
  static void Read(const ZmSqlValue& cell, std::optional<std::vector<U>>& field, const std::string& column) {
    if constexpr (kType != ZmFieldType::OtherList) zm_sql::ReadList(cell, field, column);
  }
};

/// Describes the field `member` of the row class Owner under the column name `name`.
template <class Owner, class V>
ZmSqlField MakeSqlField(const std::string& name, V Owner::*member) {
  using Codec = ZmSqlCodec<V>;
  return ZmSqlField{
      name, Codec::kType,
      [member, name](const ZmSQLTable& row) { return Codec::Write(static_cast<const Owner&>(row).*member, name); },
      [member, name](ZmSQLTable& row, const ZmSqlValue& cell) {
        Codec::Read(cell, static_cast<Owner&>(row).*member, name);
      }};
}
