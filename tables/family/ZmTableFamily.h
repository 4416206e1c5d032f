#pragma once
// The shape shared by every configuration table: a row record named after the
// table with one field per column, a manager `<Table>Manager` that loads the
// table's file at its first use and answers lookups by any column, and the
// column enumeration `<Table>Manager::<Table>Type`. The columns come from the
// one description in TableDescription.h; the group headers of tables/ declare
// the members with VM_TABLE.
//
// A load that meets a bad number cell, a short row or a repeated id logs one
// error naming the table, its file, the row and the column, keeps the rows read
// before it and reads no further; no error reaches the code whose lookup
// started the load. Lookups never log a missing row (none, or an empty list).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/data/ZmCells.h"
#include "framework/data/ZmDataReader.h"
#include "tables/family/TableDescription.h"

enum class ZmCellType { Int, Float, Text };

// "int", "float" or "string": the type names of the table sources.
std::string_view ZmCellTypeName(ZmCellType type);

// The description of one member, for tools that work on table files.
struct ZmColumnInfo {
  std::string_view name;
  ZmCellType type;
};
struct ZmTableInfo {
  std::string_view name;
  std::string_view file;  // "<uuid>.pulsek" in the package folder "Pulsek"
  std::vector<ZmColumnInfo> columns;
};
// All 46 members, in the order of TableDescription.h.
const std::vector<ZmTableInfo>& ZmTableFamily();
// The member of that name, or none.
const ZmTableInfo* ZmFindTable(std::string_view name);

// One column of a row record: its name, type and the field it fills.
template <class Row>
struct ZmColumn {
  constexpr ZmColumn(const char* n, int Row::*p) : name(n), type(ZmCellType::Int), asInt(p) {}
  constexpr ZmColumn(const char* n, float Row::*p) : name(n), type(ZmCellType::Float), asFloat(p) {}
  constexpr ZmColumn(const char* n, std::string Row::*p) : name(n), type(ZmCellType::Text), asText(p) {}
  const char* name;
  ZmCellType type;
  int Row::*asInt = nullptr;
  float Row::*asFloat = nullptr;
  std::string Row::*asText = nullptr;
};

namespace zm_table_detail {
// Reports of the family; kept out of the templates.
void LogLoadFault(std::string_view table, std::string_view file, std::size_t row, std::size_t column,
                  std::string_view columnName, std::string_view reason, std::size_t notLoaded);
void LogBadKey(std::string_view table, std::string_view key, std::string_view columnName, ZmCellType type);
std::string DescribeCellFault(std::string_view cell, ZmCellType type);

// A lookup key made ready for one column: int keys compare with int cells as
// integers and with text cells as their decimal text; text keys are parsed as
// numbers for number columns.
struct Key {
  bool ok = true;
  int asInt = 0;
  float asFloat = 0;
  std::string_view asText;
  char buffer[16];
};
void PrepareKey(Key& key, int value, ZmCellType type);
void PrepareKey(Key& key, std::string_view value, ZmCellType type);
}  // namespace zm_table_detail

// The common part of every manager. Derived supplies TableName, FileName and
// Columns(), and optionally RowAdded(const Row&) for an index of its own.
template <class Row, class Derived>
class ZmTableManager : public ZmDataReader {
 public:
  using RowList = std::vector<const Row*>;

  // Loads the table file `path` (a name in "Pulsek") into the rows.
  void InitDataInfo(std::string_view path);

  // Every row, in file order.
  RowList getAllList() const {
    RowList out;
    out.reserve(dataDic.rows.size());
    for (const Row& row : dataDic.rows) out.push_back(&row);
    return out;
  }
  // The number of loaded rows.
  std::size_t Count() const { return dataDic.rows.size(); }

 protected:
  template <class K>
  const Row* FindRow(const K& key, int column) const;
  template <class K>
  RowList FindList(const K& key, int column) const;

  // The rows in file order and the index by id; rows never move once stored.
  struct OrderedRows {
    std::deque<Row> rows;
    std::unordered_map<int, const Row*> index;
  } dataDic;

