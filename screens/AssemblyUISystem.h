#pragma once
// The garage: the screen on which the player builds the cars of the three garage slots. It
// owns what outlives one click (the opener it returns to, the preview of a part not installed
// yet, the lobby camera's framing of the car) and sends the garage's requests; the showroom car
// and the player state change only when the server's replies have been applied, and the global
// events they raise are relayed to the panel.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "framework/ui/BaseUISystem.h"
#include "screens/AssemblyUIView.h"
#include "tables/meta/MetaTables.h"
#include "vehicle/VehicleTypes.h"

class BaseComponent;
class BaseVehicleComponent;
class BodyComponent;
class LobbySystem;
class LobbyVehicleEntity;
class VehicleComponentData;
class VehicleData;
struct ItemComponentData;
struct ItemData;
namespace engine {
class Material;
}

class AssemblyUISystem : public BaseUISystem {
 public:
  /// The screen that opened the garage, which it returns to.
  enum class OpenAssmblyUiType { MainUi = 0, QuickMatchUi = 1, BagItemUi = 2 };

  static constexpr const char* kClassName = "AssemblyUISystem";
  static constexpr int kAssemblyMusic = 30010;

  /// values[0] the opener; with more than four values also the bag page (bag type, item type)
  /// and the item to use (item type, guid).
  void PreProcess(const engine::Values& values) override;
  /// Loads the panel and the preview car once, then shows the screen.
  void Init() override;
  void Update() override {}
  void FixedUpdate() override {}
  void OnDestroy() override;
  void ShowUISystem() override;
  void HideUISystem() override;

  /// A tap on the shown car at a world point, from the lobby camera.
  void OnClickCarModel(const engine::Vector3& point);

  // ---- requests ----
  void SendCreateCarMsg(std::int32_t carBodyGuid, const std::string& name, std::int32_t carIndex);
  void SendInstallComponentMsg(std::int32_t carGuid, EComponent_Type eType, std::int32_t guid, std::int32_t holeID,
                               std::int32_t angle);
  void SendUnInstallComponentMsg(std::int32_t carGuid, EComponent_Type eType, std::int32_t holeID);
  void SendRotateComponentMsg(std::int32_t carGuid, EComponent_Type eType, std::int32_t holeID, std::int32_t guid,
                              std::int32_t angle);
  void SendChangeNameMsg(std::int32_t carGuid, const std::string& carName);

  void RecordProperty(std::int32_t hp, std::int32_t attack) {
    m_HpBeforeOp = hp;
    m_AttackBeforeOp = attack;
  }
  /// The sale dialog over the garage for one item.
  void OpenSaleUI(engine::Transform* parent, BagType bagType, ItemType itemType, std::int32_t itemID);
  /// Leaves the garage: the chosen car becomes the battle car (only a car with a body), then the
  /// opener's screen is shown.
  void OpenSystemUI(std::int32_t carGuid, std::int32_t carIndex);
  /// A random name of the car-name pool; "Car" + (slot + 1) when the pool is empty.
  std::string RandCarName(std::int32_t carIndex) const;

  // ---- lookups ----
  /// The garage slot of the car the part is installed on, -1 for none.
  std::int32_t GetAssembledCarIndex(const ItemComponentData* data) const;
  bool IsAssembledHole(const VehicleData* carData, EComponent_Type cptType, std::int32_t holeID) const;
  /// The car data's part in the hole (its body for CT_VehicleBody), or none.
  static VehicleComponentData* GetCarComponent(const VehicleData* carData, EComponent_Type cptType,
                                               std::int32_t holeID);
  /// The shown car's part in the hole (its body for CT_VehicleBody), or none.
  BaseVehicleComponent* GetCarComponent(EComponent_Type cptType, std::int32_t holeID) const;
  /// Mount holes of a body item, 0 for anything else.
  static std::int32_t GetHoleCount(const ItemData* itemData);
  /// Position of the hole in the car body's list of that kind, -1 when absent.
  static std::int32_t GetHoleIndex(const VehicleData* carData, EComponent_Type eType, std::int32_t holeID);
  static const std::vector<std::int32_t>* HoleList(const VehicleData* carData, EComponent_Type eType);
  void SelectProjector(std::int32_t holeID, LobbyVehicleEntity* lobbyVehicleEntity, EComponent_Type eType);

  // ---- preview ----
  void CreatePreviewComponent(LobbyVehicleEntity* currentCarEntity, EComponent_Type eType, std::int32_t componentGuid,
                              std::int32_t oldHoleID, std::int32_t newHoleID, BaseVehicleComponent* holeComponent);
  void DestoryPreviewComponent(LobbyVehicleEntity* currentCarEntity, EComponent_Type eType, std::int32_t oldHoleID);
  void DestoryPreProjectorList();
  void SetOutlinePostEffect(engine::GameObject* go);
  void SetCameraPreviewEffect(engine::GameObject* go, const std::shared_ptr<engine::Material>& material);

  // ---- camera ----
  void ResetCameraLookAtTarget(BodyComponent* body, bool isSelectCarUi);
  void ChangeCameraWithCarBody(bool isInit, BodyComponent* body, bool isSelectCarUi);
  /// The showroom car's suspension is never shown apart in the garage: nothing to do.
  void SetSuspensionVisible() {}

  AssemblyUIView* View() const { return m_AssembleUIView.Get(); }
  engine::GameObject* Panel() const { return panel.Get(); }
  LobbySystem* Lobby() const { return m_LobbySystem.get(); }
  const std::shared_ptr<LobbyVehicleEntity>& PreviewCarEntity() const { return m_PreviewCarEntity; }
  const std::shared_ptr<BaseComponent>& PreviewComponent() const { return m_PreviewComponent; }
  OpenAssmblyUiType openAssmblyUiType = OpenAssmblyUiType::MainUi;
  BagType m_SelectBagType = BagType::Invaild;
  ItemType m_SelectItemType = ItemType::Invaild;
  ItemType m_UseItemType = ItemType::Invaild;
  std::int32_t m_SelectItemID = -1;
  std::int32_t m_HpBeforeOp = 0;
  std::int32_t m_AttackBeforeOp = 0;
  engine::Vector3 _cameraOffsetPos;

 private:
  void RegisterListeners(bool add);
  void OnCreateCar(const engine::Values& param);
  void OnUpdateCarProperty(const engine::Values& param);
  void OnChangeCarName(const engine::Values& param);
  void OnInstallComponent(const engine::Values& param);
  void OnUnInstallComponent(const engine::Values& param);
  void OnUpdateComponentRotation(const engine::Values& param);
  void OnUpdateItemBagData(const engine::Values& param);
  void OnSaleItemBagData(const engine::Values& param);
  void OnUpdateMoneyData(const engine::Values& param);
  void ResetOpenerValues();

  engine::Handle<AssemblyUIView> m_AssembleUIView;
  engine::Handle<engine::GameObject> panel;
  std::shared_ptr<LobbySystem> m_LobbySystem;
  std::shared_ptr<LobbyVehicleEntity> m_PreviewCarEntity;
  std::shared_ptr<BaseComponent> m_PreviewComponent;
  /// The owner the preview was built on (the preview car for a body, else the shown car).
  std::weak_ptr<LobbyVehicleEntity> m_PreviewOwner;
  std::vector<engine::Handle<engine::GameObject>> m_projectList;
  bool shown_ = false;
};
