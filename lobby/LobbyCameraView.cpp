/*
 * Forwards the camera object's frame and late-frame calls to the entity through a weak pointer, so
 * both become no-ops once the entity is gone.
 */
#include "lobby/LobbyCameraView.h"

#include "lobby/LobbyCameraEntity.h"

void LobbyCameraView::ZmInit() {
  dragRecognizer = gameObject()->GetComponent<engine::DragRecognizer>();
  tapRecognizer = gameObject()->GetComponent<engine::TapRecognizer>();
}

void LobbyCameraView::ZmUpdate() {
  if (auto entity = _lobbyCamEnt.lock()) entity->UpdateCamera();
}

void LobbyCameraView::OnLateFrame() {
  if (auto entity = _lobbyCamEnt.lock()) entity->LateUpdateCamera();
}

void LobbyCameraView::InitCamera(const std::shared_ptr<LobbyCameraEntity>& entity) {
  _lobbyCamEnt = entity;
  SetEnabled(true);
}
