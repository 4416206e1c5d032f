// The body view: wheel registration and fitting the wheel meshes and their
// colliders to the wheel colliders' poses, and the car's show effect.
#include <cmath>

#include "VehicleTestSupport.h"
#include "lobby/CarShowEffectTween.h"

namespace {

using namespace vehicle_test;

// Registers hand-built wheels with a body view, fits them, and compares mesh and collider nodes
// with the wheel colliders' poses. Fitting is called directly, except in the last test, where a
// physics step triggers it. A wheel's collider, mesh and fit flag share one index in three
// parallel lists. Rotations are compared by the absolute dot product, because q and -q are the
// same rotation; the limit of 0.99999 allows about half a degree.
bool SameRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
  return std::fabs(engine::Quaternion::Dot(a, b)) > 0.99999f;
}

// A wheel as the templates build it: root -> shift -> WheelMeshs, WheelCollider, Colliders.
struct WheelRig {
  // The pointers are plain references into the scene: the rig destroys nothing, and they dangle
  // once the wheel's root is destroyed.
  engine::GameObject* root;
  engine::GameObject* shift;
  engine::GameObject* mesh;
  engine::GameObject* colliders;
  engine::WheelCollider* collider;
  WheelRig(engine::GameObject* body, const engine::Vector3& at, float hardPointY, const engine::Vector3& scale = {1, 1, 1}) {
    root = engine::GameObject::Create("wheel", body);
    root->transform().SetLocalPosition(at);
    root->transform().SetLocalScale(scale);
    shift = engine::GameObject::Create("shift", root);
    mesh = engine::GameObject::Create("WheelMeshs", shift);
    engine::GameObject* c = engine::GameObject::Create("WheelCollider", shift);
    // The height of this node decides how far the wheel hangs below the shift, so the tests choose
    // it to fall inside or beyond the suspension travel.
    c->transform().SetLocalPosition({0, hardPointY, 0});
    collider = c->AddComponent<engine::WheelCollider>();
    collider->SetSuspensionDistance(0.2f);
    colliders = engine::GameObject::Create("Colliders", shift);
  }
};

class BodyViewTest : public VehicleTest {
 protected:
  void SetUp() override {
    // The base fixture has to be set up first, because the body is created in the scene it
    // prepares.
    VehicleTest::SetUp();
    body = engine::GameObject::Create("Body");
    view = body->AddComponent<BodyView>();
  }
  engine::GameObject* body = nullptr;
  BodyView* view = nullptr;
};

TEST_F(BodyViewTest, TheShowEffectIsFoundOrAddedAndLeftOff) {
  // No frame has run yet, so the effect must already be there when AddComponent returns.
  ASSERT_TRUE(view->carShowEffectTween);
  EXPECT_FALSE(view->carShowEffectTween->Enabled());
  EXPECT_FALSE(view->carShowEffectTween->ignoreTimeScale);
  engine::GameObject* other = engine::GameObject::Create("Other");
  // The effect is added before the view, so the view has to find this one and not add a second.
  CarShowEffectTween* present = other->AddComponent<CarShowEffectTween>();
  EXPECT_EQ(other->AddComponent<BodyView>()->carShowEffectTween.Get(), present);
}

TEST_F(BodyViewTest, MeshesFollowTheirCollidersAndTheCollidersNodeTheSuspensionTravel) {
  WheelRig deep(body, {-1, 0, 0}, -0.3f), shallow(body, {1, 0, 0}, 0.1f);
  view->AddWheel(deep.collider, &deep.mesh->transform(), true);
  view->AddWheel(shallow.collider, &shallow.mesh->transform(), true);
  view->FitWheelMeshes();
  engine::Vector3 p;
  engine::Quaternion q;
  deep.collider->GetWorldPose(p, q);
  EXPECT_EQ(deep.mesh->transform().Position(), p);
  // A free wheel hangs at the node's height minus the travel of 0.2. The deep one would be at -0.3
  // - 0.2 = -0.5 and is held at -0.2; the shallow one is at 0.1 - 0.2 = -0.1, within the travel,
  // and is left as it is.
  EXPECT_EQ(deep.colliders->transform().LocalPosition(), (engine::Vector3{0, -0.2f, 0}));  // held at the travel
  EXPECT_EQ(shallow.colliders->transform().LocalPosition(), (engine::Vector3{0, -0.1f, 0}));
  EXPECT_TRUE(SameRotation(deep.colliders->transform().LocalRotation(), engine::Quaternion::Euler(0, 0, 0)));  // no steer
}

