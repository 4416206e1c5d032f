// Installing and removing bodies and parts on cars.
#include <algorithm>

#include "engine/log/Log.h"
#include "framework/core/Base.h"
#include "framework/core/GameManager.h"
#include "lobby/LobbySystem.h"
#include "lobby/LobbyVehicleEntity.h"
#include "vehicle/AssistComponent.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/ComponentProperty.h"
#include "vehicle/EntityProperty.h"
#include "vehicle/LogicAssemblyEntity.h"
#include "vehicle/VehicleEntity.h"
#include "vehicle/WeaponComponent.h"
#include "vehicle/WheelComponent.h"

namespace {

void Dispatch(Global_Event id, const engine::Values& values) {
  if (GameManager* gm = Atom::GMR()) gm->DispatcherGlobalEvent(id, values);
}

std::shared_ptr<LobbyVehicleEntity> LobbyCar(std::int32_t carGuid) {
  auto lobby = Atom::GetSystem<LobbySystem>();
  return lobby ? lobby->GetCarByGuid(carGuid) : nullptr;
}

EntityProperty& Totals(VehicleEntity& car) {
  if (!car.m_EntityProperty) car.m_EntityProperty = std::make_shared<EntityProperty>();
  return *car.m_EntityProperty;
}

// The installed parts of a kind as base parts, in list order.
std::vector<std::shared_ptr<BaseVehicleComponent>> PartsOf(const VehicleEntity& car, EComponent_Type eType) {
  switch (eType) {
    case EComponent_Type::CT_Weapon: return {car.m_WeaponComponentList.begin(), car.m_WeaponComponentList.end()};
    case EComponent_Type::CT_Assist: return {car.m_AssistComponentList.begin(), car.m_AssistComponentList.end()};
    case EComponent_Type::CT_Wheel: return {car.m_WheelComponentList.begin(), car.m_WheelComponentList.end()};
    default: return {};
  }
}

// Takes the part out of the car's list of its kind.
void Unlist(VehicleEntity& car, const BaseVehicleComponent* part) {
  auto drop = [part](auto& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [part](const auto& p) { return p.get() == part; }), list.end());
  };
  drop(car.m_WeaponComponentList);
  drop(car.m_AssistComponentList);
  drop(car.m_WheelComponentList);
}

void List(VehicleEntity& car, const std::shared_ptr<BaseVehicleComponent>& part) {
  if (auto weapon = std::dynamic_pointer_cast<WeaponComponent>(part)) car.m_WeaponComponentList.push_back(weapon);
  else if (auto assist = std::dynamic_pointer_cast<AssistComponent>(part)) car.m_AssistComponentList.push_back(assist);
  else if (auto wheel = std::dynamic_pointer_cast<WheelComponent>(part)) car.m_WheelComponentList.push_back(wheel);
}

}  // namespace

void LogicAssemblyEntity::ShareProperty(BaseVehicleComponent& part, VehicleComponentData& data) {
  if (!data.property) {
    // A bag item without part data gives a record without attributes: the part keeps the
    // empty ones its creation made, and the record takes them so both stay one object.
    engine::Log::Error("部件数据没有属性，使用部件自己的属性 componentID:" + std::to_string(data.componentID) +
                       " guid:" + std::to_string(data.guid));
    data.property = part.Installed().m_ComponentProperty;
    return;
  }
  std::shared_ptr<ComponentProperty>& own = part.EditInstalled().m_ComponentProperty;
  const float defense = own ? own->DefenseParam : data.property->DefenseParam;
  own = data.property;
  data.property->DefenseParam = defense;
}

std::shared_ptr<BodyComponent> LogicAssemblyEntity::InstallBody(std::int32_t carGuid,
                                                                const std::shared_ptr<VehicleBodyData>& bodyData) {
  auto car = LobbyCar(carGuid);
  return car ? InstallBody(car.get(), bodyData) : nullptr;
}

