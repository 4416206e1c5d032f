/*
 * Runs SQL text against one SQLite file and turns SQLite's error codes into exceptions. A command
 * takes the raw handle from its shared connection, prepares the text, binds its parameters by name
 * and either steps the statements to their end or hands one to a reader. The connection must be
 * opened first, because Handle() raises while it is closed. Readers and transactions share
 * ownership of the connection object, yet it can be closed under them, so both check its state
 * before using it.
 */
#include "framework/data/ZmSqlCommand.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

#include "framework/data/ZmDataBaseException.h"

namespace {

// sqlite3_errmsg describes the latest failed call on the handle, so call this before any other
// SQLite call. In a throw the message is copied before the stack unwinds, hence before a
// StatementGuard finalizes its statement.
[[noreturn]] void Fail(sqlite3* db, int code) {
  throw ZmDataBaseException(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code), code);
}

void Exec(sqlite3* db, const char* sql) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(db, rc);
}

// Finalizes a statement however its scope is left.
struct StatementGuard {
  sqlite3_stmt* statement;
  ~StatementGuard() { sqlite3_finalize(statement); }
};

bool OnlySeparators(const char* text) {
  for (; *text != '\0'; ++text) {
    if (*text != ';' && !std::isspace(static_cast<unsigned char>(*text))) return false;
  }
  return true;
}

// The form of std::equal with both ends compares lengths too, so a name does not match its own
// prefix.
bool EqualNoCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

}  // namespace

// ---- connection -------------------------------------------------------------------

ZmSqlConnection::ZmSqlConnection(std::string file) : file_(std::move(file)) {}

ZmSqlConnection::~ZmSqlConnection() { Close(); }

void ZmSqlConnection::Open() {
  // Opening twice keeps the handle and the generation, so existing readers stay usable.
  if (db_ != nullptr) return;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // Copy the message before closing, as its text belongs to the handle. SQLite usually hands out
    // a handle even when opening fails, and it must still be closed.
    std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    throw ZmDataBaseException(message + ": " + file_, rc);
  }
  db_ = db;
  ++generation_;
}

void ZmSqlConnection::Close() {
  if (db_ == nullptr) return;
  // A reader may still hold its statement; the handle goes once that is finalized.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

sqlite3* ZmSqlConnection::Handle() const {
  if (db_ == nullptr) throw ZmDataBaseException("the database connection is not open: " + file_, SQLITE_MISUSE);
  return db_;
}

// ---- reader -----------------------------------------------------------------------

ZmSqlReader::ZmSqlReader(std::shared_ptr<ZmSqlConnection> connection, sqlite3_stmt* statement)
    : connection_(std::move(connection)), statement_(statement), generation_(connection_->Generation()) {}

ZmSqlReader::~ZmSqlReader() { Close(); }

bool ZmSqlReader::Read() {
  // Cleared first, so that after the last row or an error GetValue raises instead of reading a
  // stale row.
  hasRow_ = false;
  if (statement_ == nullptr) return false;
  // IsOpen alone would miss a close followed by a reopen: a reader made at generation 1 then finds
  // an open connection at generation 2, while its statement still belongs to the old handle.
  if (!connection_->IsOpen() || connection_->Generation() != generation_) {
    throw ZmDataBaseException("the connection of this reader was closed", SQLITE_MISUSE);
  }
  int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) {
    hasRow_ = true;
    return true;
  }
  if (rc == SQLITE_DONE) return false;
  Fail(connection_->Handle(), rc);
}

int ZmSqlReader::FieldCount() const { return statement_ == nullptr ? 0 : sqlite3_column_count(statement_); }

std::string ZmSqlReader::GetName(int ordinal) const {
  // An ordinal out of range gives an empty name here, whereas GetValue raises for it.
  if (ordinal < 0 || ordinal >= FieldCount()) return {};
  const char* name = sqlite3_column_name(statement_, ordinal);
  return name != nullptr ? name : "";
}

int ZmSqlReader::GetOrdinal(std::string_view name) const {
  int count = FieldCount();
  // When several result columns share a name, the first one wins.
  for (int i = 0; i < count; ++i) {
    const char* column = sqlite3_column_name(statement_, i);
    if (column != nullptr && EqualNoCase(column, name)) return i;
  }
  return -1;
}

ZmSqlValue ZmSqlReader::GetValue(int ordinal) const {
  if (!hasRow_ || statement_ == nullptr) throw ZmDataBaseException("the reader has no current row");
  if (ordinal < 0 || ordinal >= FieldCount()) {
    throw ZmDataBaseException("no result column " + std::to_string(ordinal));
  }
  switch (sqlite3_column_type(statement_, ordinal)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(statement_, ordinal));
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement_, ordinal);
    case SQLITE_NULL:
      return std::monostate{};
    default: {  // text, and the bytes of a blob
      // The explicit size keeps zero bytes inside the value. SQLite returns a null pointer for a
      // blob of length zero, and a std::string must not be built from null.
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, ordinal));
      int size = sqlite3_column_bytes(statement_, ordinal);
      return std::string(bytes != nullptr ? bytes : "", static_cast<std::size_t>(size));
    }
  }
}

