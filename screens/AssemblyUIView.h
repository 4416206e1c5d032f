#pragma once
// The garage's panel: a home page (garage slots, car name, car figures) and an assembly page
// (part categories, mount-hole buttons, the part list and the detail panel with install,
// rotate and sell). It follows the server-driven changes through the events its system relays.
// The part list and the detail panel are its AssemblyPartList and AssemblyPartDetail; the
// selection, the actions and the reactions to the server stay here (AssemblyUIViewParts.cpp).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/BaseUIView.h"
#include "screens/AssemblyPartDetail.h"
#include "screens/AssemblyPartList.h"
#include "tables/meta/MetaTables.h"
#include "vehicle/VehicleTypes.h"

class AssemblyUISystem;
class BaseVehicleComponent;
class LobbyVehicleEntity;
class VehicleData;
class ZmTweenNumber;
struct ItemData;
namespace engine {
class InputField;
}

class AssemblyUIView : public BaseUIView {
 public:
  enum class EUI_Page_Type { UPT_Invaild = -1, UPT_Home = 0, UPT_Assemble = 1 };
  enum class EUI_Component_Type { UCT_Invaild = 0, UCT_Body = 1, UCT_Weapon = 2, UCT_Assist = 3, UCT_Wheel = 4, UCT_Max = 5 };

  static constexpr float kClickCoolDown = 0.5f;
  static constexpr int kNameByteLimit = 18;
  /// Seconds after which a rotation left unanswered gives its button back.
  static constexpr float kRotationTimeout = 2.0f;
  /// Seconds the "+N" and electricity tips stay, as long as the shared tip.
  static constexpr float kTipSeconds = 1.0f;
  static constexpr const char* kEntryTemplate = "Prefabs/UI/Item/Item_assembly_component";
  static constexpr const char* kNoBodyTip = "请先安装车身";
  static constexpr const char* kNoHoleTip = "没有孔位，无法切换";
  static constexpr const char* kRenamedNotice = "更改名字成功";

  static EComponent_Type GetComponentTypeByUIType(EUI_Component_Type ct);
  static EUI_Component_Type GetComponentUIType(EComponent_Type type);
  static std::string UITypeName(EUI_Component_Type ct);

  void InitSystem(BaseSystem* system) override;
  void ZmInit() override;
  void ZmOnEnable() override {}
  void ZmStart() override {}
  void ZmUpdate() override {}

  // ---- panel, pages and car slots ----
  void InitEventListener();
  void InitData(ItemType itemType, std::int32_t useItemID);
  void InitPlayerData();
  /// Gold and diamonds of the role.
  void UpdateMoney();
  void SelectUIPage(EUI_Page_Type pageType);
  void SelectCar(int index);
  void InitCar(int index);
  void SelectCarUI(int index);
  void CreateCar(const VehicleData& vehicleData);
  void UpdateEntityUIProperty();
  void ShowPropertyChangeUI(std::int32_t hpBeforeOp, std::int32_t attackBeforeOp);
  void OnUpdateCarName(const engine::Values& param);
  /// The character to insert, or 0 when the name would pass kNameByteLimit UTF-8 bytes.
  static char32_t OnValidateInput(const std::string& text, int charIndex, char32_t addedChar);
  void ResetCarRotation();
  void SetCarName(const std::string& name);
  bool IsEmptyCar() const;
  /// Whether the car is the one shown.
  bool IsCurrentSelectCar(std::int32_t carGuid) const;
  /// Whether the car is the one shown and the part type the category's.
  bool IsCurrentSelectType(std::int32_t carGuid, EComponent_Type eType) const;
  void ButtonClicked_SelectCar(const ClickData& cd);
  void ButtonClicked_Back(const ClickData& cd);
  void ButtonClicked_Closed(const ClickData& cd);
  void ButtonClicked_ChangeName(const ClickData& cd);

  // ---- categories, holes and taps on the car ----
  void ButtonClicked_SelectComponentType(const ClickData& cd);
  void SelectComponentType(EUI_Component_Type ct, int defaultSelectHoleIndex);
  void SetComponentTypeUI(EUI_Component_Type ct);
  void InitCarHole(EUI_Component_Type cptType, int defaultSelectHoleIndex);
  void ButtonClicked_SelectCarHole(const ClickData& cd);
  void SelectCarHole(int index);
  void SelectButtonCarHoleUI(int index);
  void UpdateCameraByHoleID(std::int32_t holeID);
  void OnClickCarModel(const engine::Vector3& point);

  // ---- part list, selection and detail ----
  void UpdateComponentListUI();
  void DestroyComponentsListUI();
  void CreateComponentsListUI();
  void CreateComponent(const ItemData* itemData);
  void SetComponent(engine::GameObject* entry, ItemData& itemData);
  engine::GameObject* FindUIGridObject(std::int32_t guid) const;
  void UpdateComponentUINew(std::int32_t guid);
  void UpdateComponentList(std::int32_t guid, EUI_Component_Type eType);
  void OnUpdateComponentData(const engine::Values& param);
  void CenterToSelected(engine::GameObject* entry);
  void ButtonClicked_SelectComponent(const ClickData& cd);
  void SelectComponent(std::int32_t itemID);
  void SelectComponent(engine::GameObject* entry, std::int32_t oldHoleID);
  void UnSelectComponent(std::int32_t holeID, bool hideUI);
  void UnSelectComponentChecked();
  void SetComponentDetail(EComponent_Type cptType, std::int32_t kind);
  void SetComponentDetail_Equip(const ItemData& itemData);
  void SetComponentDetail_Sell();
  void SetDetailUIVisible(bool visible, bool isPlayTween);
  /// Closes the detail panel at once, whatever its animations are doing.
  void HideDetailUI();
  void ButtonClicked_OpenDetail(const ClickData& cd);

