// The one finger takes what a finger on the phone could take: a button covered in part is
// pressed where it shows, a lift may end over any graphic (never off the screen), and an object of
// the 3D scene is pressed only where the scene's physics ray meets its collider first.
#include "input/Finger.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiScreen.h"

namespace {

class FingerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Device::SetScreenSize(1136, 640);
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  void TearDown() override { engine::Engine::Reset(); }

  // An image of the canvas, size and offset from the screen's centre in pixels; a later one lies over an earlier.
  engine::GameObject* Graphic(const std::string& name, engine::Vector2 size, engine::Vector2 at) {
    engine::GameObject* go = engine::GameObject::Create(name, canvas);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    go->AddComponent<engine::Image>();
    return go;
  }

  engine::GameObject* canvas = nullptr;
};

TEST_F(FingerTest, AButtonCoveredInPartIsPressedWhereItShowsAndOneCoveredWhollyIsRefused) {
  engine::GameObject* button = Graphic("Button", {200, 80}, {0, 0});
  int clicks = 0;
  button->AddComponent<engine::Button>()->onClick->AddListener([&] { ++clicks; });
  // The cover hides the button's centre and its left part.
  engine::GameObject* cover = Graphic("Cover", {160, 100}, {-40, 0});
  engine::Engine::Frame(0.02f);

  const Finger::Reach reach = Finger::On(button);
  ASSERT_EQ(reach.problem, "");
  EXPECT_TRUE(engine::ScreenRectOf(button).Contains(reach.point));
  EXPECT_FALSE(engine::ScreenRectOf(cover).Contains(reach.point));
  engine::Input::Click(reach.point);
  engine::Engine::Frame(0.02f);
  EXPECT_EQ(clicks, 1);

  // The centre itself is refused, naming the cover; so is the whole button once the cover grows.
  EXPECT_NE(Finger::At(button, engine::ScreenCenterOf(button)).problem.find("is covered by \"Canvas/Cover\""),
            std::string::npos);
  cover->GetComponent<engine::RectTransform>()->SetSizeDelta({400, 100});
  engine::Engine::Frame(0.02f);
  const Finger::Reach hidden = Finger::On(button);
  EXPECT_NE(hidden.problem.find("\"Canvas/Button\" at (568, 320) is covered by \"Canvas/Cover\""), std::string::npos)
      << hidden.problem;
}

TEST_F(FingerTest, ALiftMayEndOverAnyGraphicButNotOffTheScreen) {
  engine::GameObject* slot = Graphic("Slot", {100, 100}, {300, 0});
  Graphic("Chest", {120, 120}, {300, 0});  // a graphic over the drop target
  engine::Engine::Frame(0.02f);
  EXPECT_NE(Finger::On(slot).problem.find("is covered by \"Canvas/Chest\""), std::string::npos);
  const Finger::Reach lift = Finger::On(slot, nullptr, Finger::Touch::Lift);
  EXPECT_EQ(lift.problem, "");
  EXPECT_EQ(lift.point, engine::ScreenCenterOf(slot));
  EXPECT_EQ(Finger::At(slot, {1200, 320}, nullptr, Finger::Touch::Lift).problem,
            "\"Canvas/Slot\" at (1200, 320) lies outside the 1136x640 screen");
  EXPECT_EQ(Finger::OffScreen({-1, 10}), "it lies outside the 1136x640 screen");
  EXPECT_EQ(Finger::OffScreen({0, 639}), "");
}

TEST_F(FingerTest, ASceneObjectIsPressedOnlyWhereTheScenesRayMeetsItsColliderFirst) {
  engine::GameObject* eye = engine::GameObject::Create("Eye");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>();
  eye->transform().SetPosition({0, 0, -10});
  eye->transform().LookAt({0, 0, 0});
  auto box = [](const char* name, engine::Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<engine::BoxCollider>();
    return go;
  };
  engine::GameObject* hidden = box("Hidden", {0, 0, 0});
  box("Wall", {0, 0, -4});  // between the eye and the hidden box
  engine::GameObject* open = box("Open", {3, 0, 0});
  engine::GameObject* bare = engine::GameObject::Create("Bare");  // no collider of its own
  bare->transform().SetPosition({-3, 0, 0});
  engine::GameObject* behind = box("Behind", {0, 0, -20});
  engine::Engine::Frame(0.02f);

  EXPECT_EQ(Finger::On(open).problem, "");
  EXPECT_NE(Finger::On(hidden).problem.find("is hidden by \"Wall\", whose collider the scene's ray from there meets first"),
            std::string::npos)
      << Finger::On(hidden).problem;
  EXPECT_NE(Finger::On(bare).problem.find("meets no collider"), std::string::npos) << Finger::On(bare).problem;
  EXPECT_EQ(Finger::On(behind).problem, "\"Behind\" lies behind the 3D camera");
  // A UI graphic over the open box takes the hit first.
  engine::GameObject* panel = Graphic("Panel", {1136, 640}, {0, 0});
  engine::Engine::Frame(0.02f);
  EXPECT_NE(Finger::On(open).problem.find("is covered by \"Canvas/Panel\""), std::string::npos);
  panel->SetActive(false);
  // A collider of a child belongs to its object: a model pressed at its part.
  engine::GameObject* model = engine::GameObject::Create("Model");
  model->transform().SetPosition({0, -2.5f, 0});
  engine::GameObject* part = engine::GameObject::Create("Part", model);
  part->transform().SetPosition({0, -3.0f, 0});
  part->AddComponent<engine::BoxCollider>();
  engine::Engine::Frame(0.02f);
  EXPECT_EQ(Finger::On(model).problem, "");
}

// A stroke presses, moves in equal steps one a frame, and lifts at its end; one cut short lifts there too.
TEST_F(FingerTest, AStrokePressesMovesInStepsAndLifts) {
  Finger finger;
  finger.Press({100, 100}, {200, 100}, 4);
  EXPECT_TRUE(finger.IsDown());
  int steps = 1;
  for (engine::Engine::Frame(0.02f); !finger.Step(); engine::Engine::Frame(0.02f)) ++steps;
  EXPECT_EQ(steps, 5);  // four moves, then the lift
  EXPECT_FALSE(finger.IsDown());
  engine::Engine::Frame(0.02f);
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
  finger.Press({100, 100}, {200, 100}, 4);
  engine::Engine::Frame(0.02f);
  EXPECT_TRUE(engine::Input::GetMouseButton(0));
  finger.Lift();
  engine::Engine::Frame(0.02f);
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
  EXPECT_EQ(engine::Input::MousePosition().x, 200);
}

}  // namespace
