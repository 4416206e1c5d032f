/*
 * Draws the zone in two stages on top of the camera's picture. CallScan turns drawing on, and
 * CallRender queues renderers into a command buffer that the camera runs before its image effects,
 * filling m_RenderTexture. OnRenderImage turns that texture into a temporary one with the
 * world-render material, then blends it over the source with the effect material. OnPostRender
 * empties the buffer for new draws. The static calls go through the shared instance and do nothing
 * until OnWake has completed its setup.
 */
#include "battle/HolographicEffect.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"

namespace {

bool Usable(const std::shared_ptr<engine::Shader>& shader) { return shader && shader->IsSupported(); }

bool Inside(float v) { return v >= -1.0f && v <= 1.0f; }

}  // namespace

bool HolographicEffect::IsInitialized() { return instance && instance->m_IsInitialized; }

bool HolographicEffect::CallScan() {
  // No method of this class clears m_IsScaning, so after one successful call later ones return
  // false while it stays set.
  if (!IsInitialized() || instance->m_IsScaning) return false;
  instance->m_WorldRenderMaterial->SetVector("internalCentPos", {0, 0, 0, 0});
  instance->m_IsScaning = true;
  // Opens the gate for CallRender, which ignores its renderers until this is set.
  instance->m_IsShowingEffect = true;
  instance->m_CurrentTime = instance->m_ScanTime = 0.0f;
  return true;
}

void HolographicEffect::CallRender(const engine::Vector3& worldPosition, const std::vector<engine::Renderer*>& renderer) {
  if (!IsInitialized() || !instance->m_IsShowingEffect) return;
  engine::Camera* camera = instance->m_Camera.Get();
  if (!camera) return;
  // Projected this way, the visible volume spans -1 to 1 on each axis. Just this one point is
  // tested, not the renderers' bounds, so an object whose point lies slightly outside is skipped
  // even if part of it would show.
  const engine::Vector3 p =
      (camera->ProjectionMatrix() * camera->WorldToCameraMatrix()).MultiplyPoint(worldPosition);
  if (!Inside(p.x) || !Inside(p.y) || !Inside(p.z)) return;
  for (engine::Renderer* r : renderer)
    if (r) instance->m_CommandBuffer->DrawRenderer(r, instance->m_ReplaceMaterial);
}

void HolographicEffect::CustomGraphicsBlit(const std::shared_ptr<engine::Texture>& source,
                                           const std::shared_ptr<engine::RenderTexture>& dest,
                                           engine::Material& fxMaterial) {
  engine::RenderTexture::SetActive(dest);
  fxMaterial.SetTexture("_MainTex", source);
  engine::Graphics::DrawQuad(fxMaterial, 0,
                             {engine::QuadVertex{{0, 0}, {0, 0, 3}}, engine::QuadVertex{{1, 0}, {1, 0, 2}},
                              engine::QuadVertex{{1, 1}, {1, 1, 1}}, engine::QuadVertex{{0, 1}, {0, 1, 0}}});
}

void HolographicEffect::RenderEffect(const std::shared_ptr<engine::RenderTexture>& src,
                                     const std::shared_ptr<engine::RenderTexture>& dst,
                                     const std::shared_ptr<engine::RenderTexture>& rt) {
  // Both values must be set before the blit, which draws with them.
  m_EffectMaterial->SetTexture("_PreTex", rt);
  m_EffectMaterial->SetFloat("_ShadowAlpha", m_ShadowAlpha);
  engine::Graphics::Blit(src, dst, m_EffectMaterial.get());
}

void HolographicEffect::OnWake() {
  engine::CameraEffect::OnWake();
  if (m_IsInitialized) return;
  instance = this;
  m_Camera = gameObject()->GetComponent<engine::Camera>();
  if (!m_Camera.Get()) {
    engine::Log::Error("HolographicEffect: " + gameObject()->Name() + " has no camera; the zone is not drawn");
    return;
  }
  // The instance is already set here but stays uninitialised, which is why IsInitialized checks
  // both; OnRenderImage then passes the picture through.
  if (!Usable(effectShader) || !Usable(worldRenderShader)) return;
  m_ReplaceMaterial = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
  m_EffectMaterial = engine::Material::Create(effectShader);
  m_WorldRenderMaterial = engine::Material::Create(worldRenderShader);
  if (holographicTex) m_EffectMaterial->SetTexture("_EffectTex", holographicTex);
  const float width = static_cast<float>(engine::Device::ScreenWidth());
  const float height = static_cast<float>(engine::Device::ScreenHeight());
  // A 1920 by 1080 screen with an effectSize of 10 gives a scale of 192 by 108.
  m_EffectMaterial->SetVector("_EffectScale", {width / effectSize, height / effectSize, 0, 0});
  m_RenderTexture = std::make_shared<engine::RenderTexture>(engine::Device::ScreenWidth(),
                                                            engine::Device::ScreenHeight(), 16);
  m_CommandBuffer = std::make_shared<engine::CommandBuffer>(kBufferName);
  // The buffer is attached once and refilled afterwards, so the same object must be kept until
  // OnDestroyed detaches it.
  m_Camera->AddCommandBuffer(engine::CameraEvent::BeforeImageEffectsOpaque, m_CommandBuffer);
  // Or-ed in, so depth modes already set on the camera are kept.
  m_Camera->depthTextureMode |= engine::DepthTextureDepth;
  m_IsInitialized = true;
}

