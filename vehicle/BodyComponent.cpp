/*
 * Builds the body object of a car and then fits it to either the showroom or the fight. Init must
 * run first, because both set-ups, the speed reading and the paint methods work on the handles it
 * fills; when loading fails those handles stay empty and the later methods skip the work that
 * needs them. InitBattle also publishes the body and its view on the car, where other parts look
 * them up.
 */
#include "vehicle/BodyComponent.h"

#include <cmath>

#include "ai/BodyAIComponent.h"
#include "ai/BodyManualComponent.h"
#include "battle/RoomVehicleEntity.h"
#include "engine/render/Render.h"
#include "framework/core/Base.h"
#include "framework/core/ColliderListener.h"
#include "framework/core/UtilsSystem.h"
#include "lobby/LobbyVehicleEntity.h"
#include "vehicle/BodyView.h"

namespace {

// The material colour property of paint zone 0 to 2, or none.
const char* ColorZone(std::int32_t componentID) {
  switch (componentID) {
    case 0: return "_ChangeColorPart01";
    case 1: return "_ChangeColorPart02";
    case 2: return "_ChangeColorPart03";
    default: return nullptr;
  }
}

}  // namespace

void BodyComponent::Init() {
  InstalledPart& part = EditInstalled();
  engine::GameObject* go = Base::DynamicLoadObject(part.m_PrefabPath, nullptr, std::nullopt, false);
  if (!go) return;
  part.m_ComponentGo = go;
  // For a body the working object and the loaded root are the same object, so destroying the root
  // in OnDestroy removes both.
  part.m_ComponentRootGo = go;
  part.m_ComponentMeshRoot = go->Find("BodyMeshs");
  BodyView* view = go->AddComponent<BodyView>();
  m_BodyView = view;
  view->InitComponent(std::static_pointer_cast<BaseVehicleComponent>(shared_from_this()));
  engine::Rigidbody* rigid = go->AddComponent<engine::Rigidbody>();
  m_Rigid = rigid;
  // CurrentSpeed reads the rigid body through the view, so without this link it would report 0.
  view->rigid = rigid;
}

void BodyComponent::InitLobby() {
  engine::GameObject* go = Installed().m_ComponentGo.Get();
  auto car = std::dynamic_pointer_cast<LobbyVehicleEntity>(entity.lock());
  if (go && car && car->m_RootTransform) {
    go->transform().SetParent(&car->m_RootTransform->transform(), true);
    // The new parent was set with the world placement kept; zeroing the local pose is what moves
    // the body onto the car's root.
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().SetLocalEulerAngles({0, 0, 0});
  }
  if (engine::Rigidbody* rigid = m_Rigid.Get()) {
    rigid->SetMass(10000);
    rigid->SetCollisionDetection(engine::CollisionDetectionMode::Discrete);
    rigid->SetCenterOfMass({0, 0, 0});
  }
}

void BodyComponent::InitBattle() {
  engine::GameObject* go = Installed().m_ComponentGo.Get();
  if (go) go->SetName("Body");
  auto car = std::dynamic_pointer_cast<RoomVehicleEntity>(entity.lock());
  // Set before the early returns, so the part knows its car even when it has no object or table
  // row.
  roomVehicleEntity = car;
  if (!go) return;
  const Component_CarBodyLib* row = Component_CarBodyLibManager::Instance().getComponent_CarBodyLib(
      Installed().m_LibID, Component_CarBodyLibManager::Component_CarBodyLibType::componentID);
  // Without a row the body keeps its earlier mass and the default downforce of 100, and the links
  // on the car below are not set.
  if (!row) return;
  if (engine::Rigidbody* rigid = m_Rigid.Get()) {
    rigid->SetMass(Installed().m_ComponentMass);
    engine::Vector3 center{0, 0, 0};
    UtilsSystem::GetPosFromStr(row->massCenterOffset, center);
    rigid->SetCenterOfMass(center);
    rigid->SetCollisionDetection(engine::CollisionDetectionMode::ContinuousDynamic);
  }
  if (car) {
    // FindOrCreateBodyChild reaches the body object through this link when another part asks for a
    // node on the car.
    car->m_BodyComponent = std::static_pointer_cast<BodyComponent>(shared_from_this());
    car->bodyView = m_BodyView.Get();
  }
  go->GetOrAddComponent<ColliderListener>();
  if (engine::GameObject* colliders = go->Find("BodyColliders"); colliders && car) {
    for (engine::Transform* child : colliders->transform().Children()) car->SetCampTag(child);
  }
  downforce = row->downForce;
}

void BodyComponent::OnDestroy() {
  if (engine::GameObject* root = Installed().m_ComponentRootGo.Get()) engine::GameObject::Destroy(root);
}

float BodyComponent::CurrentSpeed() const {
  const engine::Rigidbody* rigid = m_BodyView ? m_BodyView->rigid.Get() : nullptr;
  if (!rigid) return 0;
  const engine::Vector3 v = rigid->Velocity();
  // The factor 3.6 turns m/s into km/h: a velocity of (3, 5, 4) gives sqrt(9 + 16) = 5 m/s,
  // reported as 18.
  return std::sqrt(v.x * v.x + v.z * v.z) * 3.6f;
}

void BodyComponent::AddAI() {
  _bodyAi = AttachAI<BodyAIComponent>();
}

void BodyComponent::RemoveAi() {
  // The pointer survives the removal; a second call passes a component that is no longer a child,
  // which RemoveSubComponent ignores.
  if (_bodyAi) RemoveSubComponent(_bodyAi);
}

void BodyComponent::AddManualControl() { AttachAI<BodyManualComponent>(); }

void BodyComponent::SetComponentColor(std::int32_t componentID, const engine::Color& color) {
  const char* zone = ColorZone(componentID);
  engine::GameObject* meshes = Installed().m_ComponentMeshRoot.Get();
  engine::GameObject* mesh = meshes ? meshes->Find("Mesh") : nullptr;
  engine::Renderer* renderer = mesh ? mesh->GetComponent<engine::Renderer>() : nullptr;
  if (zone && renderer) renderer->SetColor(zone, color);
}

engine::Color BodyComponent::GetComponentColor(std::int32_t componentID) const {
  const char* zone = ColorZone(componentID);
  engine::GameObject* meshes = Installed().m_ComponentMeshRoot.Get();
  engine::GameObject* mesh = nullptr;
  if (meshes) mesh = meshes->Find("Body_Geo") ? meshes->Find("Body_Geo") : meshes->Find("mesh");
  const engine::Renderer* renderer = mesh ? mesh->GetComponent<engine::Renderer>() : nullptr;
  // Clear stands for "no colour to read", so a caller can't tell it from a zone that is really
  // painted (0, 0, 0, 0).
  if (!zone || !renderer) return engine::Color::Clear();
  return renderer->GetColor(zone);
}
