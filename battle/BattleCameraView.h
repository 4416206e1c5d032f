#pragma once
// The battle camera's scene side, on the 3D camera object: its drag, pinch and
// tap recognisers, and the call of the camera update on the fixed step (normal
// time scale) or on the frame (any other).
#include <memory>

#include "engine/core/Object.h"
#include "engine/input/Gestures.h"
#include "framework/ui/BaseUIView.h"

class BattleCameraEntity;

class BattleCameraView : public BaseView {
 public:
  /// Takes the recognisers of its own object.
  void ZmInit() override;
  /// Enables the view and its recognisers and keeps the entity.
  void InitCamera(BattleCameraEntity* entity);
  /// The frame update while the game runs at another time scale.
  void ZmUpdate() override;
  /// The fixed-step update at the normal time scale.
  void OnFixedStep() override;

  /// The camera entity (not owned).
  std::weak_ptr<BattleCameraEntity> _batCamEnt;
  bool _isInit = false;
  engine::Handle<engine::DragRecognizer> dragRecognizer;
  engine::Handle<engine::PinchRecognizer> pinchRecognizer;
  engine::Handle<engine::TapRecognizer> tapRecognizer;

 private:
  void Recognizers();
};
