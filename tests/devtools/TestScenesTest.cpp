// The developer's sample scenes as a developer uses them: loaded from the package, their
// panels pressed where a finger could, their spheres tapped and dragged on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "devtools/DebuggerInformation.h"
#include "devtools/TestBehaviours.h"
#include "devtools/TestShowcases.h"
#include "engine/input/Input.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Render.h"
#include "engine/resources/Scenes.h"
#include "framework/core/FrameworkTest.h"
#include "framework/tween/ZmTweenRotation.h"
#include "input/Shown.h"
#include "support/Finger.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kStep = 0.02f;

class TestScenesTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    engine::Input::Reset();
    engine::Device::SetScreenSize(1136, 640);
    engine::Engine::SetFixedDeltaTime(kStep);
  }

  /// Loads a sample scene as the game loads one and runs its first frame.
  static void Load(const std::string& scene) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(scene)) << scene;
    engine::Engine::Frame(kStep);
  }
  static bool RunUntil(const std::function<bool()>& done, float limitSeconds) {
    for (float t = 0; t < limitSeconds; t += kStep) {
      if (done()) return true;
      engine::Engine::Frame(kStep);
    }
    return done();
  }
  static void RunFor(float seconds) { engine::Engine::Frames(static_cast<int>(std::lround(seconds / kStep)), kStep); }
  static GameObject* At(const std::string& path) { return Shown::Find(path); }
  static void Tap(const std::string& path) {
    GameObject* go = At(path);
    ASSERT_NE(go, nullptr) << path;
    engine::Input::Click(FingerOn(go));
    engine::Engine::Frame(kStep);
  }
  static void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
  }
  static std::size_t Count(const std::string& name) {
    std::size_t n = 0;
    for (GameObject* root : engine::World::Roots()) n += root->Name() == name && !root->IsDestroyed();
    return n;
  }

  engine::LogCapture log;
};

TEST_F(TestScenesTest, RestartPutsOneFreshPairOfCarsThatChaseEachOther) {
  Load("TestChase");
  GameObject* car1 = At("ChaseTest/Car1");
  ASSERT_NE(car1, nullptr);
  auto* chase1 = car1->GetComponent<TestPhysics>();
  ASSERT_NE(chase1, nullptr);
  EXPECT_EQ(chase1->target.Get(), At("ChaseTest/Car2"));
  EXPECT_EQ(chase1->wheelColliders.size(), 4u);
  ASSERT_NE(chase1->wheelColliders[0].Get(), nullptr);
  RunFor(1);
  EXPECT_GT(chase1->points.size(), 40u);
  // The running cars steer towards each other.
  EXPECT_NE(chase1->wheelColliders[0]->SteerAngle(), 0);

  Tap("ChaseTest/Canvas/Panel/Button1");
  EXPECT_EQ(At("ChaseTest/Car1"), nullptr);
  EXPECT_EQ(At("ChaseTest/Car2"), nullptr);
  RunFor(1);
  // A second press before the fresh cars come: the pair the first press makes gives way to
  // the second's, so one pair runs.
  Tap("ChaseTest/Canvas/Panel/Button1");
  RunFor(0.9f);
  EXPECT_EQ(Count("ChaseCar1(Clone)"), 0u);
  ASSERT_TRUE(RunUntil([] { return Count("ChaseCar1(Clone)") > 0; }, 0.5f));
  // Held weakly: the replaced pair may be gone within the frame that destroys it.
  const engine::Handle<GameObject> first(At("ChaseCar1(Clone)"));
  ASSERT_TRUE(first);
  ASSERT_TRUE(RunUntil([&] { return !first || first->IsDestroyed(); }, 1.2f));
  RunFor(0.5f);
  EXPECT_EQ(Count("ChaseCar1(Clone)"), 1u);
  EXPECT_EQ(Count("ChaseCar2(Clone)"), 1u);
  GameObject* fresh1 = At("ChaseCar1(Clone)");
  GameObject* fresh2 = At("ChaseCar2(Clone)");
  ASSERT_NE(fresh1, nullptr);
  ASSERT_NE(fresh2, nullptr);
  auto* chaseA = fresh1->GetComponent<TestPhysics>();
  auto* chaseB = fresh2->GetComponent<TestPhysics>();
  EXPECT_EQ(chaseA->target.Get(), fresh2);
  EXPECT_EQ(chaseB->target.Get(), fresh1);
  // Their paths start with them: half a second of steps.
  EXPECT_GT(chaseA->points.size(), 15u);
  EXPECT_LT(chaseA->points.size(), 40u);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0u);
}

TEST_F(TestScenesTest, ReloadGoesToTheFirstSceneOfTheBuild) {
  ASSERT_FALSE(engine::SceneManager::BuildScenes().empty());
  const std::string first = engine::SceneManager::BuildScenes()[0];
  EXPECT_EQ(first, "Login");
  auto row = [](const std::string& title) {
    for (const auto& [t, value] : DebuggerSceneInfo().Rows())
      if (t == title) return value;
    return std::string("<none>");
  };
  Load("TestChase");
  // The overlay's scene page: a test scene is not in the build.
  EXPECT_EQ(row("Active Scene Build Index:"), "-1");
  EXPECT_EQ(row("Scene Count In Build Settings:"), std::to_string(engine::SceneManager::BuildScenes().size()));
  Tap("ChaseTest/Canvas/Panel/Button2");
  ASSERT_TRUE(RunUntil([&] { return engine::SceneManager::ActiveSceneName() == first; }, 2));
  EXPECT_EQ(At("ChaseTest"), nullptr);
  EXPECT_EQ(row("Active Scene Build Index:"), "0");
  // An index the build does not have loads nothing and says so.
  EXPECT_EQ(engine::SceneManager::LoadSceneByIndexAsync(99), nullptr);
  EXPECT_TRUE(log.Contains("Scene with build index 99 couldn't be loaded"));
}

