#pragma once
// A weapon in a weapon hole of a car body: placed and turned by its hole, on
// a base its turning nodes turn while the base stays, turned in the garage by
// steps, and set up for a fight with its view, camp tags and AI.
#include <memory>

#include "vehicle/BaseSubView.h"
#include "vehicle/RotatingPartComponent.h"

class WeaponAIComponent;

/// The view on a weapon's anchor object.
class WeaponSubView : public BaseSubView {
 public:
  void ZmInit() override {}
  void ZmUpdate() override {}
};

class WeaponComponent : public RotatingPartComponent {
 public:
  /// The weapon table's rotateType: SHAPE_1 turns about the part's z axis, SHAPE_L about its x axis.
  enum class WeaponShapeType : int { SHAPE_1 = 1, SHAPE_L = 2 };

  /// Loads the weapon under the body's "Weapons", places and turns it, and gathers its triggers.
  void Init() override;
  /// Fight set-up: view, continuous collision detection, camp tags and trigger sorting.
  void InitBattle() override;
  void FixedUpdate() override {}

  /// Turns the root object by the hole's angles as the hole position and the shape say, then
  /// turns the weapon to its saved angle.
  void InitRootRotation();
  /// Finds the turning nodes of an L-shaped weapon on a base.
  void InitMeshRotation();
  /// Turns the weapon from its initial angle to its saved one (no caller).
  void InitRotateWeapon();
  /// Turns the weapon by nextAngle - curAngle degrees and records nextAngle.
  void RotateWeapon(std::int32_t nextAngle, std::int32_t curAngle);
  /// Starts the turning animation to nextAngle (the garage, once the server confirms).
  void RotateWeaponOnce(std::int32_t nextAngle) { RotateOnce(nextAngle); }

  /// Creates the weapon AI and attaches it.
  void AddAI();
  /// Ends its skill's effects, then detaches the AI; nothing without an AI.
  void RemoveAI();

  /// SHAPE_L on a base: the mesh turning node; otherwise the anchor.
  engine::Transform* GetRotationMeshRoot() override;
  /// SHAPE_L on a base: the collider turning node; otherwise the anchor.
  engine::Transform* GetRotationColliderRoot() override;
  int GetRotationType() override { return static_cast<int>(m_shapeType); }

  WeaponShapeType m_shapeType = WeaponShapeType::SHAPE_1;
  engine::Handle<WeaponSubView> m_WeaponSubView;
  std::int32_t m_WeaponID = 0;
  const Component_WeaponLib* m_WeaponLib = nullptr;
  /// Stands on a base (row Base 1).
  bool m_IsHaveBase = false;
  /// The AI while attached (kept after RemoveAI).
  std::shared_ptr<WeaponAIComponent> _weaponAi;

 protected:
  void Rotate(std::int32_t nextAngle, std::int32_t curAngle) override { RotateWeapon(nextAngle, curAngle); }

 private:
  bool OnBase() const { return m_shapeType == WeaponShapeType::SHAPE_L && m_IsHaveBase; }
};
