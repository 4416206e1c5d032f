// Text through Pango on fontconfig's fonts: DejaVu Sans first, WenQuanYi Micro
// Hei for what it lacks (Chinese), so every machine set up by scripts/setup
// draws the same glyphs whatever font a text names. Texts wrap at their
// rectangle's width, between words or, where a word is too long or has no
// spaces (Chinese), between characters; lines that do not fit still show.
// Rich text (<b>, <i>, <color=…>, <size=…>) is drawn as styled runs; a tag
// that is malformed or not closed in order is drawn as it is written.
#include <pango/pangocairo.h>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Drawing.h"
#include "engine/ui/Graphic.h"

namespace engine::drawing {
namespace {

constexpr const char* kFamilies = "DejaVu Sans, WenQuanYi Micro Hei";

// One Pango context and one layout, reused by every text (made on first use).
struct TextState {
  PangoContext* context = nullptr;
  PangoLayout* layout = nullptr;
  PangoFontDescription* font = nullptr;
};

TextState& State() {
  static TextState s = [] {
    TextState t;
    t.context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    // Unhinted metrics: a text takes the same room at every scale of its canvas.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(t.context, options);
    cairo_font_options_destroy(options);
    t.layout = pango_layout_new(t.context);
    t.font = pango_font_description_from_string(kFamilies);
    return t;
  }();
  return s;
}

// The shared layout, set for the present user space and a font size (user units).
PangoLayout* Layout(cairo_t* cr, float fontSize) {
  TextState& s = State();
  pango_cairo_update_context(cr, s.context);
  pango_font_description_set_absolute_size(s.font, static_cast<double>(fontSize) * PANGO_SCALE);
  pango_layout_set_font_description(s.layout, s.font);
  pango_layout_set_attributes(s.layout, nullptr);
  pango_layout_set_ellipsize(s.layout, PANGO_ELLIPSIZE_NONE);
  pango_layout_set_line_spacing(s.layout, 0);
  pango_layout_context_changed(s.layout);
  return s.layout;
}

std::uint16_t Channel16(float v) {
  const float c = v < 0 ? 0 : (v > 1 ? 1 : v);
  return static_cast<std::uint16_t>(c * 65535.0f + 0.5f);
}

bool HexColor(std::string_view hex, Color& out) {
  const std::size_t n = hex.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  const std::size_t digits = (n == 3 || n == 4) ? 1 : 2;
  float parts[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i * digits < n; ++i) {
    unsigned v = 0;
    const char* first = hex.data() + i * digits;
    const auto [ptr, ec] = std::from_chars(first, first + digits, v, 16);
    if (ec != std::errc() || ptr != first + digits) return false;
    parts[i] = digits == 1 ? static_cast<float>(v) / 15.0f : static_cast<float>(v) / 255.0f;
  }
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

// The colour of a <color=…> value: "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a name.
bool RichColor(std::string_view value, Color& out) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (!value.empty() && value.front() == '#') return HexColor(value.substr(1), out);
  struct Named {
    const char* name;
    const char* hex;
  };
  static constexpr Named kNames[] = {
      {"aqua", "00ffff"},   {"black", "000000"},     {"blue", "0000ff"},      {"brown", "a52a2a"},
      {"cyan", "00ffff"},   {"darkblue", "0000a0"},  {"fuchsia", "ff00ff"},   {"green", "008000"},
      {"grey", "808080"},   {"lightblue", "add8e6"}, {"lime", "00ff00"},      {"magenta", "ff00ff"},
      {"maroon", "800000"}, {"navy", "000080"},      {"olive", "808000"},     {"orange", "ffa500"},
      {"purple", "800080"}, {"red", "ff0000"},       {"silver", "c0c0c0"},    {"teal", "008080"},
      {"white", "ffffff"},  {"yellow", "ffff00"}};
  for (const Named& n : kNames)
    if (value == n.name) return HexColor(n.hex, out);
  return false;
}

struct OpenTag {
  std::string name;
  std::size_t start;  // byte offset in the plain text
  Color color;
  float size = 0;
};

void Close(const OpenTag& tag, std::size_t end, float alpha, PangoAttrList* attrs) {
  auto add = [&](PangoAttribute* a) {
    a->start_index = static_cast<guint>(tag.start);
    a->end_index = static_cast<guint>(end);
    pango_attr_list_insert(attrs, a);
  };
  if (tag.name == "b") {
    add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
  } else if (tag.name == "i") {
    add(pango_attr_style_new(PANGO_STYLE_ITALIC));
  } else if (tag.name == "color") {
    add(pango_attr_foreground_new(Channel16(tag.color.r), Channel16(tag.color.g), Channel16(tag.color.b)));
    add(pango_attr_foreground_alpha_new(Channel16(tag.color.a * alpha)));
  } else if (tag.name == "size") {
    add(pango_attr_size_new_absolute(static_cast<int>(tag.size * PANGO_SCALE)));
  }
}

// An opening tag's parts ("color=#fff" -> "color", "#fff"); false for a tag not understood.
bool ParseOpening(std::string_view body, OpenTag& tag) {
  const std::size_t eq = body.find('=');
  const std::string_view name = body.substr(0, eq);
  const std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
  tag.name = std::string(name);
  if (name == "b" || name == "i") return eq == std::string_view::npos;
  if (name == "color") return RichColor(value, tag.color);
  if (name == "size") {
    const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), tag.size);
    return ec == std::errc() && ptr == value.data() + value.size() && tag.size > 0 && tag.size < 10000;
  }
  return false;
}