void HolographicEffect::OnDestroyed() {
  if (m_CommandBuffer) {
    if (engine::Camera* camera = m_Camera.Get())
      camera->RemoveCommandBuffer(engine::CameraEvent::BeforeImageEffectsOpaque, m_CommandBuffer);
    m_CommandBuffer->Release();
  }
  if (m_RenderTexture) m_RenderTexture->Release();
  m_ReplaceMaterial.reset();
  m_EffectMaterial.reset();
  m_WorldRenderMaterial.reset();
  m_CommandBuffer.reset();
  m_RenderTexture.reset();
  m_IsInitialized = false;
  // An effect that woke later may have taken the slot, and it must stay registered.
  if (instance == this) instance = nullptr;
}

void HolographicEffect::OnPostRender() {
  if (!m_IsInitialized) return;
  // Clearing also drops the target and the clear command, so both are recorded again ahead of the
  // next queued draws.
  m_CommandBuffer->Clear();
  m_CommandBuffer->SetRenderTarget(m_RenderTexture);
  m_CommandBuffer->ClearRenderTarget(true, true, engine::Color::Black());
}

void HolographicEffect::OnRenderImage(const std::shared_ptr<engine::RenderTexture>& src,
                                      const std::shared_ptr<engine::RenderTexture>& dst) {
  engine::Camera* camera = m_Camera.Get();
  if (!m_IsInitialized || !camera || (!m_IsScaning && !m_IsShowingEffect)) {
    engine::Graphics::Blit(src, dst);
    return;
  }
  const engine::Transform& t = camera->transform();
  const float n = camera->nearClip, far = camera->farClip;
  // Half the vertical view angle, in radians: 60 degrees gives tan 30, about 0.577, so a near
  // plane at 1 is 0.577 high above its centre.
  const float h = std::tan(camera->fieldOfView * 0.017453292f / 2.0f);
  const engine::Vector3 toRight = t.Right() * (n * h * engine::Camera::Aspect());
  const engine::Vector3 toTop = t.Up() * (n * h);
  const engine::Vector3 ahead = t.Forward() * n;
  // Top left, top right, bottom right, bottom left: this order must match the row numbers in the
  // quad of CustomGraphicsBlit, or the rays land on the wrong corners.
  engine::Vector3 corners[4] = {ahead - toRight + toTop, ahead + toRight + toTop, ahead + toRight - toTop,
                                ahead - toRight - toTop};
  // The length of a corner ray out to the far plane. With near 1, far 100 and a near corner 1.2
  // away it is 120; the four corners are equally far, so one length serves them all.
  const float s = corners[0].Magnitude() * far / n;
  engine::Matrix4x4 frustum;
  for (int row = 0; row < 4; ++row) {
    const engine::Vector3 c = corners[row].Normalized() * s;
    frustum.m[row][0] = c.x;
    frustum.m[row][1] = c.y;
    frustum.m[row][2] = c.z;
    frustum.m[row][3] = 0.0f;
  }
  m_WorldRenderMaterial->SetMatrix("_FrustumCorners", frustum);
  m_WorldRenderMaterial->SetVector("internalArg", {radius, fade, fadeWidth, 1});
  // Both factors stay at 1 until the fade time and fall to 0 at the maximum: fading from 2 to 4, a
  // clock at 3 gives 0.5. The two times of a pair must differ, since their difference is the
  // divisor.
  m_WorldRenderMaterial->SetVector(
      "internalFade",
      {1.0f - engine::Mathf::Clamp01((m_ScanTime - fadeScanTime) / (maxScanTime - fadeScanTime)),
       1.0f - engine::Mathf::Clamp01((m_CurrentTime - fadeOutTime) / (maxStayTime - fadeOutTime)), 1, 1});
  auto temporary =
      engine::RenderTexture::GetTemporary(engine::Device::ScreenWidth(), engine::Device::ScreenHeight(), 16);
  CustomGraphicsBlit(m_RenderTexture, temporary, *m_WorldRenderMaterial);
  RenderEffect(src, dst, temporary);
  // Released last because the effect material samples it as "_PreTex" during RenderEffect.
  engine::RenderTexture::ReleaseTemporary(temporary);
}
