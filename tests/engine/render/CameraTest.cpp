// Camera projection: screen and world points both ways, the ray through a
// screen point, and the view and projection matrices that shaders get.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Device::SetScreenSize(1136, 640);
    // The battle camera's start pose.
    GameObject* g = GameObject::Create("3DCamera");
    g->transform().SetPosition({-13.82f, 11.94f, -0.53f});
    g->transform().SetEulerAngles({39.61598f, 87.89498f, 0});
    camera = g->AddComponent<Camera>();
  }
  void TearDown() override { Engine::Reset(); }

  static void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
  }
  // Through the matrices as a shader would: clip space after the divide.
  Vector3 Ndc(const Vector3& world) const {
    return (camera->ProjectionMatrix() * camera->WorldToCameraMatrix()).MultiplyPoint(world);
  }

  Camera* camera = nullptr;
};

}  // namespace

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
  struct Case {
    const char* name;
    bool orthographic;
    Vector3 screen;
  };
  const Case cases[] = {
      {"centre, 10 ahead", false, {568, 320, 10}},
      {"bottom-left corner", false, {0, 0, 5}},
      {"top-right corner, far", false, {1136, 640, 40}},
      {"behind the camera", false, {300, 500, -1}},
      {"orthographic", true, {100, 600, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera->orthographic = c.orthographic;
    const Vector3 world = camera->ScreenToWorldPoint(c.screen);
    ExpectNear(camera->WorldToScreenPoint(world), c.screen, 2e-3f * std::max(1.0f, std::fabs(c.screen.z)) + 1e-2f);
    EXPECT_NEAR(camera->WorldToCameraPoint(world).z, c.screen.z, 1e-3f);
  }
  camera->orthographic = false;

  // The centre of the screen lies straight ahead; its ray runs along forward from the camera.
  const Transform& t = camera->transform();
  ExpectNear(camera->ScreenToWorldPoint({568, 320, 10}), t.Position() + t.Forward() * 10.0f, 1e-3f);
  const Ray centre = camera->ScreenPointToRay({568, 320, 0});
  ExpectNear(centre.origin, t.Position(), 1e-4f);
  ExpectNear(centre.direction, t.Forward(), 1e-4f);
  // A ray through any screen point passes the world point under it.
  const Vector3 p = camera->ScreenToWorldPoint({900, 100, 25});
  const Ray ray = camera->ScreenPointToRay({900, 100, 0});
  ExpectNear(ray.GetPoint(Vector3::Distance(ray.origin, p)), p, 1e-3f);
  // The top of the screen is half the vertical field of view above forward.
  EXPECT_NEAR(Vector3::Angle(camera->ScreenPointToRay({568, 640, 0}).direction, t.Forward()), 30.0f, 1e-3f);
}

TEST_F(CameraTest, TheMatricesMapTheViewVolumeOntoTheUnitCube) {
  camera->nearClip = 0.5f;
  camera->farClip = 100.0f;
  const Transform& t = camera->transform();
  // Points inside the view land inside [-1, 1]; the screen corners on its edges.
  ExpectNear(Ndc(t.Position() + t.Forward() * 0.5f), {0, 0, -1}, 1e-4f);
  ExpectNear(Ndc(t.Position() + t.Forward() * 100.0f), {0, 0, 1}, 1e-3f);
  ExpectNear(Ndc(camera->ScreenToWorldPoint({1136, 640, 20})), {1, 1, Ndc(t.Position() + t.Forward() * 20.0f).z}, 1e-3f);
  ExpectNear(Ndc(camera->ScreenToWorldPoint({0, 320, 20})), {-1, 0, Ndc(t.Position() + t.Forward() * 20.0f).z}, 1e-3f);
  // x and y agree with the screen point everywhere in the view.
  const Vector3 world = camera->ScreenToWorldPoint({852, 160, 30});
  const Vector3 ndc = Ndc(world);
  EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 1136, 852, 1e-2f);
  EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 640, 160, 1e-2f);
  // Behind the camera or beyond the far plane is outside.
  EXPECT_GT(std::fabs(Ndc(t.Position() + t.Forward() * 200.0f).z), 1.0f);
  // View space looks down -z: a point ahead has a negative z there.
  EXPECT_NEAR(camera->WorldToCameraMatrix().MultiplyPoint(t.Position() + t.Forward() * 3.0f).z, -3.0f, 1e-4f);

  camera->orthographic = true;
  camera->orthographicSize = 4;
  ExpectNear(Ndc(t.Position() + t.Forward() * 50.25f + t.Up() * 4.0f), {0, 1, 0}, 1e-3f);
}

TEST_F(CameraTest, ACameraTakesOverEverySettingButItsPoseAndRendersIntoItsOwnTexture) {
  RegisterRenderKinds();
  camera->fieldOfView = 42;
  camera->nearClip = 0.5f;
  camera->farClip = 300;
  camera->depth = 3;
  camera->cullingMask = (1 << 9) | (1 << 10);
  camera->backgroundColor = Color(0.2f, 0.3f, 0.4f, 1);
  GameObject* made = Resources::BuildObject(
      nlohmann::json::parse(R"({"name": "Render", "components": [{"kind": "Camera", "targetTexture": [512, 256, 24]}]})"),
      nullptr, "test");
  auto* render = made->GetComponent<Camera>();
  ASSERT_NE(render->targetTexture, nullptr);
  EXPECT_EQ(render->targetTexture->width, 512);
  EXPECT_EQ(render->targetTexture->height, 256);
  EXPECT_EQ(render->targetTexture->depth, 24);
  render->CopyFrom(*camera);
  EXPECT_EQ(render->fieldOfView, 42);
  EXPECT_EQ(render->nearClip, 0.5f);
  EXPECT_EQ(render->farClip, 300);
  EXPECT_EQ(render->depth, 3);
  EXPECT_EQ(render->cullingMask, (1 << 9) | (1 << 10));
  EXPECT_EQ(render->backgroundColor, Color(0.2f, 0.3f, 0.4f, 1));
  EXPECT_EQ(render->targetTexture, nullptr);  // the screen, as the other draws
  EXPECT_EQ(made->transform().Position(), Vector3::Zero());
}