TEST_F(TestScenesTest, ATapOnTheFirstSphereFliesTheCameraInAndStopsTheSpin) {
  Load("TestSpheres");
  GameObject* camera = At("StarShow/Main Camera");
  GameObject* spheres = At("StarShow/Spheres");
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(spheres, nullptr);
  const Vector3 start = camera->transform().Position();
  // A tap beside the spheres is heard but flies nowhere.
  engine::Input::Click(FingerOnScene({60, 600}));
  RunFor(1.2f);
  EXPECT_EQ(log.Count("TapGesture"), 1u);
  ExpectNear(camera->transform().Position(), start);

  engine::Input::Click(FingerOn(At("StarShow/Spheres/Sphere1")));
  engine::Engine::Frame(kStep);
  EXPECT_EQ(log.Count("TapGesture"), 2u);
  RunFor(0.5f);
  for (engine::Transform* child : spheres->transform().Children())
    EXPECT_TRUE(child->gameObject()->GetComponent<ZmTweenRotation>()->Enabled()) << child->gameObject()->Name();
  RunFor(0.7f);
  ExpectNear(camera->transform().LocalPosition(), spheres->transform().LocalPosition() + Vector3{1.5f, 0.6f, 2.37f});
  for (engine::Transform* child : spheres->transform().Children())
    EXPECT_FALSE(child->gameObject()->GetComponent<ZmTweenRotation>()->Enabled()) << child->gameObject()->Name();

  // The second button turns the sphere until its second cube stands where the target is.
  GameObject* sphere = At("StarShow/Spheres/Sphere1");
  Tap("StarShow/Canvas/Panel/Button2");
  RunFor(1.1f);
  const Vector3 cube = sphere->transform().LocalRotation() * sphere->Find("Cube2")->transform().LocalPosition();
  ExpectNear(cube, sphere->Find("Target")->transform().LocalPosition());
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0u);
}

TEST_F(TestScenesTest, ADragTurnsTheSpheresByItsSidewaysMove) {
  Load("TestSpheres");
  GameObject* spheres = At("StarShow/Spheres");
  ASSERT_NE(spheres, nullptr);
  engine::Input::Drag({300, 300}, {500, 300}, 4);
  RunFor(0.3f);
  EXPECT_EQ(log.Count("Started"), 1u);
  EXPECT_TRUE(log.Contains("Updated : ("));
  EXPECT_EQ(log.Count("Ended"), 1u);
  // 200 pixels to the right in all, a twentieth of a degree each.
  EXPECT_NEAR(spheres->transform().LocalEulerAngles().y, 10, 0.6f);
}

TEST_F(TestScenesTest, MemoryLoadsCopyTheHitEffectAndTheWheelStandShowsItsWheel) {
  Load("TestLoads");
  GameObject* stand = At("WheelStand");
  ASSERT_NE(stand, nullptr);
  GameObject* wheel = stand->Find("Car_Wheel_03(Clone)");
  ASSERT_NE(wheel, nullptr);
  // Put under the stand where the template places it in the world.
  ExpectNear(wheel->transform().Position(), {0, 0, 0});

  auto* gc = At("GC")->GetComponent<TestGC>();
  ASSERT_NE(gc, nullptr);
  gc->TestOneLoad();
  RunFor(0.9f);
  EXPECT_TRUE(gc->goList.empty());
  RunFor(0.2f);
  EXPECT_EQ(gc->goList.size(), 100u);
  EXPECT_EQ(Count("FX_Car_Weapon_003_Hit(Clone)"), 100u);

  gc->TestDynamicLoad();
  gc->TestVector3();
  RunFor(1.1f);
  EXPECT_EQ(gc->goList.size(), 200u);
  EXPECT_EQ(Count("FX_Car_Weapon_003_Hit"), 100u);
  RunFor(1);
  // The list forgets them; the scene keeps them.
  EXPECT_TRUE(gc->goList.empty());
  EXPECT_EQ(Count("FX_Car_Weapon_003_Hit"), 100u);
  EXPECT_EQ(Count("FX_Car_Weapon_003_Hit(Clone)"), 100u);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0u);
}

TEST_F(TestScenesTest, TheDynamicLoadUnloadsWhatNothingUsesAndKeepsWhatTheCopiesUse) {
  Load("TestLoads");
  auto* gc = At("GC")->GetComponent<TestGC>();
  ASSERT_NE(gc, nullptr);
  auto loaded = [](const std::string& path) {
    for (const auto& asset : engine::Resources::Loaded())
      if (asset->Path() == path) return true;
    return false;
  };
  const std::string idle = "Audio/UI/ui_button";
  ASSERT_NE(engine::Resources::Load(idle), nullptr);
  gc->TestDynamicLoad();
  RunFor(1.1f);
  EXPECT_TRUE(loaded(idle));
  RunFor(1);
  EXPECT_FALSE(loaded(idle));
  // The copies left in the scene still use the effect and its material.
  EXPECT_TRUE(loaded(TestGC::kEffect));
  EXPECT_TRUE(loaded("Effects/Materials/FX_Car_Weapon_003_Hit"));
  EXPECT_EQ(Count("FX_Car_Weapon_003_Hit"), 100u);
}

}  // namespace