// Splits rich text into the plain text and its styled runs.
std::string ParseRichText(const std::string& source, float alpha, PangoAttrList* attrs) {
  std::string plain;
  plain.reserve(source.size());
  std::vector<OpenTag> open;
  for (std::size_t i = 0; i < source.size();) {
    if (source[i] == '<') {
      const std::size_t end = source.find('>', i + 1);
      if (end != std::string::npos) {
        const std::string_view body(source.data() + i + 1, end - i - 1);
        if (!body.empty() && body.front() == '/') {
          if (!open.empty() && body.substr(1) == open.back().name) {
            Close(open.back(), plain.size(), alpha, attrs);
            open.pop_back();
            i = end + 1;
            continue;
          }
        } else if (OpenTag tag; ParseOpening(body, tag)) {
          tag.start = plain.size();
          open.push_back(tag);
          i = end + 1;
          continue;
        }
      }
    }
    plain += source[i++];
  }
  // Tags left open style the rest of the text.
  for (auto it = open.rbegin(); it != open.rend(); ++it) Close(*it, plain.size(), alpha, attrs);
  return plain;
}

}  // namespace

void DrawText(cairo_t* cr, const Text& text, const Color& tint, float width, float height, float alpha) {
  if (text.text.empty() || text.fontSize <= 0) return;
  PangoLayout* layout = Layout(cr, static_cast<float>(text.fontSize));
  if (text.supportRichText && text.text.find('<') != std::string::npos) {
    PangoAttrList* attrs = pango_attr_list_new();
    const std::string plain = ParseRichText(text.text, alpha, attrs);
    pango_layout_set_text(layout, plain.data(), static_cast<int>(plain.size()));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  } else {
    pango_layout_set_text(layout, text.text.data(), static_cast<int>(text.text.size()));
  }
  pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  if (text.lineSpacing > 0 && text.lineSpacing != 1.0f) pango_layout_set_line_spacing(layout, text.lineSpacing);
  const int anchor = static_cast<int>(text.alignment);
  const int column = anchor % 3, row = anchor / 3;
  pango_layout_set_alignment(layout, column == 0 ? PANGO_ALIGN_LEFT : (column == 1 ? PANGO_ALIGN_CENTER : PANGO_ALIGN_RIGHT));
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  const double used = static_cast<double>(logical.height) / PANGO_SCALE;
  const double top = row == 0 ? 0.0 : (row == 1 ? (height - used) * 0.5 : height - used);
  SetColor(cr, {text.color.r * tint.r, text.color.g * tint.g, text.color.b * tint.b, text.color.a}, alpha);
  cairo_move_to(cr, 0, top);
  pango_cairo_show_layout(cr, layout);
}

void DrawLabel(cairo_t* cr, const std::string& label, float width, float height, const Color& color) {
  const float size = std::min(11.0f, height * 0.4f);
  if (label.empty() || size < 5 || width < 3 * size) return;
  PangoLayout* layout = Layout(cr, size);
  pango_layout_set_text(layout, label.data(), static_cast<int>(label.size()));
  pango_layout_set_width(layout, static_cast<int>((width - 4) * PANGO_SCALE));
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
  SetColor(cr, color);
  cairo_move_to(cr, 2, 1);
  pango_cairo_show_layout(cr, layout);
}

void DrawLetter(cairo_t* cr, const std::string& letter, float width, float height, const Color& color) {
  const float size = std::min(width, height) * 0.5f;
  if (letter.empty() || size < 5) return;
  PangoLayout* layout = Layout(cr, size);
  pango_layout_set_text(layout, letter.data(), static_cast<int>(letter.size()));
  pango_layout_set_width(layout, -1);
  pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  SetColor(cr, color);
  cairo_move_to(cr, (width - logical.width) * 0.5, (height - logical.height) * 0.5);
  pango_cairo_show_layout(cr, layout);
}

}  // namespace engine::drawing
