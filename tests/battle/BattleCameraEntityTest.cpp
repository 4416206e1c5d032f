// The battle camera on the 3D camera of a fight with two cars: aim points by
// mode, the automatic zoom's minimum, the orbit's elevation limits, the pinch
// limits, the first-person position, the update on the fixed step or the
// frame by time scale, the tap gate, and the camera shake's start delay.
#include <cmath>

#include "LaunchTestSupport.h"
#include "battle/BattleUIView.h"
#include "battle/CameraShake.h"
#include "framework/core/UtilsSystem.h"

namespace {

using namespace launch_test;
using Aim = BattleCameraEntity_AimTargetType;
using DragType = BattleCameraEntity_DragScreenType;

class BattleCameraEntityTest : public LaunchTest {
 protected:
  // The two cars 30 apart on the z axis, then the camera entity as the fight adds it.
  void SetUp() override {
    LaunchTest::SetUp();
    me = PlayerCar({0, 0, -5});
    enemy = EnemyCar({0, 0, 25});
    // A camera entity of the test's own in place of the one the fight made.
    if (battle->battleCameraEntity) battle->RemoveEntity(battle->battleCameraEntity);
    entity = std::make_shared<BattleCameraEntity>();
    battle->battleCameraEntity = entity;
    battle->AddEntity(entity);
  }

  static float Elevation(const engine::Vector3& v) {
    return std::asin(v.y / v.Magnitude()) / kDeg;
  }

