#pragma once
// Thin wrappers over SQLite for the record store: a connection that can be
// closed and reopened, a command with named parameters, a row reader and a
// transaction. Every failure raises ZmDataBaseException with SQLite's message.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/data/ZmSqlColumn.h"

struct sqlite3;
struct sqlite3_stmt;

class ZmSqlConnection {
 public:
  /// A closed connection on the database file.
  explicit ZmSqlConnection(std::string file);
  ~ZmSqlConnection();
  ZmSqlConnection(const ZmSqlConnection&) = delete;
  ZmSqlConnection& operator=(const ZmSqlConnection&) = delete;

  /// Opens the file, creating it when missing; raises on failure.
  void Open();
  /// Closes the connection; readers made on it can no longer read.
  void Close();
  /// True while open.
  bool IsOpen() const { return db_ != nullptr; }
  /// The database file.
  const std::string& File() const { return file_; }
  /// The SQLite handle; raises when the connection is closed.
  sqlite3* Handle() const;
  /// Changes each time the connection is opened, so readers notice a reopen.
  std::uint64_t Generation() const { return generation_; }

 private:
  std::string file_;
  sqlite3* db_ = nullptr;
  std::uint64_t generation_ = 0;
};

class ZmSqlReader {
 public:
  ZmSqlReader(std::shared_ptr<ZmSqlConnection> connection, sqlite3_stmt* statement);
  ~ZmSqlReader();
  ZmSqlReader(const ZmSqlReader&) = delete;
  ZmSqlReader& operator=(const ZmSqlReader&) = delete;

  /// Moves to the next row; false after the last one. Raises on a database error.
  bool Read();
  /// Number of result columns.
  int FieldCount() const;
  /// Name of a result column.
  std::string GetName(int ordinal) const;
  /// Position of the result column of that name (compared without case, as SQL
  /// names are), or -1.
  int GetOrdinal(std::string_view name) const;
  /// The current row's value in a column.
  ZmSqlValue GetValue(int ordinal) const;
  /// Releases the statement; further reads yield no row.
  void Close();
  bool IsClosed() const { return statement_ == nullptr; }

 private:
  std::shared_ptr<ZmSqlConnection> connection_;
  sqlite3_stmt* statement_;
  std::uint64_t generation_;
  bool hasRow_ = false;
};

class ZmSqlCommand {
 public:
  /// A command on a connection; set CommandText and the parameters, then run it.
  explicit ZmSqlCommand(std::shared_ptr<ZmSqlConnection> connection);

  /// The SQL text; may hold several statements for ExecuteNonQuery.
  std::string CommandText;

  /// Binds a value to a named parameter ("@crownID"); a name the text does not
  /// use is ignored, a parameter without a value is NULL.
  void AddParameter(std::string name, ZmSqlValue value);
  const std::vector<std::pair<std::string, ZmSqlValue>>& Parameters() const { return parameters_; }
  /// Forgets text and parameters.
  void Clear();

  /// Runs every statement of the text; returns the number of rows changed.
  int ExecuteNonQuery();
  /// Runs the text, which must be one statement, as a query.
  std::shared_ptr<ZmSqlReader> ExecuteReader();

  const std::shared_ptr<ZmSqlConnection>& Connection() const { return connection_; }

 private:
  void Bind(sqlite3_stmt* statement) const;

  std::shared_ptr<ZmSqlConnection> connection_;
  std::vector<std::pair<std::string, ZmSqlValue>> parameters_;
};

class ZmSqlTransaction {
 public:
  /// Begins a transaction on the connection; raises when it cannot.
  explicit ZmSqlTransaction(std::shared_ptr<ZmSqlConnection> connection);
  /// Rolls back when neither committed nor rolled back.
  ~ZmSqlTransaction();
  ZmSqlTransaction(const ZmSqlTransaction&) = delete;
  ZmSqlTransaction& operator=(const ZmSqlTransaction&) = delete;

  /// Commits; raises on failure (the transaction is then still to be rolled back).
  void Commit();
  /// Rolls back, if the database still has the transaction open; never raises.
  void Rollback() noexcept;

 private:
  std::shared_ptr<ZmSqlConnection> connection_;
  bool done_ = false;
};
