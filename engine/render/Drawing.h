#pragma once
// Internal to engine/render: the parts of the frame drawer, on one cairo context
// whose device space is the picture (x right, y down from the top-left, pixels).
#include <cairo.h>

#include <string>

#include "engine/math/Math.h"
#include "engine/render/FrameDrawer.h"

namespace engine {

class Camera;
class Text;

namespace drawing {

/// Sets the source colour, alpha multiplied in.
void SetColor(cairo_t* cr, const Color& c, float alpha = 1.0f);

/// One camera's view of the layers of its culling mask: boxes, effect markers and, when asked, wires.
void DrawScene(cairo_t* cr, const Camera& camera, const DrawSettings& settings);

/// Every UI canvas in drawing order.
void DrawCanvases(cairo_t* cr);

/// The immediate-mode GUI's widgets of the last pass (the developer overlay), over everything:
/// windows, buttons, toggles and tabs as boxes with their labels, labels as text.
void DrawOverlay(cairo_t* cr);

/// Lays out and draws a text component inside the box (0, 0)-(width, height) of the present
/// user space (y down), its colour multiplied by tint and its alpha by alpha.
void DrawText(cairo_t* cr, const Text& text, const Color& tint, float width, float height, float alpha);

/// Draws a small label from the top-left corner of the box (0, 0)-(width, height), for names of
/// sprites and textures; nothing where the box is too small to read it.
void DrawLabel(cairo_t* cr, const std::string& label, float width, float height, const Color& color);

/// Draws a short mark (a sprite's letter) large in the middle of the box (0, 0)-(width, height).
void DrawLetter(cairo_t* cr, const std::string& letter, float width, float height, const Color& color);

}  // namespace drawing
}  // namespace engine