  std::shared_ptr<RoomVehicleEntity> me, enemy;
  std::shared_ptr<BattleCameraEntity> entity;
};

TEST_F(BattleCameraEntityTest, InitPlacesTheCameraAndTheAimTypesChooseTheLookAtPoint) {
  EXPECT_EQ(cameraGo->transform().LocalPosition(), ClientConstData::BattleCameraInitLocalPosition);
  EXPECT_TRUE(cameraView->_isInit);
  const engine::Vector3 mine = battle->GetCampCenter(RoomVehicleEntity::CampType::Me);
  const engine::Vector3 theirs = battle->GetCampCenter(RoomVehicleEntity::CampType::Enemy);
  EXPECT_FLOAT_EQ(mine.z, -5);
  EXPECT_FLOAT_EQ(theirs.z, 25);
  EXPECT_FLOAT_EQ(battle->GetFurthestPlayersDistance(), engine::Vector3::Distance(mine, theirs));
  const struct {
    Aim aim;
    engine::Vector3 point;
  } cases[] = {{Aim::Invaild, {}},        {Aim::SceneCenter, {}},           {Aim::MyCar, mine},
               {Aim::EnemyCar, theirs},   {Aim::PlayerCustomize, {}},       {Aim::PlayersCenter, (mine + theirs) / 2},
               {Aim::FollowSystem, {7, 0, 7}}};
  for (const auto& c : cases) {
    entity->_lookAtPoint = {7, 0, 7};
    entity->aimTargetType = c.aim;
    entity->InitCameraMove();
    EXPECT_TRUE(entity->isCameraCanMove);
    EXPECT_LT(engine::Vector3::Distance(entity->_lookAtPoint, c.point), 1e-4f) << static_cast<int>(c.aim);
  }
}

TEST_F(BattleCameraEntityTest, BeforeInitCameraMoveGesturesChangeFieldsButTheCameraStays) {
  // The battle screen, whose reset-camera button a drag shows.
  BattleUIView* screen = battle->GetView();
  engine::GameObject* reset = screen->gameObject()->Find("Anchor/TL/ResetCameraBtn");
  reset->SetActive(false);
  const engine::Vector3 start = cameraGo->transform().Position();
  entity->dragScreenType = DragType::RotateAroundPoint;
  Drag({300, 300}, {500, 350});
  EXPECT_TRUE(reset->ActiveSelf());
  EXPECT_FALSE(entity->isAutoRotationZoom);
  EXPECT_FALSE(entity->_isDraging);
  EXPECT_TRUE(GameManager::WaitingToTap);
  Steps(20);
  EXPECT_EQ(cameraGo->transform().Position(), start);
}

TEST_F(BattleCameraEntityTest, TheAutomaticZoomKeepsTheCarsInViewAndNeverComesCloserThanTwelve) {
  entity->isAutoZoom = true;
  const struct {
    Aim aim;
    float enemyZ;
    float distance;
  } cases[] = {
      {Aim::PlayersCenter, 25, 0.6f * 30},  {Aim::PlayersCenter, -3, 12}, {Aim::SceneCenter, 25, 1.4f * 25},
      {Aim::MyCar, 25, 1.4f * 30},          {Aim::MyCar, -4, 12},         {Aim::PlayerCustomize, 25, 12},
  };
  me->m_BodyComponent->Installed().m_ComponentGo->transform().SetPosition({0, 0, -5});
  for (const auto& c : cases) {
    enemy->m_BodyComponent->Installed().m_ComponentGo->transform().SetPosition({0, 0, c.enemyZ});
    entity->aimTargetType = c.aim;
    entity->InitCameraMove();
    entity->UpdateCamera();
    EXPECT_NEAR(entity->_offset.Magnitude(), c.distance, 0.05f) << static_cast<int>(c.aim) << " " << c.enemyZ;
  }
}

TEST_F(BattleCameraEntityTest, TheManualOrbitTurnsWithTheDragAndKeepsItsElevationLimits) {
  entity->aimTargetType = Aim::SceneCenter;
  entity->dragScreenType = DragType::RotateAroundPoint;
  cameraGo->transform().SetPosition({0, 10, -20});
  cameraGo->transform().LookAt({0, 0, 0});
  entity->InitCameraMove();
  // A sideways drag turns the offset about the up axis by dx x dt x moveSpeed degrees.
  entity->_dragDelta = {50, 0};
  entity->UpdateCamera();
  const engine::Vector3 turned = entity->_offset;
  EXPECT_NEAR(std::atan2(turned.x, turned.z) / kDeg, -180 + 50 * kStep * 10, 0.01f);
  EXPECT_NEAR(entity->_dragCountX, 10, 1e-4f);

  // Steep above 80: a drag down is no tilt and the height is clamped to sin 80 of the length;
  // a drag up tilts it lower.
  entity->_offset = {0, 30, -2};
  float length = entity->_offset.Magnitude();
  entity->_dragDelta = {0, -30};
  entity->UpdateCamera();
  EXPECT_NEAR(entity->_offset.y, std::sin(80 * kDeg) * length, 1e-3f);
  EXPECT_NEAR(entity->_offset.z, -2, 1e-3f);
  const float steep = Elevation(entity->_offset);
  entity->_dragDelta = {0, 30};
  entity->UpdateCamera();
  EXPECT_LT(Elevation(entity->_offset), steep - 1);
  // Flat below 5: a drag up is no tilt, and the height comes up to sin 5 of the length.
  entity->_offset = {0, 0.1f, -20};
  length = entity->_offset.Magnitude();
  entity->_dragDelta = {0, 30};
  entity->UpdateCamera();
  EXPECT_NEAR(entity->_offset.y, std::sin(5 * kDeg) * length, 1e-3f);
  EXPECT_NEAR(entity->_offset.z, -20, 1e-3f);
  // The free camera stays inside its box.
  EXPECT_EQ(BattleCameraEntity::LimitBattleCamera({-40, 50, 30}), (engine::Vector3{-17, 28, 24}));
  EXPECT_EQ(BattleCameraEntity::LimitBattleCamera({1, 0, -2}), (engine::Vector3{1, 3, -2}));
}

TEST_F(BattleCameraEntityTest, PanningShiftsTheAimPointByTheDragAndANewAimPointClearsIt) {
  entity->aimTargetType = Aim::MyCar;
  entity->dragScreenType = DragType::Panning;
  cameraGo->transform().SetPosition({0, 10, -20});
  entity->InitCameraMove();
  const engine::Vector3 mine = battle->GetCampCenter(RoomVehicleEntity::CampType::Me);
  // Each update moves the aim by the world drag (its height dropped) x camera height x moveSpeed x dt.
  for (int i = 0; i < 2; ++i) {
    const float height = cameraGo->transform().Position().y;
    const float x = entity->_lookAtPoint.x - mine.x;
    entity->_dragDeltaVector3 = {0.1f, 0.5f, 0};
    entity->UpdateCamera();
    EXPECT_NEAR(entity->_lookAtPoint.x - mine.x, x + 0.1f * height * 10 * kStep, 1e-4f);
    EXPECT_NEAR(entity->_lookAtPoint.z, mine.z, 1e-4f);  // the aim itself is not scaled
    EXPECT_NEAR(entity->_lookAtPoint.y, mine.y, 1e-4f);
  }
  // The pan lasts without a drag, until a new aim point.
  const engine::Vector3 panned = entity->_lookAtPoint;
  entity->UpdateCamera();
  EXPECT_LT(engine::Vector3::Distance(entity->_lookAtPoint, panned), 1e-4f);
  entity->ChangeAimPoint(mine, 0);
  entity->UpdateCamera();
  EXPECT_LT(engine::Vector3::Distance(entity->_lookAtPoint, mine), 1e-4f);
  // A drag reports the world move under the finger at depth -1.
  entity->OnDrag({engine::GesturePhase::Started, -1, {500, 300}, {500, 300}, {500, 300}, {}});
  entity->OnDrag({engine::GesturePhase::Updated, -1, {500, 300}, {540, 300}, {500, 300}, {40, 0}});
  EXPECT_LT(engine::Vector3::Distance(entity->_dragDeltaVector3,
                                      camera->ScreenToWorldPoint({540, 300, -1}) - camera->ScreenToWorldPoint({500, 300, -1})),
            1e-5f);
  EXPECT_NE(entity->_dragDeltaVector3.Magnitude(), 0);
}

TEST_F(BattleCameraEntityTest, PinchingStopsPastThirtyOutAndBelowTwoIn) {
  entity->aimTargetType = Aim::SceneCenter;
  entity->canPinchZoom = true;
  cameraGo->transform().SetPosition({0, 5, -10});
  cameraGo->transform().LookAt({0, 0, 0});
  entity->InitCameraMove();
  const float start = entity->_offset.Magnitude();
  // Fingers together by 600 px: 12 units out a step; the step that crosses 30 still counts.
  for (int i = 0; i < 3; ++i) {
    entity->_pinchDelta = -600;
    entity->UpdateCamera();
  }
  EXPECT_NEAR(entity->_offset.Magnitude(), start + 24, 0.01f);
  entity->_offset = entity->_offset.Normalized() * start;
  // Fingers apart: 10 units in, to 1.18, then no further.
  for (int i = 0; i < 3; ++i) {
    entity->_pinchDelta = 500;
    entity->UpdateCamera();
  }
  EXPECT_NEAR(entity->_offset.Magnitude(), start - 10, 0.01f);
  // A pinch gesture's distance change reaches the next update.
  entity->OnPinch({engine::GesturePhase::Started, {}, 0, 0, 0});
  entity->OnPinch({engine::GesturePhase::Updated, {}, 0, 0, 12});
  EXPECT_FLOAT_EQ(entity->_pinchDelta, 12);
  entity->OnPinch({engine::GesturePhase::Ended, {}, 0, 0, 0});
  EXPECT_FALSE(entity->_isPinching);
  EXPECT_TRUE(GameManager::WaitingToTap);
}

TEST_F(BattleCameraEntityTest, TheAutomaticRotationChangesSidesOnlyForAPositiveHalfTurn) {
  entity->isAutoZoom = true;
  entity->aimTargetType = Aim::PlayersCenter;
  entity->dragScreenType = DragType::RotateAroundPoint;
  entity->InitCameraMove();
  for (const auto& [count, reverse] : {std::pair{-180.0f, 1}, std::pair{180.0f, -1}, std::pair{450.0f, -1},
                                       std::pair{60.0f, 1}}) {
    entity->_reverse = 1;
    entity->_dragCountX = count;
    entity->UpdateCamera();
    EXPECT_EQ(entity->_reverse, reverse) << count;
    EXPECT_EQ(entity->_dragCountX, 0);
  }
}

TEST_F(BattleCameraEntityTest, RotateAroundSelfNeedsPinchZoomAndAFastDragEndsTheCorrection) {
  entity->aimTargetType = Aim::SceneCenter;
  entity->dragScreenType = DragType::RotateAroundSelf;
  entity->InitCameraMove();
  const engine::Quaternion still = cameraGo->transform().Rotation();
  const engine::Vector3 at = cameraGo->transform().Position();
  entity->_dragDelta = {40, 40};
  entity->UpdateCamera();
  EXPECT_EQ(cameraGo->transform().Rotation(), still);
  EXPECT_EQ(cameraGo->transform().Position(), at);
  entity->canPinchZoom = true;
  entity->_dragDelta = {40, 0};
  entity->UpdateCamera();
  EXPECT_NEAR(engine::Mathf::DeltaAngle(still.EulerAngles().y, cameraGo->transform().LocalEulerAngles().y),
              -40 * 24 * kStep, 0.01f);

  entity->dragScreenType = DragType::RotateAroundPoint;
  entity->canPinchZoom = false;
  entity->ChangeAimPoint({0, 0, 0}, 0);
  ASSERT_TRUE(entity->_needCorrectRotation);
  entity->_dragDelta = {25, 0};
  entity->UpdateCamera();
  EXPECT_FALSE(entity->_needCorrectRotation);
}

TEST_F(BattleCameraEntityTest, FirstPersonRidesTheCarAndABadPositionLogsTheBodyId) {
  entity->InitCameraMove();
  entity->isFirstPlayerCamera = true;
  entity->UpdateCamera();
  engine::Transform& body = me->m_BodyComponent->Installed().m_ComponentGo->transform();
  engine::Vector3 seat;
  ASSERT_TRUE(UtilsSystem::GetPosFromStr(me->m_BodyComponent->bodyLib->fPCoordinate, seat));
  EXPECT_LT(engine::Vector3::Distance(cameraGo->transform().Position(), body.TransformPoint(seat)), 1e-4f);

  Component_CarBodyLib bad = *me->m_BodyComponent->bodyLib;
  bad.fPCoordinate = "0.5,1";
  me->m_BodyComponent->bodyLib = &bad;
  entity->_myCarTrans = nullptr;
  engine::LogCapture log;
  entity->UpdateCamera();
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "第一人称摄像机位置初始化错误！请检查Component_CarBodyLib表！ID：" + std::to_string(bad.id)),
            1u);
  EXPECT_LT(engine::Vector3::Distance(cameraGo->transform().Position(), body.Position()), 1e-4f);
  EXPECT_EQ(cameraGo->transform().Rotation(), body.Rotation());
}

