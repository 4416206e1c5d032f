#pragma once
// Checks of texts that requests bring: accounts and names.
#include <cstddef>
#include <string>

namespace server {

// The longest role or car name the server keeps, in bytes.
constexpr std::size_t kMaxNameBytes = 64;

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
inline bool IsUtf8(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char c = *p;
    std::size_t extra = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (c < 0x80) {
      ++p;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (static_cast<std::size_t>(end - p) <= extra || p[1] < low || p[1] > high) return false;
    for (std::size_t i = 2; i <= extra; ++i) {
      if (p[i] < 0x80 || p[i] > 0xBF) return false;
    }
    p += extra + 1;
  }
  return true;
}

/// Whether UTF-8 text holds a control character (U+0000 to U+001F, U+007F to U+009F). Such a
/// name would break the server's log lines and reach other players' screens as it stands.
inline bool HasControl(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return true;
    // U+0080 to U+009F: 0xC2 is only ever a lead byte in UTF-8.
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return true;
  }
  return false;
}

/// Why a role or car name cannot be kept, for the log; empty when it can: not empty, at most
/// kMaxNameBytes, no control character (a parsed name is UTF-8 already).
inline std::string NameFault(const std::string& text) {
  if (text.empty() || text.size() > kMaxNameBytes) return "a name of " + std::to_string(text.size()) + " bytes";
  if (HasControl(text)) return "a name with a control character";
  return {};
}

}  // namespace server
