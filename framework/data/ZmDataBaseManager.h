#pragma once
// The local record store: maps records of the row classes to the rows of one
// SQLite table per class, and counts its operations.
//
// Table and column names come only from the row classes; every value reaches SQL
// as a bound parameter. Every database failure raises ZmDataBaseException; a
// batch operation rolls its transaction back first. Used from one thread at a
// time; each thread has its own connection.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/core/ZmSingleton.h"
#include "framework/data/ZmDataBaseConnection.h"
#include "framework/data/ZmDataBaseException.h"
#include "framework/data/ZmSqlColumn.h"
#include "framework/data/ZmSqlCommand.h"
#include "framework/data/ZmSqlRows.h"

template <class T>
concept ZmSqlRow = std::derived_from<T, ZmSQLTable>;

class ZmDataBaseManager : public ZmSingleton<ZmDataBaseManager> {
 public:
  ZmDataBaseManager() = default;

  // ---- tables (by type) -----------------------------------------------------------

  /// Creates T's table unless it exists; raises "Wrong Type" for an unmappable field.
  template <ZmSqlRow T>
  void CreateTable() {
    ++_createOpCount;
    if (auto text = GetCmdCreateTable<T>()) ExecuteSql(*text);
  }

  /// Drops T's table if it exists.
  template <ZmSqlRow T>
  void DropTable() {
    ++_deleteOpCount;
    if (auto text = GetCmdDropTable<T>()) ExecuteSql(*text);
  }

  /// True when the database has T's table.
  template <ZmSqlRow T>
  bool IsTableExist() {
    _dbCmd = NewCommand();
    if (GetCmdIsTableExist<T>(*_dbCmd) == nullptr) return false;
    return CountIsPositive(*_dbCmd);
  }

  // ---- single operations (by record: the record's own table) ------------------------

  /// Writes a new row for the record.
  template <ZmSqlRow T>
  void Insert(const T& record) {
    ++_insertOpCount;
    RunRecordCommand(record, &FillInsert);
  }

  /// Writes every column of the row whose key is the record's; nothing for no record.
  template <ZmSqlRow T>
  void Update(const T* arg) {
    if (arg == nullptr) return;
    ++_updateOpCount;
    RunRecordCommand(*arg, &FillUpdate);
  }
  template <ZmSqlRow T>
  void Update(const T& arg) {
    Update(&arg);
  }

  /// Removes the row whose key is the record's; nothing for no record.
  template <ZmSqlRow T>
  void Delete(const T* arg) {
    if (arg == nullptr) return;
    ++_deleteOpCount;
    RunRecordCommand(*arg, &FillDelete);
  }
  template <ZmSqlRow T>
  void Delete(const T& arg) {
    Delete(&arg);
  }

  // ---- queries (by type) -----------------------------------------------------------

  /// Every row of T's table, in the database's order; empty when there is none.
  template <ZmSqlRow T>
  std::vector<T> Query() {
    ++_queryOpCount;
    std::vector<T> list;
    auto text = GetCmdQuery<T>();
    if (!text) return list;
    auto reader = ExecuteQuery(*text);
    ReadRows(*reader, false, [&] {
      if (auto record = ParseFieldInfo<T>(*reader)) list.push_back(std::move(*record));
    });
    return list;
  }

  /// The row of T's table whose key is guid, or none.
  template <ZmSqlRow T>
  std::optional<T> Query(const std::string& guid) {
    ++_queryOpCount;
    std::optional<T> found;
    _dbCmd = NewCommand();
    if (GetCmdQuery<T>(guid, *_dbCmd) == nullptr) return found;
    auto reader = RunReader(*_dbCmd);
    ReadRows(*reader, true, [&] { found = ParseFieldInfo<T>(*reader); });
    return found;
  }

  // ---- batch operations: one transaction, rolled back and raised on failure ---------

  /// Inserts each record in one transaction; counts as single inserts.
  template <ZmSqlRow T>
  void InsertArray(std::span<const T> Records) {
    RunBatch([&] {
      for (const T& record : Records) Insert(record);
    });
  }

  /// Inserts each record in one transaction, counted as one transaction insert;
  /// an empty list does nothing at all.
  template <ZmSqlRow T>
  void InsertList(const std::vector<T>& Records) {
    if (Records.empty()) return;
    RunBatch([&] {
      for (const T& record : Records) Insert(record);
      _insertOpCount -= static_cast<std::int32_t>(Records.size());
      ++_transactionInsertOpCount;
    });
  }

  /// Inserts the records of every present list, in this order, in one transaction.
  void InsertList(const std::vector<WeaponTable>* weapons, const std::vector<AssistTable>* assists,
                  const std::vector<WheelTable>* wheels, const std::vector<BodyTable>* bodys,
                  const std::vector<CarTable>* cars, const std::vector<MatchTable>* matchs);

  /// Updates each record in one transaction, counted as one transaction update.
  template <ZmSqlRow T>
  void UpdateList(const std::vector<T>& Records) {
    RunBatch([&] {
      for (const T& record : Records) Update(&record);
      _updateOpCount -= static_cast<std::int32_t>(Records.size());
      ++_transactionUpdateOpCount;
    });
  }

  /// Reads the five part and car tables in one transaction into the arguments.
  void QueryList(std::vector<WeaponTable>& weapons, std::vector<AssistTable>& assists,
                 std::vector<WheelTable>& wheels, std::vector<BodyTable>& bodys, std::vector<CarTable>& cars);

  // ---- SQL and connection ----------------------------------------------------------

