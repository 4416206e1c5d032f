/*
 * Two jobs meet in one class. The assembly methods are inline and pass their arguments unchanged
 * to the single LogicAssemblyEntity held here, returning whatever it returns, so a change in
 * assembly behaviour belongs in that class. The Send methods do not touch the entity; they are
 * defined in the .cpp file and turn their arguments into messages. The class declares no other
 * state and its frame hooks are empty, so work is done here only when a caller asks for it.
 */
#pragma once
// The facade of the vehicle model: the one way to the assembly logic, and the
// quick-match, tournament, chest, crown and battle-result requests. A core
// system, created on first use.
#include <cstdint>
#include <memory>

#include "framework/core/BaseSystem.h"
#include "vehicle/LogicAssemblyEntity.h"

class LogicSystem : public BaseSystem {
 public:
  // The entity is made in the constructor and its pointer is const, so it cannot be reseated later
  // and the forwarding methods use it without a null test.
  LogicSystem() : logicAssemblyEntity(std::make_shared<LogicAssemblyEntity>()) {}

  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}
  void PreProcess(const engine::Values&) override {}

  // ---- the assembly logic (see LogicAssemblyEntity) ----
  std::shared_ptr<VehicleBodyData> CreateBodyDataByItemID(std::int32_t guid) {
    return logicAssemblyEntity->CreateBodyDataByItemID(guid);
  }
  std::shared_ptr<VehicleComponentData> CreateComponentDataByItemID(ItemType itemType, std::int32_t guid,
                                                                    std::int32_t rotation) {
    return logicAssemblyEntity->CreateComponentDataByItemID(itemType, guid, rotation);
  }
  std::shared_ptr<VehicleData> CreateServerCar(const Msg::TARGET_CAR_INFO& info) {
    return logicAssemblyEntity->CreateServerCar(info);
  }
  // The first argument picks the route: an integer, even a literal 0, is taken as a car guid,
  // while a pointer selects the entity overload below.
  std::shared_ptr<BodyComponent> InstallBody(std::int32_t carGuid, const std::shared_ptr<VehicleBodyData>& bodyData) {
    return logicAssemblyEntity->InstallBody(carGuid, bodyData);
  }
  std::shared_ptr<BodyComponent> InstallBody(VehicleEntity* vEntity, const std::shared_ptr<VehicleBodyData>& bodyData) {
    return logicAssemblyEntity->InstallBody(vEntity, bodyData);
  }
  void UnInstallBody(std::int32_t carGuid) { logicAssemblyEntity->UnInstallBody(carGuid); }
  std::shared_ptr<BaseVehicleComponent> InstallComponent(std::int32_t carGuid,
                                                         const std::shared_ptr<VehicleComponentData>& componentData) {
    return logicAssemblyEntity->InstallComponent(carGuid, componentData);
  }
  // Only this form lets the caller choose playEffect; the guid form above has no such parameter
  // and leaves the matter to LogicAssemblyEntity.
  std::shared_ptr<BaseVehicleComponent> InstallComponent(VehicleEntity* vEntity,
                                                         const std::shared_ptr<VehicleComponentData>& componentData,
                                                         bool playEffect) {
    return logicAssemblyEntity->InstallComponent(vEntity, componentData, playEffect);
  }
  void UnInstallComponent(std::int32_t carGuid, EComponent_Type eType, std::int32_t holeID, std::int32_t guid) {
    logicAssemblyEntity->UnInstallComponent(carGuid, eType, holeID, guid);
  }
  // The answer comes back through the references eType and holeID. This wrapper gives them no
  // default before forwarding, so the caller should initialise both.
  void GetClickInfo(LobbyVehicleEntity& vEntity, const engine::Vector3& point, EComponent_Type& eType,
                    std::int32_t& holeID) {
    logicAssemblyEntity->GetClickInfo(vEntity, point, eType, holeID);
  }
  // The list is the caller's own object, taken by non-const reference, so the entity can change it
  // during the call.
  std::shared_ptr<BodyComponent> PreviewBody(LobbyVehicleEntity& vEntity, std::int32_t guid,
                                             LogicAssemblyEntity::MarkerList& list) {
    return logicAssemblyEntity->PreviewBody(vEntity, guid, list);
  }
  std::shared_ptr<BaseVehicleComponent> PreviewComponent(LobbyVehicleEntity& vEntity, std::int32_t holeID,
                                                         ItemType itemType, std::int32_t guid) {
    return logicAssemblyEntity->PreviewComponent(vEntity, holeID, itemType, guid);
  }
  std::shared_ptr<engine::Material> GetPreviewMaterial(ItemType type, std::int32_t subType) {
    return logicAssemblyEntity->GetPreviewMaterial(type, subType);
  }
  void SelectProjector(std::int32_t selectHoleID, LobbyVehicleEntity& vEntity, EComponent_Type eType) {
    logicAssemblyEntity->SelectProjector(selectHoleID, vEntity, eType);
  }

  // ---- requests to the game server ----
  void SendFastMatchMsg(std::int32_t carInstanceId);
  void SendTournamentMsg();
  void SendUnlockChestMsg(std::int32_t chestPromaryId);
  void SendOpenChestMsg(std::int32_t chestPromaryId, std::int32_t openType);
  void SendAddCrownToChestMsg(std::int32_t crownPrimaryId, std::int32_t chestPrimaryId);
  void SendAbandonCrownMsg(std::int32_t crownPrimaryId);
  /// winState 1 for a win, 0 for a loss.
  void SendBattleEndMsg(bool isWin, std::int64_t battleId, std::int32_t battleType);

  /// The assembly logic; owned for the system's whole life, never ticked.
  const std::shared_ptr<LogicAssemblyEntity> logicAssemblyEntity;
};
