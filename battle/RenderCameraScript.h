#pragma once
// A render camera that copies another camera's field of view every frame once
// started (the guide's highlight camera follows the 3D camera's zoom).
#include "engine/core/Object.h"
#include "engine/render/Render.h"
#include "framework/core/ZmBehaviour.h"

class RenderCameraScript : public ZmBehaviour {
 public:
  engine::Handle<engine::Camera> targetCamera;
  bool isSync = false;
  engine::Handle<engine::Camera> thisCamera;

  void ZmStart() override { thisCamera = gameObject()->GetComponent<engine::Camera>(); }
  void ZmUpdate() override {
    if (!isSync) return;
    engine::Camera* own = thisCamera.Get();
    engine::Camera* target = targetCamera.Get();
    if (own && target) own->fieldOfView = target->fieldOfView;
  }
  /// Copies camera's field of view from now on.
  void startSync(engine::Camera* camera) {
    targetCamera = camera;
    isSync = true;
  }
  /// Does nothing: once started, the copying lasts as long as the object.
  void stopSync() {}
};
