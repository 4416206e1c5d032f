#pragma once
// A fresh fight for the slingshot and camera tests: a 1136 x 640 screen, the
// ground on the layer "Plane", the 3D camera with its recognisers and camera
// view, the sample car of the player (kinematic, as the level places it) and
// an enemy car, the fight and the battlefield runner.
#include <cmath>
#include <memory>
#include <string>

#include "battle/BattleCameraEntity.h"
#include "battle/BattleCameraView.h"
#include "battle/BattleSlingshotEntity.h"
#include "battle/BattleSlingshotUIView.h"
#include "battle/BattlefieldControlSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "framework/core/ClientConstData.h"
#include "vehicle/VehicleTestSupport.h"

namespace launch_test {

/// The sample level's launch text.
inline const std::string kLaunchText = "0;900,1300,1700;0.5,0.7,0.9|30;900,1300;0.5,0.7|330;900,1300;0.5,0.7|180;600;0.6";
constexpr float kDeg = 0.017453292f;

/// The yaw of a rotation in degrees, in (-180, 180].
inline float Yaw(const engine::Quaternion& q) {
  const engine::Vector3 f = q * engine::Vector3::Forward();
  return std::atan2(f.x, f.z) / kDeg;
}

class LaunchTest : public vehicle_test::VehicleTest {
 protected:
  // The knob's rest point and the cancel button's centre on the 1136 x 640 screen.
  static constexpr engine::Vector2 kKnob{936, 200};
  static constexpr engine::Vector2 kCancel{936, 450};

  void SetUp() override {
    VehicleTest::SetUp();
    engine::Device::SetScreenSize(1136, 640);
    engine::LayerMask::SetLayerName(8, "Plane");
    ground = engine::GameObject::Create("Plane");
    ground->SetLayer(8);
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
    cameraGo = engine::GameObject::Create("3DCamera");
    cameraGo->SetTag("3DCamera");
    camera = cameraGo->AddComponent<engine::Camera>();
    cameraGo->AddComponent<engine::DragRecognizer>();
    cameraGo->AddComponent<engine::PinchRecognizer>();
    cameraGo->AddComponent<engine::TapRecognizer>();
    cameraView = cameraGo->AddComponent<BattleCameraView>();
    runner = gm->AddSystem<BattlefieldControlSystem>();
  }

  /// The player's car at a position facing +z, kinematic until the launch; the fight's car.
  std::shared_ptr<RoomVehicleEntity> PlayerCar(const engine::Vector3& at = {0, 0, 0}) {
    auto car = BattleCar(vehicle_test::SampleServerCar());
    engine::Transform& t = car->m_BodyComponent->Installed().m_ComponentGo->transform();
    t.SetPosition({at.x, at.y + car->AutoGetCarPosY(car->m_BodyComponent.get()), at.z});
    car->m_BodyComponent->m_Rigid->SetKinematic(true);
    battle->_myVehicleEntity = car;
    return car;
  }

  /// The enemy's car at a position.
  std::shared_ptr<RoomVehicleEntity> EnemyCar(const engine::Vector3& at) {
    auto car = BattleCar(vehicle_test::SampleServerCar(78), RoomVehicleEntity::CampType::Enemy);
    car->m_BodyComponent->Installed().m_ComponentGo->transform().SetPosition(at);
    car->m_BodyComponent->m_Rigid->SetKinematic(true);
    return car;
  }

  /// The slingshot as the level's SlingShot behaviour makes it: the panel as a view of the runner,
  /// then the entity with the behaviour's arguments.
  std::shared_ptr<BattleSlingshotEntity> Slingshot(const std::string& text = kLaunchText, float stay = 1) {
    engine::GameObject* panelGo = Base::DynamicLoadObject(ClientConstData::BattleSlingshotUI);
    panel = panelGo ? panelGo->GetComponent<BattleSlingshotUIView>() : nullptr;
    if (panel) runner->AddView(panel.Get());
    auto entity = std::make_shared<BattleSlingshotEntity>(text, 100, 40, panel.Get(), stay, "Prefabs/Effects/Effect_Launch_01");
    runner->AddEntity(entity);
    return entity;
  }

  /// Presses at from, moves to to in steps (one frame each), releases there.
  static void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 4) {
    engine::Input::MouseDown(from);
    Steps(1);
    for (int i = 1; i <= steps; ++i) {
      engine::Input::MouseMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Steps(1);
    }
    engine::Input::MouseUp(to);
    Steps(1);
  }

  engine::GameObject* ground = nullptr;
  engine::GameObject* cameraGo = nullptr;
  engine::Camera* camera = nullptr;
  BattleCameraView* cameraView = nullptr;
  /// A handle: the launch destroys the panel, and the test still asks whether it is there.
  engine::Handle<BattleSlingshotUIView> panel;
  std::shared_ptr<BattlefieldControlSystem> runner;
};

}  // namespace launch_test
