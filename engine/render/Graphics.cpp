/*
 * Queues, runs and logs draws over one process-wide state: the pool of temporary textures, the
 * active target and the frame's draw log. Filling a command buffer only queues commands;
 * ExecuteCommandBuffer copies them into the log, each material cloned, just as direct blits and
 * quads are logged. Once EnsureRenderPass has hooked it into the frame, RenderPass hands the
 * enabled cameras to RenderCamera, which runs buffers, post-render hooks and the image-effect
 * chain in that order. A reset hook, added on first need, empties the state.
 */
#include "engine/render/Graphics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Guard.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"

namespace engine {
namespace {

// A pooled texture sits in exactly one of the two lists: GetTemporary moves it to the used one,
// ReleaseTemporary back to the free one. A hookId of 0 means the render pass is not hooked into
// the frame.
struct GraphicsState {
  std::vector<std::shared_ptr<RenderTexture>> freeTemporaries;
  std::vector<std::shared_ptr<RenderTexture>> usedTemporaries;
  std::shared_ptr<RenderTexture> active;
  std::vector<RenderCommand> log;
  std::int64_t logFrame = -1;
  int hookId = 0;
  bool resetHooked = false;
};

GraphicsState& S() {
  static GraphicsState s;
  return s;
}

// The hook leaves resetHooked set, so it is added once per process. Putting hookId back to 0 lets
// the next EnsureRenderPass add the frame hook again.
void EnsureResetHook() {
  auto& s = S();
  if (s.resetHooked) return;
  s.resetHooked = true;
  Engine::AddResetHook([] {
    auto& st = S();
    st.freeTemporaries.clear();
    st.usedTemporaries.clear();
    st.active.reset();
    st.log.clear();
    st.logFrame = -1;
    st.hookId = 0;
  });
}

// The draw log of the current frame, started afresh at the first use in a frame.
std::vector<RenderCommand>& CurrentLog() {
  // Readers come through here too, so FrameLog() in a frame without draws is empty rather than the
  // previous frame's log. A reference kept from an earlier frame sees the cleared list.
  auto& s = S();
  if (s.logFrame != Engine::FrameCount()) {
    s.log.clear();
    s.logFrame = Engine::FrameCount();
  }
  return s.log;
}

// The log keeps the material as it was drawn with (c.material must be the caller's own copy):
// later writes change the next draw only.
void Record(RenderCommand c) { CurrentLog().push_back(std::move(c)); }

void RunBuffers(const std::vector<std::shared_ptr<CommandBuffer>>& buffers) {
  for (const auto& b : buffers) Graphics::ExecuteCommandBuffer(*b);
}

void RenderPass() {
  const std::vector<Camera*> cameras = Camera::InDepthOrder();
  // Handles: an effect may destroy another camera's object.
  std::vector<Handle<Camera>> handles(cameras.begin(), cameras.end());
  // State is checked again right before each turn, since the effects of an earlier camera may have
  // disabled this one after the list was made.
  for (const auto& h : handles)
    if (Camera* c = h.Get(); c && !c->IsDestroyed() && c->IsActiveAndEnabled()) Graphics::RenderCamera(*c);
}

}  // namespace

// ---- render textures ----

RenderTexture::RenderTexture(int w, int h, int depthBits) : depth(depthBits) {
  width = w > 0 ? w : 0;
  height = h > 0 ? h : 0;
}

// Only an exact match of width, height and depth is reused: a free 640x360 texture of depth 24
// does not serve a request for depth 0. The used list holds its own reference, so the texture
// lives until it is given back even if the caller drops it.
std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits) {
  EnsureResetHook();
  auto& s = S();
  std::shared_ptr<RenderTexture> t;
  for (auto it = s.freeTemporaries.begin(); it != s.freeTemporaries.end(); ++it)
    if ((*it)->width == width && (*it)->height == height && (*it)->depth == depthBits) {
      t = *it;
      s.freeTemporaries.erase(it);
      break;
    }
  if (!t) t = std::make_shared<RenderTexture>(width, height, depthBits);
  // A pooled texture may have had Release() called on it, so it is marked created again.
  t->created_ = true;
  s.usedTemporaries.push_back(t);
  return t;
}