TEST_F(BodyViewTest, SteeredCollidersTurnTheOtherWayOnMirroredWheels) {
  // A scale of -1 along x reverses the sense of a turn about y, so the mirrored wheel needs -20
  // locally to point the same way as the plain one at 20.
  WheelRig plain(body, {1, 0, 0}, 0), mirrored(body, {-1, 0, 0}, 0, {-1, 1, 1});
  view->AddWheel(plain.collider, &plain.mesh->transform(), true);
  view->AddWheel(mirrored.collider, &mirrored.mesh->transform(), true);
  plain.collider->SetSteerAngle(20);
  mirrored.collider->SetSteerAngle(20);
  view->FitWheelMeshes();
  EXPECT_TRUE(SameRotation(plain.colliders->transform().LocalRotation(), engine::Quaternion::Euler(0, 20, 0)));
  EXPECT_TRUE(SameRotation(mirrored.colliders->transform().LocalRotation(), engine::Quaternion::Euler(0, -20, 0)));
  engine::Vector3 p;
  engine::Quaternion q;
  plain.collider->GetWorldPose(p, q);
  // The mesh takes the world rotation of the pose, while the colliders node takes just the
  // steering angle as a local rotation.
  EXPECT_TRUE(SameRotation(plain.mesh->transform().Rotation(), q));
}

TEST_F(BodyViewTest, AWheelWithoutFitKeepsItsMeshRotationAndAWheelWithoutMeshIsSkipped) {
  WheelRig first(body, {1, 0, 0}, 0), second(body, {0, 0, 0}, 0), third(body, {-1, 0, 0}, 0);
  view->AddWheel(first.collider, &first.mesh->transform(), false);
  // The wheel without a mesh stands between two others, so the third wheel shows that skipping it
  // neither ends the loop nor shifts the index.
  view->AddWheel(second.collider, nullptr, true);
  view->AddWheel(third.collider, &third.mesh->transform(), true);
  first.collider->SetSteerAngle(30);
  third.collider->SetSteerAngle(30);
  view->FitWheelMeshes();
  engine::Vector3 p;
  engine::Quaternion q;
  first.collider->GetWorldPose(p, q);
  EXPECT_EQ(first.mesh->transform().Position(), p);
  // Without the fit flag the mesh still follows the position, but the 30 degrees of steering do
  // not reach it.
  EXPECT_TRUE(SameRotation(first.mesh->transform().LocalRotation(), engine::Quaternion::Euler(0, 0, 0)));
  third.collider->GetWorldPose(p, q);
  EXPECT_TRUE(SameRotation(third.mesh->transform().Rotation(), q));
  EXPECT_TRUE(SameRotation(third.colliders->transform().LocalRotation(), engine::Quaternion::Euler(0, 30, 0)));
  // A fitted wheel at this height would have its node at -0.2, so 0 shows that the missing mesh
  // skips the colliders node too.
  EXPECT_EQ(second.colliders->transform().LocalPosition(), (engine::Vector3{0, 0, 0}));
}

TEST_F(BodyViewTest, AColliderRegisteredTwiceKeepsTheListsParallelAndAGoneColliderIsSkipped) {
  WheelRig a(body, {1, 0, 0}, -0.3f), b(body, {-1, 0, 0}, -0.3f);
  view->AddWheel(a.collider, &a.mesh->transform(), true);
  // The repeated collider comes with a different mesh and flag. Adding those without the collider
  // would leave the lists at unequal lengths and pair later wheels with the wrong mesh.
  view->AddWheel(a.collider, &b.mesh->transform(), false);
  view->AddWheel(b.collider, &b.mesh->transform(), true);
  ASSERT_EQ(view->wheelColliders.size(), 2u);
  ASSERT_EQ(view->wheelMeshes.size(), 2u);
  ASSERT_EQ(view->isFitWheels.size(), 2u);
  EXPECT_EQ(view->wheelMeshes[1].Get(), b.mesh);
  // The entry of the destroyed wheel stays in slot 0, so fitting has to pass over it to reach the
  // second wheel.
  engine::GameObject::Destroy(a.root);
  Steps(1);
  view->FitWheelMeshes();
  EXPECT_EQ(b.colliders->transform().LocalPosition(), (engine::Vector3{0, -0.2f, 0}));
}

TEST_F(BodyViewTest, EveryPhysicsStepFitsTheWheels) {
  WheelRig a(body, {0, 0, 0}, -0.3f);
  // A kinematic body does not fall under gravity, so the step leaves the car where it is.
  body->AddComponent<engine::Rigidbody>()->SetKinematic(true);
  view->AddWheel(a.collider, &a.mesh->transform(), true);
  // FitWheelMeshes is not called here; the node can reach -0.2 just through the step.
  Steps(1);
  EXPECT_EQ(a.colliders->transform().LocalPosition(), (engine::Vector3{0, -0.2f, 0}));
}

}  // namespace
