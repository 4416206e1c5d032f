/*
 * Places a weapon on its car body, turns it and prepares it for a fight. Init loads the template,
 * applies the hole's turn and then the saved angle; later turns go through RotateWeapon, which
 * picks the object and axis by shape and base. InitBattle uses the table row that Init looked up.
 */
#include "vehicle/WeaponComponent.h"

#include "ai/WeaponAIComponent.h"
#include "battle/RoomVehicleEntity.h"
#include "engine/log/Log.h"

void WeaponComponent::Init() {
  if (LoadAtHole("Weapons")) {
    InstalledPart& part = EditInstalled();
    part.m_ComponentMeshRoot = part.m_ComponentGo->Find("WeaponMeshs");
    InitRootRotation();
    FindOrCreateTriggerListener(part.m_ComponentGo.Get(), m_Rigid);
  }
  // Looked up even when the template didn't load, so the row doesn't depend on the object.
  m_WeaponLib = Component_WeaponLibManager::Instance().getComponent_WeaponLib(
      m_WeaponID, Component_WeaponLibManager::Component_WeaponLibType::componentID);
}

void WeaponComponent::InitRootRotation() {
  if (const Public_HolePool* hole = HoleRow()) {
    const engine::Vector3& angles = Installed().m_EulerAngles;
    const float ex = angles.x, ey = angles.y, ez = angles.z;
    const int position = hole->holePosition;
    std::optional<engine::Vector3> turn;
    if (m_shapeType == WeaponShapeType::SHAPE_1) {
      // The offsets are relative to the hole's own angles: at position 1 an x angle of 90 gives no
      // turn, and 0 gives -90. A position not listed leaves turn empty.
      if (position == 1) turn = engine::Vector3{ex - 90, 0, 0};
      else if (position == 2) turn = engine::Vector3{ez, ey - 90, 0};
      else if (position == 3) turn = engine::Vector3{-ez, ey + 90, 0};
    } else if (m_shapeType == WeaponShapeType::SHAPE_L) {
      if (position == 1 || position == 4) turn = engine::Vector3{ex, 0, 0};
      else if (position == 2) turn = engine::Vector3{0, ey, ez + 90};
      else if (position == 3) turn = engine::Vector3{0, ey, ez - 90};
    }
    TurnRoot(turn);
  }
  // The nodes must be found before the saved angle is applied, because on a base only they are
  // turned.
  if (OnBase()) InitMeshRotation();
  TurnToSavedAngle();
}

void WeaponComponent::InitMeshRotation() {
  FindRotationNodes("L形武器的旋转Mesh节点命名错误，武器路径", "L形武器的旋转Collider节点命名错误，武器路径");
}

void WeaponComponent::InitRotateWeapon() { TurnToSavedAngle(); }

void WeaponComponent::RotateWeapon(std::int32_t nextAngle, std::int32_t curAngle) {
  // The turn is relative: from 90 to 135 the objects move by 45. curAngle must therefore match the
  // present pose, or the difference stays in the recorded angle.
  const float d = static_cast<float>(nextAngle - curAngle);
  if (OnBase()) {
    TurnX(m_ComponentMeshRotation, d);
    TurnX(m_ComponentColliderRotation, d);
  } else if (m_shapeType == WeaponShapeType::SHAPE_L) {
    TurnX(Installed().m_ComponentGo, d);
  } else if (engine::GameObject* anchor = Installed().m_ComponentGo.Get()) {
    anchor->transform().Rotate(engine::Vector3{0, 0, d}, engine::Space::Self);
  }
  m_CurrentRotation = nextAngle;
}

void WeaponComponent::InitBattle() {
  InitBattleView(m_WeaponSubView, "WeaponColliders", m_WeaponLib && m_WeaponLib->isCarHurt != 0);
}

void WeaponComponent::AddAI() {
  _weaponAi = AttachAI<WeaponAIComponent>();
}

void WeaponComponent::RemoveAI() {
  if (!_weaponAi) return;
  // Effects end while the AI is still attached; detaching comes last.
  if (_weaponAi->_skillComponent) _weaponAi->_skillComponent->RemoveEffect();
  RemoveSubComponent(_weaponAi);
}

engine::Transform* WeaponComponent::GetRotationMeshRoot() { return TurningRoot(OnBase(), m_ComponentMeshRotation); }

engine::Transform* WeaponComponent::GetRotationColliderRoot() {
  return TurningRoot(OnBase(), m_ComponentColliderRotation);
}
