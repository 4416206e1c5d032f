#pragma once
// Headless drawing: render textures, command buffers, full-screen passes and the
// cameras' render pass. Nothing is drawn; every draw is recorded (with a copy of
// its material as it was then) in the frame's draw log, which tests read.
//
// Each frame, after the per-frame entry points, every enabled camera renders
// (lowest depth first): its command buffers run at their events, then the
// post-render hooks of the camera effects on its object, then their image
// effects chained in component order (the first gets the camera's picture, the
// last writes the camera's target).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/resources/Assets.h"

namespace engine {

class Renderer;
class Camera;

/// A texture that cameras and passes draw into; it records only its size.
class RenderTexture : public Texture {
 public:
  RenderTexture() = default;
  /// width and height in pixels; depthBits 0, 16 or 24.
  RenderTexture(int w, int h, int depthBits);
  int depth = 0;
  /// False once released.
  bool IsCreated() const { return created_; }
  /// Frees the texture's storage (it may be created again by drawing into it).
  void Release() { created_ = false; }

  /// A texture of that size and depth from the pool of temporaries (one given back earlier, else new).
  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0);
  /// Gives a temporary back to the pool (nullptr and textures not from the pool are ignored).
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& t);
  /// Temporaries handed out and not given back.
  static int TemporariesInUse();
  /// Where draws go now (nullptr: the screen).
  static const std::shared_ptr<RenderTexture>& Active();
  static void SetActive(std::shared_ptr<RenderTexture> t);

 private:
  friend class Graphics;
  bool created_ = true;
};

/// One corner of a quad drawn in screen space: its texture coordinate and position
/// (x, y in 0..1 across the target; z free for the shader).
struct QuadVertex {
  Vector2 uv;
  Vector3 position;
};

/// One recorded drawing command.
struct RenderCommand {
  enum class Kind { SetRenderTarget, ClearRenderTarget, DrawRenderer, Blit, DrawQuad };
  Kind kind = Kind::Blit;
  /// The name of the command buffer that ran it ("" for a direct draw).
  std::string buffer;
  /// SetRenderTarget, Blit and DrawQuad: the target (nullptr: the screen).
  std::shared_ptr<RenderTexture> target;
  /// Blit: the source.
  std::shared_ptr<Texture> source;
  /// ClearRenderTarget.
  bool clearDepth = false, clearColor = false;
  Color background = Color::Black();
  /// DrawRenderer: the renderer drawn (nullptr once destroyed).
  Handle<Renderer> renderer;
  /// The material (nullptr: a plain copy). In a buffer: the one to use when it runs; in the
  /// draw log: a copy of its properties at that moment.
  std::shared_ptr<Material> material;
  /// Shader pass (-1: every pass).
  int pass = -1;
  /// DrawQuad: the four corners.
  std::array<QuadVertex, 4> quad{};
};

/// A list of drawing commands, filled by the game and run by a camera or Graphics.
class CommandBuffer {
 public:
  explicit CommandBuffer(std::string name_ = "") : name(std::move(name_)) {}
  std::string name;
  /// Makes a texture the target of the commands after it (nullptr: the camera's target).
  void SetRenderTarget(std::shared_ptr<RenderTexture> target);
  /// Clears the target's depth and/or colour (to background).
  void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& background);
  /// Draws one renderer with a material (nullptr: its own) and shader pass (-1: all).
  void DrawRenderer(Renderer* renderer, std::shared_ptr<Material> material, int submeshIndex = 0, int pass = -1);
  /// Copies source into target through a material (nullptr: a plain copy).
  void Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> target,
            std::shared_ptr<Material> material = nullptr, int pass = -1);
  /// Forgets every command.
  void Clear() { commands_.clear(); }
  /// Frees the buffer: its commands are gone and it no longer runs on cameras it is attached to.
  void Release();
  bool IsReleased() const { return released_; }
  const std::vector<RenderCommand>& Commands() const { return commands_; }
  /// How many times the buffer has run.
  int ExecutionCount() const { return executions_; }

 private:
  friend class Graphics;
  std::vector<RenderCommand> commands_;
  int executions_ = 0;
  bool released_ = false;
};

/// Where in a camera's render an attached command buffer runs, in this order.
enum class CameraEvent { BeforeForwardOpaque, BeforeImageEffectsOpaque, BeforeImageEffects, AfterEverything };

/// Extra textures a camera renders (flags).
enum DepthTextureMode : int { DepthTextureNone = 0, DepthTextureDepth = 1, DepthTextureDepthNormals = 2 };

class Graphics {
 public:
  /// Copies source into target (nullptr: the screen) through a material's pass (nullptr: a plain copy).
  static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& target,
                   const Material* material = nullptr, int pass = -1);
  /// Draws one quad into the active target with a material's pass.
  static void DrawQuad(const Material& material, int pass, const std::array<QuadVertex, 4>& corners);
  /// Runs a command buffer now.
  static void ExecuteCommandBuffer(CommandBuffer& buffer);
  /// Every draw of the current frame, in order (the log starts afresh each frame).
  static const std::vector<RenderCommand>& FrameLog();
  /// Renders one camera now, as the frame's render pass does.
  static void RenderCamera(Camera& camera);
  /// Makes the render pass run each frame (cameras with effects or buffers call it).
  static void EnsureRenderPass();
};

/// A behaviour on a camera's object that takes part in the camera's render.
class CameraEffect : public Behaviour {
 public:
  /// After the camera has rendered its scene (before the image effects).
  virtual void OnPostRender() {}
  /// True when OnRenderImage processes the picture (the effect joins the camera's chain).
  virtual bool HasImageEffect() const { return false; }
  /// Writes the processed source picture into destination (nullptr: the screen).
  virtual void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                             const std::shared_ptr<RenderTexture>& destination) {
    (void)source;
    (void)destination;
  }

 protected:
  void OnWake() override { Graphics::EnsureRenderPass(); }
};

}  // namespace engine
