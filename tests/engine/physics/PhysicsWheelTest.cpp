// The wheel collider: a four-wheel car with numbers like a wheel table row
// settles, drives, turns and brakes; slips, poses and degenerate torques.
#include <cfloat>
#include <cmath>

#include "PhysicsArena.h"
#include "PhysicsTestUtil.h"

using namespace physics_test;

namespace {

using physics_arena::Car;
using physics_arena::MakeCar;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

TEST(WheelFrictionCurveTest, RisesToTheExtremumThenMovesToTheAsymptote) {
  const WheelFrictionCurve c{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
  struct Case {
    float slip, value;
  };
  for (const Case& k : {Case{0, 0}, Case{0.2f, 0.75f * 2}, Case{0.4f, 1.0f * 2}, Case{-0.4f, 1.0f * 2},
                        Case{0.6f, 0.75f * 2}, Case{0.8f, 0.5f * 2}, Case{5.0f, 0.5f * 2}})
    EXPECT_NEAR(c.Evaluate(k.slip), k.value, 1e-5f) << k.slip;
  EXPECT_EQ((WheelFrictionCurve{0.4f, 1, 0.8f, 0.5f, -1}).Evaluate(0.4f), 0.0f);  // no negative friction
}

TEST_F(PhysicsTest, FourWheelCarSettlesDrivesTurnsAndBrakes) {
  GameObject* ground = MakeGround();
  Car car = MakeCar({0, 0.8f, 0});

  // Settling: the car drops onto its wheels and rests level at the target position: each wheel
  // carries a quarter of the car, its centre half the travel (0.1 m) below its hard point.
  Steps(100);
  const float restY = 0.35f + 0.1f + 0.2f;  // radius + extension + hard point below the centre
  EXPECT_NEAR(car.root->transform().Position().y, restY, 0.01f);
  EXPECT_LT(Quaternion::Angle(car.root->transform().Rotation(), Quaternion::Identity()), 0.5f);
  EXPECT_LT(car.Speed(), 0.01f);
  for (WheelCollider* w : car.wheels) {
    EXPECT_TRUE(w->IsGrounded());
    EXPECT_NEAR(w->SprungMass(), 300.0f, 1.0f);
    Vector3 p;
    Quaternion q;
    w->GetWorldPose(p, q);
    EXPECT_NEAR(w->transform().Position().y - p.y, 0.1f, 0.01f);
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_EQ(hit.collider, ground->GetComponent<Collider>());  // never its own car's colliders
    EXPECT_NEAR(hit.force, 300 * 9.81f, 60.0f);
  }

  // Accelerating: 400 N m on each wheel pushes the car forward at about 4 m/s^2.
  car.Motor(400);
  Steps(50);
  const float speed = car.body->Velocity().z;
  EXPECT_GT(speed, 3.0f);
  EXPECT_LT(speed, 4.8f);
  EXPECT_LT(std::fabs(car.body->Velocity().x), 0.05f);
  WheelHit hit;
  ASSERT_TRUE(car.wheels[2]->GetGroundHit(hit));
  EXPECT_LT(hit.forwardSlip, 0.0f);  // driving: the tyre turns a little faster than the ground moves
  EXPECT_GT(hit.forwardSlip, -0.2f);
  EXPECT_GT(car.wheels[2]->Rpm(), 60 * speed / (2 * Mathf::PI * 0.35f) * 0.95f);

  // Turning: front wheels steered 20 degrees to the right turn the car to the right.
  car.Steer(20);
  Steps(50);
  const float yaw = car.root->transform().EulerAngles().y;
  EXPECT_GT(yaw, 10.0f);
  EXPECT_LT(yaw, 120.0f);
  EXPECT_GT(car.body->Velocity().x, 0.5f);  // heading off to the right
  ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
  EXPECT_NE(hit.sidewaysSlip, 0.0f);

  // Braking: motor off, brakes on; the car stops and stays stopped.
  car.Steer(0);
  car.Motor(0);
  car.Brake(1500);
  Steps(100);
  EXPECT_LT(car.Speed(), 0.02f);
  const Vector3 stopped = car.root->transform().Position();
  Steps(50);
  EXPECT_LT(Vector3::Distance(car.root->transform().Position(), stopped), 0.01f);
  for (WheelCollider* w : car.wheels) EXPECT_NEAR(w->Rpm(), 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, LargestFloatTorquesStayFiniteAndAFullBrakeHoldsTheCarOnASlope) {
  // A 10-degree slope; a showroom brake (the largest float) holds the car still.
  GameObject* slope = MakeBox("Slope", {0, -0.5f, 0}, {100, 1, 100});
  slope->transform().SetRotation(Quaternion::Euler(10, 0, 0));
  Car car = MakeCar({0, 0.8f, 0});
  car.Brake(FLT_MAX);
  Steps(150);
  const Vector3 parked = car.root->transform().Position();
  Steps(100);
  EXPECT_LT(Vector3::Distance(car.root->transform().Position(), parked), 0.01f);
  EXPECT_LT(car.Speed(), 0.01f);

  // Full motor torque with no brake: the wheels spin up but nothing overflows.
  car.Brake(0);
  car.Motor(FLT_MAX);
  Steps(100);
  EXPECT_TRUE(Finite(car.root->transform().Position()));
  EXPECT_TRUE(Finite(car.body->Velocity()));
  for (WheelCollider* w : car.wheels) {
    EXPECT_TRUE(std::isfinite(w->Rpm()));
    WheelHit hit;
    if (w->GetGroundHit(hit)) {
      EXPECT_LT(hit.forwardSlip, -0.5f);  // spinning far faster than the car moves
    }
  }
  // Reverse at the lowest float, then both at once.
  car.Motor(-FLT_MAX);
  car.Brake(FLT_MAX);
  Steps(50);
  EXPECT_TRUE(Finite(car.body->Velocity()));
}

TEST_F(PhysicsTest, WheelsOfAKinematicCarPushNothingButStillReportTheirGround) {
  // A floating crate (no gravity) right under the front left wheel of a kinematic showroom car.
  GameObject* crate = MakeBox("Crate", {-0.9f, 0.05f, 1.4f}, {0.6f, 0.6f, 0.6f}, 50);
  crate->GetComponent<Rigidbody>()->SetUseGravity(false);
  Car car = MakeCar({0, 1.0f, 0}, /*kinematic=*/true);
  car.Motor(500);
  Steps(20);
  EXPECT_LT(crate->GetComponent<Rigidbody>()->Velocity().Magnitude(), 1e-5f);
  EXPECT_NEAR(car.root->transform().Position().y, 1.0f, 1e-6f);
  WheelHit hit;
  ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
  EXPECT_EQ(hit.collider->gameObject(), crate);
  EXPECT_FALSE(car.wheels[3]->GetGroundHit(hit));  // nothing under the others
  EXPECT_EQ(hit.collider, nullptr);
  // Its pose still fits the meshes: a wheel without ground hangs at full travel.
  Vector3 p;
  Quaternion q;
  car.wheels[3]->GetWorldPose(p, q);
  EXPECT_NEAR(car.wheels[3]->transform().Position().y - p.y, 0.2f, 1e-5f);
  // The same crate under a dynamic car's wheel is pushed away.
  car.body->SetKinematic(false);
  car.body->SetUseGravity(false);
  Steps(5);
  EXPECT_LT(crate->GetComponent<Rigidbody>()->Velocity().y, -0.01f);
}
