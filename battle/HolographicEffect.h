#pragma once
// The image effect on the battle scene's 3D camera that draws the shrinking
// zone: a ring of the given radius around the world origin and a shading
// whose alpha the zone sets. Headless, it records what it hands its shaders:
// the world-render material gets the frustum corners, "internalArg" and
// "internalFade"; the effect material "_PreTex" and "_ShadowAlpha".
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Graphics.h"
#include "engine/resources/Assets.h"

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

class HolographicEffect : public engine::CameraEffect {
 public:
  /// The name of its command buffer.
  static constexpr const char* kBufferName = "[Holographic Effect]";

  /// The effect that woke last (none once it is destroyed).
  static inline HolographicEffect* instance = nullptr;

  /// An instance exists and it is set up.
  static bool IsInitialized();
  /// Starts the drawing; false when not set up or already scanning.
  static bool CallScan();
  /// While drawing: queues a draw of each renderer with the replacement material when the
  /// world position lies inside the camera's view volume.
  static void CallRender(const engine::Vector3& worldPosition, const std::vector<engine::Renderer*>& renderer);
  /// One full-screen quad into dest with fxMaterial, source as "_MainTex"; each corner's z is the
  /// row of "_FrustumCorners" that belongs to it.
  static void CustomGraphicsBlit(const std::shared_ptr<engine::Texture>& source,
                                 const std::shared_ptr<engine::RenderTexture>& dest, engine::Material& fxMaterial);
  /// Gives the effect material rt as "_PreTex" and the shading alpha, then copies src to dst through it.
  void RenderEffect(const std::shared_ptr<engine::RenderTexture>& src, const std::shared_ptr<engine::RenderTexture>& dst,
                    const std::shared_ptr<engine::RenderTexture>& rt);

  /// Nothing reads it.
  engine::Color m_ShadowColor = engine::Color::Black();
  /// Shading alpha, written by the zone.
  float m_ShadowAlpha = 0.0f;
  /// Come with the camera object.
  std::shared_ptr<engine::Shader> worldRenderShader, effectShader;
  /// Fade timing, seconds; come with the camera object.
  float maxScanTime = 0.0f, fadeScanTime = 0.0f, maxStayTime = 0.0f, fadeOutTime = 0.0f;
  std::shared_ptr<engine::Texture> holographicTex;
  /// Drawn radius, written by the zone.
  float radius = 0.0f;
  /// Ring fade; come with the camera object.
  float fade = 0.0f, fadeWidth = 0.0f;
  /// Divisor of the screen size in "_EffectScale".
  float effectSize = 10.0f;
  std::shared_ptr<engine::Material> m_ReplaceMaterial, m_EffectMaterial, m_WorldRenderMaterial;
  std::shared_ptr<engine::CommandBuffer> m_CommandBuffer;
  std::shared_ptr<engine::RenderTexture> m_RenderTexture;
  bool m_IsInitialized = false;
  /// Scan and stay clocks: set to 0 by CallScan, nothing advances them.
  float m_ScanTime = 0.0f;
  bool m_IsScaning = false;
  float m_CurrentTime = 0.0f;
  bool m_IsShowingEffect = false;
  engine::Handle<engine::Camera> m_Camera;

  // The engine's entry points.
  void OnWake() override;
  void OnDestroyed() override;
  void OnPostRender() override;
  bool HasImageEffect() const override { return true; }
  void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& src,
                     const std::shared_ptr<engine::RenderTexture>& dst) override;
};
