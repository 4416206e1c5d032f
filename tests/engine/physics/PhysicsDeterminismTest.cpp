// The same scene run twice on this machine ends in the same poses, bit for bit.
#include "PhysicsArena.h"
#include "PhysicsTestUtil.h"

using namespace physics_test;

namespace {

// Two cars driving and turning in a walled arena among tumbling loose bodies.
std::uint64_t RunArena(Vector3& firstCarEnd) {
  Engine::Reset();
  Engine::SetFixedDeltaTime(0.02f);
  physics_arena::MakeArena();
  physics_arena::MakeLooseBodies(30);
  auto mine = physics_arena::MakeCar({-5, 0.8f, -10});
  auto enemy = physics_arena::MakeCar({5, 0.8f, 10}, false, {}, "Enemy");
  enemy.root->transform().SetEulerAngles({0, 180, 0});
  for (int step = 0; step < 1000; ++step) {
    if (step == 50) {
      mine.Motor(600);
      enemy.Motor(500);
    }
    if (step == 300) mine.Steer(25);
    if (step == 600) enemy.Steer(-20);
    Engine::Frame(0.02f);
  }
  firstCarEnd = mine.root->transform().Position();
  return physics_arena::PoseHash();
}

}  // namespace

TEST_F(PhysicsTest, SameSceneTwiceGivesTheSamePosesAfterAThousandSteps) {
  Vector3 end1, end2;
  const std::uint64_t first = RunArena(end1);
  const std::uint64_t second = RunArena(end2);
  EXPECT_EQ(first, second);
  EXPECT_GT(Vector3::Distance(end1, {-5, 0.65f, -10}), 5.0f);  // the scene did move
}
