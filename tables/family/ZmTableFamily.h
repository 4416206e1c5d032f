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
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <forward_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/data/ZmCells.h"
#include "framework/data/ZmDataReader.h"
#include "framework/data/ZmText.h"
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
  constexpr ZmColumn(const char* n, ZmText Row::*p) : name(n), type(ZmCellType::Text), asText(p) {}
  const char* name;
  ZmCellType type;
  int Row::*asInt = nullptr;
  float Row::*asFloat = nullptr;
  ZmText Row::*asText = nullptr;
};

namespace zm_table_detail {
// Reports of the family; kept out of the templates.
void LogLoadFault(std::string_view table, std::string_view file, std::size_t row, std::size_t column,
                  std::string_view columnName, std::string_view reason, std::size_t notLoaded);
void LogBadKey(std::string_view table, std::string_view key, std::string_view columnName, ZmCellType type);
std::string DescribeCellFault(std::string_view cell, ZmCellType type);
std::string DescribeMissingCell(std::size_t cells);
std::string DescribeRepeatedId(int id);

// Why a row cannot be loaded: the column (from 0) and the reason.
struct RowFault {
  std::size_t column;
  std::string reason;
};

// Converts one cell of that type, handing its value to store(value) as an int,
// a float or a text view; false when it does not convert. readable: how many
// bytes from the cell's start the converters may read (at least its size).
template <class Store>
[[gnu::always_inline]] inline bool ConvertCell(ZmCellType type, std::string_view cell, std::size_t readable,
                                               Store&& store) {
  switch (type) {
    case ZmCellType::Int: {
      int value;
      if (!ZmConvertInt(cell, value, readable)) return false;
      store(value);
      return true;
    }
    case ZmCellType::Float: {
      float value;
      if (!ZmConvertFloat(cell, value, readable)) return false;
      store(value);
      return true;
    }
    case ZmCellType::Text: store(cell); return true;
  }
  return false;
}

// Converts the cells of one row by the types of the columns (anything with a
// `type`), in column order, handing each value to store(k, value); the first
// cell that does not convert, or a missing one, is the row's fault. Extra
// cells are ignored. The packer's check goes through here. textEnd: where the
// text that holds the cells ends (the converters may read on to there), or none.
template <class Column, class Store>
std::optional<RowFault> ConvertRow(std::span<const Column> columns, std::span<const std::string_view> cells,
                                   const char* textEnd, Store&& store) {
  for (std::size_t k = 0; k < columns.size(); ++k) {
    if (k >= cells.size()) return RowFault{k, DescribeMissingCell(cells.size())};
    const std::string_view cell = cells[k];
    const std::size_t readable = textEnd ? static_cast<std::size_t>(textEnd - cell.data()) : cell.size();
    if (!ConvertCell(columns[k].type, cell, readable, [&](auto value) { store(k, value); }))
      return RowFault{k, DescribeCellFault(cell, columns[k].type)};
  }
  return std::nullopt;
}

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

// Rows in file order that never move once stored. They are kept in blocks, each
// made with room for the rows a load expects, so a load allocates a few times
// instead of once per row.
template <class Row>
class ZmRowStore {
 public:
  class const_iterator {
   public:
    using value_type = Row;
    using difference_type = std::ptrdiff_t;
    const Row& operator*() const { return (*blocks_)[block_][at_]; }
    const Row* operator->() const { return &**this; }
    const_iterator& operator++() {
      if (++at_ == (*blocks_)[block_].size()) {
        at_ = 0;
        ++block_;
      }
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& other) const { return block_ == other.block_ && at_ == other.at_; }

   private:
    friend class ZmRowStore;
    const_iterator(const std::vector<std::vector<Row>>* blocks, std::size_t block) : blocks_(blocks), block_(block) {}
    const std::vector<std::vector<Row>>* blocks_;
    std::size_t block_;
    std::size_t at_ = 0;
  };

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const_iterator begin() const { return const_iterator(&blocks_, 0); }
  const_iterator end() const {
    return const_iterator(&blocks_, blocks_.size() - (!blocks_.empty() && blocks_.back().empty() ? 1 : 0));
  }

  // Room for about `rows` more rows in one block.
  void Expect(std::size_t rows) {
    if (!blocks_.empty() && blocks_.back().empty()) blocks_.pop_back();
    blocks_.emplace_back().reserve(rows < 16 ? 16 : rows);
  }
  // A new row, its fields at their defaults.
  Row& emplace_back() {
    if (blocks_.empty() || blocks_.back().size() == blocks_.back().capacity()) Expect(size_);  // twice the room
    ++size_;
    return blocks_.back().emplace_back();
  }
  // Drops the last row stored.
  void pop_back() {
    blocks_.back().pop_back();
    --size_;
    if (blocks_.back().empty()) blocks_.pop_back();
  }

