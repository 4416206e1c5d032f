// The holographic image effect on a camera, rendered headless: what it sets up
// when it wakes, what it hands its two materials each frame (frustum corners,
// "internalArg", "internalFade", "_ShadowAlpha", "_PreTex"), its command
// buffer, the view-volume test of CallRender, and its clean-up.
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/HolographicEffect.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"
#include "framework/core/FrameworkTest.h"

namespace battle_test {
namespace {

using engine::RenderCommand;

// Each test builds its camera through Make, runs whole engine frames and reads the result from the
// frame log or the component's own fields. No pixels are compared, so a failure points to a wrong
// argument, order or count of commands.
class HolographicEffectTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The expected values depend on this size: the aspect of 1.775 enters the frustum corners, and
    // the width and height set the texture size and the effect scale.
    engine::Device::SetScreenSize(1136, 640);
  }

  /// A camera at the origin looking along +z (fov 60, near 0.5, far 200) with the effect.
  HolographicEffect* Make(nlohmann::json settings = nlohmann::json::object()) {
    nlohmann::json effect = {{"kind", "HolographicEffect"},
                             {"worldRenderShader", "Shaders/Holographic/WorldRender"},
                             {"effectShader", "Shaders/Holographic/Effect"},
                             {"holographicTex", "Textures/Holographic_Pattern"},
                             {"maxScanTime", 1},
                             {"fadeScanTime", -1},
                             {"maxStayTime", 1},
                             {"fadeOutTime", -3},
                             {"fade", 0.5},
                             {"fadeWidth", 2},
                             {"effectSize", 8},
                             {"radius", 30}};
    // Keys in settings replace those above one by one and the rest stay, so a test names just what
    // it changes. A nested value would be replaced whole, not merged.
    effect.update(settings);
    nlohmann::json camera = {{"name", "Main Camera"},
                             {"components", {{{"kind", "Camera"}, {"fieldOfView", 60}, {"near", 0.5}, {"far", 200}}, effect}}};
    // The component has already woken when this returns, which is why tests can check
    // m_IsInitialized straight after Make. Anything that must be in place while it wakes has to
    // come in through settings.
    go = engine::Resources::BuildObject(camera, nullptr, "test");
    return go->GetComponent<HolographicEffect>();
  }
  /// The frame's draws of that kind.
  static std::vector<RenderCommand> Drawn(RenderCommand::Kind kind) {
    // The commands are copied in log order, so the result does not change when a later frame
    // refills the log.
    std::vector<RenderCommand> out;
    for (const auto& c : engine::Graphics::FrameLog())
      if (c.kind == kind) out.push_back(c);
    return out;
  }

  engine::GameObject* go = nullptr;
};

TEST_F(HolographicEffectTest, WakingSetsUpItsMaterialsTextureAndBufferOnTheCamera) {
  HolographicEffect* e = Make();
  ASSERT_TRUE(e->m_IsInitialized);
  EXPECT_EQ(HolographicEffect::instance, e);
  EXPECT_TRUE(HolographicEffect::IsInitialized());
  auto* camera = go->GetComponent<engine::Camera>();
  // Taken before the object is destroyed, because the last check asks this same buffer whether it
  // was released after its component is gone.
  const auto buffers = camera->GetCommandBuffers(engine::CameraEvent::BeforeImageEffectsOpaque);
  ASSERT_EQ(buffers.size(), 1u);
  EXPECT_EQ(buffers[0]->name, "[Holographic Effect]");
  EXPECT_TRUE(camera->depthTextureMode & engine::DepthTextureDepth);
  // The scale is the screen size divided by effectSize: 1136 / 8 = 142 and 640 / 8 = 80.
  EXPECT_EQ(e->m_EffectMaterial->GetVector("_EffectScale"), (engine::Vector4{142, 80, 0, 0}));
  EXPECT_EQ(e->m_EffectMaterial->GetTexture("_EffectTex"), e->holographicTex);
  EXPECT_EQ(e->m_ReplaceMaterial->shader, "Unlit/Color");
  EXPECT_EQ(e->m_RenderTexture->width, 1136);
  EXPECT_EQ(e->m_RenderTexture->depth, 16);

  EXPECT_TRUE(HolographicEffect::CallScan());
  EXPECT_EQ(e->m_WorldRenderMaterial->GetVector("internalCentPos"), (engine::Vector4{0, 0, 0, 0}));
  // The first scan is still running, so a second request is refused.
  EXPECT_FALSE(HolographicEffect::CallScan());

  engine::GameObject::Destroy(go);
  // The checks wait for a full frame after Destroy, so they do not rely on the clean-up happening
  // inside the Destroy call.
  engine::Engine::Frame(0.02f);
  EXPECT_FALSE(HolographicEffect::IsInitialized());
  EXPECT_TRUE(buffers[0]->IsReleased());
}

TEST_F(HolographicEffectTest, WithoutItsShadersItIsNotSetUpAndPassesThePictureThrough) {
  engine::LogCapture log;
  HolographicEffect* e = Make({{"effectShader", "Shaders/Holographic/Missing"}});
  EXPECT_FALSE(e->m_IsInitialized);
  EXPECT_FALSE(HolographicEffect::IsInitialized());
  EXPECT_FALSE(HolographicEffect::CallScan());
  engine::Engine::Frame(0.02f);
  const auto blits = Drawn(RenderCommand::Kind::Blit);
  ASSERT_EQ(blits.size(), 1u);
  // A blit without a material is a plain copy: the camera's picture still has to reach the screen
  // when the effect cannot run.
  EXPECT_FALSE(blits[0].material);
  EXPECT_TRUE(Drawn(RenderCommand::Kind::DrawQuad).empty());
}

