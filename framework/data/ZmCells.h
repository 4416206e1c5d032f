#pragma once
// Table cells: how a cell's text is split into items and read as a number.
// The table loader, the packer's check and every parser of structured cells
// ("," between items, "|" between groups) use these, so a cell means the same
// everywhere.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

/// The parts of text between separators; an empty text is one empty part.
inline std::vector<std::string_view> ZmSplit(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(sep, start)) != std::string_view::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

/// The value of an empty int cell, and the id that ends a table.
inline constexpr int kZmEmptyInt = std::numeric_limits<int>::max();

/// Parses a non-empty int cell: optional white space, an optional sign, decimal
/// digits, optional white space, within 32 bits. False when it does not parse.
bool ZmParseInt(std::string_view text, int& value);
/// The whole text as an int written by the game itself (a number in an object's
/// name or a key): an optional "-" and decimal digits, nothing else (no white
/// space, no "+"), within 32 bits. None when it is not one. Table cells are read
/// by ZmParseInt, which allows what a hand-written cell may hold.
std::optional<int> ZmParseStrictInt(std::string_view text);
/// Parses a non-empty float cell: a decimal number with "." (sign and exponent
/// allowed), optional white space around it, within the range of a float. False
/// when it does not parse: "inf", "nan" (in any case) and overflow are no decimal
/// numbers. value is written only when it parses.
bool ZmParseFloat(std::string_view text, float& value);

