#pragma once
// Internal to the player store (PlayerStore*.cpp): a prepared statement whose values are all
// bound parameters, and the text form of the hole lists.
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ServerLog.h"

namespace server {

// A prepared statement with positional parameters, finalised on scope exit.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
      LogError(std::string("SQL prepare failed: ") + sqlite3_errmsg(db));
      stmt = nullptr;
    }
  }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, std::int64_t value) {
    if (stmt) sqlite3_bind_int64(stmt, index, value);
    return *this;
  }
  Statement& Bind(int index, const std::string& value) {
    if (stmt) sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
  }
  /// Steps once: true while a row is available.
  bool Row() { return stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW; }
  /// Runs a statement without rows; false on failure.
  bool Run() {
    if (stmt == nullptr) return false;
    if (sqlite3_step(stmt) == SQLITE_DONE) return true;
    LogError(std::string("SQL failed: ") + sqlite3_errmsg(db));
    return false;
  }
  /// Runs a statement that must change exactly one row (a row of the role it names); false
  /// when it failed or found no such row.
  bool RunOne() { return Run() && sqlite3_changes(db) == 1; }
  int Int(int column) const { return sqlite3_column_int(stmt, column); }
  std::int64_t Int64(int column) const { return sqlite3_column_int64(stmt, column); }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
  }

 private:
  sqlite3* db;
  sqlite3_stmt* stmt = nullptr;
};

inline std::string JoinInts(const std::vector<int>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
  return text;
}

// The numbers of a stored list; a piece that is not one (a database edited by hand) is skipped.
inline std::vector<int> SplitInts(const std::string& text) {
  std::vector<int> values;
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t comma = text.find(',', from);
    if (comma == std::string::npos) comma = text.size();
    const std::string piece = text.substr(from, comma - from);
    char* end = nullptr;
    const long value = std::strtol(piece.c_str(), &end, 10);
    if (!piece.empty() && end != nullptr && *end == '\0') values.push_back(static_cast<int>(value));
    from = comma + 1;
  }
  return values;
}

}  // namespace server
