// The garage: hole markers, their materials, previews and hole picking.
#include <limits>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "framework/core/Base.h"
#include "framework/core/UtilsSystem.h"
#include "framework/data/ZmResources.h"
#include "framework/tween/ZmTweenRotation.h"
#include "lobby/LobbyVehicleEntity.h"
#include "vehicle/AssistComponent.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/BodyView.h"
#include "vehicle/ComponentProperty.h"
#include "vehicle/LogicAssemblyEntity.h"
#include "vehicle/WeaponComponent.h"
#include "vehicle/WheelComponent.h"

namespace {

constexpr const char* kDefaultPreviewMaterial = "Prefabs/Projector/Materials/Fresnel_alpha";

const Public_HolePool* HoleRow(std::int32_t holeID) {
  return Public_HolePoolManager::Instance().getPublic_HolePool(holeID, Public_HolePoolManager::Public_HolePoolType::holeSign);
}

const HoleMap* Positions(const BodyComponent& body, EComponent_Type eType) {
  auto it = body.InstallPosDic.find(eType);
  return it == body.InstallPosDic.end() ? nullptr : &it->second;
}

std::shared_ptr<engine::Material> LoadMaterial(const std::string& path) { return ZmResources::Load<engine::Material>(path); }

const ItemTypes* ItemTypesRow(ItemType type) {
  const ItemTypes* row = ItemTypesManager::Instance().getItemTypes(static_cast<int>(type), ItemTypesManager::ItemTypesType::itemType);
  if (!row) engine::Log::Error("ItemTypes 表里没有itemType为:" + std::to_string(static_cast<int>(type)) + " 的数据");
  return row;
}

// The hole's marker object, loaded under root with its local placement reset; none without it.
engine::GameObject* LoadMarker(const Public_HolePool* row, engine::GameObject& root) {
  return row ? Base::DynamicLoadObject(row->path, &root.transform(), std::nullopt, true) : nullptr;
}

// Turns the marker by the hole's holeRotation and names it by the hole; false (logged) for a bad cell.
bool TurnAndName(engine::GameObject& marker, const Public_HolePool& row, std::int32_t hole) {
  engine::Vector3 angles;
  if (!UtilsSystem::GetPosFromStr(row.holeRotation, angles)) {
    engine::Log::Error("Public_HolePool表 孔ID" + std::to_string(hole) + "的HoleRotation配置错误！！！！！");
    return false;
  }
  marker.transform().SetLocalEulerAngles(angles);
  marker.SetName(std::to_string(hole));
  return true;
}

std::string FloatText(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

engine::GameObject* LogicAssemblyEntity::FindOrCreateMarkerRoot(BodyComponent& body, EComponent_Type eType) {
  engine::GameObject* root = body.Installed().m_ComponentRootGo.Get();
  if (!root) return nullptr;
  const std::string name = "ProjectorRoot_" + std::to_string(static_cast<int>(eType));
  if (engine::GameObject* found = root->Find(name)) return found;
  engine::GameObject* markers = engine::GameObject::Create(name, root);
  markers->transform().SetLocalPosition({0, 0, 0});
  markers->transform().SetLocalEulerAngles({0, 0, 0});
  return markers;
}

void LogicAssemblyEntity::CreateProjector(LobbyVehicleEntity& vEntity, BodyComponent& body, EComponent_Type eType,
                                          bool isPreInstall, MarkerList* list) {
  if (eType != EComponent_Type::CT_Weapon && eType != EComponent_Type::CT_Assist) return;
  engine::GameObject* root = FindOrCreateMarkerRoot(body, eType);
  const HoleMap* positions = Positions(body, eType);
  if (!root || !positions || positions->Empty()) return;
  MarkerList scratch;
  MarkerList& markers = isPreInstall ? (list ? *list : scratch) : vEntity.m_ProjectorList[eType];
  const auto bodyRows = PartsOrderManager::Instance().getPartsOrderList(1, PartsOrderManager::PartsOrderType::big);
  const int bodyKind = body.Installed().m_ComponentProperty ? body.Installed().m_ComponentProperty->ComponentKind : 0;
  for (const auto& [hole, position] : positions->Entries()) {
    const Public_HolePool* row = HoleRow(hole);
    engine::GameObject* marker = LoadMarker(row, *root);
    if (!marker) continue;
    // Looked up per marker made: a missing row is reported for each marker it leaves bare.
    if (auto* projector = marker->GetComponent<engine::Projector>())
      projector->material = GetDefaultMaterial(static_cast<ItemType>(eType));
    engine::GameObject* receiverGo = marker->Find("MeshShadowReceiver01");
    auto* receiver = receiverGo ? receiverGo->GetComponent<engine::MeshShadowReceiver>() : nullptr;
    if (!receiver) continue;
    receiver->SetTarget(body.Installed().m_ComponentGo.Get());
    const PartsOrder* order = nullptr;
    for (const PartsOrder* r : bodyRows) {
      if (r->small == bodyKind) {
        order = r;
        break;
      }
    }
    if (!order) continue;
    receiver->meshTree = ZmResources::Load<engine::MeshTreeAsset>(order->path);
    engine::Vector3 local;
    if (!UtilsSystem::GetPosFromStr(row->cameraCoor, local)) {
      engine::Log::Error("Public_HolePool表 孔ID" + std::to_string(hole) + "的CameraCoor配置错误！！！！！");
      continue;
    }
    marker->transform().SetLocalPosition(local);
    if (TurnAndName(*marker, *row, hole)) markers.emplace_back(marker);
  }
}

void LogicAssemblyEntity::CreateHole(LobbyVehicleEntity& vEntity, BodyComponent& body, bool isPreInstall,
                                     MarkerList* list) {
  MarkerList scratch;
  MarkerList& markers = isPreInstall ? (list ? *list : scratch) : vEntity.m_ProjectorList[EComponent_Type::CT_Wheel];
  engine::GameObject* root = FindOrCreateMarkerRoot(body, EComponent_Type::CT_Wheel);
  const HoleMap* positions = Positions(body, EComponent_Type::CT_Wheel);
  if (!root || !positions || positions->Empty()) return;
  for (const auto& [hole, position] : positions->Entries()) {
    const Public_HolePool* row = HoleRow(hole);
    engine::GameObject* marker = LoadMarker(row, *root);
    if (!marker) continue;
    marker->transform().SetLocalPosition(position);
    if (!TurnAndName(*marker, *row, hole)) continue;
    for (ZmTweenRotation* tween : marker->GetComponentsInChildren<ZmTweenRotation>(true)) tween->SetEnabled(false);
    markers.emplace_back(marker);
  }
}

void LogicAssemblyEntity::DestoryProjector(LobbyVehicleEntity& vEntity) {
  for (EComponent_Type kind : {EComponent_Type::CT_Weapon, EComponent_Type::CT_Assist, EComponent_Type::CT_Wheel}) {
    auto it = vEntity.m_ProjectorList.find(kind);
    if (it == vEntity.m_ProjectorList.end()) continue;
    for (const auto& marker : it->second)
      if (engine::GameObject* go = marker.Get()) engine::GameObject::Destroy(go);
    it->second.clear();
  }
}

void LogicAssemblyEntity::SetProjectorVisible(std::int32_t holeID, LobbyVehicleEntity& vEntity, EComponent_Type eType,
                                              bool visible) {
  vEntity.SetMyProjectVisible(eType, holeID, visible);
}

void LogicAssemblyEntity::SelectProjector(std::int32_t selectHoleID, LobbyVehicleEntity& vEntity, EComponent_Type eType) {
  std::vector<EComponent_Type> kinds{eType};
  if (eType == EComponent_Type::CT_VehicleBody)
    kinds = {EComponent_Type::CT_Weapon, EComponent_Type::CT_Assist, EComponent_Type::CT_Wheel};
  const std::shared_ptr<engine::Material> selected = GetSelectMaterial(static_cast<ItemType>(eType));
  const std::string name = std::to_string(selectHoleID);
  for (EComponent_Type kind : kinds) {
    auto it = vEntity.m_ProjectorList.find(kind);
    if (it == vEntity.m_ProjectorList.end()) return;
    const std::shared_ptr<engine::Material> normal = GetDefaultMaterial(static_cast<ItemType>(kind));
    for (const auto& handle : it->second) {
      engine::GameObject* marker = handle.Get();
      if (!marker) continue;
      const std::shared_ptr<engine::Material>& material = marker->Name() == name ? selected : normal;
      if (kind == EComponent_Type::CT_Wheel) {
        engine::GameObject* mesh = marker->Find("FX_Hole_Wheel/01");
        if (auto* renderer = mesh ? mesh->GetComponent<engine::Renderer>() : nullptr) renderer->SetSharedMaterial(material);
      } else if (auto* projector = marker->GetComponent<engine::Projector>()) {
        projector->material = material;
      }
    }
  }
}

std::shared_ptr<engine::Material> LogicAssemblyEntity::GetDefaultMaterial(ItemType type) {
  const ItemTypes* row = ItemTypesRow(type);
  return row ? LoadMaterial(row->parameter1) : nullptr;
}

std::shared_ptr<engine::Material> LogicAssemblyEntity::GetSelectMaterial(ItemType type) {
  const ItemTypes* row = ItemTypesRow(type);
  return row ? LoadMaterial(row->parameter2) : nullptr;
}

std::shared_ptr<engine::Material> LogicAssemblyEntity::GetPreviewMaterial(ItemType type, std::int32_t subType) {
  const PartsOrder* row = type == ItemType::Body ? FindPartsOrder(1, subType) : nullptr;
  return LoadMaterial(row ? row->parameter1 : kDefaultPreviewMaterial);
}

std::shared_ptr<BodyComponent> LogicAssemblyEntity::PreviewBody(LobbyVehicleEntity& vEntity, std::int32_t guid,
                                                                MarkerList& list) {
  std::shared_ptr<VehicleBodyData> data = CreateBodyDataByItemID(guid);
  std::shared_ptr<BodyComponent> body = CreateBody(data);
  if (!body) return nullptr;
  vEntity.AddComponent(body);
  InitHoles(*body, *data);
  body->InitLobby();
  CreateProjector(vEntity, *body, EComponent_Type::CT_Weapon, true, &list);
  CreateProjector(vEntity, *body, EComponent_Type::CT_Assist, true, &list);
  CreateHole(vEntity, *body, true, &list);
  if (body->m_BodyView && body->m_BodyView->rigid) body->m_BodyView->rigid->SetKinematic(true);
  if (engine::GameObject* root = vEntity.m_RootTransform.Get())
    root->transform().SetLocalPosition({0, vEntity.AutoGetCarPosY(body.get()), 0});
  return body;
}

std::shared_ptr<BaseVehicleComponent> LogicAssemblyEntity::PreviewComponent(LobbyVehicleEntity& vEntity,
                                                                            std::int32_t holeID, ItemType itemType,
                                                                            std::int32_t guid) {
  std::shared_ptr<VehicleComponentData> data = CreateDataByItem(itemType, guid, 0);
  if (!data) return nullptr;
  std::shared_ptr<BaseVehicleComponent> part = CreatePart(vEntity, holeID, *data);
  if (!part) return nullptr;
  vEntity.AddComponent(part);
  if (std::dynamic_pointer_cast<AssistComponent>(part)) {
    engine::GameObject* anchor = part->Installed().m_ComponentGo.Get();
    if (engine::GameObject* effects = anchor ? anchor->Find("ToolEffects") : nullptr) effects->SetActive(false);
  }
  return part;
}

void LogicAssemblyEntity::GetClickInfo(LobbyVehicleEntity& vEntity, const engine::Vector3& point,
                                       EComponent_Type& eType, std::int32_t& holeID) {
  holeID = 0;
  float minDistance = std::numeric_limits<float>::max();
  BodyComponent* body = vEntity.m_BodyComponent.get();
  engine::GameObject* root = body ? body->Installed().m_ComponentRootGo.Get() : nullptr;
  if (!root) {
    // Picking needs the body's holes; a car without a body picks the body.
    engine::Log::Error("GetClickInfo: 车辆" + std::to_string(vEntity.guid) + "没有车身，无法选择孔位");
    eType = EComponent_Type::CT_VehicleBody;
    return;
  }
  const engine::Vector3 local = root->transform().InverseTransformPoint(point);
  EComponent_Type found = EComponent_Type::CT_VehicleBody;
  for (EComponent_Type kind : {EComponent_Type::CT_Weapon, EComponent_Type::CT_Assist, EComponent_Type::CT_Wheel}) {
    if (const HoleMap* holes = Positions(*body, kind); holes && CalcNearestHole(*holes, local, minDistance, holeID))
      found = kind;
  }
  if (minDistance > 0.8f) {
    eType = EComponent_Type::CT_VehicleBody;
  } else if (found != eType) {
    if (eType == EComponent_Type::CT_Invalid || eType == EComponent_Type::CT_VehicleBody ||
        IsInstallHole(vEntity, found, holeID))
      eType = found;
    else
      eType = EComponent_Type::CT_VehicleBody;
  }
  engine::Log::Info("选择类型：" + EComponent_TypeName(eType) + " 孔ID:" + std::to_string(holeID) +
                    "  距离 minDistance：" + FloatText(minDistance));
}

bool LogicAssemblyEntity::CalcNearestHole(const HoleMap& holes, const engine::Vector3& point, float& minDistance,
                                          std::int32_t& holeID) {
  bool taken = false;
  for (const auto& [hole, position] : holes.Entries()) {
    const float distance = engine::Vector3::Distance(position, point);
    if (distance < minDistance) {
      minDistance = distance;
      holeID = hole;
      taken = true;
    }
  }
  return taken;
}

bool LogicAssemblyEntity::IsInstallHole(const VehicleEntity& vEntity, EComponent_Type eType, std::int32_t holeID) {
  auto holds = [holeID](const auto& list) {
    for (const auto& part : list)
      if (part && part->Installed().m_HoleID == holeID) return true;
    return false;
  };
  switch (eType) {
    case EComponent_Type::CT_Weapon: return holds(vEntity.m_WeaponComponentList);
    case EComponent_Type::CT_Assist: return holds(vEntity.m_AssistComponentList);
    case EComponent_Type::CT_Wheel: return holds(vEntity.m_WheelComponentList);
    default: return true;
  }
}
