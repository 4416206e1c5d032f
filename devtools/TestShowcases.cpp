/*
 * Drives two demonstration panels whose buttons are found by child name when the panel starts. One
 * replaces a pair of cars and sets them chasing each other, going through a delayed call between
 * the click and the new pair. The other turns a sphere towards numbered cubes and listens to tap
 * and drag recognizers on the camera object, so its subscriptions must be undone when the panel
 * goes. The registration at the end fills both panels' references from template JSON.
 */
#include "devtools/TestShowcases.h"

#include <string>

#include "devtools/DeveloperTools.h"
#include "devtools/TestBehaviours.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Scenes.h"
#include "engine/ui/UiJson.h"
#include "framework/tween/ZmTweenPosition.h"
#include "framework/tween/ZmTweenRotation.h"
#include "framework/ui/ZmUiKinds.h"

namespace {

constexpr float kRepeatGuard = 0.5f;

// A missing child costs just its own button: the error names the panel and the child, and the
// caller goes on to bind the rest.
void Bind(ZmUIBase& panel, const char* child, ZmUIBase::ClickDelegate del) {
  if (engine::GameObject* button = panel.gameObject()->Find(child))
    panel.AddUIClickListener(&button->transform(), std::move(del), kRepeatGuard);
  else
    engine::Log::Error(panel.gameObject()->Name() + ": no button " + child);
}

TestPhysics* ChaseOf(engine::GameObject* car) { return car ? car->GetComponent<TestPhysics>() : nullptr; }

}  // namespace

void TestRestart::ZmStart() {
  Bind(*this, "Button1", ClickDelegate(this, &TestRestart::OnRestartClick));
  Bind(*this, "Button2", ClickDelegate(this, &TestRestart::OnReLoadScene));
}

void TestRestart::OnReLoadScene(const ClickData&) { engine::SceneManager::LoadSceneByIndexAsync(0); }

// Clears the old pair at once and makes the new one 2 s later. The handles are read again in
// CreateCars, because another click may have run in between.
void TestRestart::OnRestartClick(const ClickData&) {
  engine::World::Destroy(oldCar1.Get());
  engine::World::Destroy(oldCar2.Get());
  Invoke(VoidDelegate(this, &TestRestart::CreateCars), 2);
}

void TestRestart::CreateCars() {
  if (!newCar1 || !newCar2) {
    engine::Log::Error("TestRestart: the two car templates are not set");
    return;
  }
  // A second press within the wait has made cars already: they give way, so only one pair runs.
  engine::World::Destroy(oldCar1.Get());
  engine::World::Destroy(oldCar2.Get());
  // Both cars must exist before either target is set, since each one chases the other.
  engine::GameObject* car1 = engine::Resources::Instantiate(*newCar1);
  engine::GameObject* car2 = engine::Resources::Instantiate(*newCar2);
  oldCar1 = car1;
  oldCar2 = car2;
  if (TestPhysics* chase = ChaseOf(car1)) {
    chase->target = car2;
    // TestPhysics stops driving once points holds more than frameCount entries, so an empty list
    // gives the new car a full run.
    chase->points.clear();
  }
  if (TestPhysics* chase = ChaseOf(car2)) {
    chase->target = car1;
    chase->points.clear();
  }
}

void TestStarAni::ZmStart() {
  engine::GameObject* sphere = sphereTrans.Get();
  spheresTrans = sphere ? sphere->Parent() : nullptr;
  // The buttons are bound before the camera check because TurnToCube needs just the sphere;
  // without a camera they still work.
  Bind(*this, "Button1", ClickDelegate(this, &TestStarAni::OnClickButton1));
  Bind(*this, "Button2", ClickDelegate(this, &TestStarAni::OnClickButton2));
  Bind(*this, "Button3", ClickDelegate(this, &TestStarAni::OnClickButton3));
  Bind(*this, "Button4", ClickDelegate(this, &TestStarAni::OnClickButton4));
  Bind(*this, "Button5", ClickDelegate(this, &TestStarAni::OnClickButton5));
  engine::GameObject* cameraGo = mainCamera.Get();
  if (!cameraGo) {
    engine::Log::Error("TestStarAni: no camera object");
    return;
  }
  mCamera = cameraGo->GetComponent<engine::Camera>();
  tapRecognizer_ = cameraGo->GetComponent<engine::TapRecognizer>();
  dragRecognizer_ = cameraGo->GetComponent<engine::DragRecognizer>();
  // The delegates are kept as members so that ZmOnDestroy can hand the same ones to Remove.
  tapSubscription_ = engine::Delegate<void(const engine::TapGesture&)>(this, &TestStarAni::OnTap);
  dragSubscription_ = engine::Delegate<void(const engine::DragGesture&)>(this, &TestStarAni::OnDrag);
  if (engine::TapRecognizer* r = tapRecognizer_.Get()) r->onRecognized.Add(tapSubscription_);
  if (engine::DragRecognizer* r = dragRecognizer_.Get()) r->onRecognized.Add(dragSubscription_);
}

