// Keyboard edges for step code: latched until one fixed step has consumed them,
// so a frame without a step loses none and a frame with two applies none twice.
#include "engine/input/Keyboard.h"
#include "PhysicsTestUtil.h"

using namespace physics_test;

namespace {

struct KeyWatch : Behaviour {
  std::vector<std::string> seen;
  void OnFixedStep() override {
    if (Keyboard::GetKeyDown(KeyCode::UpArrow)) seen.push_back("step down");
    if (Keyboard::GetKeyUp(KeyCode::UpArrow)) seen.push_back("step up");
  }
  void OnFrame() override {
    if (Keyboard::GetKeyDown(KeyCode::UpArrow)) seen.push_back("frame down");
    if (Keyboard::GetKeyUp(KeyCode::UpArrow)) seen.push_back("frame up");
  }
};

}  // namespace

TEST_F(PhysicsTest, KeyEdgesWaitForAStepAndCountOnce) {
  auto* watch = GameObject::Create("Driver")->AddComponent<KeyWatch>();
  Engine::Frame(0.02f);  // starts the behaviour
  watch->seen.clear();

  Keyboard::PressKey(KeyCode::UpArrow);
  EXPECT_TRUE(Keyboard::GetKey(KeyCode::UpArrow));
  Engine::Frame(0.01f);  // no step in this frame: only frame code sees the edge
  EXPECT_EQ(watch->seen, (std::vector<std::string>{"frame down"}));
  Engine::Frame(0.01f);  // the next step consumes it
  EXPECT_EQ(watch->seen, (std::vector<std::string>{"frame down", "step down"}));
  Engine::Frame(0.04f);  // two steps, no edge left; the key is still held
  EXPECT_EQ(watch->seen.size(), 2u);
  EXPECT_TRUE(Keyboard::GetKey(KeyCode::UpArrow));

  // A tap within one frame: both edges reach the first of two steps only.
  watch->seen.clear();
  Keyboard::ReleaseKey(KeyCode::UpArrow);
  Keyboard::PressKey(KeyCode::UpArrow);
  Keyboard::ReleaseKey(KeyCode::UpArrow);
  Engine::Frame(0.04f);
  EXPECT_EQ(watch->seen, (std::vector<std::string>{"step down", "step up", "frame down", "frame up"}));
  EXPECT_FALSE(Keyboard::GetKey(KeyCode::UpArrow));
  Keyboard::ReleaseKey(KeyCode::UpArrow);  // not held: no edge
  Engine::Frame(0.02f);
  EXPECT_EQ(watch->seen.size(), 4u);
}
