// What a player sees of a fight, probed in the drawn picture: the sample quick-match
// level against the local server, launched by dragging the slingshot's knob where a
// finger can press it; with the camera's framing given back by its reset button, both cars
// stay inside the picture through the fight, and each
// shows its colours around its place in the picture at the start, every few seconds of
// the fight and at its end; a part hidden in the scene is
// gone from the picture where it stood; the arena's floor fills the lower part of the
// view; a bullet in flight shows a marker where it is.
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "../support/Finger.h"
#include "../support/PictureProbe.h"
#include "../vehicle/VehicleTestSupport.h"
#include "battle/BattleCameraEntity.h"
#include "battle/BattleSystem.h"
#include "battle/BattlefieldControlSystem.h"
#include "LocalServerFight.h"
#include "SlingshotPull.h"
#include "battle/RoomVehicleEntity.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Render.h"
#include "engine/ui/UiScreen.h"
#include "framework/core/ClientSettings.h"
#include "lobby/LobbySystem.h"
#include "input/Shown.h"
#include "support/NetSystemTest.h"
#include "support/ServerProcess.h"
#include "screens/LoginUISystem.h"
#include "state/CacheSystem.h"
#include "tables/family/ZmTableFamily.h"
#include "vehicle/BodyView.h"

namespace battle_test {
namespace {

using picture_probe::ColourOf;
using picture_probe::FoundAround;
using picture_probe::Lit;

class BattlePictureTest : public LocalServerFight {
 protected:
  // Signs in and starts the sample level up to the slingshot's knob, shown for the aim.
  void AwaitSlingshot() {
    SignIn("painter");
    if (HasFatalFailure()) return;
    BattleSystem::bornSeed = 5;
    auto myCar = gm->CacheSystem()->GetBattleCar();
    auto enemyCar = gm->LogicSystem()->CreateServerCar(vehicle_test::SampleServerCar(78));
    ASSERT_TRUE(myCar && myCar->bodyData);
    runner = gm->AddSystem<BattlefieldControlSystem>(engine::Values{1001, myCar, enemyCar});
    ASSERT_TRUE(AwaitServer([&] { return runner->battleSystem && runner->battleSystem->serverBattleId > 0; }));
    battle = runner->battleSystem;
    ASSERT_TRUE(StepUntil([&] { return battle->status == BattleSystem::Status::Ready; }, 500));
    ASSERT_TRUE(StepUntil(
        [&] { return Shown::Find("BattleSlingshot_Panel/Anchor/R/SlingshotJoystickBG/SlingshotJoystick"); },
        500))
        << "no slingshot knob";
  }

  // Signs in and starts the sample level up to the slingshot's launch, dragged by a finger.
  void StartFight() {
    AwaitSlingshot();
    if (HasFatalFailure()) return;
    // The knob, pulled straight down where a finger finds it.
    PullStraightDown(kStep);
    ASSERT_TRUE(StepUntil([&] { return battle->status == BattleSystem::Status::InGame; }, 500));
  }

  engine::Camera* View() const { return gm->CacheSystem()->Camera3D(); }

  // A world point in the picture (x right, y down); false behind the camera.
  bool Project(const engine::Vector3& world, engine::Vector2& at) const {
    engine::Camera* camera = View();
    if (!camera) return false;
    const engine::Vector3 s = camera->WorldToScreenPoint(world);
    at = {s.x, static_cast<float>(engine::Device::ScreenHeight()) - s.y};
    return s.z > camera->nearClip;
  }

  // Where a car's body centre lies in the picture; false when it lies outside (or behind the camera).
  bool CarInPicture(const RoomVehicleEntity& car, engine::Vector2& at) const {
    BodyView* body = car.bodyView.Get();
    return body && Project(body->transform().Position(), at) && at.x >= 0 &&
           at.x < static_cast<float>(engine::Device::ScreenWidth()) && at.y >= 0 &&
           at.y < static_cast<float>(engine::Device::ScreenHeight());
  }

