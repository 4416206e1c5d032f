#pragma once
// An assist weapon in an assist hole of a car body: like a weapon, with its
// own turn by hole position and its own rotation types.
#include <memory>

#include "vehicle/BaseSubView.h"
#include "vehicle/RotatingPartComponent.h"

class AssistAIComponent;

/// The view on an assist weapon's anchor object.
class AssistSubView : public BaseSubView {
 public:
  void ZmInit() override {}
  void ZmUpdate() override {}
};

class AssistComponent : public RotatingPartComponent {
 public:
  /// The assist-weapon table's rotateType.
  enum class RotationType : int { Invaild = -1, NonBaseWeapon = 0, BaseWeapon = 1, Assist = 2 };

  /// Loads the assist weapon under the body's "Assists", places, scales and turns it, and gathers
  /// its triggers.
  void Init() override;
  /// Fight set-up: view, continuous collision detection, camp tags and trigger sorting.
  void InitBattle() override;
  void FixedUpdate() override {}

  /// Turns the root object by the hole's angles as the hole position and the rotation type say,
  /// then turns the part to its saved angle; without a hole row only the error.
  void InitRootRotation();
  /// Finds the turning nodes of a BaseWeapon assist.
  void InitMeshRotation();
  /// Turns the part from its initial angle to its saved one (no caller).
  void InitRotateAssist();
  /// Turns the part by nextAngle - curAngle degrees about its x axis (by type) and records nextAngle.
  void RotateAssist(std::int32_t nextAngle, std::int32_t curAngle);
  /// Starts the turning animation to nextAngle.
  void RotateAssistOnce(std::int32_t nextAngle) { RotateOnce(nextAngle); }

  /// Creates the assist AI and attaches it.
  void AddAI();
  /// Detaches the assist AI; nothing without one.
  void RemoveAi();

  /// BaseWeapon: the mesh turning node; otherwise the anchor.
  engine::Transform* GetRotationMeshRoot() override;
  /// BaseWeapon: the collider turning node; otherwise the anchor.
  engine::Transform* GetRotationColliderRoot() override;
  int GetRotationType() override { return static_cast<int>(m_RotationType); }

  engine::Handle<AssistSubView> m_AssistSubView;
  std::int32_t m_AssistID = 0;
  const Component_AssitWeaponLib* m_AssitLib = nullptr;
  /// Local scale of the root object (the hole's part scale).
  engine::Vector3 m_SelfScale{};
  /// The AI while attached (kept after RemoveAi).
  std::shared_ptr<AssistAIComponent> _assistAi;
  RotationType m_RotationType = RotationType::Invaild;

 protected:
  void Rotate(std::int32_t nextAngle, std::int32_t curAngle) override { RotateAssist(nextAngle, curAngle); }
};
