/*
 * Seats an assist weapon in its hole, turns it to fit, and gives it its fight view and AI. Init
 * reads the scale, the rotation type and the assist id, so these must be set before it. It also
 * fetches the table row that InitBattle uses later, and through InitRootRotation finds the turning
 * nodes of a BaseWeapon. RotateAssist and the two root getters then choose between those nodes and
 * the whole part by rotation type.
 */
#include "vehicle/AssistComponent.h"

#include <optional>

#include "ai/AssistAIComponent.h"
#include "battle/RoomVehicleEntity.h"
#include "engine/log/Log.h"

void AssistComponent::Init() {
  if (LoadAtHole("Assists")) {
    InstalledPart& part = EditInstalled();
    part.m_ComponentRootGo->transform().SetLocalScale(m_SelfScale);
    part.m_ComponentMeshRoot = part.m_ComponentGo->Find("ToolMeshs");
    InitRootRotation();
    FindOrCreateTriggerListener(part.m_ComponentGo.Get(), m_Rigid);
  }
  // Looked up even when the part did not load.
  m_AssitLib = Component_AssitWeaponLibManager::Instance().getComponent_AssitWeaponLib(
      m_AssistID, Component_AssitWeaponLibManager::Component_AssitWeaponLibType::componentID);
}

void AssistComponent::InitRootRotation() {
  const Public_HolePool* hole = HoleRow();
  if (!hole) {
    engine::Log::Error("holePool表找不到ID为" + std::to_string(Installed().m_HoleID) + "的数据");
    return;
  }
  const engine::Vector3& angles = Installed().m_EulerAngles;
  const float ex = angles.x, ey = angles.y, ez = angles.z;
  const int position = hole->holePosition;
  const bool frontOrUp = position == 1 || position == 4;
  const bool side = position == 2 || position == 3;
  // Stays empty for a hole position outside 1 to 4. For Invaild, positions 2 and 3 mirror each
  // other: with all angles 0 they give a y turn of -90 and 90.
  std::optional<engine::Vector3> turn;
  switch (m_RotationType) {
    case RotationType::Invaild:
      if (frontOrUp) turn = engine::Vector3{ex - 90, 0, 0};
      else if (position == 2) turn = engine::Vector3{ez, ey - 90, 0};
      else if (position == 3) turn = engine::Vector3{-ez, ey + 90, 0};
      break;
    case RotationType::NonBaseWeapon:
    case RotationType::BaseWeapon:
      if (frontOrUp) turn = engine::Vector3{ex, 0, 0};
      else if (side) turn = engine::Vector3{0, ey, ez};
      break;
    case RotationType::Assist:
      if (frontOrUp) turn = engine::Vector3{ex, 0, -90};
      else if (side) turn = engine::Vector3{0, ey, ez};
      break;
  }
  TurnRoot(turn);
  // Done before the saved angle is applied, because RotateAssist turns a BaseWeapon through the
  // nodes found here.
  if (m_RotationType == RotationType::BaseWeapon) InitMeshRotation();
  TurnToSavedAngle();
}

void AssistComponent::InitMeshRotation() {
  FindRotationNodes("有底座的辅助旋转Mesh节点命名错误，路径", "有底座的辅助旋转Collider节点命名错误，武器路径");
}

void AssistComponent::InitRotateAssist() { TurnToSavedAngle(); }

void AssistComponent::RotateAssist(std::int32_t nextAngle, std::int32_t curAngle) {
  // The turn is relative: from 30 to 45 it adds 15 degrees. curAngle must therefore be the angle
  // the part really has, or the error stays in every later turn.
  const float d = static_cast<float>(nextAngle - curAngle);
  switch (m_RotationType) {
    case RotationType::NonBaseWeapon:
    case RotationType::Assist: TurnX(Installed().m_ComponentGo, d); break;
    case RotationType::BaseWeapon:
      // Mesh and collider turn by the same amount, which keeps hits in line with what is seen.
      TurnX(m_ComponentMeshRotation, d);
      TurnX(m_ComponentColliderRotation, d);
      break;
    // Invaild turns nothing, yet the new angle is still recorded below.
    default: break;
  }
  m_CurrentRotation = nextAngle;
}

void AssistComponent::InitBattle() {
  // Without a table row the last argument is false.
  InitBattleView(m_AssistSubView, "ToolColliders", m_AssitLib && m_AssitLib->isCarHurt != 0);
}

void AssistComponent::AddAI() {
  _assistAi = AttachAI<AssistAIComponent>();
}

void AssistComponent::RemoveAi() {
  if (_assistAi) RemoveSubComponent(_assistAi);
}

engine::Transform* AssistComponent::GetRotationMeshRoot() {
  return TurningRoot(m_RotationType == RotationType::BaseWeapon, m_ComponentMeshRotation);
}

engine::Transform* AssistComponent::GetRotationColliderRoot() {
  return TurningRoot(m_RotationType == RotationType::BaseWeapon, m_ComponentColliderRotation);
}