std::shared_ptr<BodyComponent> LogicAssemblyEntity::InstallBody(VehicleEntity* vEntity,
                                                                const std::shared_ptr<VehicleBodyData>& bodyData) {
  if (!vEntity || !bodyData) return nullptr;
  std::shared_ptr<BodyComponent> body = CreateBody(bodyData);
  if (!body) return nullptr;
  if (vEntity->m_BodyComponent) {
    // A second body would leave the first one's parts and attributes on the car.
    engine::Log::Error("车辆" + std::to_string(vEntity->guid) + "已有车身，先卸下旧车身");
    UnInstallBody(vEntity);
  }
  vEntity->m_BodyComponent = body;
  ShareProperty(*body, *bodyData);
  Totals(*vEntity).AddComponentsPropertyList(body->Installed().m_ComponentProperty);
  InitHoles(*body, *bodyData);
  vEntity->AddComponent(body);
  if (vEntity->m_VehicleType == VehicleEntity::Vehicle_Type::VT_Room) {
    body->InitBattle();
  } else if (vEntity->m_VehicleType == VehicleEntity::Vehicle_Type::VT_Lobby) {
    body->InitLobby();
    if (auto* lobbyCar = dynamic_cast<LobbyVehicleEntity*>(vEntity)) {
      CreateProjector(*lobbyCar, *body, EComponent_Type::CT_Weapon, false, nullptr);
      CreateProjector(*lobbyCar, *body, EComponent_Type::CT_Assist, false, nullptr);
      CreateHole(*lobbyCar, *body, false, nullptr);
    }
  }
  Dispatch(Global_Event::GE_InstallComponent, {vEntity->guid, EComponent_Type::CT_VehicleBody, body->Installed().m_Guid});
  return body;
}

std::shared_ptr<BaseVehicleComponent> LogicAssemblyEntity::InstallComponent(
    std::int32_t carGuid, const std::shared_ptr<VehicleComponentData>& componentData) {
  auto car = LobbyCar(carGuid);
  return car ? InstallComponent(car.get(), componentData, true) : nullptr;
}

std::shared_ptr<BaseVehicleComponent> LogicAssemblyEntity::InstallComponent(
    VehicleEntity* vEntity, const std::shared_ptr<VehicleComponentData>& componentData, bool playEffect) {
  if (!vEntity || !componentData) return nullptr;
  std::shared_ptr<BaseVehicleComponent> part = CreatePart(*vEntity, componentData->holeID, *componentData);
  if (!part || !vEntity->m_BodyComponent) return nullptr;
  auto* lobbyCar = vEntity->m_VehicleType == VehicleEntity::Vehicle_Type::VT_Lobby
                       ? dynamic_cast<LobbyVehicleEntity*>(vEntity)
                       : nullptr;
  for (const auto& old : PartsOf(*vEntity, componentData->cType)) {
    const InstalledPart& was = old->Installed();
    const bool sameHole = was.m_HoleID == componentData->holeID;
    // The same part already on the car, in another hole: this is a move. Left where it was, it
    // would stand twice and its attributes, shared with the record, count once for both.
    // (An opponent's parts carry no guid: 0 names none.)
    const bool samePart = (componentData->guid > 0 && was.m_Guid == componentData->guid) ||
                          (componentData->property && was.m_ComponentProperty == componentData->property);
    if (!sameHole && !samePart) continue;
    // Two parts in one hole would both stand there and both count: the new one takes the hole.
    if (sameHole)
      engine::Log::Error("孔ID" + std::to_string(componentData->holeID) + "已有部件，先卸下旧部件 guid:" +
                         std::to_string(was.m_Guid));
    else
      engine::Log::Warning("部件 guid:" + std::to_string(was.m_Guid) + " 已装在孔ID" + std::to_string(was.m_HoleID) +
                           "，移到孔ID" + std::to_string(componentData->holeID));
    // The part leaves as any removal does: its hole's marker comes back and listeners hear it.
    if (lobbyCar) SetProjectorVisible(was.m_HoleID, *lobbyCar, componentData->cType, true);
    Dispatch(Global_Event::GE_UnInstallComponent, {vEntity->guid, componentData->cType, was.m_Guid, was.m_HoleID});
    RemovePart(*vEntity, old);
  }
  List(*vEntity, part);
  ShareProperty(*part, *componentData);
  Totals(*vEntity).AddComponentsPropertyList(part->Installed().m_ComponentProperty);
  vEntity->m_BodyComponent->AddSubComponent(part);
  if (vEntity->m_VehicleType == VehicleEntity::Vehicle_Type::VT_Room) {
    part->InitBattle();
  } else if (vEntity->m_VehicleType == VehicleEntity::Vehicle_Type::VT_Lobby) {
    if (lobbyCar) SetProjectorVisible(componentData->holeID, *lobbyCar, componentData->cType, false);
    part->InitLobby();
    if (playEffect) PlayInstallEffect(*part);
  }
  Dispatch(Global_Event::GE_InstallComponent, {vEntity->guid, componentData->cType, componentData->guid});
  return part;
}

