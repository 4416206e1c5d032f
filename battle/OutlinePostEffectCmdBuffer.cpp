/*
 * Outlines one object in a camera image. Each frame the target's silhouette goes into a reduced
 * texture, two temporary textures take turns as source and destination of the blur, and later
 * passes combine blur, silhouette and picture. The silhouette texture and drawing list stay in
 * members until OnDisabled drops them; the temporaries last for one call.
 */
#include "battle/OutlinePostEffectCmdBuffer.h"

#include "battle/DrawTargetTree.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"

// The reset comes first, so a caller that wants its own colour or blur must call SetParamater
// after setting the target.
void OutlinePostEffectCmdBuffer::targetObject(engine::GameObject* go) {
  ResetParameter();
  _targetObject = go;
}

void OutlinePostEffectCmdBuffer::ResetParameter() {
  samplerScale = _samplerScale;
  downSample = _downSample;
  iteration = _iteration;
  outLineColor = _outLineColor;
  outLineStrength = _outLineStrength;
}

// Leaves downSample and outLineStrength as they are.
void OutlinePostEffectCmdBuffer::SetParamater(const engine::Color& color, float samplerScale_, int iteration_) {
  outLineColor = color;
  samplerScale = samplerScale_;
  iteration = iteration_;
}

void OutlinePostEffectCmdBuffer::OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                                               const std::shared_ptr<engine::RenderTexture>& destination) {
  engine::GameObject* target = _targetObject.Get();
  if (!target) {
    engine::Graphics::Blit(source, destination);
    return;
  }
  if (!outlineShader) return;
  if (!outlineMaterial) outlineMaterial = engine::Material::Create(outlineShader);
  // The size is fixed when the texture is made: with downSample 1, a 1920 x 1080 screen gives 960
  // x 540.
  if (!renderTexture)
    renderTexture = std::make_shared<engine::RenderTexture>(engine::Device::ScreenWidth() >> downSample,
                                                            engine::Device::ScreenHeight() >> downSample, 0);
  commandBuffer = DrawTargetTree(target, renderTexture, outlineMaterial,
                                 [](const engine::GameObject& go) { return go.Name().find("Collider") == std::string::npos; });
  engine::Material* post = _Material();
  if (!post || !renderTexture || !outlineMaterial || !commandBuffer) return;

  outlineMaterial->SetColor("_OutlineCol", outLineColor);
  engine::Graphics::ExecuteCommandBuffer(*commandBuffer);

  const int w = (source ? source->width : engine::Device::ScreenWidth()) >> downSample;
  const int h = (source ? source->height : engine::Device::ScreenHeight()) >> downSample;
  auto a = engine::RenderTexture::GetTemporary(w, h);
  auto b = engine::RenderTexture::GetTemporary(w, h);
  const engine::Vector4 vertical{0, samplerScale, 0, 0}, horizontal{samplerScale, 0, 0, 0};
  // With iteration 2 the blur runs three vertical and horizontal pairs: this one from the
  // silhouette, then two in the loop. Each pair ends in b.
  post->SetVector("_offsets", vertical);
  engine::Graphics::Blit(renderTexture, a, post, 0);
  post->SetVector("_offsets", horizontal);
  engine::Graphics::Blit(a, b, post, 0);
  for (int i = 0; i < iteration; ++i) {
    post->SetVector("_offsets", vertical);
    engine::Graphics::Blit(b, a, post, 0);
    post->SetVector("_offsets", horizontal);
    engine::Graphics::Blit(a, b, post, 0);
  }
  post->SetTexture("_BlurTex", b);
  // Once b holds the final blur, a is free to take the result of pass 1, which pass 2 then reads
  // under the same "_BlurTex" name.
  engine::Graphics::Blit(renderTexture, a, post, 1);
  post->SetTexture("_BlurTex", a);
  post->SetFloat("_OutlineStrength", outLineStrength);
  engine::Graphics::Blit(source, destination, post, 2);
  engine::RenderTexture::ReleaseTemporary(a);
  engine::RenderTexture::ReleaseTemporary(b);
}

void OutlinePostEffectCmdBuffer::OnDisabled() {
  if (renderTexture) renderTexture->Release();
  renderTexture = nullptr;
  outlineMaterial = nullptr;
  if (commandBuffer) commandBuffer->Release();
  commandBuffer = nullptr;
}
