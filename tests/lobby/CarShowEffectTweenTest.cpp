// The car's appear and disappear sweep on a body built of engine objects: the
// clip height through the materials that take it, the body's frame matrix,
// the effects switched off while it runs, and its finish callback.
#include <cmath>

#include "engine/render/Render.h"
#include "framework/core/FrameworkTest.h"
#include "lobby/CarShowEffectTween.h"

namespace {

class CarShowEffectTweenTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    body = engine::GameObject::Create("Body");
    body->transform().SetPosition({2, 0.5f, 3});
    body->transform().SetEulerAngles({0, 90, 0});
    swept = MaterialOn(body, true);
    engine::GameObject* glass = engine::GameObject::Create("Glass", body);
    plain = MaterialOn(glass, false);
    effect = engine::GameObject::Create("Sparks", body);
    effect->AddComponent<engine::ParticleSystem>();
    // As the body's view sets it up: off until a sweep plays it, on game time.
    tween = body->AddComponent<CarShowEffectTween>();
    tween->SetEnabled(false);
    tween->ignoreTimeScale = false;
  }

  static engine::Material* MaterialOn(engine::GameObject* go, bool takesTheSweep) {
    auto material = engine::Material::Create(nullptr);
    if (takesTheSweep) material->SetFloat(CarShowEffectTween::kMaskYOffset, 1.5f);
    auto* renderer = go->AddComponent<engine::Renderer>();
    renderer->SetSharedMaterial(material);
    return renderer->GetMaterial();
  }
  static void Frames(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kStep) engine::Engine::Frame(kStep);
  }
  float Height() const { return tween->Materials().front()->GetFloat(CarShowEffectTween::kMaskYOffset); }

  static constexpr float kStep = 1.0f / 30.0f;
  engine::GameObject* body = nullptr;
  engine::GameObject* effect = nullptr;
  engine::Material* swept = nullptr;
  engine::Material* plain = nullptr;
  CarShowEffectTween* tween = nullptr;
};

TEST_F(CarShowEffectTweenTest, AShowPlayedAsTheCarIsBuiltEndsWithTheCarWholeAndItsEffectsOn) {
  int finished = 0;
  tween->Show(CarShowEffectTween::OnCarTweenFinish::FromFunction([&] { ++finished; }));
  engine::Engine::Frame(kStep);  // the start hook runs after the Show
  EXPECT_FALSE(effect->ActiveSelf());
  Frames(0.3f);
  EXPECT_GT(Height(), CarShowEffectTween::kHiddenHeight);
  EXPECT_LT(Height(), CarShowEffectTween::kShownHeight);
  EXPECT_EQ(finished, 0);
  Frames(0.4f);
  EXPECT_FLOAT_EQ(Height(), CarShowEffectTween::kShownHeight);
  EXPECT_TRUE(effect->ActiveSelf());
  EXPECT_EQ(finished, 1);
  // Only materials that take the sweep get the height and the frame.
  EXPECT_FALSE(plain->HasProperty(CarShowEffectTween::kMaskYOffset));
  EXPECT_FALSE(plain->HasProperty(CarShowEffectTween::kObjectToMyWorld));
  ASSERT_TRUE(swept->HasProperty(CarShowEffectTween::kObjectToMyWorld));
  const engine::Matrix4x4 m = swept->GetMatrix(CarShowEffectTween::kObjectToMyWorld);
  const float a = 90 * -3.14f / 180;
  EXPECT_NEAR(m.m[0][0], std::cos(a), 1e-3f);
  EXPECT_NEAR(m.m[0][2], std::sin(a), 1e-3f);
  EXPECT_NEAR(m.m[2][0], -std::sin(a), 1e-3f);
  EXPECT_NEAR(m.m[0][3], -2, 1e-4f);
  EXPECT_NEAR(m.m[1][3], -0.5f, 1e-4f);
  EXPECT_NEAR(m.m[2][3], -3, 1e-4f);
  EXPECT_EQ(m.m[3][3], 1);
  // Hiding sweeps down in 0.45 s; the effects are back on at its end.
  tween->Hide();
  engine::Engine::Frame(kStep);
  EXPECT_FALSE(effect->ActiveSelf());
  Frames(0.45f);
  EXPECT_FLOAT_EQ(Height(), CarShowEffectTween::kHiddenHeight);
  EXPECT_TRUE(effect->ActiveSelf());
  EXPECT_EQ(finished, 1);
}

}  // namespace
