/*
 * Builds SQL from table descriptions, runs it on the calling thread's connection and reads rows
 * back into records. A ZmSqlTableInfo lists the fields; Columns turns them into columns, with
 * values when a record is given, and the text and Fill methods make statements from those. The
 * Fill methods return null for a table they cannot serve, and then nothing is to be run. The
 * latest command, reader and transaction are held in members, which CloseConnection partly
 * releases before it closes the connection.
 */
#include "framework/data/ZmDataBaseManager.h"

#include "engine/log/Log.h"

namespace {

constexpr const char* kTypeIsWrong = "Type is Wrong";
// Tells the developer that the table has gained a column and that the data must be cleared before
// the next run. CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so a field added
// later has no column in an old database.
constexpr const char* kMissingColumn = "数据库表新加列了，请clearData之后重新运行！！！！！！！！！！";

// Logs the fault of a type that cannot make the asked text; true when it can.
bool Usable(bool usable) {
  if (!usable) engine::Log::Error(kTypeIsWrong);
  return usable;
}

void BindColumn(ZmSqlCommand& cmd, const ZmSqlColumn& column) {
  if (column.Value()) {
    // The parameter name must match the "@name" that the Fill methods write into the text. A
    // column without a value is still bound, as monostate, so its placeholder is not left without
    // a parameter.
    cmd.AddParameter("@" + column.columnName, *column.Value());
  } else {
    cmd.AddParameter("@" + column.columnName, std::monostate{});
  }
}

}  // namespace

// ---- columns ------------------------------------------------------------------------

std::vector<ZmSqlColumn> ZmDataBaseManager::Columns(const ZmSqlTableInfo& table, const ZmSQLTable* values) {
  std::vector<ZmSqlColumn> columns;
  columns.reserve(table.fields.size());
  for (const auto& field : table.fields) {
    std::optional<ZmSqlValue> value;
    // Without a record the columns carry names and types only, which is enough for CREATE and for
    // finding the key. The order of table.fields is kept.
    if (values != nullptr) value = field.write(*values);
    columns.emplace_back(field.name, field.type, std::move(value));
  }
  return columns;
}

std::optional<ZmSqlColumn> ZmDataBaseManager::GetPrimaryColumn(const std::vector<ZmSqlColumn>& columns) {
  for (const auto& column : columns) {
    // The first column marked as primary key wins; an empty result makes the key-based statements
    // refuse the table.
    if (column.IsPrimaryKey()) return column;
  }
  return std::nullopt;
}

std::vector<ZmSqlColumn> ZmDataBaseManager::GetNormalColumn(const std::vector<ZmSqlColumn>& columns) {
  std::vector<ZmSqlColumn> normal;
  for (const auto& column : columns) {
    if (!column.IsPrimaryKey()) normal.push_back(column);
  }
  return normal;
}

// ---- SQL texts ----------------------------------------------------------------------

std::optional<std::string> ZmDataBaseManager::CreateText(const ZmSqlTableInfo& table) {
  auto columns = Columns(table, nullptr);
  if (!Usable(!columns.empty())) return std::nullopt;
  // Fields a and b of table T give "CREATE TABLE IF NOT EXISTS T(a ..., b ...);", each name
  // followed by its TableType. Names cannot be bound as parameters in SQL, so here and below they
  // are joined into the text, while values go through parameters.
  std::string text = "CREATE TABLE IF NOT EXISTS " + table.name + "(";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) text += ", ";
    text += columns[i].columnName + " " + columns[i].TableType();
  }
  return text + ");";
}

std::optional<std::string> ZmDataBaseManager::DropText(const ZmSqlTableInfo& table) {
  if (!Usable(!table.fields.empty())) return std::nullopt;
  return "DROP TABLE IF EXISTS " + table.name + ";";
}

std::optional<std::string> ZmDataBaseManager::QueryText(const ZmSqlTableInfo& table) {
  if (!Usable(!table.fields.empty())) return std::nullopt;
  return "SELECT * FROM " + table.name;
}

ZmSqlCommand* ZmDataBaseManager::FillIsTableExist(const ZmSqlTableInfo& table, ZmSqlCommand& cmd) {
  if (!Usable(!table.fields.empty())) return nullptr;
  // Cleared only after the check, here and in the other Fill methods, so a refused table leaves
  // cmd as it was.
  cmd.Clear();
  cmd.CommandText = "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = @name;";
  cmd.AddParameter("@name", table.name);
  return &cmd;
}

ZmSqlCommand* ZmDataBaseManager::FillQuery(const ZmSqlTableInfo& table, const std::string& guid, ZmSqlCommand& cmd) {
  auto key = GetPrimaryColumn(Columns(table, nullptr));
  if (!Usable(key.has_value())) return nullptr;
  cmd.Clear();
  cmd.CommandText = "SELECT * FROM " + table.name + " WHERE " + key->columnName + " = @" + key->columnName;
  cmd.AddParameter("@" + key->columnName, guid);
  return &cmd;
}

