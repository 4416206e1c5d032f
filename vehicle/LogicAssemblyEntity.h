#pragma once
// The assembly logic: car data from bag items and from the server's
// descriptions of opponent cars; bodies with their hole maps and parts with
// their placement, rotation limits and table data; installing, removing and
// rotating them on cars; the garage's hole markers, previews and hole
// picking. Reached only through LogicSystem; keeps no state of its own.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "framework/core/BaseEntity.h"
#include "net/Messages.h"
#include "tables/meta/MetaTables.h"
#include "tables/vehicle_parts/VehiclePartTables.h"
#include "vehicle/HoleMap.h"
#include "vehicle/VehicleData.h"
#include "vehicle/VehicleTypes.h"

namespace engine {
class Material;
}
class AssistComponent;
class BaseVehicleComponent;
class BodyComponent;
class LobbyVehicleEntity;
class VehicleEntity;
class WeaponComponent;
class WheelComponent;

class LogicAssemblyEntity : public BaseEntity {
 public:
  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}

  // ---- car data ----------------------------------------------------------------------
  /// The record of the bag item of that type and guid (a VehicleBodyData for a body), or none.
  std::shared_ptr<VehicleComponentData> CreateDataByItem(ItemType itemType, std::int32_t guid, std::int32_t rotation);
  std::shared_ptr<VehicleComponentData> CreateComponentDataByItemID(ItemType itemType, std::int32_t guid,
                                                                    std::int32_t rotation);
  /// The body record of a body item, or none.
  std::shared_ptr<VehicleBodyData> CreateBodyDataByItemID(std::int32_t guid);
  /// The opponent car of a server description: one part per hole (the first entry), only parts
  /// whose goodsType is the kind of their list.
  std::shared_ptr<VehicleData> CreateServerCar(const Msg::TARGET_CAR_INFO& info);
  std::shared_ptr<VehicleBodyData> CreateBodyDataByServerData(const Msg::TARGET_CAR_INFO& info);
  std::shared_ptr<VehicleComponentData> CreateComponentDataByServerData(const Msg::TARGET_CAR_HOLE_INFO& info);
  /// Fills kind and subType of the record from its part table.
  void InitServerCarComponent(VehicleComponentData& data);
  /// The kind (the row's subType) and, for weapons and assist weapons, the subtype (littleType) of a
  /// part from its table row; false, changing nothing, without a row or for another type.
  static bool PartCategory(EComponent_Type type, std::int32_t componentID, std::int32_t& kind, std::int32_t& subType);

  // ---- table rows ----------------------------------------------------------------------
  static const Component_CarBodyLib* GetCarBodyLib(std::int32_t componentID);
  static const Component_WeaponLib* GetCarWeaponLib(std::int32_t componentID);
  static const Component_AssitWeaponLib* GetCarAssitWeaponLib(std::int32_t componentID);
  static const Component_WheelLib* GetCarWheelLib(std::int32_t componentID);

  // ---- bodies and parts ------------------------------------------------------------------
  /// A body for the record (not attached, holes not read, nothing loaded), or none.
  std::shared_ptr<BodyComponent> CreateBody(const std::shared_ptr<VehicleBodyData>& data);
  /// Fills the body's hole maps from the record's hole lists.
  void InitHoles(BodyComponent& body, const VehicleBodyData& data);
  /// Position, angles and self scale of a part of kind eType in the hole, and the rotation floor
  /// and upper of rotation type rotType (-1 each without limits).
  void ParseComponentParams(EComponent_Type eType, int rotType, std::int32_t holeID, const BodyComponent* body,
                            engine::Vector3& pos, engine::Vector3& angles, engine::Vector3& selfScale,
                            int& rotationFloor, int& rotationUpper);
  std::shared_ptr<WeaponComponent> CreateWeapon(VehicleEntity& vEntity, std::int32_t holeID,
                                                const VehicleComponentData& data);
  std::shared_ptr<AssistComponent> CreateAssist(VehicleEntity& vEntity, std::int32_t holeID,
                                                const VehicleComponentData& data);
  std::shared_ptr<WheelComponent> CreateWheel(VehicleEntity& vEntity, std::int32_t holeID,
                                              const VehicleComponentData& data);

  // ---- installing and removing ----------------------------------------------------------------
  /// On the lobby car of that guid (nothing without the lobby or the car).
  std::shared_ptr<BodyComponent> InstallBody(std::int32_t carGuid, const std::shared_ptr<VehicleBodyData>& bodyData);
  std::shared_ptr<BodyComponent> InstallBody(VehicleEntity* vEntity, const std::shared_ptr<VehicleBodyData>& bodyData);
  /// On the lobby car of that guid, with the install effect.
  std::shared_ptr<BaseVehicleComponent> InstallComponent(std::int32_t carGuid,
                                                         const std::shared_ptr<VehicleComponentData>& componentData);
  std::shared_ptr<BaseVehicleComponent> InstallComponent(VehicleEntity* vEntity,
                                                         const std::shared_ptr<VehicleComponentData>& componentData,
                                                         bool playEffect);
  /// Shows the install effect at the part's root object.
  void PlayInstallEffect(const BaseVehicleComponent& cpt);
  /// Removes the body and everything on it from the lobby car.
  void UnInstallBody(std::int32_t carGuid);
  void UnInstallBody(VehicleEntity* vEntity);
  /// Removes every part of that kind (CT_Weapon, CT_Assist or CT_Wheel).
  void UnInstallComponents(VehicleEntity* vEntity, EComponent_Type eType);
  void UnInstallWeapons(VehicleEntity* vEntity) { UnInstallComponents(vEntity, EComponent_Type::CT_Weapon); }
  void UnInstallAssists(VehicleEntity* vEntity) { UnInstallComponents(vEntity, EComponent_Type::CT_Assist); }
  void UnInstallWheels(VehicleEntity* vEntity) { UnInstallComponents(vEntity, EComponent_Type::CT_Wheel); }
  /// Removes the part of that kind and guid from the lobby car.
  void UnInstallComponent(std::int32_t carGuid, EComponent_Type eType, std::int32_t holeID, std::int32_t guid);
  void UnInstallComponent(VehicleEntity* vEntity, EComponent_Type eType, std::int32_t holeID, std::int32_t guid);

  // ---- garage markers, previews and picking ---------------------------------------------
  using MarkerList = std::vector<engine::Handle<engine::GameObject>>;
  /// Weapon or assist-weapon markers: into the car's own list, or with isPreInstall into list.
  void CreateProjector(LobbyVehicleEntity& vEntity, BodyComponent& body, EComponent_Type eType, bool isPreInstall,
                       MarkerList* list);
  /// Wheel markers, likewise.
  void CreateHole(LobbyVehicleEntity& vEntity, BodyComponent& body, bool isPreInstall, MarkerList* list);
  /// Destroys every marker of the car.
  void DestoryProjector(LobbyVehicleEntity& vEntity);
  /// Shows or hides the marker of the hole.
  void SetProjectorVisible(std::int32_t holeID, LobbyVehicleEntity& vEntity, EComponent_Type eType, bool visible);
  /// Gives the markers of the kind (every kind for CT_VehicleBody) their default or, for the
  /// selected hole, the selection material.
  void SelectProjector(std::int32_t selectHoleID, LobbyVehicleEntity& vEntity, EComponent_Type eType);
  std::shared_ptr<engine::Material> GetDefaultMaterial(ItemType type);
  std::shared_ptr<engine::Material> GetSelectMaterial(ItemType type);
  std::shared_ptr<engine::Material> GetPreviewMaterial(ItemType type, std::int32_t subType);
  /// Tries the body item on the car (not installed, no totals, no event).
  std::shared_ptr<BodyComponent> PreviewBody(LobbyVehicleEntity& vEntity, std::int32_t guid, MarkerList& list);
  /// Tries the part item on the car in the hole (attached to the car itself, no lists, no event).
  std::shared_ptr<BaseVehicleComponent> PreviewComponent(LobbyVehicleEntity& vEntity, std::int32_t holeID,
                                                         ItemType itemType, std::int32_t guid);
  /// The hole nearest to a clicked world point and its kind (see the garage's rules).
  void GetClickInfo(LobbyVehicleEntity& vEntity, const engine::Vector3& point, EComponent_Type& eType,
                    std::int32_t& holeID);
  /// Walks the map; takes each hole strictly nearer than minDistance. True when one was taken.
  bool CalcNearestHole(const HoleMap& holes, const engine::Vector3& point, float& minDistance, std::int32_t& holeID);
  /// Whether a part of that kind sits in the hole (true for any other kind).
  bool IsInstallHole(const VehicleEntity& vEntity, EComponent_Type eType, std::int32_t holeID);

 private:
  /// The marker root "ProjectorRoot_<kind>" under the body's root object, made when missing.
  engine::GameObject* FindOrCreateMarkerRoot(BodyComponent& body, EComponent_Type eType);
  std::shared_ptr<BaseVehicleComponent> CreatePart(VehicleEntity& vEntity, std::int32_t holeID,
                                                   const VehicleComponentData& data);
  /// Gives the part the record's shared attributes (keeping creation's DefenseParam).
  void ShareProperty(BaseVehicleComponent& part, VehicleComponentData& data);
  /// Takes the part off the car: out of its list, detached from the body, out of the totals.
  void RemovePart(VehicleEntity& vEntity, const std::shared_ptr<BaseVehicleComponent>& part);
};
