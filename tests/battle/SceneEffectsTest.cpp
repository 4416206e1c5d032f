// The small scene effects: the turned light direction on the shared material,
// the texture scroll, the self-destroying particle effect, the look keywords
// and the field-of-view copy.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/ChangeColorSwitch.h"
#include "battle/RenderCameraScript.h"
#include "battle/RoleLight.h"
#include "battle/UVScrollerAndAnimator.h"
#include "battle/autoDesPs.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/render/Render.h"
#include "framework/core/FrameworkTest.h"

namespace {

class SceneEffectsTest : public FrameworkTest {};

TEST_F(SceneEffectsTest, RoleLightTurnsTheLightByTheYawWithPiTakenAsThreePointOneFour) {
  engine::GameObject* role = engine::GameObject::Create("Role");
  role->transform().SetPosition({3, 1, 2});
  role->transform().SetEulerAngles({0, 180, 0});
  // Both skinned children share this one material, so a single read of it shows what RoleLight
  // wrote.
  auto shared = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
  for (const char* name : {"Body", "Hair"}) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform().SetParent(&role->transform());
    child->AddComponent<engine::SkinnedMeshRenderer>()->sharedMaterial = shared;
  }
  engine::GameObject* plain = engine::GameObject::Create("Shadow");
  plain->transform().SetParent(&role->transform());
  // A separate material on a plain Renderer shows that the direction reaches the skinned meshes
  // and leaves other renderers under the same role at zero.
  auto other = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
  plain->AddComponent<engine::Renderer>()->sharedMaterial = other;
  auto* light = role->AddComponent<RoleLight>();
  light->lightDir = {1, 0, 0};
  // Adding the component writes nothing yet; the vector appears with the next frame.
  EXPECT_EQ(shared->GetVector("_LightDir"), (engine::Vector4{0, 0, 0, 0}));
  engine::Engine::Frame(0.02f);
  const engine::Vector4 d = shared->GetVector("_LightDir");
  // Slightly less than half a turn; the position does not enter a direction.
  EXPECT_NEAR(d.x, std::cos(3.14f), 1e-6f);
  // sin(3.14) is about 0.0016, so z comes out near -0.0016. An exact pi would give about 0, far
  // outside the 1e-6 tolerance, so this line and the sign check below pin the constant.
  EXPECT_NEAR(d.z, -std::sin(3.14f), 1e-6f);
  EXPECT_LT(d.z, 0);
  EXPECT_EQ(d.y, 0);
  EXPECT_EQ(d.w, 0);
  // The matrix does hold the role's x position, negated, in its translation column. With w at 0
  // that column adds nothing, which is why d.x is near -1 and not -4.
  EXPECT_NEAR(light->lightRotMat.m[0][3], -3, 1e-6f);
  EXPECT_EQ(other->GetVector("_LightDir"), (engine::Vector4{0, 0, 0, 0}));
}

TEST_F(SceneEffectsTest, UVScrollerOffsetsGrowWithTimeAndTheScaleShowsOneTile) {
  engine::GameObject* go = engine::GameObject::Create("Belt");
  auto* r = go->AddComponent<engine::Renderer>();
  r->SetSharedMaterial(engine::Material::Create(engine::Shader::Find("Unlit/Color")));
  // Taken before the scroller runs, so the last check looks at the original material and not at
  // the renderer's copy.
  auto shared = r->sharedMaterial;
  auto* scroller = go->AddComponent<UVScrollerAndAnimator>();
  // Only the x speed is set: 2 per second over 1 s gives offset 2. The y offset of 0.5 and the
  // 1/24 scale come from the component's own defaults.
  scroller->speedX = 2;
  // Ten frames of 0.1 s, the first included.
  for (int i = 0; i < 10; ++i) engine::Engine::Frame(0.1f);
  const engine::Material* own = r->GetMaterial();
  EXPECT_NEAR(own->GetTextureOffset("_MainTex").y, 0.5f, 1e-4f);
  EXPECT_NEAR(own->GetTextureOffset("_MainTex").x, 2.0f, 1e-4f);
  EXPECT_FLOAT_EQ(own->GetTextureScale("_MainTex").x, 1.0f / 24);
  EXPECT_FLOAT_EQ(own->GetTextureScale("_MainTex").y, 1);
  // The renderer's own copy, never the shared material.
  EXPECT_EQ(shared->GetTextureOffset("_MainTex"), (engine::Vector2{0, 0}));
}