ZmSqlCommand* ZmDataBaseManager::FillInsert(const ZmSQLTable& record, ZmSqlCommand& cmd) {
  const auto& table = record.RecordTable();
  auto columns = Columns(table, &record);
  if (!Usable(!columns.empty())) return nullptr;
  cmd.Clear();
  std::string names;
  std::string parameters;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // For fields a and b the two lists grow to "a,b" and "@a,@b", giving "INSERT INTO T(a,b)
    // VALUES (@a,@b);". Names, placeholders and bindings come from the same loop and so stay in
    // step.
    names += (i > 0 ? "," : "") + columns[i].columnName;
    parameters += (i > 0 ? ",@" : "@") + columns[i].columnName;
    BindColumn(cmd, columns[i]);
  }
  cmd.CommandText = "INSERT INTO " + table.name + "(" + names + ") VALUES (" + parameters + ");";
  return &cmd;
}

ZmSqlCommand* ZmDataBaseManager::FillUpdate(const ZmSQLTable& record, ZmSqlCommand& cmd) {
  const auto& table = record.RecordTable();
  auto columns = Columns(table, &record);
  auto key = GetPrimaryColumn(columns);
  auto normal = GetNormalColumn(columns);
  // An update needs the key and something to set besides it.
  if (!Usable(key.has_value() && !normal.empty())) return nullptr;
  cmd.Clear();
  std::string text = "UPDATE " + table.name + " SET ";
  for (std::size_t i = 0; i < normal.size(); ++i) {
    // With key a and fields b and c the finished text is "UPDATE T SET b = @b,c = @c WHERE a =
    // @a;".
    text += (i > 0 ? "," : "") + normal[i].columnName + " = @" + normal[i].columnName;
  }
  cmd.CommandText = text + " WHERE " + key->columnName + " = @" + key->columnName + ";";
  // Binds the full column list rather than normal, because the WHERE clause needs the key's value
  // too.
  for (const auto& column : columns) BindColumn(cmd, column);
  return &cmd;
}

ZmSqlCommand* ZmDataBaseManager::FillDelete(const ZmSQLTable& record, ZmSqlCommand& cmd) {
  const auto& table = record.RecordTable();
  auto key = GetPrimaryColumn(Columns(table, &record));
  if (!Usable(key.has_value())) return nullptr;
  cmd.Clear();
  cmd.CommandText = "DELETE FROM " + table.name + " WHERE " + key->columnName + " = @" + key->columnName + ";";
  // Only the key's value picks the row; the record's other fields play no part.
  BindColumn(cmd, *key);
  return &cmd;
}

// ---- reading ------------------------------------------------------------------------

void ZmDataBaseManager::FillRecord(ZmSQLTable& record, const ZmSqlTableInfo& table, ZmSqlReader& reader) {
  for (const auto& field : table.fields) {
    // Fields are matched by name, so the stored column order may differ from the field order. A
    // missing column is logged and skipped, and that field keeps the value the record already had.
    int ordinal = reader.GetOrdinal(field.name);
    if (ordinal < 0) {
      engine::Log::Error(kMissingColumn);
      continue;
    }
    field.read(record, reader.GetValue(ordinal));
  }
}

void ZmDataBaseManager::ReadRows(ZmSqlReader& reader, bool firstOnly, const std::function<void()>& onRow) {
  try {
    // onRow sees the reader on the current row and must not keep relying on it afterwards, since
    // the reader is closed on each way out, also when Read or onRow throws.
    while (reader.Read()) {
      onRow();
      if (firstOnly) break;
    }
  } catch (...) {
    reader.Close();
    throw;
  }
  reader.Close();
}

// ---- running ------------------------------------------------------------------------

std::shared_ptr<ZmSqlCommand> ZmDataBaseManager::NewCommand() {
  return std::make_shared<ZmSqlCommand>(ZmDataBaseConnection::SqlConn());
}

void ZmDataBaseManager::RunRecordCommand(const ZmSQLTable& record, Filler fill) {
  _dbCmd = NewCommand();
  // A null from fill has been logged already, and nothing is executed then.
  if (fill(record, *_dbCmd) != nullptr) ExecuteSql(*_dbCmd);
}

std::shared_ptr<ZmSqlReader> ZmDataBaseManager::RunReader(ZmSqlCommand& command) {
  // Remembered so that CloseConnection can close it; a later call replaces it, and only the newest
  // reader is held here.
  _dbReader = command.ExecuteReader();
  return _dbReader;
}

