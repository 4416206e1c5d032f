// The slingshot driven by scripted drags through the input injection: the
// chosen direction and level for the sample level's text, the car's turn, the
// launch on the first step at rest, the push and wheel torque in real physics,
// the two flags, the release over cancel, and the restrain and direction tables.
#include <cmath>

#include "LaunchTestSupport.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace launch_test;

class BattleSlingshotEntityTest : public LaunchTest {};

TEST_F(BattleSlingshotEntityTest, ADragDownAndRightLaunchesAtThreeHundredThirtyWithItsLevelAfterTheTurn) {
  // In the air: the push is then the only thing that moves the car sideways.
  auto car = PlayerCar({0, 40, 0});
  auto sling = Slingshot();
  engine::GameObject* body = car->m_BodyComponent->Installed().m_ComponentGo.Get();
  const float mass = car->m_BodyComponent->m_Rigid->Mass();

  // 80 px right and 120 px down from the knob: the forward list's last direction (330), level 1 of 2.
  Drag(kKnob, kKnob + engine::Vector2{80, -120});
  EXPECT_FLOAT_EQ(sling->currentDegree, 330 * kDeg);
  EXPECT_EQ(sling->dir, 2);
  EXPECT_EQ(sling->forceLevel, 1);
  EXPECT_EQ(sling->ifUpper, -1);
  EXPECT_TRUE(sling->CheckIfReadyForLaunch);
  EXPECT_FALSE(sling->ifSkipSlingshot);
  // The lower push bars show levels 1 and 2; the background the direction's two levels.
  ASSERT_EQ(panel->LowerPushbarSubs.size(), 3u);
  EXPECT_TRUE(panel->LowerPushbarSubs[1]->ActiveSelf());
  EXPECT_FALSE(panel->LowerPushbarSubs[2]->ActiveSelf());
  EXPECT_FALSE(panel->PushbarBGSubs[2]->ActiveSelf());

  // The car turns its nose 30 degrees left at 100 degrees a second, then launches on the next step.
  int turning = 0;
  while (sling->isCarMoving && turning < 100) {
    EXPECT_FALSE(sling->isLaunched);
    Steps(1);
    ++turning;
  }
  EXPECT_NEAR(Yaw(body->transform().Rotation()), -30, 0.01f);
  EXPECT_GE(turning, 10);
  EXPECT_FALSE(sling->isLaunched);
  Steps(1);
  EXPECT_TRUE(sling->isLaunched);
  EXPECT_FALSE(runner->isSlingShotFinish);
  // The launch's first step comes on the next fixed step.
  Steps(1);
  EXPECT_TRUE(runner->isSlingShotFinish);
  EXPECT_FALSE(runner->isSlingShotDone);
  EXPECT_FALSE(body->GetComponent<engine::Rigidbody>()->IsKinematic());

  // No push during the stay time.
  const auto horizontal = [&] {
    engine::Vector3 v = car->m_BodyComponent->m_Rigid->Velocity();
    return engine::Vector3{v.x, 0, v.z};
  };
  Steps(45);
  EXPECT_LT(horizontal().Magnitude(), 1e-4f);
  for (const auto& wheel : car->m_BodyComponent->wheels) EXPECT_EQ(wheel->wheelCollider->MotorTorque(), 0);

  // After it, one step of 1300 N along the nose and the drive torque (tDir -1) on every wheel.
  Steps(10);
  const engine::Vector3 nose = body->transform().Forward();
  const engine::Vector3 v = horizontal();
  EXPECT_NEAR(v.Magnitude(), 1300 * kStep / mass, 0.05f * 1300 * kStep / mass);
  EXPECT_GT(engine::Vector3::Dot(v.Normalized(), engine::Vector3{nose.x, 0, nose.z}.Normalized()), 0.999f);
  ASSERT_EQ(car->m_BodyComponent->wheels.size(), 4u);
  for (const auto& wheel : car->m_BodyComponent->wheels) {
    EXPECT_EQ(wheel->wheelCollider->MotorTorque(),
              static_cast<float>(static_cast<int>(wheel->WheelTorque() + car->m_BodyComponent->airResisCoff)));
    EXPECT_EQ(wheel->wheelCollider->BrakeTorque(), 0);
  }
  EXPECT_TRUE(sling->isRestrained);
  EXPECT_TRUE(!panel || panel->gameObject()->IsDestroyed());

  // The camera follows for the level's 0.7 s, then the slingshot is gone.
  Steps(25);
  EXPECT_FALSE(runner->isSlingShotDone);
  Steps(15);
  EXPECT_TRUE(runner->isSlingShotDone);
  EXPECT_TRUE(runner->Entities().empty());
}

