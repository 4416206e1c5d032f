#include "battle/RoomVehicleEntity.h"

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
  // Camps tell each other's bodies apart by these names.
  if (engine::GameObject* go = m_BodyComponent->m_ComponentGo.Get()) go->SetName(camp == CampType::Me ? "MyCar" : "Enemy");
}

bool RoomVehicleEntity::Die() const { return !m_EntityProperty || m_EntityProperty->Hp() < 1; }

bool RoomVehicleEntity::HasWorkingBuff(int buffID, int) const {
  for (const auto& buff : _buffList)
    if (buff && buff->isWorking && buff->skillBuff && buff->skillBuff->buffID == buffID) return true;
  return false;
}

void RoomVehicleEntity::SetCampTag(engine::Transform* transform) const {
  if (transform) transform->gameObject()->SetTag(camp == CampType::Me ? "MyCamp" : "EnemyCamp");
}

void RoomVehicleEntity::PreBattleStart() {
  if (m_BodyComponent && m_BodyComponent->m_Rigid) m_BodyComponent->m_Rigid->SetKinematic(false);
  for (std::size_t i = 0; i < m_WeaponComponentList.size(); ++i) m_WeaponComponentList[i]->AddAI();
  for (std::size_t i = 0; i < m_AssistComponentList.size(); ++i) m_AssistComponentList[i]->AddAI();
  for (std::size_t i = 0; i < m_WheelComponentList.size(); ++i) m_WheelComponentList[i]->AddAI();
}

void RoomVehicleEntity::BattleStart() {
  if (!m_BodyComponent) return;
  if (!isManual) m_BodyComponent->AddAI();
  else if (camp == CampType::Me) m_BodyComponent->AddManualControl();
}

void RoomVehicleEntity::BattleEnd() {
  if (m_BodyComponent) {
    if (BodyView* view = m_BodyComponent->m_BodyView.Get()) view->StopSound();
    m_BodyComponent->RemoveAi();
    if (m_BodyComponent->m_Rigid) m_BodyComponent->m_Rigid->SetMass(5000);
  }
  for (std::size_t i = 0; i < m_WeaponComponentList.size(); ++i) {
    m_WeaponComponentList[i]->RemoveAI();
    if (m_WeaponComponentList[i]->m_WeaponSubView) m_WeaponComponentList[i]->m_WeaponSubView->StopSound();
  }
  for (std::size_t i = 0; i < m_WheelComponentList.size(); ++i) {
    m_WheelComponentList[i]->StopWheelTrail();
    if (m_WheelComponentList[i]->wheelSubView) m_WheelComponentList[i]->wheelSubView->StopSound();
  }
  for (std::size_t i = 0; i < m_AssistComponentList.size(); ++i) {
    m_AssistComponentList[i]->RemoveAi();
    if (m_AssistComponentList[i]->m_AssistSubView) m_AssistComponentList[i]->m_AssistSubView->StopSound();
  }
  // Attribute buffs still working when the fight ends come off the car with it.
  if (m_EntityProperty) m_EntityProperty->RemoveActiveBuffs();
}
