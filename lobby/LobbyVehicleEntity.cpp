/*
 * Builds a display car for the lobby and decides, hole by hole, whether the installed part or the
 * hole's marker is seen. Init settles the root object first, then runs the base build, and last
 * lifts the root to the car's standing height. Visibility has two levels: ShowComponentHole
 * switches the marker root of a kind, and the per-hole setters choose between part and marker
 * beneath it. The hole list comes from the cached car's body data, the parts from the entity's own
 * component lists, so the two have to describe the same car.
 */
#include "lobby/LobbyVehicleEntity.h"

#include "framework/core/GameManager.h"
#include "lobby/LobbySystem.h"
#include "state/CacheSystem.h"
#include "vehicle/AssistComponent.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/WeaponComponent.h"
#include "vehicle/WheelComponent.h"

namespace {

// A hole with an installed part shows or hides the part, and its marker stays hidden; an empty
// hole shows or hides its marker.
template <class Part>
void SetHoleVisible(LobbyVehicleEntity& car, const std::vector<std::shared_ptr<Part>>& parts, EComponent_Type eType,
                    std::int32_t holeID, bool visible) {
  // The first part listed for the hole decides, and the search ends there; null entries are
  // skipped.
  for (const auto& part : parts) {
    if (!part || part->Installed().m_HoleID != holeID) continue;
    if (engine::GameObject* root = part->Installed().m_ComponentRootGo.Get()) root->SetActive(visible);
    // The marker goes off even when the part is being hidden, so hiding an occupied hole leaves
    // nothing visible there.
    car.SetMyProjectVisible(eType, holeID, false);
    return;
  }
  car.SetMyProjectVisible(eType, holeID, visible);
}

// The body is left out because CT_VehicleBody stands for all three kinds in ShowComponentHole.
constexpr EComponent_Type kMarkerKinds[] = {EComponent_Type::CT_Weapon, EComponent_Type::CT_Assist,
                                            EComponent_Type::CT_Wheel};

}  // namespace

void LobbyVehicleEntity::Init() {
  const std::string rootName = "car_" + std::to_string(guid);
  engine::GameObject* parent = m_createParentTrans.Get();
  if (!parent) {
    auto lobby = Atom::GetSystem<LobbySystem>();
    if (lobby) parent = lobby->lobbyCarParentTrans.Get();
  }
  // An object of that name already under the parent is taken over with the pose it has; only a
  // newly made root is set to zero position and angles.
  engine::GameObject* root = parent ? parent->Find(rootName) : nullptr;
  if (!root) {
    root = engine::GameObject::Create(rootName, parent);
    root->transform().SetLocalPosition({0, 0, 0});
    root->transform().SetLocalEulerAngles({0, 0, 0});
  }
  m_RootTransform = root;
  VehicleEntity::Init();
  // This has to follow the base Init: without a body component the height step returns without
  // moving the root.
  AutoSetCarPosY(m_BodyComponent.get());
}

void LobbyVehicleEntity::OnDestroy() {
  VehicleEntity::OnDestroy();
  if (engine::GameObject* root = m_RootTransform.Get()) engine::GameObject::Destroy(root);
}

void LobbyVehicleEntity::AutoSetCarPosY(const BodyComponent* body) {
  engine::GameObject* root = m_RootTransform.Get();
  if (!body || !root) return;
  // The whole position is written, so an x or z offset given to the root earlier is lost.
  root->transform().SetLocalPosition({0, AutoGetCarPosY(body), 0});
}

void LobbyVehicleEntity::SetWheelSuspensionDistanceToZero(bool setZero) {
  for (std::size_t i = 0; i < m_WheelComponentList.size(); ++i)
    m_WheelComponentList[i]->SetWheelSuspensionDistanceToZero(setZero);
}