TEST_F(SceneEffectsTest, AutoDesPsDestroysAfterTheParticlesTimeUnlessParticlesAreAlreadyOut) {
  const auto effect = [](int alive) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* go = engine::GameObject::Create("Effect");
    go->transform().SetParent(&root->transform());
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->duration = 0.5f;
    ps->startLifetime = 0.3f;
    ps->startDelay = 0.2f;
    ps->particleCount = alive;
    go->AddComponent<engine::Renderer>();  // not particles alone: only autoDesPs destroys it
    // Only the effect that starts without particles also takes its root with it.
    go->AddComponent<autoDesPs>()->destroyRoot = alive == 0;
    return std::pair{root, go};
  };
  // Handles: a destroyed object is freed, and a handle then reads none instead of freed memory.
  const auto [rootPtr, freshPtr] = effect(0);
  const auto [root2Ptr, alivePtr] = effect(3);
  const engine::Handle<engine::GameObject> root(rootPtr), fresh(freshPtr), root2(root2Ptr), alive(alivePtr);
  engine::Engine::Frame(0.02f);
  // The wait is duration plus lifetime plus delay: 0.5 + 0.3 + 0.2 = 1.0 s.
  EXPECT_FLOAT_EQ(fresh->GetComponent<autoDesPs>()->myTime, 1.0f);
  // With the frame above this makes 46 frames, 0.92 s, just short of the 1.0 s wait. The ten
  // frames further down bring it to 1.12 s, past it.
  for (int i = 0; i < 45; ++i) engine::Engine::Frame(0.02f);
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(fresh->IsDestroyed());
  for (int i = 0; i < 10; ++i) engine::Engine::Frame(0.02f);
  EXPECT_FALSE(fresh);
  EXPECT_FALSE(root);
  ASSERT_TRUE(alive && root2);
  EXPECT_FALSE(alive->IsDestroyed());
  EXPECT_FALSE(root2->IsDestroyed());
}

TEST_F(SceneEffectsTest, ChangeColorSwitchTurnsTheBattleLookOnAndTheLobbyLookBackWhenDisabled) {
  // Keywords are global state. With the lobby keyword off from the start, finding it on at the end
  // proves that disabling the component enabled it.
  engine::ShaderGlobals::DisableKeyword("MY_multi_ui");
  engine::GameObject* go = engine::GameObject::Create("Look");
  auto* sw = go->AddComponent<ChangeColorSwitch>();
  // No frame runs in this test: the keywords switch within AddComponent and SetEnabled themselves.
  EXPECT_TRUE(engine::ShaderGlobals::IsKeywordEnabled("MY_multi_battle"));
  EXPECT_FALSE(engine::ShaderGlobals::IsKeywordEnabled("MY_multi_ui"));
  sw->SetEnabled(false);
  EXPECT_FALSE(engine::ShaderGlobals::IsKeywordEnabled("MY_multi_battle"));
  EXPECT_TRUE(engine::ShaderGlobals::IsKeywordEnabled("MY_multi_ui"));
}

TEST_F(SceneEffectsTest, RenderCameraScriptCopiesTheFieldOfViewOnceStarted) {
  engine::GameObject* main = engine::GameObject::Create("3DCamera");
  auto* mainCam = main->AddComponent<engine::Camera>();
  engine::GameObject* go = engine::GameObject::Create("RenderCamera");
  auto* own = go->AddComponent<engine::Camera>();
  auto* script = go->AddComponent<RenderCameraScript>();
  mainCam->fieldOfView = 40;
  engine::Engine::Frame(0.02f);
  // Nothing is copied before startSync, so the camera keeps its default of 60 although the main
  // one is at 40.
  EXPECT_EQ(own->fieldOfView, 60);
  script->startSync(mainCam);
  // Calling stopSync straight after startSync does not end the copying: the 25 set afterwards
  // still arrives with the next frame. It also shows that the value is read during the frame, not
  // just once at the start.
  script->stopSync();
  mainCam->fieldOfView = 25;
  engine::Engine::Frame(0.02f);
  EXPECT_EQ(own->fieldOfView, 25);
}

}  // namespace
