// The lobby camera on the main screen after a real sign-in: its preset moves,
// the main screen's orbit limits, and where taps on the scene lead.
#include <cmath>
#include <optional>

#include "framework/core/ClientConstData.h"
#include "framework/core/GameLayers.h"
#include "framework/core/UtilsSystem.h"
#include "guide/BeginnerGuideSystem.h"
#include "lobby/LobbyCameraEntity.h"
#include "lobby/LobbyFixture.h"
#include "lobby/LobbyVehicleEntity.h"
#include "screens/AssemblyUISystem.h"
#include "screens/LootUISystem.h"
#include "screens/MainUISystem.h"

namespace {

constexpr float kRadToDeg = 57.29578f;

float Yaw(const engine::Vector3& v) { return std::atan2(v.x, v.z) * kRadToDeg; }

float AngleStep(float from, float to) {
  float d = to - from;
  while (d > 180) d -= 360;
  while (d < -180) d += 360;
  return std::fabs(d);
}

class LobbyCameraEntityTest : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    StartServer(TablesWithoutCrowns());
    ASSERT_TRUE(SignIn("camera"));
    camera = Lobby()->LobbyCamera();
    ASSERT_NE(camera, nullptr);
    Frames(1.6f);  // the main screen's swing has ended and the camera has settled
  }

  engine::Vector3 CameraPosition() const { return Camera3D()->transform().Position(); }

  void ExpectAt(const engine::Vector3& target, const engine::Vector3& position, float fieldOfView, const char* name) {
    const engine::Vector3 at = CameraPosition();
    EXPECT_LT(engine::Vector3::Distance(at, position), 0.05f) << name << " at " << at.ToString();
    const engine::Vector3 facing = (target - at).Normalized();
    EXPECT_GT(engine::Vector3::Dot(Camera3D()->transform().Forward(), facing), 0.9999f) << name;
    EXPECT_NEAR(Camera3D()->fieldOfView, fieldOfView, 1e-3f) << name;
  }

  // The screen point of the shown car's body, where the finger presses the car.
  engine::Vector2 CarOnScreen() {
    engine::GameObject* root = Lobby()->GetCurrentShowCar()->m_RootTransform.Get();
    const engine::Vector3 s = Camera3D()->WorldToScreenPoint(root->transform().Position() + engine::Vector3{0, 0.55f, 0});
    return FingerAt(root, {s.x, s.y});
  }

  std::shared_ptr<LobbyCameraEntity> camera;
};

TEST_F(LobbyCameraEntityTest, ThePresetsAreReachedAfterTheirDurations) {
  using C = ClientConstData;
  ExpectAt(C::MainTargetPos, C::MainCameraPos, C::MainFieldOfView, "Main on entry");
  struct Preset {
    const char* name;
    engine::Vector3 target, position;
    float fieldOfView, seconds;
  };
  const Preset presets[] = {
      {"QuickMatch", C::QuickMatchTargetPos, C::QuickMatchCameraPos, C::QuickMatchFieldOfView, 0.6f},
      {"Loot", C::LootTargetPos, C::LootCameraPos, C::LootFieldOfView, 0.4f},
      {"Main", C::MainTargetPos, C::MainCameraPos, C::MainFieldOfView, 1.0f},
  };
  for (const Preset& p : presets) {
    int ended = 0;
    camera->ChangeTo(p.target, p.position, p.fieldOfView, p.seconds, false,
                     LobbyCameraEntity::OnCameraMoveEnd::FromFunction([&] { ++ended; }));
    Frames(p.seconds - 0.1f);
    EXPECT_TRUE(camera->IsInMove()) << p.name;
    EXPECT_EQ(ended, 0) << p.name;
    Frames(0.15f);
    EXPECT_FALSE(camera->IsInMove()) << p.name;
    EXPECT_EQ(ended, 1) << p.name;
    EXPECT_NEAR(Camera3D()->fieldOfView, p.fieldOfView, 1e-3f) << p.name;
    // The camera follows its pose smoothly and settles on it.
    Frames(0.6f);
    ExpectAt(p.target, p.position, p.fieldOfView, p.name);
    EXPECT_NEAR(camera->OrbitDistance(), engine::Vector3::Distance(p.target, p.position), 1e-3f) << p.name;
  }
}

