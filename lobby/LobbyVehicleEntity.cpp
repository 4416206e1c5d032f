#include "lobby/LobbyVehicleEntity.h"

#include "vehicle/BodyComponent.h"
#include "vehicle/WheelComponent.h"

void LobbyVehicleEntity::Init() {
  const std::string rootName = "car_" + std::to_string(guid);
  engine::GameObject* parent = m_createParentTrans.Get();
  engine::GameObject* root = parent ? parent->Find(rootName) : nullptr;
  if (!root) {
    root = engine::GameObject::Create(rootName, parent);
    root->transform().SetLocalPosition({0, 0, 0});
    root->transform().SetLocalEulerAngles({0, 0, 0});
  }
  m_RootTransform = root;
  VehicleEntity::Init();
  AutoSetCarPosY(m_BodyComponent.get());
}

void LobbyVehicleEntity::OnDestroy() {
  VehicleEntity::OnDestroy();
  if (engine::GameObject* root = m_RootTransform.Get()) engine::GameObject::Destroy(root);
}

void LobbyVehicleEntity::AutoSetCarPosY(const BodyComponent* body) {
  engine::GameObject* root = m_RootTransform.Get();
  if (!body || !root) return;
  root->transform().SetLocalPosition({0, AutoGetCarPosY(body), 0});
}

void LobbyVehicleEntity::SetWheelSuspensionDistanceToZero(bool setZero) {
  for (std::size_t i = 0; i < m_WheelComponentList.size(); ++i)
    m_WheelComponentList[i]->SetWheelSuspensionDistanceToZero(setZero);
}
