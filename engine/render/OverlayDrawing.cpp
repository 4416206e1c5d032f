/*
 * Draws the recorded GUI widgets in the order they were recorded, so later ones cover earlier
 * ones. Each gets its own saved cairo state with its matrix applied, and ends as a filled Box with
 * a label or as bare text, markup removed by Plain.
 */
#include <cairo.h>

#include <algorithm>
#include <string>

#include "engine/imgui/Gui.h"
#include "engine/render/Drawing.h"

namespace engine::drawing {
namespace {

// Labels carry rich-text markup ("<b>", "<color=#fff>"): the picture shows the words.
std::string Plain(const std::string& text) {
  // "<b>Go</b>" becomes "Go". A '>' outside a tag is kept as text.
  std::string out;
  bool inTag = false;
  for (char c : text) {
    if (c == '<') inTag = true;
    else if (c == '>' && inTag) inTag = false;
    else if (!inTag) out += c;
  }
  return out;
}

void Box(cairo_t* cr, const Rect& r, const Color& fill, const std::string& label, const Color& ink) {
  SetColor(cr, fill);
  cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  cairo_fill(cr);
  cairo_save(cr);
  // DrawLabel lays out from (0, 0), so the origin moves to the box's corner and is restored for
  // the next box.
  cairo_translate(cr, r.x, r.y);
  DrawLabel(cr, Plain(label), r.width, r.height, ink);
  cairo_restore(cr);
}

}  // namespace

void DrawOverlay(cairo_t* cr) {
  const Color window{0.12f, 0.12f, 0.14f, 0.85f}, button{0.75f, 0.75f, 0.78f, 1}, chosen{0.95f, 0.8f, 0.3f, 1};
  const Color dark{0.05f, 0.05f, 0.06f, 1}, light{0.95f, 0.95f, 0.95f, 1};
  for (const GuiWidget& w : Gui::Recorded()) {
    cairo_save(cr);
    // Translating before scaling leaves the translation unscaled: with scale 2 and translation 10,
    // x = 5 lands at 20.
    cairo_translate(cr, w.matrix.translation.x, w.matrix.translation.y);
    cairo_scale(cr, w.matrix.scale.x, w.matrix.scale.y);
    switch (w.kind) {
      case GuiWidgetKind::Window:
        Box(cr, w.rect, window, w.text, light);
        break;
      case GuiWidgetKind::Button:
      case GuiWidgetKind::TextField:
        Box(cr, w.rect, button, w.text, dark);
        break;
      case GuiWidgetKind::Toggle:
        Box(cr, w.rect, w.on ? chosen : button, w.text, dark);
        break;
      case GuiWidgetKind::Toolbar:
      case GuiWidgetKind::SelectionGrid: {
        // Without labels a toolbar would have zero columns, and the row count below would divide
        // by zero.
        if (w.labels.empty()) break;
        const int n = static_cast<int>(w.labels.size());
        // A grid 300 wide with 5 labels gets 300 / 120 = 2 columns and (5 + 1) / 2 = 3 rows.
        const int columns = w.kind == GuiWidgetKind::Toolbar ? n : std::max(1, static_cast<int>(w.rect.width / 120));
        const int rows = (n + columns - 1) / columns;
        const float cw = w.rect.width / columns, ch = w.rect.height / rows;
        for (int i = 0; i < n; ++i) {
          const Rect cell{w.rect.x + (i % columns) * cw + 1, w.rect.y + (i / columns) * ch + 1, cw - 2, ch - 2};
          Box(cr, cell, i == w.index ? chosen : button, w.labels[static_cast<std::size_t>(i)], dark);
        }
        break;
      }
      case GuiWidgetKind::Label:
        cairo_save(cr);
        cairo_translate(cr, w.rect.x, w.rect.y);
        DrawLabel(cr, Plain(w.text), w.rect.width, w.rect.height, light);
        cairo_restore(cr);
        break;
      default:
        break;
    }
    cairo_restore(cr);
  }
}

}  // namespace engine::drawing