  // ---- install, remove, rotate and sale ----
  void ButtonClicked_Equip(const ClickData& cd);
  void ButtonClicked_Rotation(const ClickData& cd);
  void ButtonClicked_Sell(const ClickData& cd);
  bool IsInstall() const;
  bool IsElectricityEnough();
  bool IsCurrentSelectHole(std::int32_t carGuid, EComponent_Type eType, std::int32_t holeID) const;
  bool IsCurrentSelectComponent(std::int32_t carGuid, EComponent_Type eType, std::int32_t componentGuid) const;
  void OnInstallComponent(const engine::Values& param);
  void OnUnInstallComponent(const engine::Values& param);
  void OnInstallCallBack(const engine::Values& param);
  void OnUpdateComponentRotation(const engine::Values& param);
  void OnSaleItemData(const engine::Values& param);
  static void PlayInstallSound(EComponent_Type eType);

  // State read by the system and by tests.
  EUI_Page_Type m_CurPage = EUI_Page_Type::UPT_Invaild;
  int m_CurrentSelectCarIndex = 0;
  std::int32_t m_CurrentSelectCarGuid = -1;
  std::shared_ptr<VehicleData> m_CurrentCarData;
  engine::Handle<engine::GameObject> m_CurrentCarModel;
  std::shared_ptr<LobbyVehicleEntity> m_CurrentCarEntity;
  bool m_IsOpenDetailUI = false;
  bool m_IsOpenDetailInfoUI = false;
  bool m_IsPlayingEnterTween = false;
  bool m_IsPlayingQuitTween = false;
  EUI_Component_Type m_CurrentSelectUIType = EUI_Component_Type::UCT_Invaild;
  engine::Handle<engine::GameObject> m_CurrentSelectUIComponentObject;
  std::int32_t m_CurrentSelectComponentGuid = -1;
  std::int32_t m_CurrentSelectComponentID = 0;
  std::int32_t m_CurrentSelectHoleID = 0;
  int m_CurrentSelectHoleIndex = 0;
  BaseVehicleComponent* m_CurrentSelectHoleComponent = nullptr;

  engine::GameObject* ComponentGrid() const { return m_PartList.Grid(); }
  const std::vector<engine::Handle<engine::GameObject>>& HoleButtons() const { return m_ButtonCarHoleList; }

 private:
  friend class AssemblyPartList;
  friend class AssemblyPartDetail;
  using GoHandle = engine::Handle<engine::GameObject>;
  EComponent_Type CurrentType() const { return GetComponentTypeByUIType(m_CurrentSelectUIType); }
  /// The bag's item type of a part kind (the two share their numbers).
  static ItemType ItemTypeOf(EComponent_Type type) { return static_cast<ItemType>(static_cast<int>(type)); }
  bool HasCar() const;
  std::shared_ptr<AssemblyUISystem> System() const { return m_AssembleUISystem.lock(); }
  /// The body installed on the shown car, or none.
  BaseVehicleComponent* SelectedHolePart() const;
  /// Shows or hides a hole button's "equipped" mark.
  static void SetHoleEquippedMark(engine::GameObject* holeButton, bool equipped);
  /// The detail buttons act only on a selected item.
  bool HasSelectedComponent() const;
  /// Shows a centre tip with its tween and hides it kTipSeconds after its last showing.
  void ShowTip(const GoHandle& tip, int& request);

  std::weak_ptr<AssemblyUISystem> m_AssembleUISystem;
  GoHandle m_trfTopRoot_Page;
  GoHandle m_trfLeftRoot_Page1;
  GoHandle m_trfLeftRoot_Page2;
  GoHandle m_trfRightRoot_Page2;
  GoHandle m_trfBottomRoot_Page1;
  GoHandle m_trfBottomRoot_Page2;
  GoHandle m_trfBottomRoot_Page3;
  GoHandle m_trfCenterRoot_Page1;
  GoHandle m_trfCenterRoot_Page2;
  engine::Handle<engine::InputField> m_inputName;
  engine::Handle<engine::Text> _moneyCountText;
  engine::Handle<engine::Text> _diamondCountText;
  GoHandle m_trfCarHp;
  GoHandle m_trfCarAttack;
  GoHandle m_trfCarEnergy;
  std::array<engine::Handle<ZmTweenNumber>, 4> m_figureTweens;
  GoHandle m_trfButtonBack;
  std::vector<GoHandle> m_ButtonCarList;
  std::vector<GoHandle> m_ButtonComponentsList;
  std::vector<GoHandle> m_ButtonCarHoleList;
  AssemblyPartList m_PartList{*this};
  AssemblyPartDetail m_Detail{*this};
  /// Count the showings of each centre tip, so only the last one's timer hides it.
  int _propertyTipRequest = 0;
  int _electricityTipRequest = 0;
};