 private:
  static bool Matches(const Row& row, const ZmColumn<Row>& column, const zm_table_detail::Key& key) {
    switch (column.type) {
      case ZmCellType::Int: return row.*column.asInt == key.asInt;
      case ZmCellType::Float: return row.*column.asFloat == key.asFloat;  // NaN never matches
      case ZmCellType::Text: return row.*column.asText == key.asText;
    }
    return false;
  }
};

// Drops every table manager made so far, so that the next use of each makes it
// afresh and loads its file again. For tests: the engine's reset runs it, so
// every test starts from fresh tables. The game itself loads each table once.
void ZmResetTables();

namespace zm_table_detail {
// Has ZmResetTables run drop; called once for each manager type.
void AddTableDrop(void (*drop)());

template <class Manager>
struct TableSlot {
  static inline Manager* instance = nullptr;
  static inline bool dropAdded = false;
  static void Drop() {
    delete instance;
    instance = nullptr;
  }
};
}  // namespace zm_table_detail

// The one manager of a table, made and loaded at its first use and kept until
// ZmResetTables. It is stored before it loads, so a use during its own load
// finds it; tables are used on the main thread only.
template <class Manager>
Manager& ZmTableSingleton() {
  using Slot = zm_table_detail::TableSlot<Manager>;
  if (Slot::instance == nullptr) {
    if (!Slot::dropAdded) {
      Slot::dropAdded = true;
      zm_table_detail::AddTableDrop(&Slot::Drop);
    }
    Slot::instance = new Manager();
    Slot::instance->Init();
  }
  return *Slot::instance;
}

template <class Row, class Derived>
void ZmTableManager<Row, Derived>::InitDataInfo(std::string_view path) {
  const std::span<const ZmColumn<Row>> columns = Derived::Columns();
  const Rows rows = ReaderData(path, true);
  dataDic.index.reserve(dataDic.index.size() + rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Rows::Row cells = rows[r];
    Row& record = dataDic.rows.emplace_back();
    for (std::size_t k = 0; k < columns.size(); ++k) {
      const ZmColumn<Row>& column = columns[k];
      if (k >= cells.size()) {
        dataDic.rows.pop_back();
        zm_table_detail::LogLoadFault(Derived::TableName, path, r, k, column.name,
                                      "missing, the row has " + std::to_string(cells.size()) + " cells",
                                      rows.size() - r);
        return;
      }
      const std::string_view cell = cells[k];
      bool ok = true;
      switch (column.type) {
        case ZmCellType::Int: ok = ZmConvertInt(cell, record.*column.asInt); break;
        case ZmCellType::Float: ok = ZmConvertFloat(cell, record.*column.asFloat); break;
        case ZmCellType::Text: (record.*column.asText).assign(cell.data(), cell.size()); break;
      }
      if (!ok) {
        dataDic.rows.pop_back();
        zm_table_detail::LogLoadFault(Derived::TableName, path, r, k, column.name,
                                      zm_table_detail::DescribeCellFault(cell, column.type), rows.size() - r);
        return;
      }
    }
    const int id = record.*columns[0].asInt;
    if (id == kZmEmptyInt) {  // an empty id ends the table
      dataDic.rows.pop_back();
      return;
    }
    if (!dataDic.index.emplace(id, &record).second) {
      dataDic.rows.pop_back();
      zm_table_detail::LogLoadFault(Derived::TableName, path, r, 0, columns[0].name,
                                    "id " + std::to_string(id) + " repeats an earlier row", rows.size() - r);
      return;
    }
    if constexpr (requires(Derived& d) { d.RowAdded(record); }) static_cast<Derived*>(this)->RowAdded(record);
  }
}

template <class Row, class Derived>
template <class K>
const Row* ZmTableManager<Row, Derived>::FindRow(const K& key, int column) const {
  const std::span<const ZmColumn<Row>> columns = Derived::Columns();
  if (column < 0 || static_cast<std::size_t>(column) >= columns.size()) return nullptr;
  const ZmColumn<Row>& col = columns[column];
  if (column != 0 && dataDic.rows.empty()) return nullptr;
  zm_table_detail::Key prepared;
  zm_table_detail::PrepareKey(prepared, key, col.type);
  if (!prepared.ok) {
    zm_table_detail::LogBadKey(Derived::TableName, prepared.asText, col.name, col.type);
    return nullptr;
  }
  if (column == 0) {
    const auto it = dataDic.index.find(prepared.asInt);
    return it == dataDic.index.end() ? nullptr : it->second;
  }
  const Row* found = nullptr;
  for (const Row& row : dataDic.rows) {
    if (Matches(row, col, prepared)) found = &row;  // the last match wins
  }
  return found;
}

