#pragma once
// Draws the present render and UI state into a picture, on demand: nothing is
// drawn on frames nobody asks for. First the view of every camera that renders to
// the screen, lowest depth first, each showing the layers of its culling mask (each
// renderer as a box lit by one fixed light, nearer faces over farther ones; effects
// as markers; optionally the colliders and wheel rays as wires), then every UI
// canvas in drawing order.
#include <filesystem>
#include <optional>

#include "engine/render/Picture.h"

namespace engine {

struct DrawSettings {
  /// Also draws colliders (green, triggers yellow) and wheels with their suspension rays as wire lines.
  bool debugWires = false;
};

/// Draws the frame as it stands, at the device screen size.
Picture DrawFrame(const DrawSettings& settings = {});

/// Draws the frame and writes it to "<dir>/<frame>-<scene>.png" (the folder is made when missing);
/// the path written, or none with an error line.
std::optional<std::filesystem::path> WriteSnapshot(const std::filesystem::path& dir, const DrawSettings& settings = {});

}  // namespace engine