void ZmSqlReader::Close() {
  if (statement_ == nullptr) return;
  // After ZmSqlConnection::Close, finalizing the last statement also lets SQLite free the old
  // handle.
  sqlite3_finalize(statement_);
  statement_ = nullptr;
  hasRow_ = false;
}

// ---- command ----------------------------------------------------------------------

ZmSqlCommand::ZmSqlCommand(std::shared_ptr<ZmSqlConnection> connection) : connection_(std::move(connection)) {}

void ZmSqlCommand::AddParameter(std::string name, ZmSqlValue value) {
  // Names are not checked for duplicates; Bind goes through the list in order, so the later value
  // replaces the earlier.
  parameters_.emplace_back(std::move(name), std::move(value));
}

void ZmSqlCommand::Clear() {
  CommandText.clear();
  parameters_.clear();
}

void ZmSqlCommand::Bind(sqlite3_stmt* statement) const {
  sqlite3* db = sqlite3_db_handle(statement);
  for (const auto& [name, value] : parameters_) {
    int index = sqlite3_bind_parameter_index(statement, name.c_str());
    // Index 0 means this statement lacks the name. That is normal when a text holds several
    // statements, as each is offered the whole list.
    if (index == 0) continue;
    int rc = SQLITE_OK;
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
      rc = sqlite3_bind_int64(statement, index, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
      rc = sqlite3_bind_double(statement, index, *real);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      // SQLITE_TRANSIENT makes SQLite copy the text, so a reader stays valid after the command is
      // cleared or destroyed.
      rc = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
      rc = sqlite3_bind_null(statement, index);
    }
    if (rc != SQLITE_OK) Fail(db, rc);
  }
}

// Prepares each statement only after the previous one has run, so a later one can use a table
// created earlier in the text. When one fails, the effects of those before it remain unless a
// surrounding transaction is rolled back.
int ZmSqlCommand::ExecuteNonQuery() {
  sqlite3* db = connection_->Handle();
  const char* sql = CommandText.c_str();
  const char* end = sql + CommandText.size();
  int changed = 0;
  while (sql < end) {
    sqlite3_stmt* statement = nullptr;
    const char* tail = end;
    int rc = sqlite3_prepare_v2(db, sql, static_cast<int>(end - sql), &statement, &tail);
    if (rc != SQLITE_OK) Fail(db, rc);
    // Advance before the null check below; otherwise a trailing comment would be prepared again
    // forever.
    sql = tail;
    if (statement == nullptr) continue;  // only white space or a comment was left
    StatementGuard guard{statement};
    Bind(statement);
    // An UPDATE of 3 rows followed by a CREATE TABLE returns 3, not 6: the second statement leaves
    // the total as it was and adds nothing.
    sqlite3_int64 before = sqlite3_total_changes64(db);
    // Result rows are discarded, but stepping must go on until SQLITE_DONE for the statement to
    // finish.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) Fail(db, rc);
    // sqlite3_changes keeps the count of the last data change, so a statement
    // that changed nothing (a table definition, say) must not report it again.
    if (sqlite3_total_changes64(db) != before) changed += sqlite3_changes(db);
  }
  return changed;
}

std::shared_ptr<ZmSqlReader> ZmSqlCommand::ExecuteReader() {
  sqlite3* db = connection_->Handle();
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(db, CommandText.c_str(), static_cast<int>(CommandText.size()), &statement, &tail);
  if (rc != SQLITE_OK) Fail(db, rc);
  if (statement == nullptr) throw ZmDataBaseException("the query text holds no statement", SQLITE_MISUSE);
  // The reader takes over the statement before the checks below, so a throw from them or from Bind
  // still finalizes it.
  auto reader = std::make_shared<ZmSqlReader>(connection_, statement);
  // SQLite prepares only the first statement and would silently leave the rest. "SELECT 1; "
  // passes; "SELECT 1; SELECT 2" raises, and so does a comment after the semicolon.
  if (tail != nullptr && !OnlySeparators(tail)) {
    throw ZmDataBaseException("a query runs one statement: " + CommandText, SQLITE_MISUSE);
  }
  Bind(statement);
  return reader;
}

// ---- transaction ------------------------------------------------------------------

ZmSqlTransaction::ZmSqlTransaction(std::shared_ptr<ZmSqlConnection> connection) : connection_(std::move(connection)) {
  // SQLite does not nest BEGIN, so a second transaction on the same connection raises here. The
  // destructor does not run then, and the outer transaction is left alone.
  Exec(connection_->Handle(), "BEGIN;");
}

ZmSqlTransaction::~ZmSqlTransaction() { Rollback(); }

void ZmSqlTransaction::Commit() {
  if (done_) return;
  Exec(connection_->Handle(), "COMMIT;");
  // Set only after COMMIT succeeded, so that after a failure the destructor still rolls back.
  done_ = true;
}

void ZmSqlTransaction::Rollback() noexcept {
  if (done_) return;
  done_ = true;
  // Handle() raises on a closed connection, which would end the program inside this noexcept
  // method.
  if (!connection_->IsOpen()) return;
  sqlite3* db = connection_->Handle();
  // Some errors end the transaction inside SQLite already.
  if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
}