template <class Row, class Derived>
template <class K>
typename ZmTableManager<Row, Derived>::RowList ZmTableManager<Row, Derived>::FindList(const K& key, int column) const {
  RowList out;
  const std::span<const ZmColumn<Row>> columns = Derived::Columns();
  if (column < 0 || static_cast<std::size_t>(column) >= columns.size() || dataDic.rows.empty()) return out;
  const ZmColumn<Row>& col = columns[column];
  zm_table_detail::Key prepared;
  zm_table_detail::PrepareKey(prepared, key, col.type);
  if (!prepared.ok) {
    zm_table_detail::LogBadKey(Derived::TableName, prepared.asText, col.name, col.type);
    return out;
  }
  for (const Row& row : dataDic.rows) {
    if (Matches(row, col, prepared)) out.push_back(&row);
  }
  return out;
}

// ---- declaring members ----------------------------------------------------------

#define VM_CELL_int int
#define VM_CELL_float float
#define VM_CELL_string std::string
#define VM_ROW_FIELD(type, name) VM_CELL_##type name{};
#define VM_COLUMN_ENUMERATOR(type, name) name,
#define VM_COLUMN_ENTRY(type, name) ZmColumn<RowType>(#name, &RowType::name),

// The fields of a row record, in file order: numbers start at 0, texts empty.
#define VM_ROW_FIELDS(Name) VELMORAN_COLUMNS_##Name(VM_ROW_FIELD)

// The common members of `<Name>Manager`, written inside its class body.
#define VM_TABLE_MANAGER_BODY(Name)                                                                  \
 public:                                                                                             \
  using RowType = Name;                                                                              \
  enum class Name##Type { VELMORAN_COLUMNS_##Name(VM_COLUMN_ENUMERATOR) };                           \
  static constexpr const char* TableName = #Name;                                                    \
  static constexpr const char* FileName = VELMORAN_FILE_##Name;                                      \
  /* The manager; the first use loads the table. */                                                 \
  static Name##Manager& Instance() { return ZmTableSingleton<Name##Manager>(); }                     \
  /* Loads the table's own file. */                                                                  \
  void Init() { InitDataInfo(FileName); }                                                            \
  /* The row whose column equals the key (the last such row), or none. */                            \
  const Name* get##Name(int key, Name##Type type) const { return FindRow(key, static_cast<int>(type)); } \
  const Name* get##Name(std::string_view key, Name##Type type) const {                               \
    return FindRow(key, static_cast<int>(type));                                                     \
  }                                                                                                  \
  /* Every row whose column equals the key, in file order. */                                        \
  std::vector<const Name*> get##Name##List(int key, Name##Type type) const {                         \
    return FindList(key, static_cast<int>(type));                                                    \
  }                                                                                                  \
  std::vector<const Name*> get##Name##List(std::string_view key, Name##Type type) const {            \
    return FindList(key, static_cast<int>(type));                                                    \
  }                                                                                                  \
  static std::span<const ZmColumn<Name>> Columns() {                                                 \
    static constexpr ZmColumn<Name> kColumns[] = {VELMORAN_COLUMNS_##Name(VM_COLUMN_ENTRY)};         \
    return kColumns;                                                                                 \
  }                                                                                                  \
                                                                                                     \
 private:                                                                                            \
  friend class ZmTableManager<Name, Name##Manager>;                                                  \
                                                                                                     \
 public:

// A plain member: its row record and its manager.
#define VM_TABLE(Name)                                                      \
  struct Name {                                                             \
    VM_ROW_FIELDS(Name)                                                     \
  };                                                                        \
  class Name##Manager : public ZmTableManager<Name, Name##Manager> {        \
    VM_TABLE_MANAGER_BODY(Name)                                             \
  };
