/*
 * Extracts the bright parts into a smaller buffer with pass 0, blurs them by alternating passes 1
 * and 2, and combines the result with the source in pass 3. Without a material the picture is
 * copied unchanged.
 */
#include "battle/Bloom.h"

#include "engine/platform/Platform.h"

void Bloom::OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                          const std::shared_ptr<engine::RenderTexture>& destination) {
  engine::Material* post = _Material();
  if (!post) {
    engine::Graphics::Blit(source, destination);
    return;
  }
  post->SetFloat("_LuminanceThreshold", luminanceThreshold);
  post->SetFloat("_GlowIntensity", glowIntensity);
  // A zero or negative downSample counts as 1; 2 turns a 1920 wide source into a 960 wide buffer.
  const int divisor = downSample > 0 ? downSample : 1;
  const int w = (source ? source->width : engine::Device::ScreenWidth()) / divisor;
  const int h = (source ? source->height : engine::Device::ScreenHeight()) / divisor;
  auto buffer = engine::RenderTexture::GetTemporary(w, h);
  engine::Graphics::Blit(source, buffer, post, 0);
  for (int i = 0; i < iterations; ++i) {
    // The blur widens per round: the defaults give 1, 1.6 and 2.2.
    post->SetFloat("_BlurSize", 1 + static_cast<float>(i) * blurSpread);
    auto next = engine::RenderTexture::GetTemporary(w, h);
    engine::Graphics::Blit(buffer, next, post, 1);
    // Released once its content has been drawn into next, so at most two buffers are held at a
    // time.
    engine::RenderTexture::ReleaseTemporary(buffer);
    buffer = next;
    next = engine::RenderTexture::GetTemporary(w, h);
    engine::Graphics::Blit(buffer, next, post, 2);
    engine::RenderTexture::ReleaseTemporary(buffer);
    buffer = next;
  }
  post->SetTexture("_Bloom", buffer);
  engine::Graphics::Blit(source, destination, post, 3);
  engine::RenderTexture::ReleaseTemporary(buffer);
}