void TestStarAni::ZmOnDestroy() {
  ZmUIBase::ZmOnDestroy();
  // The recognizers belong to the camera object, which may outlive this panel; a subscription left
  // behind would call into a destroyed object. The handles are checked because the camera may also
  // have gone first.
  if (engine::TapRecognizer* r = tapRecognizer_.Get()) r->onRecognized.Remove(tapSubscription_);
  if (engine::DragRecognizer* r = dragRecognizer_.Get()) r->onRecognized.Remove(dragSubscription_);
}

void TestStarAni::OnTap(const engine::TapGesture& tap) {
  engine::Log::Info("TapGesture");
  engine::Camera* camera = mCamera.Get();
  if (!camera) return;
  engine::RaycastHit hit;
  // The ray reaches 30 units, so a sphere further away does not react to the tap.
  if (!engine::Physics::Raycast(camera->ScreenPointToRay({tap.position.x, tap.position.y, 0}), hit, 30)) return;
  if (hit.collider && hit.collider->gameObject()->Name() == "Sphere1") PlayEnterTween();
}

void TestStarAni::PlayEnterTween() {
  engine::GameObject* spheres = spheresTrans.Get();
  if (!spheres || !mainCamera.Get()) return;
  // The goal is a fixed offset from the spheres' parent: with the parent at local (0, 0, 5) the
  // camera heads for (1.5, 0.6, 7.37). The spinning stops when the tween finishes, not when it
  // starts.
  const engine::Vector3 to = spheres->transform().LocalPosition() + engine::Vector3{1.5f, 0.6f, 2.37f};
  if (ZmTweenPosition* tween = ZmTweenPosition::Begin(mainCamera.Get(), 1, to))
    tween->SetOnFinished(VoidDelegate(this, &TestStarAni::StopSpinning));
}

void TestStarAni::StopSpinning() {
  engine::GameObject* spheres = spheresTrans.Get();
  if (!spheres) return;
  // Looks at direct children only; a rotation tween deeper in the tree keeps running.
  for (engine::Transform* child : spheres->transform().Children())
    if (auto* spin = child->gameObject()->GetComponent<ZmTweenRotation>()) spin->SetEnabled(false);
}

void TestStarAni::OnDrag(const engine::DragGesture& drag) {
  switch (drag.phase) {
    case engine::GesturePhase::Started:
      engine::Log::Info("Started");
      break;
    case engine::GesturePhase::Updated:
      engine::Log::Info("Updated : " + VectorText(drag.deltaTranslation));
      if (engine::GameObject* spheres = spheresTrans.Get()) {
        engine::Transform& t = spheres->transform();
        // Sideways movement becomes yaw at a twentieth of its size, added to the present angle: a
        // delta of 60 turns the group by 3 degrees. Vertical movement is logged but turns nothing.
        t.SetLocalEulerAngles(t.LocalEulerAngles() + engine::Vector3{0, drag.deltaTranslation.x / 20, 0});
      }
      break;
    case engine::GesturePhase::Ended:
      engine::Log::Info("Ended");
      break;
    default:
      break;
  }
}

void TestStarAni::TurnToCube(int n) {
  engine::GameObject* sphere = sphereTrans.Get();
  if (!sphere) return;
  // Both children are looked up on each click, and a missing one is passed on as null.
  engine::GameObject* target = sphere->Find("Target");
  engine::GameObject* cube = sphere->Find("Cube" + std::to_string(n));
  ZmTweenRotationBySphere::Begin(sphere, 1, target ? &target->transform() : nullptr,
                                 cube ? &cube->transform() : nullptr);
}

void TestStarAni::OnClickButton1(const ClickData&) { TurnToCube(1); }
void TestStarAni::OnClickButton2(const ClickData&) { TurnToCube(2); }
void TestStarAni::OnClickButton3(const ClickData&) { TurnToCube(3); }
void TestStarAni::OnClickButton4(const ClickData&) { TurnToCube(4); }
void TestStarAni::OnClickButton5(const ClickData&) { TurnToCube(5); }

void RegisterTestShowcaseKinds() {
  using namespace engine::uijson;
  // An absent or non-string key leaves the template unset without a message here; CreateCars
  // reports it when a restart is tried. A path that fails to load is logged at once. The setup
  // function below captures this helper by value, because it can run after the registration has
  // returned.
  auto carTemplate = [](const nlohmann::json& j, const char* key, std::shared_ptr<engine::TemplateAsset>& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return;
    out = engine::Resources::Load<engine::TemplateAsset>(it->get<std::string>());
    if (!out) engine::Log::Error(std::string("TestRestart: no template at ") + it->get<std::string>());
  };
  engine::ComponentRegistry::RegisterKind<TestRestart>("TestRestart", [carTemplate](TestRestart& r, const nlohmann::json& j) {
    ApplyZmUIBaseSettings(r, j);
    GetRef(j, "oldCar1", *r.gameObject(), r.oldCar1);
    GetRef(j, "oldCar2", *r.gameObject(), r.oldCar2);
    carTemplate(j, "newCar1", r.newCar1);
    carTemplate(j, "newCar2", r.newCar2);
  });
  engine::ComponentRegistry::RegisterKind<TestStarAni>("TestStarAni", [](TestStarAni& s, const nlohmann::json& j) {
    ApplyZmUIBaseSettings(s, j);
    GetRef(j, "sphereTrans", *s.gameObject(), s.sphereTrans);
    GetRef(j, "mainCamera", *s.gameObject(), s.mainCamera);
  });
}