TEST_F(HolographicEffectTest, EachFrameWhileScanningItHandsItsShadersTheZoneAndTheView) {
  HolographicEffect* e = Make();
  engine::Engine::Frame(0.02f);
  // Before a scan the picture only passes through.
  EXPECT_TRUE(Drawn(RenderCommand::Kind::DrawQuad).empty());

  ASSERT_TRUE(HolographicEffect::CallScan());
  e->m_ShadowAlpha = 0.4f;
  // Changed after waking and after the scan began. The frame must pass on 12 and not the 30 from
  // Make, which shows that the value is read anew for the frame.
  e->radius = 12;
  engine::Engine::Frame(0.02f);
  const auto quads = Drawn(RenderCommand::Kind::DrawQuad);
  ASSERT_EQ(quads.size(), 1u);
  const engine::Material& world = *quads[0].material;
  // The first three parts match the radius of 12 just set, then the fade of 0.5 and fadeWidth of 2
  // from Make.
  EXPECT_EQ(world.GetVector("internalArg"), (engine::Vector4{12, 0.5f, 2, 1}));
  EXPECT_EQ(world.GetVector("internalFade"), (engine::Vector4{0.5f, 0.25f, 1, 1}));
  EXPECT_EQ(world.GetTexture("_MainTex"), e->m_RenderTexture);
  // Row i is the i-th far corner (top-left, top-right, bottom-right, bottom-left) from the camera.
  const engine::Matrix4x4 corners = world.GetMatrix("_FrustumCorners");
  // h is the tangent of half the 60 degree field of view, about 0.577. At the far distance of 200
  // the corners lie about 115.5 up or down and 205.0 to either side.
  const float h = std::tan(30.0f * 0.017453292f), a = 1136.0f / 640.0f;
  const float expected[4][3] = {{-200 * h * a, 200 * h, 200}, {200 * h * a, 200 * h, 200},
                                {200 * h * a, -200 * h, 200}, {-200 * h * a, -200 * h, 200}};
  for (int row = 0; row < 4; ++row) {
    // The tolerance absorbs rounding in the tangent and the products; the unused fourth column
    // must be exactly 0.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(corners.m[row][k], expected[row][k], 0.01f) << row << "," << k;
    EXPECT_EQ(corners.m[row][3], 0.0f);
  }
  // The z values of the quad's vertices are whole numbers from 3 down to 0, one for each row of
  // the corner matrix, so reordering the vertices or the rows alone would break the pairing.
  const float z[4] = {quads[0].quad[0].position.z, quads[0].quad[1].position.z, quads[0].quad[2].position.z,
                      quads[0].quad[3].position.z};
  EXPECT_EQ(std::vector<float>(z, z + 4), (std::vector<float>{3, 2, 1, 0}));

  const auto blits = Drawn(RenderCommand::Kind::Blit);
  ASSERT_EQ(blits.size(), 1u);
  ASSERT_TRUE(blits[0].material);
  EXPECT_EQ(blits[0].material->GetFloat("_ShadowAlpha"), 0.4f);
  // The final blit reads what the quad was drawn into, so the quad has to come first. Just the
  // identity of the texture is compared, as the temporary has been given back by now.
  EXPECT_EQ(blits[0].material->GetTexture("_PreTex"), quads[0].target);
  EXPECT_EQ(engine::RenderTexture::TemporariesInUse(), 0);

  // After the render its buffer targets the effect's own texture and clears it to black.
  const auto& commands = e->m_CommandBuffer->Commands();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].kind, RenderCommand::Kind::SetRenderTarget);
  EXPECT_EQ(commands[0].target, e->m_RenderTexture);
  EXPECT_EQ(commands[1].kind, RenderCommand::Kind::ClearRenderTarget);
  EXPECT_TRUE(commands[1].clearDepth && commands[1].clearColor);
  EXPECT_EQ(commands[1].background, engine::Color::Black());
}

TEST_F(HolographicEffectTest, CallRenderDrawsOnlyWhatLiesInsideTheView) {
  Make();
  // The target stays where it was created throughout. The calls below differ in the position they
  // pass, so that argument decides whether something is drawn.
  auto* target = engine::GameObject::Create("Target")->AddComponent<engine::Renderer>();
  HolographicEffect::CallRender({0, 0, 10}, {target});  // not scanning yet
  EXPECT_EQ(HolographicEffect::instance->m_CommandBuffer->Commands().size(), 0u);
  ASSERT_TRUE(HolographicEffect::CallScan());
  HolographicEffect::CallRender({0, 0, -10}, {target});  // behind the camera
  // At a depth of 10 the view reaches about 10.2 to either side (10 * 0.577 * 1.775), so 500 is
  // far outside although it lies in front of the camera.
  HolographicEffect::CallRender({500, 0, 10}, {target});  // far to the side
  EXPECT_EQ(HolographicEffect::instance->m_CommandBuffer->Commands().size(), 0u);
  // The null entry must be skipped without dropping the valid one: two entries give one command.
  HolographicEffect::CallRender({0, 0, 10}, {target, nullptr});
  const auto& commands = HolographicEffect::instance->m_CommandBuffer->Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].kind, RenderCommand::Kind::DrawRenderer);
  EXPECT_EQ(commands[0].renderer.Get(), target);
  // The object is drawn with the effect's own replacement material, not with one belonging to the
  // renderer.
  EXPECT_EQ(commands[0].material, HolographicEffect::instance->m_ReplaceMaterial);
}

}  // namespace
}  // namespace battle_test
