#pragma once
// A drawn frame held in memory: what a screen would show, pixel by pixel.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Picture {
 public:
  Picture() = default;
  /// A picture of width x height pixels, all clear.
  Picture(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  /// The colour at a screen point (pixels from the bottom-left corner, as hit tests take them);
  /// clear outside the picture.
  Color At(Vector2 screen) const;
  /// The colour of the pixel in column x of row y, rows counted from the top; clear outside.
  Color Pixel(int x, int y) const;
  /// Writes a PNG file; false, with an error line, when it cannot.
  bool WritePng(const std::filesystem::path& path) const;

  /// The pixels as premultiplied 32-bit ARGB words, row after row from the top (Width() words a row).
  std::uint32_t* Data() { return pixels_.data(); }
  const std::uint32_t* Data() const { return pixels_.data(); }

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace engine
