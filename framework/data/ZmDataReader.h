#pragma once
// Reader of the configuration-table files in the package folder "Pulsek":
// UTF-8 text whose UTF-16 units are XOR-ed with a six-character key cycled by
// position over the whole file, four header lines, then TAB-separated rows up
// to the first empty line. What the cells mean is each table's business.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

  // The text of "Pulsek/<path>", unscrambled with EncryptKey when isEncrypt;
  // empty when the file is missing or unreadable. Logs nothing.
  static std::string ReadText(std::string_view path, bool isEncrypt);

  // Calls onCell(column, cell) for every cell of a decoded table text, in file
  // order, and onLine(cells) after the last cell of each row with the row's
  // number of cells: the rows are the lines after the four header lines up to
  // the first empty one, cut at every TAB. LF or CR LF ends a line; a CR that no
  // LF follows stays in its cell. The cells are views into the text; a cell's
  // bytes up to its end are read before onCell sees it, so onCell may write
  // over the separator that ends it. onLine returns false to stop. This is the
  // one split of table text.
  template <class OnCell, class OnLine>
  static void ForEachCell(std::string_view text, OnCell&& onCell, OnLine&& onLine);

  // ForEachCell by rows: onRow(cells) for every row, the cells valid during the
  // call; onRow returns false to stop.
  template <class OnRow>
  static void ForEachRow(std::string_view text, OnRow&& onRow);

  // XORs every UTF-16 unit i of the UTF-8 text with key unit (i mod key length)
  // and gives the result as UTF-8. Its own inverse for valid text and a key of
  // ASCII characters; invalid UTF-8 decodes to U+FFFD. An empty key changes nothing.
  static std::string Scramble(std::string text, std::string_view key);
};

template <class OnCell, class OnLine>
void ZmDataReader::ForEachCell(std::string_view text, OnCell&& onCell, OnLine&& onLine) {
  const char* const base = text.data();
  const std::size_t n = text.size();

  // The four header lines, whatever they hold.
  std::size_t start = 0;
  for (int line = 0; line < 4; ++line) {
    const void* lf = n > start ? std::memchr(base + start, '\n', n - start) : nullptr;
    if (!lf) return;
    start = static_cast<std::size_t>(static_cast<const char*>(lf) - base) + 1;
  }

  // Every TAB ends a cell, every LF a line; the first empty line ends the rows.
  std::size_t column = 0;  // of the cell being cut
  const char* lineStart = base + start;
  const char* cellStart = lineStart;
  // 64 bytes at a time, as two bit masks of their TABs and LFs; the last
  // bytes are copied into a block of zeros so they take the same road.
  for (std::size_t i = start; i < n; i += 64) {
    alignas(16) char tail[64];
    const char* block = base + i;
    if (n - i < 64) {
      std::memset(tail, 0, sizeof tail);
      std::memcpy(tail, block, n - i);
      block = tail;
    }
    std::uint64_t tabs = 0, lfs = 0;
#if defined(__SSE2__)
    for (int j = 0; j < 4; ++j) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * j));
      tabs |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t')))))
              << (16 * j);
      lfs |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n')))))
             << (16 * j);
    }
#else
    for (int j = 0; j < 64; ++j) {
      tabs |= static_cast<std::uint64_t>(block[j] == '\t') << j;
      lfs |= static_cast<std::uint64_t>(block[j] == '\n') << j;
    }
#endif
    for (std::uint64_t all = tabs | lfs; all != 0; all &= all - 1) {
      const int bit = __builtin_ctzll(all);
      const char* at = base + i + bit;
      const bool lineEnds = (lfs >> bit) & 1;
      const char* cellEnd = at;
      if (lineEnds) {
        if (at > lineStart && at[-1] == '\r') --cellEnd;
        if (cellEnd == lineStart) return;
      }
      // One call of onCell for both separators, so that it is inlined once.
      onCell(column, std::string_view(cellStart, static_cast<std::size_t>(cellEnd - cellStart)));
      cellStart = at + 1;
      if (lineEnds) {
        if (!onLine(column + 1)) return;
        column = 0;
        lineStart = cellStart;
      } else {
        ++column;
      }
    }
  }
  if (lineStart < base + n) {  // a last line with no LF after it
    onCell(column, std::string_view(cellStart, static_cast<std::size_t>(base + n - cellStart)));
    onLine(column + 1);
  }
}

template <class OnRow>
void ZmDataReader::ForEachRow(std::string_view text, OnRow&& onRow) {
  std::vector<std::string_view> cells(64);  // the current row's, grown as rows need
  std::size_t count = 0;
  ForEachCell(
      text,
      [&](std::size_t, std::string_view cell) {
        if (count == cells.size()) cells.resize(2 * count);
        cells[count++] = cell;
      },
      [&](std::size_t) {
        const bool more = onRow(std::span<const std::string_view>(cells.data(), count));
        count = 0;
        return more;
      });
}
