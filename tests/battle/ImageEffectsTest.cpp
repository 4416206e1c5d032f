// The image effects as recorded render state: what each frame draws and with
// which material properties, read from the frame's draw log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Bloom.h"
#include "battle/ModelDitherEffectCmdBuffer.h"
#include "battle/OutlinePostEffectCmdBuffer.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "framework/core/FrameworkTest.h"

namespace {

using Kind = engine::RenderCommand::Kind;

// Tests add one effect to the camera, run a frame and compare the logged passes, renderers and
// material values. The shared target has parts whose names decide which effect draws them.
class ImageEffectsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    engine::Device::SetScreenSize(1136, 640);
    cameraGo = engine::GameObject::Create("3DCamera");
    cameraGo->AddComponent<engine::Camera>();
    target = engine::GameObject::Create("Car");
    // The names exercise the filters: the outline draws Mesh and Body_Geo but leaves out
    // BodyCollider, while the glitch draws Mesh alone.
    for (const char* name : {"Mesh", "BodyCollider", "Body_Geo"}) {
      engine::GameObject* part = engine::GameObject::Create(name);
      part->transform().SetParent(&target->transform());
      part->AddComponent<engine::Renderer>();
    }
  }

  static void Frame() { engine::Engine::Frame(0.02f); }

  // The draws of the frame's log of one kind.
  static std::vector<engine::RenderCommand> Of(Kind kind) {
    std::vector<engine::RenderCommand> out;
    for (const auto& c : engine::Graphics::FrameLog())
      if (c.kind == kind) out.push_back(c);
    return out;
  }
  // The shader passes of the frame's blits through a material.
  static std::vector<int> Passes() {
    // Blits without a material are plain copies and are left out, so an empty result means that no
    // effect pass ran, not that nothing was blitted.
    std::vector<int> out;
    for (const auto& c : Of(Kind::Blit))
      if (c.material) out.push_back(c.pass);
    return out;
  }
  static std::vector<std::string> Drawn() {
    std::vector<std::string> out;
    // The name is read through the renderer, so a command without one is skipped.
    for (const auto& c : Of(Kind::DrawRenderer))
      if (c.renderer) out.push_back(c.renderer->gameObject()->Name());
    return out;
  }

  engine::GameObject* cameraGo = nullptr;
  engine::GameObject* target = nullptr;
};

TEST_F(ImageEffectsTest, TheOutlineDrawsTheSilhouetteBlursItAndRestoresItsParametersOnEveryTarget) {
  auto* outline = cameraGo->AddComponent<OutlinePostEffectCmdBuffer>();
  // One shader serves for both roles, since the log holds pass numbers and properties and does not
  // depend on what a shader computes.
  outline->shader = outline->outlineShader = engine::Shader::Find("Unlit/Color");
  // Without a target the picture passes unchanged.
  Frame();
  EXPECT_TRUE(Passes().empty());
  EXPECT_FALSE(Of(Kind::Blit).empty());
  EXPECT_TRUE(Drawn().empty());

  // The second round passes the same target again after spoiling the values, so the reset must not
  // depend on the target having changed.
  for (int round = 0; round < 2; ++round) {
    outline->samplerScale = 4;
    outline->iteration = 5;
    outline->outLineStrength = 9;
    outline->outLineColor = {1, 0, 0, 1};
    outline->targetObject(target);
    EXPECT_EQ(outline->samplerScale, 1);
    EXPECT_EQ(outline->iteration, 2);
    EXPECT_EQ(outline->downSample, 1);
    EXPECT_EQ(outline->outLineStrength, 3);
    EXPECT_EQ(outline->outLineColor, (engine::Color{0, 1, 0, 1}));
  }
  Frame();
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"Mesh", "Body_Geo"}));
  for (const auto& c : Of(Kind::DrawRenderer)) EXPECT_EQ(c.material->GetColor("_OutlineCol"), (engine::Color{0, 1, 0, 1}));
  // With downSample at 1 the width is halved once: 1136 / 2 = 568.
  EXPECT_EQ(outline->renderTexture->width, 568);
  // An iteration of 2 gives three blur rounds, the basic one and two extra, with two blits of pass
  // 0 each. That makes six zeros before the closing passes 1 and 2.
  EXPECT_EQ(Passes(), (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 2}));
  std::vector<engine::Vector4> offsets;
  engine::RenderCommand last;
  for (const auto& c : Of(Kind::Blit))
    if (c.material) {
      // The direction alternates from blit to blit, so each logged command has to show the values
      // of its own draw and not the last ones written.
      if (c.pass == 0) offsets.push_back(c.material->GetVector("_offsets"));
      last = c;
    }
  const engine::Vector4 v{0, 1, 0, 0}, h{1, 0, 0, 0};
  EXPECT_EQ(offsets, (std::vector<engine::Vector4>{v, h, v, h, v, h}));
  EXPECT_EQ(last.material->GetFloat("_OutlineStrength"), 3);
  EXPECT_NE(last.material->GetTexture("_BlurTex"), nullptr);
  EXPECT_EQ(engine::RenderTexture::TemporariesInUse(), 0);

  // With no extra passes the blur still runs one vertical and one horizontal pass.
  outline->iteration = 0;
  // Setting iteration has to follow targetObject, which would put it back to 2. With 0 a single
  // round remains: two blits of pass 0, then 1 and 2.
  Frame();
  EXPECT_EQ(Passes(), (std::vector<int>{0, 0, 1, 2}));

  // A target drawn by colliders alone gives an empty silhouette.
  engine::GameObject* colliders = engine::GameObject::Create("Colliders");
  engine::GameObject::Create("WheelCollider")->transform().SetParent(&colliders->transform());
  colliders->transform().GetChild(0)->gameObject()->AddComponent<engine::Renderer>();
  // The renderer sits on a child whose name marks it as a collider, so the target is set and yet
  // contributes no draw.
  outline->targetObject(colliders);
  Frame();
  EXPECT_TRUE(Drawn().empty());

  // Disabling frees the silhouette texture; nothing switches the outline off but a null target.
  outline->SetEnabled(false);
  EXPECT_EQ(outline->renderTexture, nullptr);
  EXPECT_EQ(outline->outlineMaterial, nullptr);
  // Enabled again before the target is cleared, so the lack of passes below comes from the null
  // target and not from a disabled component.
  outline->SetEnabled(true);
  outline->targetObject(nullptr);
  Frame();
  EXPECT_TRUE(Passes().empty());
}

