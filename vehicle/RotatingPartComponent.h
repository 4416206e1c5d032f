#pragma once
// What weapons and assist weapons share: the anchor offset, the turning nodes
// of a part on a base, the trigger listener's own rigid body, and the garage
// step rotation between two limit angles with its frame animation.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "tables/vehicle_parts/VehiclePartTables.h"
#include "vehicle/BaseVehicleComponent.h"

class RotatingPartComponent : public BaseVehicleComponent {
 public:
  /// One frame of the turning animation.
  void Update() override;
  /// Frames of one turn from the Constant "rotate_speed"; discrete collision detection on the
  /// trigger listener's own rigid body.
  void InitLobby() override;
  /// Destroys the part's root object.
  void OnDestroy() override;

  /// The next step angle: one step toward the limit, stopping at the limit; at the limit of a full
  /// circle one step from the initial angle; at the end of a range the sweep reverses (the limits
  /// swap and the step changes sign, and that stays).
  std::int32_t GetNextRotateAngle();

  /// Kinematic rigid body of the trigger listener when Init created it; none otherwise.
  engine::Handle<engine::Rigidbody> m_Rigid;
  /// Local position of the anchor object (the row's anchorPosition).
  engine::Vector3 m_SelfAnchor{};
  /// The turning nodes of meshes and colliders of a part on a base.
  engine::Handle<engine::GameObject> m_ComponentMeshRotation;
  engine::Handle<engine::GameObject> m_ComponentColliderRotation;
  /// Current step angle, degrees.
  std::int32_t m_CurrentRotation = 0;
  /// Signed step, degrees (the Constant "rotate_once", pointing from the initial angle to the limit).
  std::int32_t m_RotationStep = 0;
  /// Initial and limit angle of the range; 360 apart for a full circle.
  std::int32_t m_RotationInit = 0;
  std::int32_t m_RotationLimit = 0;
  /// The angles the turning animation goes to and started from.
  std::int32_t m_TargetRotation = 0;
  std::int32_t m_StartRotation = 0;
  /// Frame counter of the turning animation.
  std::int32_t m_ProgressRotation = 1;
  /// Frames of one turning animation.
  float m_ProgressHz = 1.0f;

 protected:
  /// Fight set-up: the battle car, the view on the anchor, continuous collision detection and the
  /// tagging and sorting of the colliders under the anchor's child colliderNode.
  template <class View>
  void InitBattleView(engine::Handle<View>& view, const std::string& colliderNode, bool isCarHurt) {
    BindBattleCar();
    View* added = AddSubView<View>();
    if (!added) return;
    view = added;
    SetCollisionDetection(m_Rigid, true);
    InitColliderInfo(added, colliderNode, isCarHurt);
  }
  /// Turns the part from curAngle to nextAngle and records nextAngle as the current angle.
  virtual void Rotate(std::int32_t nextAngle, std::int32_t curAngle) = 0;
  /// On a base, the turning node's transform (none when missing); otherwise the anchor's.
  engine::Transform* TurningRoot(bool onBase, const engine::Handle<engine::GameObject>& node);
  /// Turns the root object by the hole's turn, when there is one.
  void TurnRoot(const std::optional<engine::Vector3>& turn);
  /// Turns the part from its initial angle (the template's pose) to its saved angle.
  void TurnToSavedAngle();
  /// Starts the turning animation to nextAngle (at a full circle's limit the current angle first
  /// becomes the initial angle: the same pose).
  void RotateOnce(std::int32_t nextAngle);
  /// Loads the template under the body's child nodeName, sets the root's local position to the
  /// install position and the anchor "shift" to m_SelfAnchor; false when nothing loaded.
  bool LoadAtHole(const std::string& nodeName);
  /// Finds the two turning nodes under the anchor, logging meshError or colliderError (with the
  /// template path) for a missing one.
  void FindRotationNodes(const std::string& meshError, const std::string& colliderError);
  /// Turns a node by (d, 0, 0) about its own axes; nothing for a missing node.
  static void TurnX(const engine::Handle<engine::GameObject>& node, float d);
  /// The hole's Public_HolePool row, or none.
  const Public_HolePool* HoleRow() const;
};
