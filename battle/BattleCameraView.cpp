/*
 * Finds the gesture recognisers on its own object and passes update ticks to a camera entity it
 * holds weakly. The two update hooks test the same conditions except for opposite values of
 * isUesdFixedUpdate, so one tick source at a time moves the camera.
 */
#include "battle/BattleCameraView.h"

#include "battle/BattleCameraEntity.h"
#include "engine/core/GameObject.h"

// Each lookup runs only while its handle is empty, so ZmInit and InitCamera may both call this, in
// either order.
void BattleCameraView::Recognizers() {
  engine::GameObject* go = gameObject();
  if (!dragRecognizer) dragRecognizer = go->GetComponent<engine::DragRecognizer>();
  if (!pinchRecognizer) pinchRecognizer = go->GetComponent<engine::PinchRecognizer>();
  if (!tapRecognizer) tapRecognizer = go->GetComponent<engine::TapRecognizer>();
}

void BattleCameraView::ZmInit() { Recognizers(); }

void BattleCameraView::InitCamera(BattleCameraEntity* entity) {
  Recognizers();
  SetEnabled(true);
  if (auto* r = dragRecognizer.Get()) r->SetEnabled(true);
  if (auto* r = pinchRecognizer.Get()) r->SetEnabled(true);
  if (auto* r = tapRecognizer.Get()) r->SetEnabled(true);
  _batCamEnt = entity ? std::dynamic_pointer_cast<BattleCameraEntity>(entity->shared_from_this()) : nullptr;
  _isInit = true;
}

void BattleCameraView::ZmUpdate() {
  auto entity = _batCamEnt.lock();
  if (_isInit && entity && entity->isCameraCanMove && !entity->isUesdFixedUpdate) entity->UpdateCamera();
}

void BattleCameraView::OnFixedStep() {
  auto entity = _batCamEnt.lock();
  if (_isInit && entity && entity->isCameraCanMove && entity->isUesdFixedUpdate) entity->UpdateCamera();
}