  // Each car's body centre lies inside the picture with its body's and its parts' colours around it.
  void ExpectCarsShown(const std::string& when) {
    const engine::Picture p = engine::DrawFrame();
    ASSERT_FALSE(battle->RoomVehicleEntities().empty()) << when;
    for (const auto& car : battle->RoomVehicleEntities()) {
      ASSERT_NE(car->bodyView.Get(), nullptr) << when;
      engine::Vector2 at;
      EXPECT_TRUE(CarInPicture(*car, at)) << when << ": a car's centre is out of the picture at " << at.ToString();
      const engine::Color paint = ColourOf(car->m_BodyComponent->Installed().m_ComponentMeshRoot.Get());
      EXPECT_TRUE(FoundAround(p, at, 40, paint)) << when << ": no body colour " << paint.ToString() << " around "
                                                 << at.ToString();
      ASSERT_FALSE(car->m_WheelComponentList.empty());
      const engine::Color metal = ColourOf(car->m_WheelComponentList.front()->Installed().m_ComponentMeshRoot.Get());
      EXPECT_TRUE(FoundAround(p, at, 60, metal)) << when << ": no part colour " << metal.ToString() << " around "
                                                 << at.ToString();
    }
  }

  // The lower quarter of the view shows the floor's colour wherever no UI lies over it.
  void ExpectFloorBelow() {
    engine::GameObject* floor = engine::World::FindByName("Floor");
    ASSERT_NE(floor, nullptr);
    const engine::Color ground = ColourOf(floor);
    const engine::Picture p = engine::DrawFrame();
    int probes = 0, onFloor = 0;
    for (int y = p.Height() * 3 / 4; y < p.Height(); y += 16)
      for (int x = 8; x < p.Width(); x += 16) {
        ++probes;
        onFloor += Lit(p.Pixel(x, y), ground);
      }
    EXPECT_GT(onFloor, probes / 2) << onFloor << " of " << probes << " probes of the lower quarter show the floor";
  }

