#pragma once
// Internal to the player store (PlayerStore*.cpp): prepared statements whose values are all
// bound parameters, and the text form of the hole lists.
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "ServerLog.h"

namespace server {

// The store's statements by their text: each is prepared once and kept for the next request.
class StatementCache {
 public:
  explicit StatementCache(sqlite3* db) : db(db) {}
  ~StatementCache() {
    for (auto& [sql, entry] : entries) sqlite3_finalize(entry.stmt);
  }
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  /// Whether a statement failed (logged) since the last ClearFailed().
  bool Failed() const { return failed; }
  void MarkFailed() { failed = true; }
  void ClearFailed() { failed = false; }

 private:
  friend class Statement;
  struct Entry {
    sqlite3_stmt* stmt = nullptr;
    bool inUse = false;
  };
  sqlite3* db;
  std::unordered_map<std::string, Entry> entries;
  bool failed = false;
};

// A prepared statement with positional parameters, taken from the cache and reset (its
// bindings cleared) on scope exit. While the cached one is in use, a second of the same text
// is prepared on its own and finalised on scope exit. A failure to prepare or to step is
// logged and marks the cache failed.
class Statement {
 public:
  Statement(StatementCache& cache, const std::string& sql) : cache(cache), db(cache.db) {
    const auto found = cache.entries.find(sql);
    if (found != cache.entries.end() && !found->second.inUse) {
      entry = &found->second;
      entry->inUse = true;
      stmt = entry->stmt;
      return;
    }
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      LogError(std::string("SQL prepare failed: ") + sqlite3_errmsg(db));
      cache.MarkFailed();
      sqlite3_finalize(stmt);
      stmt = nullptr;
      return;
    }
    if (found == cache.entries.end()) {
      entry = &cache.entries[sql];
      entry->stmt = stmt;
      entry->inUse = true;
    }
  }
  ~Statement() {
    if (entry == nullptr) {
      sqlite3_finalize(stmt);
      return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    entry->inUse = false;
  }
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
  /// Steps once: true while a row is available. A failed step (a damaged file, a read
  /// error) gives false too, but is no end of the rows: it is logged and marks the cache.
  bool Row() {
    if (stmt == nullptr) return false;
    const int result = sqlite3_step(stmt);
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) Failed();
    return false;
  }
  /// Runs a statement without rows; false on failure.
  bool Run() {
    if (stmt == nullptr) return false;
    if (sqlite3_step(stmt) == SQLITE_DONE) return true;
    Failed();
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
  void Failed() {
    LogError(std::string("SQL failed: ") + sqlite3_errmsg(db));
    cache.MarkFailed();
  }

  StatementCache& cache;
  sqlite3* db;
  sqlite3_stmt* stmt = nullptr;
  StatementCache::Entry* entry = nullptr;  // none: prepared for this use only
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
