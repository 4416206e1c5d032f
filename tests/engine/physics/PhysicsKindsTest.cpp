// Physics components from template data, and mesh colliders from a mesh descriptor.
#include "engine/log/Log.h"
#include "engine/physics/PhysicsKinds.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "PhysicsTestUtil.h"
#include "support/TempDir.h"

using namespace physics_test;

// Builds two templates under one log capture: a car whose every setting is valid, read back
// through the components, then a ramp with two bad settings, whose surviving mesh collider is
// tested with a ray.
TEST_F(PhysicsTest, TemplatesDescribeBodiesCollidersAndWheels) {
  testing_support::TempDir dir;
  // The root must point at the temporary folder before any mesh is looked up, and the kinds must
  // be registered before BuildObject meets their names in a template.
  Package::SetRoot(dir.Path());
  Resources::ClearCache();
  RegisterPhysicsKinds();
  // A ramp: one quad rising from y 0 at z 0 to y 2 at z 4.
  dir.Write("resources/Meshes/Ramp.json", R"({"type": "mesh",
      "vertices": [[-2, 0, 0], [2, 0, 0], [2, 2, 4], [-2, 2, 4]], "triangles": [0, 2, 1, 0, 3, 2]})");
  // The body sits on the root while the colliders and the wheel sit on named children, so the
  // checks reach them through Find. sidewaysFriction leaves out some keys on purpose, to show what
  // a partial block yields.
  const auto car = nlohmann::json::parse(R"({
    "name": "Car", "position": [0, 5, 0],
    "components": [
      {"kind": "Rigidbody", "mass": 1500, "drag": 0.1, "angularDrag": 0.2, "useGravity": false,
       "isKinematic": true, "collisionDetection": "ContinuousDynamic", "centerOfMass": [0, -0.3, 0.2]}],
    "children": [
      {"name": "BodyColliders", "components": [{"kind": "BoxCollider", "size": [2, 1, 4], "center": [0, 0.5, 0]}]},
      {"name": "Sensor", "components": [{"kind": "SphereCollider", "radius": 1.5, "isTrigger": true},
                                        {"kind": "CapsuleCollider", "radius": 0.2, "height": 3, "direction": 2}]},
      {"name": "WheelCollider", "position": [1, -0.2, 1.4], "components": [
        {"kind": "WheelCollider", "mass": 25, "radius": 0.4, "wheelDampingRate": 0.5, "suspensionDistance": 0.25,
         "suspensionSpring": {"spring": 32000, "damper": 2500, "targetPosition": 0.4},
         "forwardFriction": {"extremumSlip": 0.3, "extremumValue": 1.1, "asymptoteSlip": 0.9,
                             "asymptoteValue": 0.6, "stiffness": 1.2},
         "sidewaysFriction": {"extremumSlip": 0.25, "stiffness": 0.8}}]}]})");
  // Started before the first build so that it covers both templates.
  LogCapture log;
  // The last argument is the name that log messages give as the place of a bad setting, as the
  // Prefabs/Ramp messages below show.
  GameObject* g = Resources::BuildObject(car, nullptr, "Prefabs/Car");
  ASSERT_NE(g, nullptr);
  auto* body = g->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  // 1500 is exact in a float and can be compared with EXPECT_EQ; values such as 0.1 are not, hence
  // EXPECT_FLOAT_EQ for them.
  EXPECT_EQ(body->Mass(), 1500.0f);
  EXPECT_FLOAT_EQ(body->Drag(), 0.1f);
  EXPECT_FLOAT_EQ(body->AngularDrag(), 0.2f);
  EXPECT_FALSE(body->UseGravity());
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_EQ(body->CollisionDetection(), CollisionDetectionMode::ContinuousDynamic);
  EXPECT_FLOAT_EQ(body->CenterOfMass().z, 0.2f);
  auto* box = g->Find("BodyColliders")->GetComponent<BoxCollider>();
  EXPECT_EQ(box->Size(), Vector3(2, 1, 4));
  EXPECT_EQ(box->Center(), Vector3(0, 0.5f, 0));
  // The box's object has no Rigidbody; the collider belongs to the one on its parent.
  EXPECT_EQ(box->AttachedRigidbody(), body);
  EXPECT_TRUE(g->Find("Sensor")->GetComponent<SphereCollider>()->IsTrigger());
  EXPECT_EQ(g->Find("Sensor")->GetComponent<CapsuleCollider>()->Direction(), 2);
  auto* wheel = g->Find("WheelCollider")->GetComponent<WheelCollider>();
  EXPECT_EQ(wheel->Mass(), 25.0f);
  EXPECT_FLOAT_EQ(wheel->SuspensionSpring().targetPosition, 0.4f);
  EXPECT_FLOAT_EQ(wheel->ForwardFriction().asymptoteValue, 0.6f);
  EXPECT_FLOAT_EQ(wheel->SidewaysFriction().extremumSlip, 0.25f);
  EXPECT_FLOAT_EQ(wheel->SidewaysFriction().asymptoteSlip, 0.5f);  // unset keys keep their defaults
  // This has to stand before the second build, which logs its bad settings into the same capture.
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0u);

  // Bad settings are logged and skipped; the rest of the template loads.
  const auto bad = nlohmann::json::parse(R"({"name": "Ramp", "position": [10, 0, 0], "components": [
      {"kind": "Rigidbody", "useGravity": false, "collisionDetection": "Sometimes"},
      {"kind": "MeshCollider", "mesh": "Meshes/Ramp"},
      {"kind": "MeshCollider", "mesh": "Meshes/Missing"}]})");
  GameObject* ramp = Resources::BuildObject(bad, nullptr, "Prefabs/Ramp");
  EXPECT_TRUE(log.Contains("Resources: bad settings of Rigidbody in Prefabs/Ramp: unknown collisionDetection"));
  EXPECT_TRUE(log.Contains("Resources: bad settings of MeshCollider in Prefabs/Ramp: no mesh at \"Meshes/Missing\""));
  // With its body gone the ramp is static scenery; the frame that follows runs one step before the
  // ray is cast.
  GameObject::Destroy(ramp->GetComponent<Rigidbody>());
  Engine::Frame(0.02f);

  // The static ramp's triangles are hit where the slope is, facing up and back.
  RaycastHit hit;
  // The ramp stands at x = 10 and spans x 8 to 12. At z = 2, halfway along its 4 units, it has
  // risen to 2 * 2 / 4 = 1, which is the height expected below.
  ASSERT_TRUE(Physics::Raycast({10, 10, 2}, Vector3::Down(), hit, 20));
  // Index 0 is the collider with the mesh that exists, as it comes first in the template.
  EXPECT_EQ(hit.collider, ramp->GetComponents<MeshCollider>()[0]);
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
  // A rise of 2 over 4 gives the normal (0, 4, -2) / sqrt(20), about (0, 0.89, -0.45). Its sign
  // follows from the order of the triangle indices in the mesh; reversed, they would describe a
  // face that looks down.
  EXPECT_GT(hit.normal.y, 0.8f);
  EXPECT_LT(hit.normal.z, -0.3f);
}