 private:
  std::vector<std::vector<Row>> blocks_;  // never empty blocks, except one just expected
  std::size_t size_ = 0;
};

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
    ZmRowStore<Row> rows;
    std::unordered_map<int, const Row*> index;
  } dataDic;

 private:
  // The decoded text of every file loaded, which the rows' text fields point
  // into; its nodes never move, so neither do the texts.
  std::forward_list<std::string> texts_;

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
  static const bool hasText =
      std::any_of(columns.begin(), columns.end(), [](const ZmColumn<Row>& c) { return c.type == ZmCellType::Text; });

  // Text fields point into the file text, so a table with text columns keeps it.
  std::string read = ReadText(path, true);
  std::string& text = hasText ? texts_.emplace_front(std::move(read)) : read;
  char* const textStart = text.data();
  const char* const textEnd = text.data() + text.size();

  // Each cell is converted into its row as soon as it is cut. The first cell
  // that does not convert is the row's fault; the row is judged at its end.
  std::size_t row = 0;                       // rows seen
  std::size_t converted = columns.size();    // cells of a row that are converted; none after a fault
  std::size_t badColumn = columns.size();    // the first cell that did not convert, if any
  std::string_view badCell;
  Row* record = nullptr;
  std::optional<zm_table_detail::RowFault> fault;
  std::size_t faultRow = 0;
  ForEachCell(
      text,
      [&](std::size_t k, std::string_view cell) __attribute__((always_inline)) {
        if (k >= converted) return;  // a cell past the columns, or any cell after a fault
        if (k == 0) {
          if (row == 0) {  // rows are much alike in length: room for as many as the rest of the text holds
            const void* lf = std::memchr(cell.data(), '\n', static_cast<std::size_t>(textEnd - cell.data()));
            const std::size_t rest = static_cast<std::size_t>(textEnd - cell.data());
            const std::size_t length = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - cell.data()) : rest;
            // A whole row takes a byte per column at least.
            const std::size_t expected = std::min(rest / (length + 1), rest / columns.size()) + 1;
            dataDic.rows.Expect(expected);
            dataDic.index.reserve(dataDic.index.size() + expected);
          }
          record = &dataDic.rows.emplace_back();
        }
        const ZmColumn<Row>& column = columns[k];
        // The converters may read on past the cell, up to the text's end.
        const std::size_t readable = static_cast<std::size_t>(textEnd - cell.data());
        const bool ok = zm_table_detail::ConvertCell(column.type, cell, readable, [&](auto value) {
          if constexpr (std::is_same_v<decltype(value), int>) {
            record->*column.asInt = value;
          } else if constexpr (std::is_same_v<decltype(value), float>) {
            record->*column.asFloat = value;
          } else {
            // A NUL over the separator that ends the cell (or on the text's own
            // NUL) ends the field's C string.
            char* const at = textStart + (value.data() - textStart);
            at[value.size()] = '\0';
            record->*column.asText = ZmText::Borrow(at, value.size());
          }
        });
        if (!ok && badColumn == columns.size()) {
          badColumn = k;
          badCell = cell;
        }
      },
      [&](std::size_t cells) {
        if (converted == 0) {  // only counting the rows not loaded
          ++row;
          return true;
        }
        if (badColumn < columns.size()) {
          fault = zm_table_detail::RowFault{badColumn, zm_table_detail::DescribeCellFault(badCell, columns[badColumn].type)};
        } else if (cells < columns.size()) {
          fault = zm_table_detail::RowFault{cells, zm_table_detail::DescribeMissingCell(cells)};
        } else {
          const int id = record->*columns[0].asInt;
          if (id == kZmEmptyInt) {  // an empty id ends the table
            dataDic.rows.pop_back();
            return false;
          }
          if (!dataDic.index.emplace(id, record).second)
            fault = zm_table_detail::RowFault{0, zm_table_detail::DescribeRepeatedId(id)};
        }
        if (fault) {
          dataDic.rows.pop_back();
          faultRow = row++;
          converted = 0;
          return true;
        }
        if constexpr (requires(Derived& d) { d.RowAdded(*record); }) static_cast<Derived*>(this)->RowAdded(*record);
        ++row;
        return true;
      });
  if (fault) {
    zm_table_detail::LogLoadFault(Derived::TableName, path, faultRow, fault->column, columns[fault->column].name,
                                  fault->reason, row - faultRow);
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
#define VM_CELL_string ZmText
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