void LogicAssemblyEntity::PlayInstallEffect(const BaseVehicleComponent& cpt) {
  engine::GameObject* effect = Base::DynamicLoadObject("Effects/Prefabs/Fx_Assembly_Equip");
  engine::GameObject* root = cpt.Installed().m_ComponentRootGo.Get();
  if (effect && root) effect->transform().SetPosition(root->transform().Position());
}

void LogicAssemblyEntity::UnInstallBody(std::int32_t carGuid) {
  if (auto car = LobbyCar(carGuid)) UnInstallBody(car.get());
}

void LogicAssemblyEntity::UnInstallBody(VehicleEntity* vEntity) {
  if (!vEntity || !vEntity->m_BodyComponent) return;
  UnInstallWeapons(vEntity);
  UnInstallAssists(vEntity);
  UnInstallWheels(vEntity);
  if (auto* lobbyCar = dynamic_cast<LobbyVehicleEntity*>(vEntity)) DestoryProjector(*lobbyCar);
  std::shared_ptr<BodyComponent> body = vEntity->m_BodyComponent;
  if (!body) return;  // a listener took it meanwhile
  Totals(*vEntity).RemoveComponentsProperty(body->Installed().m_ComponentProperty);
  Dispatch(Global_Event::GE_UnInstallComponent, {vEntity->guid, EComponent_Type::CT_VehicleBody, body->Installed().m_Guid, -1});
  vEntity->RemoveComponent(body);
  if (vEntity->m_BodyComponent == body) vEntity->m_BodyComponent.reset();
}

void LogicAssemblyEntity::RemovePart(VehicleEntity& vEntity, const std::shared_ptr<BaseVehicleComponent>& part) {
  Unlist(vEntity, part.get());
  if (vEntity.m_BodyComponent) vEntity.m_BodyComponent->RemoveSubComponent(part);
  Totals(vEntity).RemoveComponentsProperty(part->Installed().m_ComponentProperty);
}

void LogicAssemblyEntity::UnInstallComponents(VehicleEntity* vEntity, EComponent_Type eType) {
  if (!vEntity) return;
  auto* lobbyCar = vEntity->m_VehicleType == VehicleEntity::Vehicle_Type::VT_Lobby
                       ? dynamic_cast<LobbyVehicleEntity*>(vEntity)
                       : nullptr;
  // The parts present now; a listener that installs a part meanwhile keeps it.
  for (const auto& part : PartsOf(*vEntity, eType)) {
    const InstalledPart& installed = part->Installed();
    if (lobbyCar) SetProjectorVisible(installed.m_HoleID, *lobbyCar, eType, true);
    Dispatch(Global_Event::GE_UnInstallComponent, {vEntity->guid, eType, installed.m_Guid, installed.m_HoleID});
    RemovePart(*vEntity, part);
  }
}

void LogicAssemblyEntity::UnInstallComponent(std::int32_t carGuid, EComponent_Type eType, std::int32_t holeID,
                                             std::int32_t guid) {
  if (auto car = LobbyCar(carGuid)) UnInstallComponent(car.get(), eType, holeID, guid);
}

void LogicAssemblyEntity::UnInstallComponent(VehicleEntity* vEntity, EComponent_Type eType, std::int32_t holeID,
                                             std::int32_t guid) {
  auto lobby = Atom::GetSystem<LobbySystem>();
  if (!lobby || !vEntity) return;
  engine::Log::Info("UnInstallComponent() 【eType:" + EComponent_TypeName(eType) +
                    "】【vEntity.guid:" + std::to_string(vEntity->guid) + "】【guid:" + std::to_string(guid) +
                    "】【holeID:" + std::to_string(holeID) + "】");
  std::shared_ptr<BaseVehicleComponent> found;
  for (const auto& part : PartsOf(*vEntity, eType)) {
    if (part->Installed().m_Guid == guid) {
      found = part;
      break;
    }
  }
  if (!found) return;
  RemovePart(*vEntity, found);
  auto* lobbyCar = vEntity->m_VehicleType == VehicleEntity::Vehicle_Type::VT_Lobby
                       ? dynamic_cast<LobbyVehicleEntity*>(vEntity)
                       : nullptr;
  auto shown = lobby->GetCurrentShowCar();
  if (lobbyCar && shown && shown->guid == vEntity->guid) {
    SetProjectorVisible(holeID, *lobbyCar, eType, true);
    Dispatch(Global_Event::GE_UnInstallComponent, {vEntity->guid, eType, guid, holeID});
  }
}
