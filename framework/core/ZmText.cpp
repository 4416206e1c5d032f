/*
 * Looks up rows of the UI text table and turns loosely typed values into the text that fills their
 * "{n}" placeholders. Both ZmUIText overloads fetch a row by a different key and hand it to
 * Format, which passes text_CN through ZmFormatPositional only when there are values. That in turn
 * asks ZmValueText for each value it inserts.
 */
#include "framework/core/ZmText.h"

#include <charconv>
#include <cstdint>

#include "tables/meta/MetaTables.h"

namespace {

template <class F>
std::string FloatText(F v) {
  // The shortest round-trip form of a double needs well under 64 characters, so the result code is
  // not looked at. Keeping F as float matters: 0.1f gives "0.1", while widened to double it would
  // give "0.10000000149011612".
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::optional<std::string> Format(const UI_Text* row, const engine::Values& values) {
  // No row gives nullopt, while a row with an empty text gives an empty string, so callers can
  // tell the two apart.
  if (!row) return std::nullopt;
  if (values.empty()) return row->text_CN;
  return ZmFormatPositional(row->text_CN, values);
}

}  // namespace

std::string ZmValueText(const std::any& v) {
  // any_cast matches the exact stored type and converts nothing, so a short or an enum matches no
  // branch and ends as empty text. A new value type needs its own branch here.
  if (!v.has_value()) return {};
  if (auto p = std::any_cast<int>(&v)) return std::to_string(*p);
  if (auto p = std::any_cast<std::int64_t>(&v)) return std::to_string(*p);
  if (auto p = std::any_cast<unsigned>(&v)) return std::to_string(*p);
  if (auto p = std::any_cast<std::uint64_t>(&v)) return std::to_string(*p);
  if (auto p = std::any_cast<float>(&v)) return FloatText(*p);
  if (auto p = std::any_cast<double>(&v)) return FloatText(*p);
  if (auto p = std::any_cast<bool>(&v)) return *p ? "True" : "False";
  if (auto p = std::any_cast<std::string>(&v)) return *p;
  if (auto p = std::any_cast<const char*>(&v)) return *p ? *p : "";
  if (auto p = std::any_cast<std::string_view>(&v)) return std::string(*p);
  return {};
}

std::string ZmFormatPositional(std::string_view text, const engine::Values& values) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // With one value 5, "Lv {0}/{1}" becomes "Lv 5/{1}". Inserted text is not scanned again, so
    // braces inside a value stay literal.
    if (text[i] == '{') {
      const std::size_t close = text.find('}', i + 1);
      if (close != std::string_view::npos && close > i + 1) {
        std::size_t index = 0;
        auto digits = text.substr(i + 1, close - i - 1);
        auto r = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The whole text between the braces must be the number: "{0x}", "{-1}" and "{ 0}" are left
        // alone. A failed "{" is copied as one character and the scan goes on right behind it, so
        // "{{0}" still has its inner placeholder filled.
        if (r.ec == std::errc() && r.ptr == digits.data() + digits.size() && index < values.size()) {
          out += ZmValueText(values[index]);
          i = close + 1;
          continue;
        }
      }
    }
    out += text[i++];
  }
  return out;
}

std::optional<std::string> ZmUIText(const std::string& name, const engine::Values& values) {
  auto& m = UI_TextManager::Instance();
  return Format(m.getUI_Text(std::string_view(name), UI_TextManager::UI_TextType::textName), values);
}

std::optional<std::string> ZmUIText(int id, const engine::Values& values) {
  auto& m = UI_TextManager::Instance();
  return Format(m.getUI_Text(id, UI_TextManager::UI_TextType::id), values);
}