// Kinds that were not asked for are switched off in the same pass. For example, CT_Wheel with
// visible true hides the weapon and assist marker roots and shows the wheel one.
void LobbyVehicleEntity::ShowComponentHole(EComponent_Type eType, bool visible) {
  engine::GameObject* bodyRoot = m_BodyComponent ? m_BodyComponent->Installed().m_ComponentRootGo.Get() : nullptr;
  for (EComponent_Type kind : kMarkerKinds) {
    const bool shown = visible && (eType == EComponent_Type::CT_VehicleBody || eType == kind);
    engine::GameObject* markers =
        bodyRoot ? bodyRoot->Find("ProjectorRoot_" + std::to_string(static_cast<int>(kind))) : nullptr;
    if (markers) markers->SetActive(shown);
    // Turning the root on does not settle the single markers, so each hole is gone through again:
    // occupied ones lose their marker, empty ones get it back. This runs even when the marker root
    // was not found, so the parts still become visible.
    if (shown) ResetComponentVisible(kind);
  }
}

void LobbyVehicleEntity::SetComponentVisible(EComponent_Type eType, bool visible, std::int32_t holeID) {
  switch (eType) {
    case EComponent_Type::CT_VehicleBody: SetBodyVisible(visible); break;
    case EComponent_Type::CT_Weapon: SetWeaponVisible(holeID, visible); break;
    case EComponent_Type::CT_Assist: SetAssistVisible(holeID, visible); break;
    case EComponent_Type::CT_Wheel: SetWheelVisible(holeID, visible); break;
    default: break;
  }
}

void LobbyVehicleEntity::SetBodyVisible(bool visible) {
  if (!m_BodyComponent) return;
  if (engine::GameObject* root = m_BodyComponent->Installed().m_ComponentRootGo.Get()) root->SetActive(visible);
  // With visible false this only switches the marker roots off; the parts keep their own active
  // state.
  ShowComponentHole(EComponent_Type::CT_VehicleBody, visible);
}

void LobbyVehicleEntity::SetWeaponVisible(std::int32_t holeID, bool visible) {
  SetHoleVisible(*this, m_WeaponComponentList, EComponent_Type::CT_Weapon, holeID, visible);
}

void LobbyVehicleEntity::SetAssistVisible(std::int32_t holeID, bool visible) {
  SetHoleVisible(*this, m_AssistComponentList, EComponent_Type::CT_Assist, holeID, visible);
}

void LobbyVehicleEntity::SetWheelVisible(std::int32_t holeID, bool visible) {
  SetHoleVisible(*this, m_WheelComponentList, EComponent_Type::CT_Wheel, holeID, visible);
}

void LobbyVehicleEntity::SetMyProjectVisible(EComponent_Type eType, std::int32_t holeID, bool visible) {
  auto it = m_ProjectorList.find(eType);
  if (it == m_ProjectorList.end()) return;
  const std::string name = std::to_string(holeID);
  for (const auto& marker : it->second) {
    engine::GameObject* go = marker.Get();
    // Markers are matched by name text, so hole 3 needs an object named exactly "3"; handles whose
    // object is gone are passed over.
    if (!go || go->Name() != name) continue;
    go->SetActive(visible);
    return;
  }
}

void LobbyVehicleEntity::ResetComponentVisible(EComponent_Type type) {
  auto cache = CacheSystem();
  std::shared_ptr<VehicleData> car = cache ? cache->GetCarByGuid(guid) : nullptr;
  if (!car || !car->bodyData) return;
  const VehicleBodyData& body = *car->bodyData;
  const std::vector<std::int32_t>* holes = type == EComponent_Type::CT_Weapon   ? &body.weaponHoleIDs
                                           : type == EComponent_Type::CT_Assist ? &body.assistHoleIDs
                                           : type == EComponent_Type::CT_Wheel  ? &body.wheelHoleIDs
                                                                                : nullptr;
  if (!holes) return;
  // SetComponentVisible does not lead back here for these three kinds, as only the body case calls
  // ShowComponentHole, so the calls cannot loop.
  for (std::int32_t hole : *holes) SetComponentVisible(type, true, hole);
}
