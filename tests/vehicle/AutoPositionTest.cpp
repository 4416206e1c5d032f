// The two placement behaviours that templates may carry.
#include <cmath>
#include <nlohmann/json.hpp>

#include "VehicleTestSupport.h"
#include "engine/resources/Resources.h"
#include "vehicle/AutoSetPosition.h"

namespace {

using namespace vehicle_test;

// Builds a small car tree in code, lets the placement behaviours run through engine frames, and
// checks where wheels and suspensions end up. None of the tests fills the wheel list: the first
// Frame(0) does that, so sizes and poses are read after it. Lists that a test sets by hand, or
// passes as template settings, are in place before that frame. The behaviours' lists run in
// parallel, so slot i of each one belongs to wheel i.
class AutoPositionTest : public VehicleTest {
 protected:
  // root -> "Car_Suspension_<i>" -> shift -> "Car_Wheel_<i>", for each i, and the placer under root.
  engine::GameObject* Root(int wheels) {
    engine::GameObject* root = engine::GameObject::Create("Car");
    for (int i = 0; i < wheels; ++i) {
      engine::GameObject* s = engine::GameObject::Create("Car_Suspension_" + std::to_string(i), root);
      s->transform().SetLocalPosition({static_cast<float>(i), 0, 0});
      engine::GameObject* shift = engine::GameObject::Create("shift", s);
      engine::GameObject* wheel = engine::GameObject::Create("Car_Wheel_" + std::to_string(i), shift);
      // The 30 degree turn gives the zero-angle check something to undo; with a straight wheel it
      // would pass even if nothing were reset.
      wheel->transform().SetLocalEulerAngles({0, 30, 0});
      // The innermost Create runs first, so the chain under the wheel is shift, WheelMeshs, mesh.
      // The tests look the mesh up by that path.
      engine::GameObject::Create("mesh", engine::GameObject::Create("WheelMeshs", engine::GameObject::Create("shift", wheel)));
    }
    return root;
  }
};

TEST_F(AutoPositionTest, AutoSetPositionHangsEachWheelBackIntoAShiftWithZeroAngles) {
  engine::GameObject* root = Root(2);
  engine::GameObject* placer = engine::GameObject::Create("Placer_Car_Suspension", root);
  auto* behaviour = placer->AddComponent<AutoSetPosition>();
  engine::Engine::Frame(0);
  ASSERT_EQ(behaviour->_targetWheelList.size(), 2u);
  ASSERT_EQ(behaviour->_suspensionList.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* wheel = behaviour->_targetWheelList[static_cast<std::size_t>(i)].Get();
    // The parent has to be the entry in the same slot, so a wheel hung in the wrong suspension
    // fails even when its angles are right.
    EXPECT_EQ(wheel->transform().Parent(), &behaviour->_suspensionList[static_cast<std::size_t>(i)]->transform());
    // The suspensions are not turned, so zero local angles mean the same world rotation as the
    // root.
    EXPECT_LT(engine::Quaternion::Angle(wheel->transform().Rotation(), root->transform().Rotation()), 0.01f);
  }
}

TEST_F(AutoPositionTest, ATiltedTestSuspensionGivesTheJointsHeightAndDepth) {
  engine::GameObject* root = Root(3);
  // Three test suspensions and the real ones, from template data.
  for (int i = 0; i < 3; ++i) engine::GameObject::Create("Car_Suspension_Test_" + std::to_string(i), root);
  // The paths start with "../" because the placer and the suspensions are siblings under the root.
  nlohmann::json settings = {{"suspensionTestList", {"../Car_Suspension_Test_0", "../Car_Suspension_Test_1", "../Car_Suspension_Test_2"}},
                             {"suspensionList", {"../Car_Suspension_0", "../Car_Suspension_1", "../Car_Suspension_2"}},
                             {"suspensionAList", nlohmann::json::array()},
                             {"isAlist", {false, false, false}},
                             {"offsetXList", {0, 0, 0}},
                             {"isFinish", {false, false, false}}};
  engine::GameObject* placer = engine::GameObject::Create("Placer_Car_Suspension", root);
  // Going through the registry tests the reading of the settings as well, which AddComponent would
  // bypass.
  const auto* loader = engine::ComponentRegistry::Find("AutoPosition");
  ASSERT_NE(loader, nullptr);
  auto* behaviour = static_cast<AutoPosition*>((*loader)(*placer, settings));
  engine::Engine::Frame(0);  // start: the wheels hang at the root
  ASSERT_EQ(behaviour->_targetWheelList.size(), 3u);
  // Three wheels give six heights while the eight-wheel test gets eight, so the size of this list
  // is not simply the wheel count.
  EXPECT_EQ(behaviour->GetPosY().size(), 6u);
  // Place the wheels so that each test suspension lands where the cases need it.
  behaviour->_targetWheelList[0]->transform().SetLocalPosition({1, 0.2f, 0.5f});
  behaviour->_targetWheelList[1]->transform().SetLocalPosition({0, 0, 0.5f});
  behaviour->_targetWheelList[2]->transform().SetLocalPosition({0, 0, 0.5f});
  behaviour->_suspensionTestList[0]->transform().SetLocalEulerAngles({90, 0, 0});
  behaviour->_suspensionTestList[1]->transform().SetLocalEulerAngles({0, 180, 0});
  behaviour->_suspensionTestList[2]->transform().SetLocalEulerAngles({0, 0, 0});
  engine::Engine::Frame(1.0f / 30);
  // The results match an arm of (0, 0, -0.5) turned by each test suspension and added to its
  // wheel's position. Tilted by 90 degrees it points up, so y is 0.2 + 0.5 = 0.7 and z stays 0.5;
  // turned by 180 degrees z is 0.5 + 0.5 = 1; unturned z is 0.5 - 0.5 = 0.
  EXPECT_NEAR(behaviour->GetPosY()[0], 0.7f, 1e-5f);
  EXPECT_NEAR(behaviour->GetPosZ()[0], 0.5f, 1e-5f);
  EXPECT_NEAR(behaviour->GetPosZ()[1], 1.0f, 1e-5f);
  EXPECT_NEAR(behaviour->GetPosZ()[2], 0.0f, 1e-5f);
  // The wheel mesh is hidden as long as the slot is unfinished, and shown again once it is
  // finished.
  EXPECT_FALSE(behaviour->_targetWheelList[0]->Find("shift/WheelMeshs/mesh")->ActiveSelf());

  // Finished: the suspension takes the test pose with the offsets and the wheel hangs in it.
  behaviour->_isFinish[0] = true;
  // The flag takes effect in a frame, so one has to run before the pose is read.
  engine::Engine::Frame(1.0f / 30);
  engine::GameObject* suspension = behaviour->_suspensionList[0].Get();
  EXPECT_NEAR(suspension->transform().LocalPosition().y, 0.7f, 1e-5f);
  EXPECT_EQ(behaviour->_targetWheelList[0]->transform().Parent(), &suspension->Find("shift")->transform());
  EXPECT_TRUE(behaviour->_targetWheelList[0]->Find("shift/WheelMeshs/mesh")->ActiveSelf());
  EXPECT_FALSE(behaviour->_suspensionTestList[0]->ActiveSelf());
}

TEST_F(AutoPositionTest, ATemplateWithMoreWheelsThanEntriesLeavesTheExtraWheelsAlone) {
  engine::GameObject* root = Root(8);
  engine::GameObject* placer = engine::GameObject::Create("Placer_Car_Suspension", root);
  auto* behaviour = placer->AddComponent<AutoPosition>();
  // The per-wheel lists get a single entry against eight wheels, so indexing them by wheel number
  // without a size check would read past their end.
  behaviour->_isAlist = {true};
  behaviour->_isFinish = {false};
  behaviour->_offsetXList = {0.25f};
  engine::GameObject* a = engine::GameObject::Create("Car_Suspension_A", root);
  behaviour->_suspensionAList.emplace_back(a);
  engine::Engine::Frame(0);
  engine::Engine::Frame(1.0f / 30);
  EXPECT_EQ(behaviour->_targetWheelList.size(), 8u);
  EXPECT_EQ(behaviour->GetPosY().size(), 8u);
  EXPECT_TRUE(a->ActiveSelf());
  // The expected place is taken from wheel 0 after the frames have run, because the first frame
  // may move the wheel to another parent.
  const engine::Vector3 expected = behaviour->_targetWheelList[0]->transform().LocalPosition() + engine::Vector3{0.25f, 0, 0};
  EXPECT_EQ(a->transform().LocalPosition(), expected);
}

}  // namespace
