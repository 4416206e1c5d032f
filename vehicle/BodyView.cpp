/*
 * Keeps the visible wheels in step with the physics wheels: AddWheel fills three lists matched by
 * index, and each fixed step reads them to move the meshes and their collider nodes.
 */
#include "vehicle/BodyView.h"

#include <algorithm>
#include <cmath>

#include "lobby/CarShowEffectTween.h"

void BodyView::ZmInit() {
  CarShowEffectTween* tween = gameObject()->GetOrAddComponent<CarShowEffectTween>();
  tween->SetEnabled(false);
  tween->ignoreTimeScale = false;
  carShowEffectTween = tween;
}

void BodyView::OnFixedStep() { FitWheelMeshes(); }

void BodyView::AddWheel(engine::WheelCollider* collider, engine::Transform* meshTransform, bool isFitWheel) {
  // A collider registered twice would append its mesh and flag again and shift every later wheel.
  if (!collider || std::find(wheelColliders.begin(), wheelColliders.end(), collider) != wheelColliders.end()) return;
  wheelColliders.emplace_back(collider);
  engine::GameObject* mesh = meshTransform ? meshTransform->gameObject() : nullptr;
  // A mesh already taken by another wheel becomes an empty entry instead of being skipped, which
  // keeps the indexes aligned.
  if (mesh && std::find(wheelMeshes.begin(), wheelMeshes.end(), mesh) != wheelMeshes.end()) mesh = nullptr;
  wheelMeshes.emplace_back(mesh);
  isFitWheels.push_back(isFitWheel);
}

void BodyView::FitWheelMeshes() {
  for (std::size_t i = 0; i < wheelColliders.size(); ++i) {
    engine::WheelCollider* collider = wheelColliders[i].Get();
    if (!collider) continue;
    engine::Vector3 p;
    engine::Quaternion q;
    collider->GetWorldPose(p, q);
    engine::GameObject* mesh = i < wheelMeshes.size() ? wheelMeshes[i].Get() : nullptr;
    if (!mesh) continue;
    engine::Transform& meshTransform = mesh->transform();
    meshTransform.SetPosition(p);
    // Reads the local height that results from the position just set, so the order matters. The
    // drop is capped by the suspension: a local y of -0.3 with a distance of 0.2 puts the
    // colliders at -0.2.
    const float c = std::min(std::fabs(meshTransform.LocalPosition().y), collider->SuspensionDistance());
    engine::Transform* anchor = meshTransform.Parent();
    engine::Transform* colliders = anchor ? anchor->Find("Colliders") : nullptr;
    if (colliders) colliders->SetLocalPosition({0, -c, 0});
    if (i >= isFitWheels.size() || !isFitWheels[i]) continue;
    meshTransform.SetRotation(q);
    const float steer = collider->SteerAngle();
    if (steer == 0 || !colliders) continue;
    engine::Transform* root = anchor->Parent();
    const float s = root ? root->LocalScale().x : 1.0f;
    // A root mirrored by a negative x scale needs the opposite sign: a steer of 20 becomes -20
    // there.
    colliders->SetLocalEulerAngles({0, s > 0 ? steer : -steer, 0});
  }
}
