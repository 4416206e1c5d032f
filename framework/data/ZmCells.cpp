#include "framework/data/ZmCells.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A leading "+" is allowed where a sign is; from_chars takes only "-".
std::string_view SkipPlus(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

}  // namespace

bool ZmParseInt(std::string_view text, int& value) {
  text = SkipPlus(Trim(text));
  if (text.empty()) return false;
  int parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, 10);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

std::optional<int> ZmParseStrictInt(std::string_view text) {
  int parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, 10);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return parsed;
}

bool ZmParseFloat(std::string_view text, float& value) {
  text = SkipPlus(Trim(text));
  if (text.empty()) return false;
  float parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
  // from_chars also reads "inf", "infinity" and "nan" (any case, "nan(...)" too).
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

bool zm_cells_detail::ConvertFloatSlow(std::string_view cell, float& value) {
  if (cell.empty()) {
    value = std::nanf("");
    return true;
  }
  // Most cells are short plain decimals: at most 7 digits, so the digits and
  // the power of ten are exact floats and one division rounds correctly.
  {
    static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    std::size_t i = cell[0] == '-' ? 1 : 0;
    std::uint32_t digits = 0;
    int count = 0;
    int fraction = -1;  // digits after the point, -1 without a point
    for (; i < cell.size(); ++i) {
      const char c = cell[i];
      if (c >= '0' && c <= '9') {
        digits = digits * 10 + static_cast<std::uint32_t>(c - '0');
        ++count;
        if (fraction >= 0) ++fraction;
      } else if (c == '.' && fraction < 0) {
        fraction = 0;
      } else {
        break;
      }
    }
    if (i == cell.size() && count > 0 && count <= 7 && fraction <= 10) {
      const float magnitude = static_cast<float>(digits) / kPowers[fraction < 0 ? 0 : fraction];
      value = cell[0] == '-' ? -magnitude : magnitude;
      return true;
    }
  }
  // Anything else (exponents, white space, a "+", long digit runs) goes through from_chars.
  float parsed = 0;
  const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), parsed, std::chars_format::general);
  if (ec == std::errc() && end == cell.data() + cell.size() && std::isfinite(parsed)) {
    value = parsed;
    return true;
  }
  return ZmParseFloat(cell, value);
}