TEST_F(BattleSlingshotEntityTest, AReleaseOverCancelSetsBothFlagsOneStepApartWithoutAPush) {
  auto car = PlayerCar({0, 40, 0});
  auto sling = Slingshot();
  engine::GameObject* body = car->m_BodyComponent->Installed().m_ComponentGo.Get();

  // Up over the cancel button: the arrows turn red and the car turns back to its start facing.
  engine::Input::MouseDown(kKnob);
  Steps(1);
  engine::Input::MouseMove(kKnob + engine::Vector2{0, 150});
  Steps(1);
  EXPECT_FLOAT_EQ(sling->currentDegree, 180 * kDeg);
  engine::Input::MouseMove(kCancel);
  Steps(1);
  EXPECT_FALSE(sling->isNotHoverOnCancel);
  ASSERT_EQ(sling->WhiteVFXMat.size(), 3u);
  EXPECT_EQ(sling->WhiteVFXMat[1]->GetColor("_TintColor"), (engine::Color{1, 0, 0, 1}));
  engine::Input::MouseUp(kCancel);
  Steps(1);
  EXPECT_TRUE(sling->ifSkipSlingshot);

  int steps = 0;
  while (!runner->isSlingShotFinish && steps < 200) {
    Steps(1);
    ++steps;
  }
  ASSERT_TRUE(runner->isSlingShotFinish);
  EXPECT_FALSE(runner->isSlingShotDone);
  EXPECT_NEAR(Yaw(body->transform().Rotation()), 0, 0.01f);
  Steps(1);
  EXPECT_TRUE(runner->isSlingShotDone);
  EXPECT_TRUE(runner->Entities().empty());
  Steps(60);
  const engine::Vector3 v = car->m_BodyComponent->m_Rigid->Velocity();
  EXPECT_LT(std::hypot(v.x, v.z), 1e-4f);
  for (const auto& wheel : car->m_BodyComponent->wheels) EXPECT_EQ(wheel->wheelCollider->MotorTorque(), 0);
}

TEST_F(BattleSlingshotEntityTest, AHoverOverCancelThatReturnsRestoresTheGreyTintsAndArrows) {
  PlayerCar();
  auto sling = Slingshot();
  engine::Input::MouseDown(kKnob);
  Steps(1);
  engine::Input::MouseMove(kCancel);
  Steps(1);
  EXPECT_FALSE(sling->isNotHoverOnCancel);
  engine::Input::MouseMove(kKnob + engine::Vector2{0, -100});
  Steps(1);
  EXPECT_TRUE(sling->isNotHoverOnCancel);
  EXPECT_EQ(sling->WhiteVFXMat[0]->GetColor("_TintColor"), (engine::Color{0.682353f, 0.682353f, 0.682353f, 1}));
  // Pulling down shows the ahead fans with the chosen arrow blue.
  EXPECT_TRUE(sling->parentLaunchAheadBlue->ActiveSelf());
  EXPECT_FALSE(sling->parentLaunchBackwardWhite->ActiveSelf());
  EXPECT_TRUE(sling->LaunchAheadBlue[static_cast<std::size_t>(sling->dir)]->ActiveSelf());
  EXPECT_FALSE(sling->LaunchAheadWhite[static_cast<std::size_t>(sling->dir)]->ActiveSelf());
  engine::Input::MouseUp(kKnob + engine::Vector2{0, -100});
  Steps(1);
}

