#pragma once
// Splitting of structured table cells ("," between items, "|" between groups).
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
