/*
 * Takes a car from its placement to the end of a fight. Init puts the built body on the field,
 * PreBattleStart releases it and arms the parts, BattleStart gives the body its driver, and
 * BattleEnd silences the car and, if it is dead, blackens and scatters it. These steps share the
 * body component and the lists of weapons, assist weapons and wheels, and they skip the body's
 * share when there is no body.
 */
#include "battle/RoomVehicleEntity.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "skill/BuffBase.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/AssistComponent.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/BodyView.h"
#include "vehicle/EntityProperty.h"
#include "vehicle/WeaponComponent.h"
#include "vehicle/WheelComponent.h"

void RoomVehicleEntity::Init() {
  VehicleEntity::Init();
  if (!m_BodyComponent) return;
  bodyView = m_BodyComponent->m_BodyView;
  engine::GameObject* go = m_BodyComponent->Installed().m_ComponentGo.Get();
  if (!go) return;
  // Camps tell each other's bodies apart by these names.
  go->SetName(camp == CampType::Me ? "MyCar" : "Enemy");
  if (m_BodyComponent->m_Rigid) m_BodyComponent->m_Rigid->SetKinematic(isKinematic);
  engine::Transform& t = go->transform();
  // The local scale is carried across the change of parent, so the body keeps its own value
  // whatever the parent's scale is.
  const engine::Vector3 scale = t.LocalScale();
  engine::GameObject* parent = m_createParentTrans.Get();
  t.SetParent(parent ? &parent->transform() : nullptr);
  t.SetLocalScale(scale);
  bornPos.y += AutoGetCarPosY(m_BodyComponent.get());
  t.SetLocalPosition(bornPos);
  // Faces the centre level, so the car stands on its wheels; a car on the centre keeps its heading.
  engine::Vector3 centre = m_battlefieldCenterPos;
  centre.y = t.Position().y;
  if ((centre - t.Position()).Magnitude() > 1e-4f) t.LookAt(centre);
}

// A car without a property object counts as dead, so BattleEnd blackens and scatters it too.
bool RoomVehicleEntity::Die() const { return !m_EntityProperty || m_EntityProperty->Hp() < 1; }

bool RoomVehicleEntity::HasWorkingBuff(int buffID, int) const {
  // A buff that is still listed but no longer working does not count.
  for (const auto& buff : _buffList)
    if (buff && buff->isWorking && buff->skillBuff && buff->skillBuff->buffID == buffID) return true;
  return false;
}

void RoomVehicleEntity::SetCampTag(engine::Transform* transform) const {
  if (transform) transform->gameObject()->SetTag(camp == CampType::Me ? "MyCamp" : "EnemyCamp");
}

void RoomVehicleEntity::PreBattleStart() {
  // Stands above the armed check, so each call releases the body, even when the parts already have
  // their AIs.
  if (m_BodyComponent && m_BodyComponent->m_Rigid) m_BodyComponent->m_Rigid->SetKinematic(false);
  // A second AI per part would fire every skill twice, and only one is removed at the end.
  if (partsArmed) return;
  partsArmed = true;
  for (std::size_t i = 0; i < m_WeaponComponentList.size(); ++i) m_WeaponComponentList[i]->AddAI();
  for (std::size_t i = 0; i < m_AssistComponentList.size(); ++i) m_AssistComponentList[i]->AddAI();
  for (std::size_t i = 0; i < m_WheelComponentList.size(); ++i) m_WheelComponentList[i]->AddAI();
}

void RoomVehicleEntity::BattleStart() {
  if (!m_BodyComponent) return;
  // A hand-driven car of the enemy camp gets neither the AI nor the manual control.
  if (!isManual) m_BodyComponent->AddAI();
  else if (camp == CampType::Me) m_BodyComponent->AddManualControl();
}

void RoomVehicleEntity::BattleEnd() {
  if (m_BodyComponent) {
    if (BodyView* view = m_BodyComponent->m_BodyView.Get()) view->StopSound();
    m_BodyComponent->RemoveAi();
    if (m_BodyComponent->m_Rigid) m_BodyComponent->m_Rigid->SetMass(5000);
  }
  // Read once, before RemoveActiveBuffs takes the attribute buffs off, so their removal cannot
  // change whether the car is treated as dead.
  const bool dead = Die();
  for (std::size_t i = 0; i < m_WeaponComponentList.size(); ++i) {
    m_WeaponComponentList[i]->RemoveAI();
    if (m_WeaponComponentList[i]->m_WeaponSubView) m_WeaponComponentList[i]->m_WeaponSubView->StopSound();
    if (dead) EndBattleChangeToBlack(*m_WeaponComponentList[i], true);
  }
  for (std::size_t i = 0; i < m_WheelComponentList.size(); ++i) {
    m_WheelComponentList[i]->StopWheelTrail();
    if (m_WheelComponentList[i]->wheelSubView) m_WheelComponentList[i]->wheelSubView->StopSound();
    if (dead) EndBattleChangeToBlack(*m_WheelComponentList[i], true);
  }
  for (std::size_t i = 0; i < m_AssistComponentList.size(); ++i) {
    m_AssistComponentList[i]->RemoveAi();
    if (m_AssistComponentList[i]->m_AssistSubView) m_AssistComponentList[i]->m_AssistSubView->StopSound();
    if (dead) EndBattleChangeToBlack(*m_AssistComponentList[i], true);
  }
  if (dead && m_BodyComponent) EndBattleChangeToBlack(*m_BodyComponent, false);
  // Attribute buffs still working when the fight ends come off the car with it.
  if (m_EntityProperty) m_EntityProperty->RemoveActiveBuffs();
}

void RoomVehicleEntity::EndBattleChangeToBlack(BaseComponent& part, bool throwOff) {
  if (engine::GameObject* meshRoot = part.Installed().m_ComponentMeshRoot.Get()) {
    for (engine::Renderer* renderer : meshRoot->GetComponentsInChildren<engine::Renderer>())
      if (renderer->enabled) renderer->GetMaterial()->SetFloat("_NoiseBlend", 1);
  }
  if (throwOff) EndBattleFlyEveryWhere(part);
}

void RoomVehicleEntity::EndBattleFlyEveryWhere(BaseComponent& part) {
  engine::GameObject* go = part.Installed().m_ComponentRootGo.Get();
  // A part without a root object is thrown by its component object instead; with neither, it stays
  // where it is.
  if (!go) go = part.Installed().m_ComponentGo.Get();
  if (!go) return;
  go->AddComponent<engine::BoxCollider>();
  auto* rigid = go->AddComponent<engine::Rigidbody>();
  // The push points along the part's offset from its parent: a local position of (0, 3, 4) gives a
  // force of (0, 300, 400). It has to be read before the parent is cleared below, because the
  // local position is then no longer that offset.
  rigid->AddForce(go->transform().LocalPosition().Normalized() * 500.0f);
  rigid->SetMass(1000);
  go->transform().SetParent(nullptr, true);
}
