/*
 * Holds the frame's premultiplied pixels, reads them back as plain colours and writes them to PNG
 * through cairo.
 */
#include "engine/render/Picture.h"

#include <cairo.h>

#include <cmath>

#include "engine/log/Log.h"

namespace engine {

// Negative sizes become 0. The pixel count uses the clamped members, which are declared before
// pixels_ and so are set first.
Picture::Picture(int width, int height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u) {}

// The word 0x80400000 has alpha 128/255 and red 64/255, which reads back as red 0.5. Zero alpha
// returns early, as there is nothing to divide by.
Color Picture::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const std::uint32_t p = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  const float a = static_cast<float>(p >> 24) / 255.0f;
  if (a <= 0) return Color::Clear();
  // Stored premultiplied: divide the alpha back out.
  auto channel = [a](std::uint32_t v) { return std::fmin(1.0f, static_cast<float>(v & 0xFFu) / 255.0f / a); };
  return {channel(p >> 16), channel(p >> 8), channel(p), a};
}

// Screen y runs up while rows run down: in a picture 100 high, y = 0.5 falls in row 99, the bottom
// one.
Color Picture::At(Vector2 screen) const {
  return Pixel(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(static_cast<float>(height_) - screen.y)));
}

bool Picture::WritePng(const std::filesystem::path& path) const {
  if (width_ == 0 || height_ == 0) {
    Log::Error("Picture: nothing to write to " + path.string() + ": the picture is empty");
    return false;
  }
  // cairo only reads the pixels here, although its signature takes them writable.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels_.data())), CAIRO_FORMAT_ARGB32, width_,
      height_, width_ * 4);
  // An error from creating the surface also shows up in this status, so one check covers both
  // calls.
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    Log::Error("Picture: cannot write " + path.string() + ": " + cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace engine
