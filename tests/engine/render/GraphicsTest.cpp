// The cameras' render pass as recorded state: command buffers at their events,
// post-render hooks, image effects chained through pooled temporaries, the
// frame's draw log with the materials as drawn; and material properties.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Graphics.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

using Kind = RenderCommand::Kind;

// An effect shaped like the zone's: a buffer refilled after each render for the next one, and
// an image pass that draws through its material with a temporary.
class ScanEffect : public CameraEffect {
 public:
  std::shared_ptr<CommandBuffer> buffer = std::make_shared<CommandBuffer>("[Scan]");
  std::shared_ptr<RenderTexture> texture = std::make_shared<RenderTexture>(1136, 640, 16);
  std::shared_ptr<Material> material = Material::Create(Shader::Find("Unlit/Color"));
  float alpha = 0;
  bool HasImageEffect() const override { return true; }
  void OnPostRender() override {
    buffer->Clear();
    buffer->SetRenderTarget(texture);
    buffer->ClearRenderTarget(true, true, Color::Black());
  }
  void OnRenderImage(const std::shared_ptr<RenderTexture>& src, const std::shared_ptr<RenderTexture>& dst) override {
    auto temp = RenderTexture::GetTemporary(src->width, src->height, 16);
    material->SetFloat("_ShadowAlpha", alpha);
    Graphics::Blit(texture, temp, material.get(), 0);
    Graphics::Blit(src, dst, material.get());
    material->SetFloat("_ShadowAlpha", -1);  // after the draw: the log keeps the value drawn with
    RenderTexture::ReleaseTemporary(temp);
  }

 protected:
  void OnWake() override {
    CameraEffect::OnWake();
    gameObject()->GetComponent<Camera>()->AddCommandBuffer(CameraEvent::BeforeImageEffectsOpaque, buffer);
  }
};

// A plain image effect that copies its picture.
class CopyEffect : public CameraEffect {
 public:
  bool HasImageEffect() const override { return true; }
  std::vector<std::shared_ptr<RenderTexture>> sources, destinations;
  void OnRenderImage(const std::shared_ptr<RenderTexture>& src, const std::shared_ptr<RenderTexture>& dst) override {
    sources.push_back(src);
    destinations.push_back(dst);
    Graphics::Blit(src, dst);
  }
};

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Resources::ClearCache();
    Package::SetRoot(dir.Path());
    Device::SetScreenSize(1136, 640);
    RegisterRenderKinds();
    GameObject* g = GameObject::Create("3DCamera");
    camera = g->AddComponent<Camera>();
    scan = g->AddComponent<ScanEffect>();
    copy = g->AddComponent<CopyEffect>();
  }
  void TearDown() override { Engine::Reset(); }
  static void Frame() { Engine::Frame(0.02f); }
  static std::vector<Kind> Kinds() {
    std::vector<Kind> out;
    for (const auto& c : Graphics::FrameLog()) out.push_back(c.kind);
    return out;
  }
  // A resource descriptor at its resource path.
  void Write(const std::string& path, const std::string& json) { dir.Write("resources/" + path + ".json", json); }

  testing_support::TempDir dir;
  Camera* camera = nullptr;
  ScanEffect* scan = nullptr;
  CopyEffect* copy = nullptr;
};

}  // namespace