namespace zm_cells_detail {

// ZmConvertFloat for every cell the quick road does not take.
bool ConvertFloatSlow(std::string_view cell, float& value);

// The value of eight ASCII digits, the first in the lowest byte.
inline std::uint32_t EightDigits(std::uint64_t w) {
  w -= 0x3030303030303030ull;
  w = w * 10 + (w >> 8);
  w = (((w & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
       (((w >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
      32;
  return static_cast<std::uint32_t>(w);
}

// Reads n bytes (1 to 8) at p as a plain decimal: digits with at most one "."
// among them. Gives the digits as one number, how many there are and how many
// follow the point; false for anything else. The 8 bytes from p must be
// readable. Free of branches on the text (masks in place of conditions), since
// cells of every length and shape come mixed.
inline bool EightByteDecimal(const char* p, std::size_t n, std::uint32_t& digits, unsigned& count, unsigned& fraction) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);  // the first byte lowest
  w &= ~0ull >> (64 - 8 * n);
  // The "." bytes, exactly: a zero byte of w ^ "........" has its high bit clear in t.
  const std::uint64_t x = w ^ 0x2E2E2E2E2E2E2E2Eull;
  const std::uint64_t t = ((x & 0x7F7F7F7F7F7F7F7Full) + 0x7F7F7F7F7F7F7F7Full) | x;
  const std::uint64_t points = ~t & 0x8080808080808080ull & (~0ull >> (64 - 8 * n));
  const unsigned hasPoint = points != 0;
  const std::uint64_t pointMask = 0 - static_cast<std::uint64_t>(hasPoint);
  // Without the point, the bytes after it move down one.
  const unsigned at = static_cast<unsigned>(__builtin_ctzll(points | (1ull << 63))) / 8;  // 7 without a point
  const std::uint64_t low = (1ull << (8 * at)) - 1;
  w ^= (w ^ ((w & low) | ((w >> 8) & ~low))) & pointMask;
  // The m digits to the top, "0" below them: a number of eight digits.
  const unsigned m = static_cast<unsigned>(n) - hasPoint;
  const unsigned pad = (8 * (8 - m)) & 63;  // m is 0 only for a lone "."; refused below
  w = (w << pad) | (0x3030303030303030ull & ((1ull << pad) - 1));
  const bool allDigits =
      ((w & 0xF0F0F0F0F0F0F0F0ull) | (((w + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) ==
      0x3333333333333333ull;
  if (!allDigits | (m == 0) | ((points & (points - 1)) != 0)) return false;
  digits = EightDigits(w);
  count = m;
  fraction = (static_cast<unsigned>(n) - 1 - at) & static_cast<unsigned>(pointMask);
  return true;
}

// Reads n bytes (1 to 8) at p as decimal digits and gives their value; false
// for anything else. The 8 bytes from p must be readable.
inline bool EightByteDigits(const char* p, std::size_t n, std::uint32_t& digits) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);  // the first byte lowest
  // The n bytes to the top, "0" below them: a number of eight digits.
  const unsigned pad = 8 * (8 - static_cast<unsigned>(n));
  w = (w << pad) | (0x3030303030303030ull & ((1ull << pad) - 1));
  if (((w & 0xF0F0F0F0F0F0F0F0ull) | (((w + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) !=
      0x3333333333333333ull)
    return false;
  digits = EightDigits(w);
  return true;
}

}  // namespace zm_cells_detail

/// Converts an int cell as the table loader does: an empty cell gives
/// kZmEmptyInt, any other is parsed as ZmParseInt does. readable: how many
/// bytes from the cell's start may be read (the text goes on after the cell);
/// with 8 or more past a sign, short cells take a quicker road.
[[gnu::always_inline]] inline bool ZmConvertInt(std::string_view cell, int& value, std::size_t readable = 0) {
  const std::size_t sign = !cell.empty() && cell[0] == '-' ? 1 : 0;
  const std::size_t body = cell.size() - sign;
  if (body - 1 < 8 && readable >= sign + 8) {
    std::uint32_t digits;
    if (zm_cells_detail::EightByteDigits(cell.data() + sign, body, digits)) {
      value = sign ? -static_cast<int>(digits) : static_cast<int>(digits);
      return true;
    }
  }
  // Most other cells are a few plain digits; they need no trimming and cannot overflow.
  std::size_t i = sign;
  if (cell.size() > i && cell.size() - i <= 9) {
    int parsed = 0;
    for (; i < cell.size(); ++i) {
      const unsigned digit = static_cast<unsigned char>(cell[i]) - static_cast<unsigned>('0');
      if (digit > 9) break;
      parsed = parsed * 10 + static_cast<int>(digit);
    }
    if (i == cell.size()) {
      value = cell[0] == '-' ? -parsed : parsed;
      return true;
    }
  }
  if (cell.empty()) {
    value = kZmEmptyInt;
    return true;
  }
  return ZmParseInt(cell, value);
}

/// Converts a float cell as the table loader does: an empty cell gives
/// not-a-number, any other is parsed as ZmParseFloat does. readable as for
/// ZmConvertInt.
[[gnu::always_inline]] inline bool ZmConvertFloat(std::string_view cell, float& value, std::size_t readable = 0) {
  // Short plain decimals of at most 7 digits d with f of them after the point:
  // d times 10^-f in double is within 2^-52 of d / 10^f, and no such decimal
  // lies that close to a point halfway between two floats (it would need 25
  // significant bits), so rounding to float gives the correctly rounded value.
  const std::size_t sign = !cell.empty() && cell[0] == '-' ? 1 : 0;
  const std::size_t body = cell.size() - sign;
  if (body - 1 < 8 && readable >= sign + 8) {
    static constexpr double kTenths[] = {1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7};
    std::uint32_t digits;
    unsigned count, fraction;
    if (zm_cells_detail::EightByteDecimal(cell.data() + sign, body, digits, count, fraction) && count <= 7) {
#if defined(__SSE2__)
      // Converting into a zeroed register: the plain conversions merge into the
      // register's old value, which chains every cell of a row to the one before.
      const __m128d scaled = _mm_mul_sd(_mm_cvtsi32_sd(_mm_setzero_pd(), static_cast<int>(digits)), _mm_set_sd(kTenths[fraction]));
      const float magnitude = _mm_cvtss_f32(_mm_cvtsd_ss(_mm_setzero_ps(), scaled));
#else
      const float magnitude = static_cast<float>(static_cast<double>(digits) * kTenths[fraction]);
#endif
      value = sign ? -magnitude : magnitude;
      return true;
    }
  }
  return zm_cells_detail::ConvertFloatSlow(cell, value);
}
