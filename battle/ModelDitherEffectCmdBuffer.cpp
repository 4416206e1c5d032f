/*
 * Draws the target's meshes into a texture of their own, runs that through pass 0 into a temporary
 * one, and lets pass 1 combine it with the source. Without a target the picture is copied
 * unchanged.
 */
#include "battle/ModelDitherEffectCmdBuffer.h"

#include "battle/DrawTargetTree.h"
#include "engine/platform/Platform.h"

void ModelDitherEffectCmdBuffer::OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                                               const std::shared_ptr<engine::RenderTexture>& destination) {
  engine::GameObject* target = _targetObject.Get();
  if (!target) {
    engine::Graphics::Blit(source, destination);
    return;
  }
  // Made on first use at the current screen size and reused until OnDisabled drops it.
  if (!renderTexture)
    renderTexture = std::make_shared<engine::RenderTexture>(engine::Device::ScreenWidth(), engine::Device::ScreenHeight(), 0);
  // Rebuilt on each call, so renderers switched on or off since the last one are picked up;
  // objects not named "Mesh" are left out.
  commandBuffer = DrawTargetTree(target, renderTexture, m_carMaterial,
                                 [](const engine::GameObject& go) { return go.Name() == "Mesh"; });
  if (!m_carMaterial || !renderTexture || !commandBuffer) return;
  engine::Material* post = _Material();
  // Fills renderTexture, so it has to run before pass 0 reads it.
  engine::Graphics::ExecuteCommandBuffer(*commandBuffer);
  auto t = engine::RenderTexture::GetTemporary(source ? source->width : engine::Device::ScreenWidth(),
                                               source ? source->height : engine::Device::ScreenHeight());
  // The values reach the target's drawing from the next frame on.
  m_carMaterial->SetFloat("_GlitchInterval", GlitchInterval);
  m_carMaterial->SetFloat("_GlitchRate", GlitchRate);
  m_carMaterial->SetFloat("_ResHorizontal", HorizontalResolution);
  m_carMaterial->SetFloat("_ResVertical", VerticalResolution);
  m_carMaterial->SetFloat("_OffsetIntensity", OffsetIntensity);
  engine::Graphics::Blit(renderTexture, t, post, 0);
  // Pass 1 runs on the same material, so the texture must be bound before it.
  if (post) post->SetTexture("_BlurTex", t);
  engine::Graphics::Blit(source, destination, post, 1);
  engine::RenderTexture::ReleaseTemporary(t);
}

void ModelDitherEffectCmdBuffer::OnDisabled() {
  if (renderTexture) renderTexture->Release();
  // Reset to null so that the next OnRenderImage with a target makes a new texture.
  renderTexture = nullptr;
  if (commandBuffer) commandBuffer->Release();
  commandBuffer = nullptr;
}