TEST_F(GraphicsTest, EachFrameTheCameraRunsItsBufferThenItsEffectsInComponentOrder) {
  // Frame 1: the buffer is still empty when it runs; the post-render fills it for frame 2.
  scan->alpha = 0.25f;
  Frame();
  EXPECT_EQ(camera->RenderCount(), 1);
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Blit, Kind::Blit, Kind::Blit}));
  EXPECT_EQ(scan->buffer->Commands().size(), 2u);

  scan->alpha = 0.5f;
  Frame();
  const auto& log = Graphics::FrameLog();
  ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::SetRenderTarget, Kind::ClearRenderTarget, Kind::Blit, Kind::Blit, Kind::Blit}));
  EXPECT_EQ(log[0].buffer, "[Scan]");
  EXPECT_EQ(log[0].target, scan->texture);
  EXPECT_TRUE(log[1].clearDepth && log[1].clearColor);
  EXPECT_EQ(log[1].background, Color::Black());
  // The scan's passes, with the material as it was when drawn.
  EXPECT_EQ(log[2].source, scan->texture);
  EXPECT_EQ(log[2].pass, 0);
  EXPECT_FLOAT_EQ(log[2].material->GetFloat("_ShadowAlpha"), 0.5f);
  EXPECT_EQ(log[2].material->shader, "Unlit/Color");
  EXPECT_FLOAT_EQ(scan->material->GetFloat("_ShadowAlpha"), -1.0f);
  // The chain: the scan writes a temporary the copy reads; the copy writes the screen.
  ASSERT_EQ(copy->sources.size(), 2u);
  EXPECT_EQ(log[3].target, copy->sources[1]);
  EXPECT_EQ(copy->destinations[1], nullptr);
  EXPECT_EQ(log[4].material, nullptr);  // a plain copy
  EXPECT_EQ(scan->buffer->ExecutionCount(), 2);
  // Every temporary went back to the pool, and the pool hands the same ones out again.
  EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
  Frame();
  EXPECT_EQ(copy->sources[2], copy->sources[1]);

  // A disabled effect leaves the chain; a released buffer no longer runs; a disabled camera
  // does not render at all.
  scan->SetEnabled(false);
  Frame();
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::SetRenderTarget, Kind::ClearRenderTarget, Kind::Blit}));
  EXPECT_EQ(copy->destinations.back(), nullptr);
  scan->buffer->Release();
  Frame();
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Blit}));
  camera->SetEnabled(false);
  const int renders = camera->RenderCount();
  Frame();
  EXPECT_EQ(camera->RenderCount(), renders);
  EXPECT_TRUE(Graphics::FrameLog().empty());
}

TEST_F(GraphicsTest, CamerasRenderByDepthAndBuffersDrawRenderersWithTheirMaterials) {
  copy->SetEnabled(false);
  scan->SetEnabled(false);
  camera->depth = 5;
  GameObject* ui = GameObject::Create("UICamera");
  auto* uiCamera = ui->AddComponent<Camera>();
  uiCamera->depth = -1;
  auto uiBuffer = std::make_shared<CommandBuffer>("ui");
  uiBuffer->ClearRenderTarget(false, true, Color::White());
  uiCamera->AddCommandBuffer(CameraEvent::AfterEverything, uiBuffer);
  uiCamera->AddCommandBuffer(CameraEvent::AfterEverything, uiBuffer);  // once per event

  // An outline-like buffer: draws each renderer of a target with a replacement material, or
  // with the renderer's own when given none.
  GameObject* car = GameObject::Create("Car");
  GameObject* mesh = GameObject::Create("Mesh", car);
  auto* meshRenderer = mesh->AddComponent<Renderer>();
  meshRenderer->SetSharedMaterial(Material::Create(Shader::Find("Unlit/Color")));
  meshRenderer->GetMaterial()->SetColor("_Color", Color(1, 0, 0, 1));
  auto outline = std::make_shared<CommandBuffer>("outline");
  auto replacement = Material::Create(nullptr);
  replacement->SetColor("_OutlineCol", Color(0, 1, 0, 1));
  outline->DrawRenderer(meshRenderer, replacement);
  outline->DrawRenderer(meshRenderer, nullptr);
  outline->DrawRenderer(nullptr, replacement);  // nothing to draw
  camera->AddCommandBuffer(CameraEvent::BeforeImageEffects, outline);
  EXPECT_EQ(camera->GetCommandBuffers(CameraEvent::BeforeImageEffects).size(), 1u);
  EXPECT_TRUE(camera->GetCommandBuffers(CameraEvent::AfterEverything).empty());

  Frame();
  std::vector<std::string> buffers;
  for (const auto& c : Graphics::FrameLog()) buffers.push_back(c.buffer);
  EXPECT_EQ(buffers, (std::vector<std::string>{"ui", "outline", "outline"}));  // lowest depth first
  const auto& log = Graphics::FrameLog();
  EXPECT_EQ(log[1].renderer.Get(), meshRenderer);
  EXPECT_EQ(log[1].material->GetColor("_OutlineCol"), Color(0, 1, 0, 1));
  EXPECT_EQ(log[2].material->GetColor("_Color"), Color(1, 0, 0, 1));

  uiCamera->RemoveCommandBuffer(CameraEvent::AfterEverything, uiBuffer);
  GameObject::Destroy(car);
  Frame();
  EXPECT_EQ(Graphics::FrameLog().size(), 2u);
  EXPECT_EQ(Graphics::FrameLog()[1].renderer.Get(), nullptr);  // a destroyed renderer reads as none
}