// A second release of the same texture does nothing, because the first one took it out of the used
// list. Without that check it could enter the free list twice and be handed to two callers.
void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& t) {
  auto& s = S();
  auto it = std::find(s.usedTemporaries.begin(), s.usedTemporaries.end(), t);
  if (!t || it == s.usedTemporaries.end()) return;
  s.usedTemporaries.erase(it);
  s.freeTemporaries.push_back(t);
}

int RenderTexture::TemporariesInUse() { return static_cast<int>(S().usedTemporaries.size()); }

const std::shared_ptr<RenderTexture>& RenderTexture::Active() { return S().active; }

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> t) {
  EnsureResetHook();
  S().active = std::move(t);
}

// ---- command buffers ----

void CommandBuffer::SetRenderTarget(std::shared_ptr<RenderTexture> target) {
  RenderCommand c;
  c.kind = RenderCommand::Kind::SetRenderTarget;
  c.target = std::move(target);
  commands_.push_back(std::move(c));
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& background) {
  RenderCommand c;
  c.kind = RenderCommand::Kind::ClearRenderTarget;
  c.clearDepth = clearDepth;
  c.clearColor = clearColor;
  c.background = background;
  commands_.push_back(std::move(c));
}

// The renderer is held by handle, so one destroyed before the buffer runs reads as nullptr instead
// of dangling. The material is shared, not cloned, so changes made to it before the run still
// count.
void CommandBuffer::DrawRenderer(Renderer* renderer, std::shared_ptr<Material> material, int /*submeshIndex*/,
                                 int pass) {
  if (!renderer) return;
  RenderCommand c;
  c.kind = RenderCommand::Kind::DrawRenderer;
  c.renderer = Handle<Renderer>(renderer);
  c.material = std::move(material);
  c.pass = pass;
  commands_.push_back(std::move(c));
}

void CommandBuffer::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> target,
                         std::shared_ptr<Material> material, int pass) {
  RenderCommand c;
  c.kind = RenderCommand::Kind::Blit;
  c.source = std::move(source);
  c.target = std::move(target);
  c.material = std::move(material);
  c.pass = pass;
  commands_.push_back(std::move(c));
}

// Nothing sets released_ back: commands added afterwards are queued but never run.
void CommandBuffer::Release() {
  commands_.clear();
  released_ = true;
}

// ---- graphics ----

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& target,
                    const Material* material, int pass) {
  RenderCommand c;
  c.kind = RenderCommand::Kind::Blit;
  c.source = source;
  c.target = target;
  if (material) c.material = material->Clone();
  c.pass = pass;
  if (target) target->created_ = true;
  Record(std::move(c));
  // Like a real blit, it leaves its target active.
  RenderTexture::SetActive(target);
}

void Graphics::DrawQuad(const Material& material, int pass, const std::array<QuadVertex, 4>& corners) {
  RenderCommand c;
  c.kind = RenderCommand::Kind::DrawQuad;
  // The target is whatever is active at this moment, so SetActive or a Blit has to come first;
  // unlike Blit, a quad leaves the active target as it was.
  c.target = RenderTexture::Active();
  c.material = material.Clone();
  c.pass = pass;
  c.quad = corners;
  Record(std::move(c));
}

// Running a buffer records a SetRenderTarget command but does not change RenderTexture::Active().
// A released buffer returns before its run is counted.
void Graphics::ExecuteCommandBuffer(CommandBuffer& buffer) {
  if (buffer.released_) return;
  ++buffer.executions_;
  // A copy: nothing the buffer holds is touched while recording.
  const std::vector<RenderCommand> commands = buffer.commands_;
  for (RenderCommand c : commands) {
    c.buffer = buffer.name;
    // A draw without a material takes the renderer's own at run time, before the clone below. If
    // the renderer is gone the material stays null, and the command is still logged.
    if (c.kind == RenderCommand::Kind::DrawRenderer && !c.material)
      if (Renderer* r = c.renderer.Get()) c.material = r->sharedMaterial;
    if (c.material) c.material = c.material->Clone();
    if (c.kind == RenderCommand::Kind::SetRenderTarget || c.kind == RenderCommand::Kind::Blit)
      if (c.target) c.target->created_ = true;
    Record(std::move(c));
  }
}

