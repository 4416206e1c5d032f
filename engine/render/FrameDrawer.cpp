#include "engine/render/FrameDrawer.h"

#include <cairo.h>

#include <system_error>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Drawing.h"
#include "engine/render/Render.h"
#include "engine/resources/Scenes.h"

#if defined(VELMORAN_SANITIZE_BUILD)
// fontconfig keeps what it loads (the font sets behind every text) until the process ends
// without freeing it; the leak checker would report that at the exit of every program that
// drew a text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace engine {

void drawing::SetColor(cairo_t* cr, const Color& c, float alpha) {
  cairo_set_source_rgba(cr, Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b),
                        Mathf::Clamp01(c.a) * Mathf::Clamp01(alpha));
}

Picture DrawFrame(const DrawSettings& settings) {
  Picture picture(Device::ScreenWidth(), Device::ScreenHeight());
  if (picture.Width() == 0 || picture.Height() == 0) return picture;
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture.Data()), CAIRO_FORMAT_ARGB32,
                                          picture.Width(), picture.Height(), picture.Width() * 4);
  cairo_t* cr = cairo_create(surface);
  // Every camera that renders to the screen, in its order: the first fills the picture with its
  // background, each later one draws its layers over what is there.
  std::vector<const Camera*> cameras;
  for (const Camera* c : Camera::InDepthOrder())
    if (!c->targetTexture) cameras.push_back(c);
  Color background = cameras.empty() ? Color::Black() : cameras.front()->backgroundColor;
  background.a = 1;
  drawing::SetColor(cr, background);
  cairo_paint(cr);
  for (const Camera* camera : cameras) drawing::DrawScene(cr, *camera, settings);
  drawing::DrawCanvases(cr);
  drawing::DrawOverlay(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  return picture;
}

std::optional<std::filesystem::path> WriteSnapshot(const std::filesystem::path& dir, const DrawSettings& settings) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    Log::Error("Snapshot: cannot make the folder " + dir.string() + ": " + ec.message());
    return std::nullopt;
  }
  // The scene name stays one file name inside the folder, whatever it holds.
  std::string scene = SceneManager::ActiveSceneName();
  for (char& c : scene)
    if (c == '/' || c == '\\') c = '_';
  if (scene.empty() || scene == "." || scene == "..") scene = "none";
  const std::filesystem::path path = dir / (std::to_string(Engine::FrameCount()) + "-" + scene + ".png");
  if (!DrawFrame(settings).WritePng(path)) return std::nullopt;
  return path;
}

}  // namespace engine
