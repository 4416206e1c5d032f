#pragma once
// Base of every row class of the local record store; holds the key `guid`.
//
// A row class is one table: the class's name, one column per field. Each class
// describes itself twice: the static Table() (by type) and the virtual
// RecordTable() (by record, the object's own most derived type).
#include <optional>
#include <string>

#include "framework/data/ZmSqlField.h"

class ZmSQLTable {
 public:
  ZmSQLTable() = default;
  ZmSQLTable(const ZmSQLTable&) = default;
  ZmSQLTable& operator=(const ZmSQLTable&) = default;
  ZmSQLTable(ZmSQLTable&&) = default;
  ZmSQLTable& operator=(ZmSQLTable&&) = default;
  virtual ~ZmSQLTable() = default;

  /// The key; absent (not even an empty text) until set.
  std::optional<std::string> guid;

  /// The table of this class: its name and its fields in column order.
  static const ZmSqlTableInfo& Table();
  /// The table of the record's own type.
  virtual const ZmSqlTableInfo& RecordTable() const { return Table(); }
};