const std::vector<RenderCommand>& Graphics::FrameLog() { return CurrentLog(); }

void Graphics::RenderCamera(Camera& camera) {
  ++camera.renders_;
  Handle<Camera> self(&camera);
  // The camera is looked up anew at each event, because effects run in between and may destroy it;
  // a camera that is gone yields no buffers.
  auto buffersAt = [&](CameraEvent e) {
    Camera* c = self.Get();
    return c ? c->GetCommandBuffers(e) : std::vector<std::shared_ptr<CommandBuffer>>{};
  };
  RenderTexture::SetActive(camera.targetTexture);
  RunBuffers(buffersAt(CameraEvent::BeforeForwardOpaque));
  RunBuffers(buffersAt(CameraEvent::BeforeImageEffectsOpaque));
  RunBuffers(buffersAt(CameraEvent::BeforeImageEffects));

  std::vector<Handle<CameraEffect>> effects;
  for (CameraEffect* e : camera.gameObject()->GetComponents<CameraEffect>()) effects.emplace_back(e);
  // Applied before every call into an effect, since any earlier one may have destroyed or disabled
  // it.
  auto live = [](const Handle<CameraEffect>& h) -> CameraEffect* {
    CameraEffect* e = h.Get();
    return e && !e->IsDestroyed() && e->HasWoken() && e->IsActiveAndEnabled() ? e : nullptr;
  };
  for (const auto& h : effects)
    if (CameraEffect* e = live(h)) Guarded("OnPostRender", [&] { e->OnPostRender(); });

  // Built after the post-render hooks, so an effect switched off by one of them does not join the
  // chain.
  std::vector<CameraEffect*> chain;
  for (const auto& h : effects)
    if (CameraEffect* e = live(h); e && e->HasImageEffect()) chain.push_back(e);
  if (!chain.empty()) {
    // The picture goes from one effect to the next through temporaries; the last writes the target.
    const int w = Device::ScreenWidth(), h = Device::ScreenHeight();
    std::shared_ptr<RenderTexture> source = RenderTexture::GetTemporary(w, h, 24);
    std::vector<Handle<CameraEffect>> order(chain.begin(), chain.end());
    // With three effects and temporaries A, B and C, the picture goes A to B, B to C, then C to
    // the camera's target. Each source is given back after its step, so the chain itself holds at
    // most two temporaries at a time.
    for (std::size_t i = 0; i < order.size(); ++i) {
      const bool last = i + 1 == order.size();
      std::shared_ptr<RenderTexture> destination = last ? camera.targetTexture : RenderTexture::GetTemporary(w, h, 24);
      // An effect lost since the chain was built is replaced by a plain copy; otherwise the next
      // effect would get a destination nobody wrote.
      if (CameraEffect* e = live(order[i])) Guarded("OnRenderImage", [&] { e->OnRenderImage(source, destination); });
      else Graphics::Blit(source, destination);
      RenderTexture::ReleaseTemporary(source);
      source = destination;
    }
  }
  RunBuffers(buffersAt(CameraEvent::AfterEverything));
  // Draws made outside a camera's render go to the screen again.
  RenderTexture::SetActive(nullptr);
}

void Graphics::EnsureRenderPass() {
  EnsureResetHook();
  auto& s = S();
  // After the UI layout (order 100) so cameras render the frame's final state.
  if (s.hookId == 0) s.hookId = Engine::AddFrameHook(RenderPass, FramePhase::AfterUpdate, 200);
}

}  // namespace engine