TEST_F(BattleCameraEntityTest, TheViewUpdatesOnTheFixedStepAtNormalSpeedAndOnTheFrameOtherwise) {
  entity->aimTargetType = Aim::SceneCenter;
  entity->InitCameraMove();
  Steps(1);
  EXPECT_TRUE(entity->isUesdFixedUpdate);
  EXPECT_FLOAT_EQ(entity->_deltaTime, kStep);
  engine::Engine::SetTimeScale(0.5f);
  // The next fixed-step update notices the scale; from then on the frame drives it.
  Steps(2);
  EXPECT_FALSE(entity->isUesdFixedUpdate);
  Steps(1);
  EXPECT_FLOAT_EQ(entity->_deltaTime, 0.5f * kStep);
  engine::Engine::SetTimeScale(1);
  Steps(2);
  EXPECT_TRUE(entity->isUesdFixedUpdate);
  EXPECT_FLOAT_EQ(entity->_deltaTime, kStep);
}

TEST_F(BattleCameraEntityTest, ATapOnTheGroundAimsThereOutsideTheGateAndTheUi) {
  entity->aimTargetType = Aim::PlayerCustomize;
  cameraGo->transform().SetPosition({0, 20, 0});
  cameraGo->transform().LookAt({0, 0, 0.001f});
  const engine::Vector2 centre{568, 320};
  // Within 0.2 s of a drag's end the tap is ignored.
  GameManager::SetWaitingToTap(-1);
  entity->_lookAtPoint = {5, 5, 5};
  engine::Input::Click(centre);
  Steps(1);
  EXPECT_EQ(entity->_lookAtPoint, (engine::Vector3{5, 5, 5}));
  Steps(15);
  entity->_lookAtPoint = {5, 5, 5};
  engine::Input::Click(centre);
  Steps(1);
  EXPECT_LT(entity->_lookAtPoint.Magnitude(), 0.01f);
  EXPECT_TRUE(entity->_needCorrectRotation);
  // Over the UI, or with the ground beyond 50 units, nothing changes.
  Slingshot();
  entity->_lookAtPoint = {5, 5, 5};
  engine::Input::Click(kKnob);
  Steps(1);
  EXPECT_EQ(entity->_lookAtPoint, (engine::Vector3{5, 5, 5}));
  cameraGo->transform().SetPosition({0, 60, 0});
  engine::Input::Click(centre);
  Steps(1);
  EXPECT_EQ(entity->_lookAtPoint, (engine::Vector3{5, 5, 5}));
  // Removing the entity unbinds its handlers.
  battle->RemoveEntity(entity);
  EXPECT_EQ(cameraView->tapRecognizer->onRecognized.Count(), 0);
  EXPECT_EQ(cameraView->pinchRecognizer->onRecognized.Count(), 0);
}

TEST_F(BattleCameraEntityTest, CameraShakeWaitsOutItsStartTimeThenFollowsItsCurve) {
  engine::GameObject* go = engine::GameObject::Create("Shaken");
  go->transform().SetPosition({1, 2, 3});
  auto* shake = go->AddComponent<CameraShake>();
  Steps(49);
  EXPECT_EQ(go->transform().Position(), (engine::Vector3{1, 2, 3}));
  Steps(10);
  EXPECT_EQ(go->transform().Position().x, 1);
  EXPECT_EQ(go->transform().Position().z, 3);
  EXPECT_NE(go->transform().Position().y, 2);
  EXPECT_EQ(shake->curve.Evaluate(5), 0);
}

}  // namespace
