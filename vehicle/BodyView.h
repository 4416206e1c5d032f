#pragma once
// The view on a car's body object: holds the body's rigid body, fits the wheel
// meshes to the wheel colliders every physics step, and carries the car's
// appear and disappear effect.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/BaseSubView.h"

class CarShowEffectTween;

class BodyView : public BaseSubView {
 public:
  /// Finds or adds the show effect on the object and leaves it disabled, on scaled time.
  void ZmInit() override;
  void ZmUpdate() override {}
  /// Fits the wheel meshes.
  void OnFixedStep() override;

  /// Registers one wheel: its collider (once), its mesh node's object (once, or an empty entry),
  /// and whether the mesh also takes the collider's rotation. A collider already registered
  /// registers nothing, so the three lists stay parallel.
  void AddWheel(engine::WheelCollider* collider, engine::Transform* meshTransform, bool isFitWheel);
  /// Places every registered wheel mesh at its collider's pose, and its "Colliders" sibling at
  /// the suspension travel; runs every physics step.
  void FitWheelMeshes();

  /// Per registered wheel: whether its mesh takes the collider's rotation.
  std::vector<bool> isFitWheels;
  std::vector<engine::Handle<engine::WheelCollider>> wheelColliders;
  /// Per registered wheel: its mesh object, or none.
  std::vector<engine::Handle<engine::GameObject>> wheelMeshes;
  /// The body's rigid body.
  engine::Handle<engine::Rigidbody> rigid;
  /// The car's show effect on the same object.
  engine::Handle<CarShowEffectTween> carShowEffectTween;
};
