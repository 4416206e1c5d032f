#pragma once
// The behaviour on the lobby's 3D camera: it holds the camera's drag and tap
// recognisers and runs the camera entity each frame and after each frame.
#include <memory>

#include "engine/input/Gestures.h"
#include "framework/ui/BaseUIView.h"

class LobbyCameraEntity;

class LobbyCameraView : public BaseView {
 public:
  /// Looks up the recognisers on the camera's object.
  void ZmInit() override;
  /// The entity's frame work.
  void ZmUpdate() override;
  /// The entity's after-frame work.
  void OnLateFrame() override;
  /// Gives the view its entity (not owned) and enables it.
  void InitCamera(const std::shared_ptr<LobbyCameraEntity>& entity);

  std::weak_ptr<LobbyCameraEntity> _lobbyCamEnt;
  engine::Handle<engine::DragRecognizer> dragRecognizer;
  engine::Handle<engine::TapRecognizer> tapRecognizer;
  /// When set the camera's position is left alone and only its facing is driven.
  bool _freePosition = false;
};
