#pragma once
// Panels of two test scenes: the chase test's restart and the sphere showcase,
// whose camera flies to the spheres when one is tapped and whose buttons turn a
// sphere to show one of its cubes.
#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/input/Gestures.h"
#include "engine/ui/ObjectRef.h"
#include "framework/ui/ClickData.h"
#include "framework/ui/ZmUIBase.h"

namespace engine {
class Camera;
class TemplateAsset;
}  // namespace engine

/// "Button1" puts two fresh chase cars in place of the running ones, "Button2" reloads the
/// first scene of the build.
class TestRestart : public ZmUIBase {
 public:
  void ZmStart() override;
  void OnRestartClick(const ClickData& data);
  void OnReLoadScene(const ClickData& data);

  engine::Ref<engine::GameObject> oldCar1;
  engine::Ref<engine::GameObject> oldCar2;
  std::shared_ptr<engine::TemplateAsset> newCar1;
  std::shared_ptr<engine::TemplateAsset> newCar2;

 private:
  void CreateCars();
};

/// A tap on "Sphere1" flies the camera to the spheres and stops their spin; a drag turns them;
/// "Button1".."Button5" turn the sphere until its cube N stands at its "Target".
class TestStarAni : public ZmUIBase {
 public:
  void ZmStart() override;
  void ZmOnDestroy() override;
  void OnTap(const engine::TapGesture& tap);
  void OnDrag(const engine::DragGesture& drag);
  void PlayEnterTween();
  void OnClickButton1(const ClickData& data);
  void OnClickButton2(const ClickData& data);
  void OnClickButton3(const ClickData& data);
  void OnClickButton4(const ClickData& data);
  void OnClickButton5(const ClickData& data);

  engine::Ref<engine::GameObject> sphereTrans;
  engine::Ref<engine::GameObject> mainCamera;
  engine::Handle<engine::GameObject> spheresTrans;
  engine::Handle<engine::Camera> mCamera;

 private:
  void TurnToCube(int n);
  void StopSpinning();
  engine::Handle<engine::TapRecognizer> tapRecognizer_;
  engine::Handle<engine::DragRecognizer> dragRecognizer_;
  engine::Delegate<void(const engine::TapGesture&)> tapSubscription_;
  engine::Delegate<void(const engine::DragGesture&)> dragSubscription_;
};

/// Registers "TestRestart" and "TestStarAni" with the template loader.
void RegisterTestShowcaseKinds();
