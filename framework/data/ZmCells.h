#pragma once
// Table cells: how a cell's text is split into items and read as a number.
// The table loader, the packer's check and every parser of structured cells
// ("," between items, "|" between groups) use these, so a cell means the same
// everywhere.
#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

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
/// Parses a non-empty float cell: a decimal number with "." (sign and exponent
/// allowed), optional white space around it. False when it does not parse.
bool ZmParseFloat(std::string_view text, float& value);

/// Converts an int cell as the table loader does: an empty cell gives
/// kZmEmptyInt, any other is parsed as ZmParseInt does.
inline bool ZmConvertInt(std::string_view cell, int& value) {
  // Most cells are a few plain digits; they need no trimming and cannot overflow.
  std::size_t i = !cell.empty() && cell[0] == '-' ? 1 : 0;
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
/// not-a-number, any other is parsed as ZmParseFloat does.
bool ZmConvertFloat(std::string_view cell, float& value);