TEST_F(GraphicsTest, MaterialsKeepEveryKindOfPropertyAndShadersAreFoundByName) {
  Write("Hidden/Holographic", R"({"type": "shader", "supported": false, "passes": 2})");
  Write("Textures/Holo", R"({"type": "texture", "size": [256, 128]})");
  Write("Materials/Fan", R"({"type": "material", "shader": "Particles/Additive",
    "colors": {"_TintColor": [0.5, 0.5, 0.5, 1]}, "textures": {"_MainTex": "Textures/Holo"}})");

  auto builtIn = Shader::Find("Unlit/Color");
  ASSERT_NE(builtIn, nullptr);
  EXPECT_TRUE(builtIn->IsSupported());
  EXPECT_EQ(Shader::Find("Unlit/Color"), builtIn);
  EXPECT_EQ(Shader::Find("No/Such"), nullptr);
  auto holo = Shader::Find("Hidden/Holographic");
  ASSERT_NE(holo, nullptr);
  EXPECT_FALSE(holo->IsSupported());
  EXPECT_EQ(holo->PassCount(), 2);
  auto texture = Resources::Load<Texture>("Textures/Holo");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 256);
  EXPECT_EQ(texture->height, 128);

  auto m = Material::Create(holo);
  EXPECT_EQ(m->shader, "Hidden/Holographic");
  // Unset properties read as neutral values.
  EXPECT_EQ(m->GetVector("internalArg"), (Vector4{0, 0, 0, 0}));
  EXPECT_EQ(m->GetMatrix("_FrustumCorners").m[3][3], 1.0f);
  EXPECT_EQ(m->GetTexture("_MainTex"), nullptr);
  EXPECT_EQ(m->GetTextureOffset("_MainTex"), Vector2(0, 0));
  EXPECT_EQ(m->GetTextureScale("_MainTex"), Vector2(1, 1));

  Matrix4x4 corners;
  corners.m[0][0] = -3;
  m->SetMatrix("_FrustumCorners", corners);
  m->SetVector("internalArg", {5, 1, 0.5f, 1});
  m->SetTexture("_EffectTex", texture);
  m->SetTextureOffset("_MainTex", {0.5f, 1.5f});
  m->SetTextureScale("_MainTex", {1.0f / 24, 1});
  auto copyOf = m->Clone();
  m->SetVector("internalArg", {0, 0, 0, 0});
  EXPECT_EQ(copyOf->GetVector("internalArg"), (Vector4{5, 1, 0.5f, 1}));
  EXPECT_EQ(copyOf->GetMatrix("_FrustumCorners").m[0][0], -3.0f);
  EXPECT_EQ(copyOf->GetTexture("_EffectTex"), texture);
  EXPECT_EQ(copyOf->GetTextureOffset("_MainTex"), Vector2(0.5f, 1.5f));
  EXPECT_FLOAT_EQ(copyOf->GetTextureScale("_MainTex").x, 1.0f / 24);
  EXPECT_EQ(copyOf->shaderAsset, holo);

  // A shared material's write reaches every renderer that shares it; a renderer's own copy does not.
  auto fan = Resources::Load<Material>("Materials/Fan");
  ASSERT_NE(fan, nullptr);
  EXPECT_EQ(fan->textures.at("_MainTex").path, "Textures/Holo");
  GameObject* a = Resources::BuildObject(nlohmann::json::parse(R"({"name": "A", "components": [
    {"kind": "SkinnedMeshRenderer", "material": "Materials/Fan"},
    {"kind": "ParticleSystem", "startLifetime": 2, "startDelay": 0.5, "particleCount": 3}]})"),
                                         nullptr, "test");
  GameObject* b = Resources::BuildObject(nlohmann::json::parse(R"({"name": "B", "components": [
    {"kind": "Renderer", "material": "Materials/Fan"}]})"),
                                         nullptr, "test");
  auto* skinned = a->GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(skinned, nullptr);
  skinned->sharedMaterial->SetVector("_LightDir", {0, -1, 0, 0});
  EXPECT_EQ(b->GetComponent<Renderer>()->sharedMaterial->GetVector("_LightDir"), (Vector4{0, -1, 0, 0}));
  b->GetComponent<Renderer>()->GetMaterial()->SetColor("_TintColor", Color(1, 0, 0, 1));
  EXPECT_EQ(fan->GetColor("_TintColor"), Color(0.5f, 0.5f, 0.5f, 1));
  auto* ps = a->GetComponent<ParticleSystem>();
  EXPECT_FLOAT_EQ(ps->startLifetime, 2.0f);
  EXPECT_FLOAT_EQ(ps->startDelay, 0.5f);
  EXPECT_EQ(ps->particleCount, 3);
}
