#include "battle/RoomVehicleEntity.h"

#include "vehicle/AssistComponent.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/BodyView.h"
#include "vehicle/EntityProperty.h"
#include "vehicle/WeaponComponent.h"
#include "vehicle/WheelComponent.h"

bool RoomVehicleEntity::Die() const { return !m_EntityProperty || m_EntityProperty->Hp() < 1; }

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
