#pragma once
// Reader of the configuration-table files in the package folder "Pulsek":
// UTF-8 text whose UTF-16 units are XOR-ed with a six-character key cycled by
// position over the whole file, four header lines, then TAB-separated rows up
// to the first empty line. What the cells mean is each table's business.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ZmDataReader {
 public:
  // The rows of one table file, in file order. The cells are views into the
  // owned text, so a row stays valid as long as this object lives; moving it
  // keeps them valid.
  class Rows {
   public:
    class Row {
     public:
      std::size_t size() const { return count_; }
      bool empty() const { return count_ == 0; }
      std::string_view operator[](std::size_t k) const {
        const Cell& cell = rows_->cells_[first_ + k];
        return std::string_view(rows_->text_.data() + cell.offset, cell.length);
      }
      std::vector<std::string> ToStrings() const;

     private:
      friend class Rows;
      Row(const Rows* rows, std::size_t first, std::size_t count) : rows_(rows), first_(first), count_(count) {}
      const Rows* rows_;
      std::size_t first_;
      std::size_t count_;
    };

    std::size_t size() const { return rowStart_.empty() ? 0 : rowStart_.size() - 1; }
    bool empty() const { return size() == 0; }
    Row operator[](std::size_t r) const { return Row(this, rowStart_[r], rowStart_[r + 1] - rowStart_[r]); }
    // Every row as owned texts (tests and the packer's dump).
    std::vector<std::vector<std::string>> ToStrings() const;

   private:
    friend class ZmDataReader;
    struct Cell {
      std::uint32_t offset;
      std::uint32_t length;
    };
    std::string text_;
    std::vector<Cell> cells_;
    std::vector<std::uint32_t> rowStart_;  // index of each row's first cell, plus one past the last
  };

  // The scramble key of every table file (six printable ASCII characters);
  // starts as the build setting VELMORAN_ENCRYPT_KEY.
  static std::string EncryptKey;

  ZmDataReader() = default;

  // Reads "Pulsek/<path>" from the package and splits it into rows; with
  // isEncrypt the scramble is undone first. A missing or unreadable file gives
  // no rows and logs nothing.
  static Rows ReaderData(std::string_view path, bool isEncrypt);

  // Splits the decoded bytes of a table file as ReaderData does, with the given key.
  static Rows ParseText(std::string bytes, bool isEncrypt, std::string_view key);

  // XORs every UTF-16 unit i of the UTF-8 text with key unit (i mod key length)
  // and gives the result as UTF-8. Its own inverse for valid text and a key of
  // ASCII characters; invalid UTF-8 decodes to U+FFFD. An empty key changes nothing.
  static std::string Scramble(std::string text, std::string_view key);
};