TEST_F(BattleSlingshotEntityTest, AReleaseWithoutUpdatesLaunchesStraightAtLevelZero) {
  PlayerCar();
  auto sling = Slingshot();
  // A press and release on the knob that never moves far enough to be a drag starts nothing.
  engine::Input::Click(kKnob);
  Steps(2);
  EXPECT_FALSE(sling->CheckIfReadyForLaunch);
  // A drag that starts off the knob is ignored.
  Drag({300, 300}, {400, 200});
  EXPECT_FALSE(sling->_isDraging);
  // A drag that comes straight back reports only its moves; it keeps direction 0, level 0.
  sling->OnDrag({engine::GesturePhase::Started, -1, kKnob, kKnob, kKnob, {}});
  sling->OnDrag({engine::GesturePhase::Ended, -1, kKnob, kKnob, kKnob, {}});
  EXPECT_FLOAT_EQ(sling->currentDegree, 0);
  EXPECT_EQ(sling->forceLevel, 0);
  Steps(2);
  EXPECT_TRUE(sling->isLaunched);
  EXPECT_TRUE(runner->isSlingShotFinish);
}

TEST_F(BattleSlingshotEntityTest, ADragStartingNearTheBottomEdgeGivesLevelZero) {
  PlayerCar();
  auto sling = Slingshot();
  // The knob 40 px above the bottom edge: no room for levels (a level step of 0 / 3).
  panel->gameObject()->Find("Anchor/R/SlingshotJoystickBG")->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
      {0, -280});
  Steps(1);
  Drag({936, 40}, {946, 10});
  EXPECT_EQ(sling->forceLevelGapCalcu, 0);
  EXPECT_TRUE(sling->CheckIfReadyForLaunch);
  EXPECT_EQ(sling->forceLevel, 0);
}

TEST_F(BattleSlingshotEntityTest, SquareRestrainKeepsThePullInTheMirroredBox) {
  PlayerCar();
  auto sling = Slingshot();
  sling->dragSquareLowerBound = {-200, 200};
  sling->GradientOfSquare = {-1, 1};
  const struct {
    float x, y, ex, ey;
  } cases[] = {
      {80, -120, 80, -120},      // inside
      {300, 100, 300, 100},      // toward the right edge: the box side is the screen edge
      {-300, 100, -200, 66.67f}, // past the left side
      {-300, -100, -200, -66.67f},
      {-100, 300, -66.67f, 200}, // past the top
      {-300, -600, -100, -200},  // past the bottom, steep
      {0, 300, 0, 200},          // straight up: x taken as the smallest float
  };
  for (const auto& c : cases) {
    const engine::Vector2 r = sling->SquareRestrain(c.x, c.y);
    EXPECT_NEAR(r.x, c.ex, 0.01f) << c.x << "," << c.y;
    EXPECT_NEAR(r.y, c.ey, 0.01f) << c.x << "," << c.y;
  }
}

