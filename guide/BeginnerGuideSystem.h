#pragma once
// The beginner guide: every screen reports its showing and hiding, every bound
// click and every received message to it. Until its steps are loaded the
// guide is switched off, so only the screen reports leave a trace.
#include <string>

#include "framework/core/BaseSystem.h"

namespace engine {
class GameObject;
}

class BeginnerGuideSystem : public BaseSystem {
 public:
  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}
  void PreProcess(const engine::Values&) override {}

  /// Told after every bound click, after the click's own callback.
  void CheckGuideUICallback(engine::GameObject* go);
  /// Told when a screen (ObjName empty) or one of its pop-up parts has been shown.
  void CheckGuideUIViewLoadedCallback(const std::string& UIViewTypeName, const std::string& ObjName);
  /// Told when a screen or one of its pop-up parts has been hidden.
  void CheckGuideUIViewUnloadedCallback(const std::string& UIViewTypeName, const std::string& ObjName);
  /// Told after every received message, with its full type name; no step waits while the guide is off.
  void CheckGuideNetCallback(const std::string& typeName);
  /// Told once per login, when the lobby scene has loaded, with the role's stored guide progress.
  /// Without its steps the guide stays off.
  void InitEvent(int eventID);
  /// Told after a routed tap on the lobby scene, with the layer of the object hit.
  void CheckGuideClickOnCar(int layer);
  /// The layer the last routed lobby tap hit (-1 before any), and how many were told.
  int LastClickOnCarLayer() const { return lastClickOnCarLayer; }
  int ClickOnCarCount() const { return clickOnCarCount; }
  /// True while the guide runs.
  bool IsBeginnerGuideSwitchOn() const { return BeginnerGuideSwitch; }
  /// The layers that a waiting tap-on-3D step listens to (one bit per layer); 0 while none waits.
  int ThreeDModelCallbackLayerMask() const { return ThisThreeDModelCallbackLayerMask; }
  /// The progress InitEvent was told last, or -1 before it was told.
  int InitEventID() const { return initEventID; }

  /// The type name of the last received message the guide was told of, and how many it was told of.
  const std::string& LastNetMessage() const { return lastNetMessage; }
  int NetMessageCount() const { return netMessageCount; }

 private:
  std::string lastNetMessage;
  int netMessageCount = 0;
  bool BeginnerGuideSwitch = false;
  int ThisThreeDModelCallbackLayerMask = 0;
  int initEventID = -1;
  int lastClickOnCarLayer = -1;
  int clickOnCarCount = 0;
};