  /// Runs SQL text (one or more statements); returns the number of rows changed.
  int ExecuteSql(const std::string& text);
  /// Runs the given command; returns the number of rows changed.
  int ExecuteSql(ZmSqlCommand& command);
  /// Runs one query statement; the reader is also kept as the current one.
  std::shared_ptr<ZmSqlReader> ExecuteQuery(const std::string& text);
  /// Forgets the current command and reader and closes this thread's connection.
  void CloseConnection();

  // ---- counters --------------------------------------------------------------------

  /// Logs the seven counters in two information lines.
  void OpCountLog() const;
  /// Sets the seven counters to 0.
  void ResetOpCount();

  // ---- building blocks -------------------------------------------------------------

  /// T's columns without values; empty for a type without fields.
  template <ZmSqlRow T>
  std::vector<ZmSqlColumn> GetColumnsByType() {
    return Columns(T::Table(), nullptr);
  }
  /// The columns of arg's own type, with arg's values.
  template <ZmSqlRow T>
  std::vector<ZmSqlColumn> GetColumnsByType(const T& arg) {
    return Columns(arg.RecordTable(), &arg);
  }
  /// The first key column, or none.
  static std::optional<ZmSqlColumn> GetPrimaryColumn(const std::vector<ZmSqlColumn>& columns);
  /// Every other column, in order.
  static std::vector<ZmSqlColumn> GetNormalColumn(const std::vector<ZmSqlColumn>& columns);

  template <ZmSqlRow T>
  std::optional<std::string> GetCmdCreateTable() {
    return CreateText(T::Table());
  }
  template <ZmSqlRow T>
  std::optional<std::string> GetCmdDropTable() {
    return DropText(T::Table());
  }
  template <ZmSqlRow T>
  std::optional<std::string> GetCmdQuery() {
    return QueryText(T::Table());
  }
  /// Fills cmd with the table test, the table name bound; none when T is unusable.
  template <ZmSqlRow T>
  ZmSqlCommand* GetCmdIsTableExist(ZmSqlCommand& cmd) {
    return FillIsTableExist(T::Table(), cmd);
  }
  /// Fills cmd with the query by key, the key bound; none when T has no key.
  template <ZmSqlRow T>
  ZmSqlCommand* GetCmdQuery(const std::string& guid, ZmSqlCommand& cmd) {
    return FillQuery(T::Table(), guid, cmd);
  }
  template <ZmSqlRow T>
  ZmSqlCommand* GetCmdInsert(const T& record, ZmSqlCommand& cmd) {
    return FillInsert(record, cmd);
  }
  template <ZmSqlRow T>
  ZmSqlCommand* GetCmdUpdate(const T& arg, ZmSqlCommand& cmd) {
    return FillUpdate(arg, cmd);
  }
  template <ZmSqlRow T>
  ZmSqlCommand* GetCmdDelete(const T& arg, ZmSqlCommand& cmd) {
    return FillDelete(arg, cmd);
  }

  /// A record made from the reader's current row; none for a type without fields.
  template <ZmSqlRow T>
  std::optional<T> ParseFieldInfo(ZmSqlReader& reader) {
    if (T::Table().fields.empty()) return std::nullopt;
    T record;
    FillRecord(record, T::Table(), reader);
    return record;
  }

 private:
  using Filler = ZmSqlCommand* (*)(const ZmSQLTable&, ZmSqlCommand&);

  static std::vector<ZmSqlColumn> Columns(const ZmSqlTableInfo& table, const ZmSQLTable* values);
  static std::optional<std::string> CreateText(const ZmSqlTableInfo& table);
  static std::optional<std::string> DropText(const ZmSqlTableInfo& table);
  static std::optional<std::string> QueryText(const ZmSqlTableInfo& table);
  static ZmSqlCommand* FillIsTableExist(const ZmSqlTableInfo& table, ZmSqlCommand& cmd);
  static ZmSqlCommand* FillQuery(const ZmSqlTableInfo& table, const std::string& guid, ZmSqlCommand& cmd);
  static ZmSqlCommand* FillInsert(const ZmSQLTable& record, ZmSqlCommand& cmd);
  static ZmSqlCommand* FillUpdate(const ZmSQLTable& record, ZmSqlCommand& cmd);
  static ZmSqlCommand* FillDelete(const ZmSQLTable& record, ZmSqlCommand& cmd);
  static void FillRecord(ZmSQLTable& record, const ZmSqlTableInfo& table, ZmSqlReader& reader);

  std::shared_ptr<ZmSqlCommand> NewCommand();
  void RunRecordCommand(const ZmSQLTable& record, Filler fill);
  std::shared_ptr<ZmSqlReader> RunReader(ZmSqlCommand& command);
  bool CountIsPositive(ZmSqlCommand& command);
  static void ReadRows(ZmSqlReader& reader, bool firstOnly, const std::function<void()>& onRow);
  void RunBatch(const std::function<void()>& steps);

  std::shared_ptr<ZmSqlCommand> _dbCmd;
  std::shared_ptr<ZmSqlTransaction> _dbTransaction;
  std::shared_ptr<ZmSqlReader> _dbReader;
  std::int32_t _createOpCount = 0;
  std::int32_t _insertOpCount = 0;
  std::int32_t _updateOpCount = 0;
  std::int32_t _queryOpCount = 0;
  std::int32_t _deleteOpCount = 0;
  std::int32_t _transactionInsertOpCount = 0;
  std::int32_t _transactionUpdateOpCount = 0;
};