  std::shared_ptr<BattlefieldControlSystem> runner;
  std::shared_ptr<BattleSystem> battle;
};

TEST_F(BattlePictureTest, WhileAimingTheCancelButtonLiesClearOfBothSidesFigures) {
  AwaitSlingshot();
  using picture_probe::Overlap;
  using picture_probe::Show;
  engine::GameObject* cancel = Shown::Find("BattleSlingshot_Panel/Anchor/R/SlingshotCancel");
  ASSERT_NE(cancel, nullptr);
  const engine::Rect c = engine::ScreenRectOf(cancel);
  // Each side's name, figures and hit-point bar stay in sight while the player aims.
  const std::string top = "Battle_Panel/Anchor/T/PlayerMessage/";
  const std::string figures[] = {
      "Me/Tween/Me_Name/Text_Me_Name",
      "Me/Tween/Image_Me_HPIcon/Text_Me_HPNum",
      "Me/Tween/Image_Me_APIcon/Text_Me_APNum",
      "Me/Tween/AllHP",
      "Enemy/Tween/Enemy_Name/Text_Enemy_Name",
      "Enemy/Tween/Image_Enemy_HPIcon",
      "Enemy/Tween/Image_Enemy_HPIcon/Text_Enemy_HPNum",
      "Enemy/Tween/Image_Enemy_APIcon",
      "Enemy/Tween/Image_Enemy_APIcon/Text_Enemy_APNum",
      "Enemy/Tween/AllHP",
  };
  for (const std::string& figure : figures) {
    engine::GameObject* shown = Shown::Find(top + figure);
    ASSERT_NE(shown, nullptr) << figure;
    const engine::Rect r = engine::ScreenRectOf(shown);
    EXPECT_FALSE(Overlap(c, r)) << "the cancel button " << Show(c) << " covers " << figure << " " << Show(r);
  }
  // Nor does it reach into the knob's field, where a pull that goes on is no cancel.
  const engine::Rect field = engine::ScreenRectOf(Shown::Find("BattleSlingshot_Panel/Anchor/R/SlingshotJoystickBG"));
  EXPECT_FALSE(Overlap(c, field)) << "the cancel button " << Show(c) << " reaches into the knob's field " << Show(field);
}

TEST_F(BattlePictureTest, TheFightShowsItsCarsFloorAndBulletsWhereTheyAre) {
  StartFight();
  ASSERT_TRUE(battle);

  ExpectCarsShown("at the start");

  // A part hidden in the scene leaves the picture where it stood: the first of my car's parts whose
  // colour shows at its own projection.
  {
    const auto car = battle->GetMyVehicleEntity();
    ASSERT_TRUE(car);
    std::vector<BaseComponent*> parts;
    for (const auto& w : car->m_WeaponComponentList) parts.push_back(w.get());
    for (const auto& w : car->m_WheelComponentList) parts.push_back(w.get());
    const engine::Picture before = engine::DrawFrame();
    bool tried = false;
    for (BaseComponent* part : parts) {
      engine::GameObject* meshes = part->Installed().m_ComponentMeshRoot.Get();
      if (!meshes) continue;
      engine::Renderer* r = meshes->GetComponentInChildren<engine::Renderer>();
      if (!r || !r->sharedMaterial) continue;
      engine::Vector2 at;
      if (!Project(r->WorldBoundsCenter(), at)) continue;
      const engine::Color shown = before.Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
      if (!Lit(shown, r->sharedMaterial->color)) continue;
      meshes->SetActive(false);
      const engine::Picture after = engine::DrawFrame();
      meshes->SetActive(true);
      const engine::Color now = after.Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
      EXPECT_NE(now.ToString(), shown.ToString()) << "the hidden part still shows at " << at.ToString();
      tried = true;
      break;
    }
    EXPECT_TRUE(tried) << "no part of the car shows at its own projection";
  }

  // A bullet in flight: a marker where it is.
  {
    engine::GameObject* bullet = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
          for (engine::ParticleSystem* ps : engine::World::FindObjectsOfType<engine::ParticleSystem>()) {
            engine::GameObject* root = ps->gameObject();
            while (root->Parent()) root = root->Parent();
            if (root->Name().rfind("Bullet_", 0) == 0 || root->Name().rfind("Shell_", 0) == 0) {
              bullet = root;
              return true;
            }
          }
          return false;
        },
        50 * 60))
        << "no bullet was fired";
    engine::Vector2 at;
    ASSERT_TRUE(Project(bullet->transform().Position(), at));
    const engine::Picture p = engine::DrawFrame();
    int marker = 0;
    for (int y = static_cast<int>(at.y) - 8; y <= static_cast<int>(at.y) + 8; ++y)
      for (int x = static_cast<int>(at.x) - 8; x <= static_cast<int>(at.x) + 8; ++x) {
        const engine::Color c = p.Pixel(x, y);
        marker += (c.r > 0.9f && c.g > 0.45f && c.g < 0.75f && c.b < 0.3f) ||
                  (std::fabs(c.r - 0.55f) < 0.05f && std::fabs(c.g - 0.55f) < 0.05f && std::fabs(c.b - 0.55f) < 0.05f);
      }
    EXPECT_GT(marker, 4) << "no marker at the bullet's place " << at.ToString();
  }

  // The slingshot's drag took the camera by hand, as any drag does; the reset-camera button, tapped
  // where a finger finds it, gives the framing back to the camera, which then follows both cars
  // once it has swung round (a second).
  ASSERT_TRUE(battle->battleCameraEntity);
  EXPECT_FALSE(battle->battleCameraEntity->isAutoRotationZoom);
  engine::GameObject* reset = Shown::Find("Battle_Panel/Anchor/TL/ResetCameraBtn");
  ASSERT_NE(reset, nullptr) << "no reset-camera button after the slingshot";
  engine::Input::Click(FingerOn(reset));
  ASSERT_TRUE(StepUntil([&] { return battle->battleCameraEntity->isAutoRotationZoom; }, 50));
  EXPECT_FALSE(reset->ActiveSelf());
  StepUntil([] { return false; }, 50);

  // The rest of the fight: both cars' centres stay inside the picture at every step, and their
  // colours show around them every few seconds (the middle of the fight among them).
  int steps = 0;
  std::string lost;
  ASSERT_TRUE(StepUntil(
      [&] {
        ++steps;
        for (const auto& car : battle->RoomVehicleEntities()) {
          engine::Vector2 at;
          if (lost.empty() && !CarInPicture(*car, at))
            lost = "step " + std::to_string(steps) + ": a car's centre lies at " + at.ToString();
        }
        if (steps % 150 == 0 && battle->status == BattleSystem::Status::InGame) {
          ExpectCarsShown("after " + std::to_string(steps * kStep) + " s more");
          // Once the camera frames the fight from above the side, the floor fills the view's foot.
          if (steps == 150) ExpectFloorBelow();
        }
        return battle->status != BattleSystem::Status::InGame;
      },
      60 * 50 * 4));
  EXPECT_TRUE(lost.empty()) << lost;
  EXPECT_GE(steps, 300) << "the fight was over too soon to see its middle";
  ExpectCarsShown("at the end");
}

}  // namespace
}  // namespace battle_test