TEST_F(BattleSlingshotEntityTest, GetCarTargetPosChoosesDirectionAndFacing) {
  PlayerCar();
  const struct {
    float x, y, moveX, moveY;
    float degree;  // chosen direction
    int ifUpper;
    float yaw;     // the car's wanted facing
  } cases[] = {
      {0, -100, 0, -10, 0, -1, 0},        // straight down: ahead
      {100, -100, 0, -10, 0, -1, 0},      // small sideways pulls keep the middle
      {400, -100, 0, -10, 330, -1, -30},  // right: the list's end, nose to the left
      {-400, -100, 0, -10, 30, -1, 30},   // left: nose to the right
      {-5000, -100, 0, -10, 30, -1, 30},  // past the end stays on the first
      {0, 100, 0, 10, 180, 1, 0},         // up: the reverse direction, facing ahead
      {0, 0, 0, 10, 180, 1, 0},           // y exactly 0 takes the pull-up branch
  };
  const auto next = [&](const std::string& text = kLaunchText) {
    if (panel) {
      runner->RemoveView(panel.Get());
      engine::GameObject::Destroy(panel->gameObject());
      Steps(1);
    }
    for (const auto& e : std::vector(runner->Entities())) runner->RemoveEntity(e);
    return Slingshot(text);
  };
  for (const auto& c : cases) {
    auto sling = next();
    sling->GetCarTargetPos(c.x, c.y, c.moveX, c.moveY);
    EXPECT_NEAR(sling->currentDegree, c.degree * kDeg, 1e-5f) << c.x << "," << c.y;
    EXPECT_EQ(sling->ifUpper, c.ifUpper) << c.x << "," << c.y;
    if (c.y != 0) {
      EXPECT_NEAR(Yaw(sling->carTargetRot), c.yaw, 0.01f) << c.x << "," << c.y;
    }
  }
  // A mostly horizontal first move leaves the pull length 0, so the facing stays.
  auto sling = next();
  const engine::Quaternion before = sling->carTargetRot;
  sling->GetCarTargetPos(400, -100, 50, -10);
  EXPECT_FLOAT_EQ(sling->_dragLength, 0);
  EXPECT_EQ(sling->carTargetRot, before);
  // Without reverse directions a pull up only stretches the arrows.
  auto forwardOnly = next("0;900;0.5|30;900;0.5");
  forwardOnly->currentDegree = 30 * kDeg;
  forwardOnly->GetCarTargetPos(0, 100, 0, 10);
  EXPECT_FLOAT_EQ(forwardOnly->currentDegree, 30 * kDeg);
  EXPECT_EQ(forwardOnly->ifUpper, 1);
}

TEST_F(BattleSlingshotEntityTest, BadLaunchTextsAndACarWithoutBodySkipTheLaunch) {
  BattleSlingshotEntity::LaunchParams params;
  std::string error;
  ASSERT_TRUE(BattleSlingshotEntity::ParseLaunchParams(kLaunchText, params, error));
  EXPECT_EQ(params.degreeToForceLv.size(), 4u);
  EXPECT_EQ(params.degreeToForceLv[180 * kDeg][0].force, -600);
  EXPECT_FLOAT_EQ(params.degreeToForceLv[330 * kDeg][1].cameraFollowTime, 0.7f);
  for (const char* bad : {"", "30;900;0.5", "0;900", "0;900,1300;0.5", "0;;0.5", "0;900;0.5|0;900;0.5", "0;x;0.5",
                          "0;900;0.5;1"})
    EXPECT_FALSE(BattleSlingshotEntity::ParseLaunchParams(bad, params, error)) << bad;

  PlayerCar();
  {
    engine::LogCapture log;
    Slingshot("30;900;0.5");
    EXPECT_TRUE(log.Contains("弹射参数错误"));
    Steps(2);
    EXPECT_TRUE(runner->isSlingShotFinish);
    EXPECT_FALSE(runner->isSlingShotDone);
    Steps(1);
    EXPECT_TRUE(runner->isSlingShotDone);
  }
  // A car without a body: nothing to aim, so the fight goes on without a launch.
  runner->isSlingShotFinish = runner->isSlingShotDone = false;
  battle->_myVehicleEntity = std::make_shared<RoomVehicleEntity>();
  engine::LogCapture log;
  auto sling = Slingshot();
  EXPECT_TRUE(log.Contains("弹射行为无法开始"));
  EXPECT_FALSE(log.Contains("handle SlingShot"));
  Steps(3);
  EXPECT_TRUE(runner->isSlingShotDone);
  // Negative speeds are logged and kept.
  engine::LogCapture speeds;
  BattleSlingshotEntity negative(kLaunchText, -1, 40, nullptr, 1, "");
  EXPECT_EQ(speeds.Count(engine::LogLevel::Error, "弹射行为配置错误"), 1u);
  EXPECT_EQ(negative.carMoveSpd, -1);
}

}  // namespace
