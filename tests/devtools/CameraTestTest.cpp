// The part-showing test camera: viewpoint moves, drag orbit and the elevation limits.
#include "devtools/CameraTest.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/imgui/Gui.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"

using engine::Vector3;

namespace {

// At this step 50 frames make one second, so the frame counts below read as times: 15 frames are
// 0.3 s, 51 are 1.02 s.
constexpr float kDt = 0.02f;

// Each test builds its own scene through Make, then steps the engine by hand and reads the
// camera's target, offset and position between frames. The engine is reset on both sides of a
// test, so no object or button carries over.
class CameraTestTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::Reset(); }
  void TearDown() override { engine::Engine::Reset(); }

  // The named object marks the point looked at and its child "pos" the place to look from. The
  // target is placed before the child exists, so moving it cannot carry the child along.
  static void Viewpoint(engine::GameObject* parent, const std::string& name, Vector3 target, Vector3 pos) {
    engine::GameObject* v = engine::GameObject::Create(name, parent);
    v->transform().SetPosition(target);
    engine::GameObject::Create("pos", v)->transform().SetPosition(pos);
  }
  static engine::DragGesture Drag(engine::GesturePhase phase, engine::Vector2 move = {}) {
    engine::DragGesture g;
    g.phase = phase;
    g.deltaTranslation = move;
    return g;
  }
  // The viewpoints must exist before the component is added, because the camera is expected at
  // wheel1 before any frame has run. weapon1 gets twice wheel1's offset in the same direction: (3,
  // 2, 3) becomes (6, 4, 6), so a glide there changes distance but needs no turn.
  CameraTest* Make(Vector3 wheel1Target, Vector3 wheel1Pos) {
    engine::GameObject* parent = engine::GameObject::Create("GameObject");
    Viewpoint(parent, "wheel1", wheel1Target, wheel1Pos);
    Viewpoint(parent, "weapon1", {2, 1, 0}, Vector3{2, 1, 0} + (wheel1Pos - wheel1Target) * 2);
    camera = engine::GameObject::Create("Camera");
    return camera->AddComponent<CameraTest>();
  }
  static void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
  }
  /// Elevation of an offset above the ground plane, in degrees.
  static float Elevation(Vector3 o) { return std::asin(o.y / o.Magnitude()) * 57.29578f; }

  engine::GameObject* camera = nullptr;
};

TEST_F(CameraTestTest, StartsAtTheFirstWheelAndStaysWithoutInput) {
  auto* cam = Make({0, 0.5f, 1}, {3, 2.5f, 4});
  ExpectNear(camera->transform().Position(), {3, 2.5f, 4});
  engine::Engine::Frames(20, kDt);
  ExpectNear(camera->transform().Position(), {3, 2.5f, 4});
  ExpectNear(cam->NowTargetPos(), {0, 0.5f, 1});
  ExpectNear(camera->transform().Forward(), (Vector3{0, 0.5f, 1} - Vector3{3, 2.5f, 4}).Normalized());
  // The buttons lie on an 800 by 500 design surface.
  EXPECT_EQ(engine::Gui::Find("wheel1")->matrix.scale.x, engine::Device::ScreenWidth() / 800.0f);
  // Make creates no weapon4 viewpoint, yet its button is drawn all the same.
  EXPECT_NE(engine::Gui::Find("weapon4"), nullptr);
}

TEST_F(CameraTestTest, AButtonGlidesToItsViewpoint) {
  auto* cam = Make({0, 0.5f, 1}, {3, 2.5f, 4});
  engine::Gui::Press("weapon1");
  engine::Engine::Frame(kDt);
  engine::Engine::Frames(51, kDt);  // the 1 s move, same viewing direction: no turn
  EXPECT_FALSE(cam->IsInMovePosProcess());
  ExpectNear(cam->NowTargetPos(), {2, 1, 0});
  ExpectNear(cam->NowOffset(), Vector3{3, 2, 3} * 2);
  // Target and offset have arrived by now; the camera's own position gets two more seconds and a
  // looser tolerance.
  engine::Engine::Frames(100, kDt);
  ExpectNear(camera->transform().Position(), Vector3{2, 1, 0} + Vector3{3, 2, 3} * 2, 1e-2f);
}

TEST_F(CameraTestTest, ADragReturnsToTheCentreAndOrbits) {
  auto* cam = Make({0, 0.5f, 1}, {3, 2.5f, 4});
  cam->OnDrag(Drag(engine::GesturePhase::Started));
  EXPECT_TRUE(cam->IsDraging());
  engine::Engine::Frames(15, kDt);
  // The drag has replaced wheel1's target (0, 0.5, 1) with the centre.
  ExpectNear(cam->NowTargetPos(), {0, 1, 0});
  const engine::DragGesture move = Drag(engine::GesturePhase::Updated, {9, 0});
  // Read only after the return to the centre, so the difference below holds nothing but the one
  // frame of orbit.
  const Vector3 before = cam->NowOffset();
  cam->OnDrag(move);
  engine::Engine::Frame(kDt);
  // 9 pixels x 0.02 s x 10 = 1.8 degrees of yaw.
  const float yaw = std::atan2(before.x, before.z) - std::atan2(cam->NowOffset().x, cam->NowOffset().z);
  EXPECT_NEAR(std::abs(yaw) * 57.29578f, 1.8f, 1e-3f);
  cam->OnDrag(Drag(engine::GesturePhase::Ended));
  EXPECT_FALSE(cam->IsDraging());
}

TEST_F(CameraTestTest, AtTheUpperLimitOnlyALoweringDragPitches) {
  // Nearly overhead: 88.9 degrees.
  auto* cam = Make({0, 0, 0}, {0.1f, 5, 0});
  // Taken before the first frame, because clamping y alone shortens the offset: y drops from 5 to
  // sin 80 x 5.001 = 4.925 while the horizontal part stays 0.1.
  const float length = cam->NowOffset().Magnitude();
  auto horizontal = [&] { return std::hypot(cam->NowOffset().x, cam->NowOffset().z); };
  cam->SetDragDelta({0, -10});  // would raise it: no pitch, only the clamp of y
  engine::Engine::Frame(kDt);
  EXPECT_NEAR(cam->NowOffset().y, std::sin(80 * 0.017453292f) * length, 1e-4f);
  EXPECT_NEAR(horizontal(), 0.1f, 1e-5f);
  cam->SetDragDelta({0, 10});  // lowers it: applied at the limit, 1.33 degrees
  engine::Engine::Frame(kDt);
  // With y at 4.925 and 0.1 across, the elevation is still about 88.8 degrees. Lowering it by 1.33
  // gives about 87.5, which widens the horizontal part to roughly 0.21.
  EXPECT_GT(horizontal(), 0.2f);
  EXPECT_LT(Elevation(cam->NowOffset()), 88);
}

}  // namespace