TEST_F(LobbyCameraEntityTest, TheMainScreenOrbitsOnlySidewaysAndAtMostItsLimit) {
  const engine::Vector3 start = CameraPosition();
  // A vertical drag on the scene moves nothing.
  DragBy(FingerOnScene({300, 250}), {0, 40}, 8);
  Frames(0.5f);
  EXPECT_LT(engine::Vector3::Distance(CameraPosition(), start), 1e-3f);
  // A fast sideways drag turns the camera about its target (which stands over the pivot) by at
  // most 35 x dt x 5 degrees a frame.
  const float limit = 35 * kStep * 5 + 1e-3f;
  engine::Input::MouseDown(FingerOnScene({300, 250}));
  engine::Engine::Frame(kStep);
  engine::Vector2 at{300, 250};
  float yaw = Yaw(CameraPosition() - camera->CurrentTarget());
  float turned = 0;
  for (int i = 0; i < 10; ++i) {
    at = at + engine::Vector2{60, 25};
    engine::Input::MouseMove(at);
    engine::Engine::Frame(kStep);
    const float now = Yaw(CameraPosition() - camera->CurrentTarget());
    EXPECT_LE(AngleStep(yaw, now), limit) << "frame " << i;
    turned += AngleStep(yaw, now);
    yaw = now;
  }
  engine::Input::MouseUp(at);
  engine::Engine::Frame(kStep);
  EXPECT_GT(turned, 5 * limit);
  Frames(1.0f);
  // The orbit keeps the camera between the main screen's elevations (0 to 70 degrees), so the
  // preset's slightly low camera comes up to the target's height, and keeps the distance.
  const engine::Vector3 offset = CameraPosition() - camera->CurrentTarget();
  EXPECT_NEAR(offset.y, 0, 0.02f);
  EXPECT_NEAR(engine::Vector3::Distance(CameraPosition(), camera->CurrentTarget()),
              engine::Vector3::Distance(ClientConstData::MainCameraPos, ClientConstData::MainTargetPos), 0.02f);
}

TEST_F(LobbyCameraEntityTest, ADragThatStartsOverTheUiNeverOrbits) {
  const engine::Vector3 start = CameraPosition();
  const engine::Vector2 button = FingerOn(At("Main_Panel/Anchor/R/Ani_root/Button_Research"));
  DragBy(button, {-60, 0}, 10);
  Frames(0.5f);
  EXPECT_LT(engine::Vector3::Distance(CameraPosition(), start), 1e-3f);
  EXPECT_FALSE(camera->IsDragging());
}

TEST_F(LobbyCameraEntityTest, TapsOnTheSceneLeadByModeAndLayer) {
  auto guide = gm->BeginnerGuideSystem();
  // Right after a drag ends the gate is shut: the release and a quick tap do nothing.
  DragBy(FingerOnScene({300, 250}), {6, 0}, 3);
  Frames(0.3f);
  const engine::Vector2 car = CarOnScreen();
  DragBy(FingerOnScene({300, 250}), {6, 0}, 3);
  TapAt(car);
  EXPECT_FALSE(HasSystem("AssemblyUISystem"));
  EXPECT_EQ(guide->ClickOnCarCount(), 0);
  // Once it is open, a tap on the shown car opens the garage and tells the guide the layer.
  Frames(0.3f);
  TapAt(CarOnScreen());
  EXPECT_TRUE(HasSystem("AssemblyUISystem"));
  EXPECT_EQ(guide->LastClickOnCarLayer(), kCarLayer);
  EXPECT_EQ(guide->ClickOnCarCount(), 1);
  engine::Engine::Frame(kStep);
  EXPECT_FALSE(gm->GetSystem<MainUISystem>()->Panel()->ActiveSelf());

  // A mode without car routing opens nothing, and the guide still hears of the tap.
  gm->RemoveSystem<AssemblyUISystem>();
  camera->InitCamera(LobbyCameraEntity::LobbyCameraType::LootUi, gm->GetSystem<MainUISystem>(), {}, {}, false);
  Frames(0.3f);
  TapAt(CarOnScreen());
  EXPECT_FALSE(HasSystem("AssemblyUISystem"));
  EXPECT_EQ(guide->ClickOnCarCount(), 2);

  // Back on the main screen with the chest machine out: a tap on it opens the chest screen.
  gm->ShowUISystem<MainUISystem>();
  Lobby()->lootTrans->SetActive(true);
  Frames(1.6f);
  engine::GameObject* machine = Lobby()->lootTrans->Find("lootParentTrans");
  // The machine stands at the screen's right edge, partly behind the buttons: tap where it shows.
  std::optional<engine::Vector2> shown;
  const engine::Vector3 centre = machine->transform().Position();
  const engine::Vector3 towardCamera = (CameraPosition() - centre).Normalized() * 1.4f;
  for (float y = -2.4f; y <= 2.4f && !shown; y += 0.3f) {
    const engine::Vector3 s = Camera3D()->WorldToScreenPoint(centre + towardCamera + engine::Vector3{0, y, 0});
    const engine::Vector2 point{s.x, s.y};
    if (s.z > 0 && Finger::At(machine, point).problem.empty()) shown = point;
  }
  ASSERT_TRUE(shown.has_value());
  TapAt(*shown);
  EXPECT_TRUE(HasSystem("LootUISystem"));
  EXPECT_EQ(guide->LastClickOnCarLayer(), kLobbyObjectLayer);
}

}  // namespace