TEST_F(ImageEffectsTest, TheGlitchDrawsOnlyMeshesWithTheCarMaterialAndWritesItsFiveValues) {
  auto* glitch = cameraGo->AddComponent<ModelDitherEffectCmdBuffer>();
  glitch->shader = engine::Shader::Find("Unlit/Color");
  glitch->_targetObject = target;
  // Without the car material nothing is drawn.
  Frame();
  EXPECT_TRUE(Passes().empty());
  EXPECT_TRUE(Drawn().empty());

  glitch->m_carMaterial = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
  // Of the five values checked below, this is the one the test sets itself; the other four must
  // arrive without its help.
  glitch->GlitchRate = 0.5f;
  Frame();
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"Mesh"}));
  EXPECT_EQ(Passes(), (std::vector<int>{0, 1}));
  // The values are read from the car material itself rather than from a logged command, so the
  // effect has to write them into the material it was given.
  const engine::Material& m = *glitch->m_carMaterial;
  EXPECT_EQ(m.GetFloat("_GlitchInterval"), 5);
  EXPECT_EQ(m.GetFloat("_GlitchRate"), 0.5f);
  EXPECT_EQ(m.GetFloat("_ResHorizontal"), 640);
  EXPECT_EQ(m.GetFloat("_ResVertical"), 480);
  EXPECT_EQ(m.GetFloat("_OffsetIntensity"), 1);
  EXPECT_EQ(engine::RenderTexture::TemporariesInUse(), 0);
}

TEST_F(ImageEffectsTest, TheBloomBlursTheBrightPartsWithAGrowingBlurAndCopiesWithoutAShader) {
  auto* bloom = cameraGo->AddComponent<Bloom>();
  Frame();
  EXPECT_TRUE(Passes().empty());
  EXPECT_FALSE(Of(Kind::Blit).empty());

  bloom->shader = engine::Shader::Find("Unlit/Color");
  Frame();
  // Pass 0 comes first, then three rounds of passes 1 and 2, and pass 3 closes the frame.
  EXPECT_EQ(Passes(), (std::vector<int>{0, 1, 2, 1, 2, 1, 2, 3}));
  std::vector<float> sizes;
  for (const auto& c : Of(Kind::Blit))
    if (c.material && c.pass == 1) sizes.push_back(c.material->GetFloat("_BlurSize"));
  ASSERT_EQ(sizes.size(), 3u);
  // The blur grows by 0.6 a round: 1 + 1 * 0.6 = 1.6 and 1 + 2 * 0.6 = 2.2. The first size is
  // counted but not compared.
  EXPECT_FLOAT_EQ(sizes[1], 1.6f);
  EXPECT_FLOAT_EQ(sizes[2], 2.2f);
  // This must be a copy, because the vector returned by Of is gone at the end of the statement.
  // The first blit already goes to a target of half the screen width.
  const engine::RenderCommand first = Of(Kind::Blit).front();
  EXPECT_EQ(first.target->width, 568);
  EXPECT_EQ(first.material->GetFloat("_LuminanceThreshold"), 0.6f);
  // Each temporary texture taken for the blur rounds must be given back within the frame, or they
  // would pile up from frame to frame.
  EXPECT_EQ(engine::RenderTexture::TemporariesInUse(), 0);
}

}  // namespace