bool ZmDataBaseManager::CountIsPositive(ZmSqlCommand& command) {
  auto reader = RunReader(command);
  bool positive = false;
  ReadRows(*reader, true, [&] {
    auto count = reader->GetValue(0);
    // A missing row or a value that is no 64-bit integer counts as not positive.
    positive = std::holds_alternative<std::int64_t>(count) && std::get<std::int64_t>(count) > 0;
  });
  return positive;
}

int ZmDataBaseManager::ExecuteSql(const std::string& text) {
  _dbCmd = NewCommand();
  _dbCmd->CommandText = text;
  return ExecuteSql(*_dbCmd);
}

int ZmDataBaseManager::ExecuteSql(ZmSqlCommand& command) { return command.ExecuteNonQuery(); }

std::shared_ptr<ZmSqlReader> ZmDataBaseManager::ExecuteQuery(const std::string& text) {
  _dbCmd = NewCommand();
  _dbCmd->CommandText = text;
  // The reader comes back still open; the caller reads it and closes it.
  return RunReader(*_dbCmd);
}

void ZmDataBaseManager::RunBatch(const std::function<void()>& steps) {
  // The transaction belongs to this thread's connection. The steps must run on this same thread,
  // as another one would get a different connection and work outside the transaction.
  _dbTransaction = std::make_shared<ZmSqlTransaction>(ZmDataBaseConnection::SqlConn());
  try {
    steps();
    _dbTransaction->Commit();
  } catch (...) {
    // Reached when a step throws and also when Commit does; the exception then goes on to the
    // caller.
    _dbTransaction->Rollback();
    throw;
  }
}

void ZmDataBaseManager::InsertList(const std::vector<WeaponTable>* weapons, const std::vector<AssistTable>* assists,
                                   const std::vector<WheelTable>* wheels, const std::vector<BodyTable>* bodys,
                                   const std::vector<CarTable>* cars, const std::vector<MatchTable>* matchs) {
  // All lists share one transaction, so one failing record undoes the records inserted before it.
  // A null list is skipped.
  RunBatch([&] {
    std::int32_t inserted = 0;
    auto insertAll = [&](const auto* records) {
      if (records == nullptr) return;
      for (const auto& record : *records) {
        Insert(record);
        ++inserted;
      }
    };
    insertAll(weapons);
    insertAll(assists);
    insertAll(wheels);
    insertAll(bodys);
    insertAll(cars);
    insertAll(matchs);
    // With three weapons and two cars, inserted is 5: the plain insert counter goes down by 5 and
    // the transaction counter up by one. A throw from an insert skips both lines.
    _insertOpCount -= inserted;
    ++_transactionInsertOpCount;
  });
}

void ZmDataBaseManager::QueryList(std::vector<WeaponTable>& weapons, std::vector<AssistTable>& assists,
                                  std::vector<WheelTable>& wheels, std::vector<BodyTable>& bodys,
                                  std::vector<CarTable>& cars) {
  RunBatch([&] {
    // Reading within one transaction gives all five lists the same state of the database. The 5
    // below must match the number of Query calls here.
    weapons = Query<WeaponTable>();
    assists = Query<AssistTable>();
    wheels = Query<WheelTable>();
    bodys = Query<BodyTable>();
    cars = Query<CarTable>();
    _queryOpCount -= 5;  // the five results, all present
    ++_transactionInsertOpCount;
  });
}

void ZmDataBaseManager::CloseConnection() {
  _dbCmd.reset();
  // The reader goes before the connection, because SQLite does not fully close a connection that
  // still has open statements. Only the calling thread's connection is closed.
  if (_dbReader) _dbReader->Close();
  _dbReader.reset();
  ZmDataBaseConnection::Close();
}

// ---- counters -----------------------------------------------------------------------

void ZmDataBaseManager::OpCountLog() const {
  auto n = [](std::int32_t count) { return std::to_string(count); };
  // The first line gives the counts of table creations, inserts, updates, queries and deletes, the
  // second those of transaction inserts and transaction updates.
  engine::Log::Info("建表：" + n(_createOpCount) + "次，插入：" + n(_insertOpCount) + "次，更新：" + n(_updateOpCount) +
                    "次，查询：" + n(_queryOpCount) + "次，删除：" + n(_deleteOpCount) + "次");
  engine::Log::Info("事务插入：" + n(_transactionInsertOpCount) + "次，事务更新：" + n(_transactionUpdateOpCount) + "次");
}

void ZmDataBaseManager::ResetOpCount() {
  _createOpCount = 0;
  _insertOpCount = 0;
  _updateOpCount = 0;
  _queryOpCount = 0;
  _deleteOpCount = 0;
  _transactionInsertOpCount = 0;
  _transactionUpdateOpCount = 0;
}
