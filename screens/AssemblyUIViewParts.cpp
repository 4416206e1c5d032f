// The garage panel's part list, selection and detail panel, and its detail actions (install,
// remove, rotate, sell) with the reactions to the server-driven changes they cause.
#include <charconv>
#include <cstdio>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Selectable.h"
#include "framework/core/GameManager.h"
#include "framework/tween/ZmTweenScale.h"
#include "framework/ui/PanelLookup.h"
#include "framework/ui/ZmGridLayoutGroup.h"
#include "lobby/CarShowEffectTween.h"
#include "lobby/LobbySystem.h"
#include "lobby/LobbyVehicleEntity.h"
#include "screens/AssemblyUISystem.h"
#include "screens/AssemblyUIView.h"
#include "screens/LobbyLink.h"
#include "state/CacheSystem.h"
#include "vehicle/AssistComponent.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/BodyView.h"
#include "vehicle/ComponentProperty.h"
#include "vehicle/EntityProperty.h"
#include "vehicle/PropertyUnit.h"
#include "vehicle/VehicleData.h"
#include "vehicle/WeaponComponent.h"

namespace {

using panel_lookup::SetActive;

constexpr float kDetailTweenSeconds = 0.5f;
constexpr float kDetailFillDelay = 0.55f;
constexpr float kShrinkSeconds = 0.3f;
constexpr const char* kNoItemLog = "无法安装/卸载，在背包里找不到该部件";

void SetTextOf(engine::GameObject* go, const std::string& text) {
  if (auto* label = go ? go->GetComponent<engine::Text>() : nullptr) label->text = text;
}

void SetInteractable(engine::GameObject* go, bool interactable) {
  if (auto* button = go ? go->GetComponent<engine::Selectable>() : nullptr) button->interactable = interactable;
}

std::optional<std::int32_t> GuidOfName(const std::string& name) {
  std::int32_t value = 0;
  auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
  if (ec != std::errc() || ptr != name.data() + name.size()) return std::nullopt;
  return value;
}

template <class T>
const T* At(const engine::Values& v, std::size_t i) {
  return engine::ValueAt<T>(v, i);
}

}  // namespace

BaseVehicleComponent* AssemblyUIView::SelectedHolePart() const {
  auto system = System();
  return system ? system->GetCarComponent(CurrentType(), m_CurrentSelectHoleID) : nullptr;
}

// ---- the list ----------------------------------------------------------------------------

void AssemblyUIView::UpdateComponentListUI() {
  const int number = static_cast<int>(m_CurrentSelectUIType);
  if (number < 1 || number > 4) return;
  DestroyComponentsListUI();
  CreateComponentsListUI();
}

void AssemblyUIView::DestroyComponentsListUI() {
  engine::GameObject* grid = m_trfComponentGrid.Get();
  if (!grid) return;
  const std::vector<engine::Transform*> children = grid->transform().Children();
  for (engine::Transform* child : children) {
    // Out of the grid at once: the next list is built in this frame and looked up by name.
    child->SetParent(nullptr);
    engine::GameObject::Destroy(child->gameObject());
  }
}

void AssemblyUIView::CreateComponentsListUI() {
  auto cache = CacheSystem();
  ItemDataList* list = cache ? cache->GetItemList(static_cast<ItemType>(static_cast<int>(CurrentType()))) : nullptr;
  if (!list) return;
  // Each body's hole count first: the bag order reads it.
  for (const auto& item : *list)
    if (item && item->componentData) item->componentData->holeCount = AssemblyUISystem::GetHoleCount(item.get());
  cache->SortItemList(list);
  for (const auto& item : *list) CreateComponent(item.get());
}

void AssemblyUIView::CreateComponent(const ItemData* itemData) {
  engine::GameObject* grid = m_trfComponentGrid.Get();
  if (!itemData || !grid) return;
  engine::GameObject* entry = DynamicLoadObject(kEntryTemplate, &grid->transform(), std::nullopt, true);
  if (!entry) return;
  SetComponent(entry, const_cast<ItemData&>(*itemData));
  AddUIClickListener(entry, ClickDelegate(this, &AssemblyUIView::ButtonClicked_SelectComponent), kDefaultClickSound,
                     kClickCoolDown);
}

void AssemblyUIView::SetInstalledMarks(engine::GameObject* entry, const ItemData& itemData) {
  auto system = System();
  const ItemComponentData* part = itemData.componentData ? &*itemData.componentData : nullptr;
  const std::int32_t slot = system ? system->GetAssembledCarIndex(part) : -1;
  SetActive(entry->Find("Image_checked"), slot != -1 && slot == m_CurrentSelectCarIndex);
  SetActive(entry->Find("Image_occupying"), slot != -1 && slot != m_CurrentSelectCarIndex);
  if (slot != -1 && slot != m_CurrentSelectCarIndex) {
    const std::string text = AtomUI::GetUI_Text("已装配在{0}车", {slot + 1}).value_or("已装配在" + std::to_string(slot + 1) + "车");
    SetTextOf(entry->Find("Image_occupying/Text_occupying"), text);
  }
}

void AssemblyUIView::SetComponent(engine::GameObject* entry, ItemData& itemData) {
  const int stars = itemData.componentData ? itemData.componentData->star : 0;
  for (int i = 0; i < 5; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Image_star/Image_star%02d", i + 1);
    SetActive(entry->Find(name), i < stars);
  }
  lobby_link::ShowSprite(GetSystem<LobbySystem>().get(), lobby_link::Atlas::Icon, entry->Find("Image_chariotComponentIcon"),
                         itemData.image);
  SetInstalledMarks(entry, itemData);
  SetActive(entry->Find("Image_specialAtt"), false);
  SetActive(entry->Find("Image_new"), itemData.isNew);
  if (itemData.componentData) itemData.componentData->holeCount = AssemblyUISystem::GetHoleCount(&itemData);
  entry->SetName(std::to_string(itemData.guid));
}

engine::GameObject* AssemblyUIView::FindUIGridObject(std::int32_t guid) const {
  engine::GameObject* grid = m_trfComponentGrid.Get();
  if (!grid) return nullptr;
  const std::string name = std::to_string(guid);
  for (engine::Transform* child : grid->transform().Children())
    if (child->gameObject()->Name() == name) return child->gameObject();
  return nullptr;
}

void AssemblyUIView::UpdateComponentUINew(std::int32_t guid) {
  if (engine::GameObject* entry = FindUIGridObject(guid)) SetActive(entry->Find("Image_new"), false);
}

void AssemblyUIView::UpdateComponentList(std::int32_t guid, EUI_Component_Type eType) {
  engine::GameObject* entry = FindUIGridObject(guid);
  auto cache = CacheSystem();
  ItemData* item = cache ? cache->GetItemData(static_cast<ItemType>(static_cast<int>(GetComponentTypeByUIType(eType))), guid) : nullptr;
  if (entry && item) SetInstalledMarks(entry, *item);
}

void AssemblyUIView::OnUpdateComponentData(const engine::Values& param) {
  const std::int32_t* type = At<std::int32_t>(param, 0);
  const std::int32_t* guid = At<std::int32_t>(param, 1);
  if (!type || !guid || *type != static_cast<int>(CurrentType())) return;
  auto cache = CacheSystem();
  ItemData* item = cache ? cache->GetItemData(static_cast<ItemType>(*type), *guid) : nullptr;
  if (item && !item->isNew) UpdateComponentUINew(*guid);
}

void AssemblyUIView::CenterToSelected(engine::GameObject* entry) {
  engine::GameObject* view = m_trfComponentScrollView.Get();
  engine::GameObject* grid = m_trfComponentGrid.Get();
  if (!entry || !view || !grid) return;
  const engine::Vector3 viewPos = view->transform().Position();
  const engine::Vector3 entryPos = entry->transform().Position();
  engine::Log::Info("Mask Center Pos: " + std::to_string(viewPos.x) + "," + std::to_string(viewPos.y));
  engine::Log::Info("Item Center Pos: " + std::to_string(entryPos.x) + "," + std::to_string(entryPos.y));
  grid->transform().SetPosition(grid->transform().Position() +
                                engine::Vector3{viewPos.x - entryPos.x, viewPos.y - entryPos.y, 0});
}

// ---- selection ---------------------------------------------------------------------------

void AssemblyUIView::ButtonClicked_SelectComponent(const ClickData& cd) {
  engine::Log::Info("SelectComponent() m_CurHoleIDSelected:" + std::to_string(m_CurrentSelectHoleID));
  SelectComponent(cd.go.Get(), m_CurrentSelectHoleID);
}

void AssemblyUIView::SelectComponent(std::int32_t itemID) { SelectComponent(FindUIGridObject(itemID), -1); }

void AssemblyUIView::SelectComponent(engine::GameObject* entry, std::int32_t oldHoleID) {
  if (!entry) return;
  const EComponent_Type type = CurrentType();
  auto cache = CacheSystem();
  std::optional<std::int32_t> guid = GuidOfName(entry->Name());
  ItemData* item = cache && guid ? cache->GetItemData(static_cast<ItemType>(static_cast<int>(type)), *guid) : nullptr;
  if (!item) return;
  if (item->guid == m_CurrentSelectComponentGuid) {
    UnSelectComponent(oldHoleID, true);
    return;
  }
  m_CurrentSelectComponentID = item->id;
  m_CurrentSelectComponentGuid = item->guid;
  engine::Log::Info("客户端选中部件  guid:" + std::to_string(item->guid) + " type:" + EComponent_TypeName(type) +
                    " componentID:" + std::to_string(item->id) + " holeID:" + std::to_string(m_CurrentSelectHoleID));
  UnSelectComponentChecked();
  SetActive(entry->Find("Image_chariotComponentSelected"), true);
  m_CurrentSelectUIComponentObject = entry;
  if (item->isNew) cache->SendCheckComponentMsg(item->itemType, item->guid);
  // A rotation left unanswered does not keep its button away from the next part.
  SetRotationButtonInteractable(true);
  if (auto system = System())
    system->CreatePreviewComponent(m_CurrentCarEntity.get(), type, m_CurrentSelectComponentGuid, oldHoleID,
                                   m_CurrentSelectHoleID, m_CurrentSelectHoleComponent);
  if (m_IsPlayingQuitTween || !m_IsOpenDetailUI) SetDetailUIVisible(true, true);
  const std::int32_t kind = item->componentData ? item->componentData->kind : 0;
  if (m_IsPlayingQuitTween) {
    engine::Handle<AssemblyUIView> self(this);
    Invoke(VoidDelegate::FromFunction([self, type, kind] {
             if (AssemblyUIView* view = self.Get()) view->SetComponentDetail(type, kind);
           }),
           kDetailFillDelay);
  } else {
    SetComponentDetail(type, kind);
  }
}

void AssemblyUIView::UnSelectComponent(std::int32_t holeID, bool hideUI) {
  if (auto system = System()) system->DestoryPreviewComponent(m_CurrentCarEntity.get(), CurrentType(), holeID);
  UnSelectComponentChecked();
  m_CurrentSelectUIComponentObject = nullptr;
  m_CurrentSelectComponentGuid = -1;
  m_CurrentSelectComponentID = 0;
  if (hideUI) SetDetailUIVisible(false, true);
}

void AssemblyUIView::UnSelectComponentChecked() {
  if (engine::GameObject* entry = m_CurrentSelectUIComponentObject.Get())
    SetActive(entry->Find("Image_chariotComponentSelected"), false);
}

void AssemblyUIView::SetComponentDetail(EComponent_Type cptType, std::int32_t kind) {
  SetActive(m_trfComponentRoot, true);
  auto cache = CacheSystem();
  ItemData* item = cache ? cache->GetItemData(static_cast<ItemType>(static_cast<int>(cptType)), m_CurrentSelectComponentGuid) : nullptr;
  if (!item) return;
  const ComponentProperty* property = item->componentData ? item->componentData->property.get() : nullptr;
  auto unit = [property](EProperty_Type t) { return property ? property->GetProperty(t) : nullptr; };
  auto result = [&unit](EProperty_Type t) { const PropertyUnit* u = unit(t); return u ? u->Result : 0; };
  const EProperty_Type energyType =
      cptType == EComponent_Type::CT_VehicleBody ? EProperty_Type::PT_Electricity : EProperty_Type::PT_Energy;
  const bool hasHp = unit(EProperty_Type::PT_HpMax) || unit(EProperty_Type::PT_HpMaxAdd);
  const bool hasAttack = unit(EProperty_Type::PT_Attack) != nullptr;
  const bool hasEnergy = unit(energyType) != nullptr;
  engine::GameObject* message = m_trfMessageRoot.Get();
  if (message) {
    SetActive(message->Find("Image_message_icon_heart"), hasHp);
    SetActive(message->Find("Image_message_icon_attack"), hasAttack);
    SetActive(message->Find("Image_message_icon_energy"), hasEnergy);
    for (const char* name : {"Text_message_heart_Add", "Text_message_attack_Add", "Text_message_energy_Add"})
      SetActive(message->Find(name), false);
  }
  SetActive(m_trfComponentHp, hasHp);
  SetActive(m_trfComponentAttack, hasAttack);
  SetActive(m_trfComponentEnergy, hasEnergy);
  SetTextOf(m_trfComponentHp.Get(), std::to_string(result(EProperty_Type::PT_HpMax)));
  SetTextOf(m_trfComponentAttack.Get(), std::to_string(result(EProperty_Type::PT_Attack)));
  SetTextOf(m_trfComponentEnergy.Get(), std::to_string(result(energyType)));
  if (engine::GameObject* special = m_trfComponentSpecialAttRoot.Get()) {
    SetTextOf(special->Find("Text_specialAtt_num"), std::to_string(result(EProperty_Type::PT_HpMaxAdd)));
    special->SetActive(false);
  }
  if (std::optional<std::string> name = cache->GetItemName(item->itemType, kind)) SetTextOf(m_trfComponentName.Get(), *name);
  if (std::optional<std::string> des = cache->GetItemDes(item->itemType, kind)) SetTextOf(m_trfComponentDetail.Get(), *des);
  SetComponentDetail_Equip(*item);
  SetComponentDetail_Sell();
}

void AssemblyUIView::SetComponentDetail_Equip(const ItemData& itemData) {
  engine::GameObject* equip = m_trfButtonEquip.Get();
  engine::GameObject* label = equip ? equip->Find("Text_equip") : nullptr;
  SetTextOf(label, "安装");
  SetActive(m_trfButtonRotation, false);
  BaseVehicleComponent* shown = SelectedHolePart();
  const EComponent_Type type = CurrentType();
  if (m_CurrentCarData && AssemblyUISystem::GetCarComponent(m_CurrentCarData.get(), type, m_CurrentSelectHoleID) &&
      shown && shown->Installed().m_Guid == itemData.guid) {
    SetTextOf(label, "卸载");
    if ((type == EComponent_Type::CT_Weapon || type == EComponent_Type::CT_Assist) && shown->GetRotationType() != -1)
      SetActive(m_trfButtonRotation, true);
  }
  // The body of the first garage slot's car cannot be taken off.
  auto cache = CacheSystem();
  std::shared_ptr<VehicleData> first = cache ? cache->GetCarByIndex(0) : nullptr;
  const bool firstBody = m_CurrentSelectUIType == EUI_Component_Type::UCT_Body && first && first->bodyData &&
                         first->bodyData->guid == itemData.guid;
  SetActive(equip, !firstBody);
}

void AssemblyUIView::SetComponentDetail_Sell() {
  auto cache = CacheSystem();
  auto system = System();
  ItemData* item = cache ? cache->GetItemData(static_cast<ItemType>(static_cast<int>(CurrentType())), m_CurrentSelectComponentGuid) : nullptr;
  const ItemComponentData* part = item && item->componentData ? &*item->componentData : nullptr;
  SetActive(m_trfButtonSell, system && system->GetAssembledCarIndex(part) == -1);
}

void AssemblyUIView::SetDetailUIVisible(bool visible, bool isPlayTween) {
  engine::Handle<AssemblyUIView> self(this);
  engine::GameObject* root = m_trfComponentRoot.Get();
  if (visible) {
    if (m_IsPlayingEnterTween) return;
    m_IsPlayingEnterTween = true;
    auto opened = [self] {
      if (AssemblyUIView* view = self.Get()) {
        view->m_IsPlayingEnterTween = false;
        view->m_IsOpenDetailUI = true;
      }
    };
    // A tween group plays only on active objects: the root is shown before its opening grows it
    // back from the size a closing left it at.
    if (m_IsPlayingQuitTween) {
      Invoke(VoidDelegate::FromFunction([self, opened] {
               AssemblyUIView* view = self.Get();
               if (!view) return;
               SetActive(view->m_trfComponentRoot, true);
               PlayTweenGroup(view->m_trfComponentRoot.Get(), "assembly_detail1open");
               view->Invoke(VoidDelegate::FromFunction(opened), kDetailTweenSeconds);
             }),
             kDetailTweenSeconds);
    } else {
      SetActive(m_trfComponentRoot, true);
      PlayTweenGroup(root, "assembly_detail1open");
      Invoke(VoidDelegate::FromFunction(opened), kDetailTweenSeconds);
    }
    return;
  }
  if (m_IsPlayingQuitTween) return;
  if (!isPlayTween) {
    HideDetailUI();
    return;
  }
  const char* group = m_IsOpenDetailInfoUI ? "assembly_detail3close" : m_IsOpenDetailUI ? "assembly_detail1close" : nullptr;
  if (!group) return;
  const bool clearsInfo = m_IsOpenDetailInfoUI;
  m_IsPlayingQuitTween = true;
  PlayTweenGroup(root, group);
  SetInteractable(m_trfButtonEquip.Get(), false);
  Invoke(VoidDelegate::FromFunction([self, clearsInfo] {
           AssemblyUIView* view = self.Get();
           if (!view) return;
           SetInteractable(view->m_trfButtonEquip.Get(), true);
           view->m_IsPlayingQuitTween = false;
           view->m_IsOpenDetailUI = false;
           if (clearsInfo) view->m_IsOpenDetailInfoUI = false;
           // The closing tween only shrinks the panel: it goes, with its buttons, unless an
           // item chosen meanwhile opens it again.
           if (!view->m_IsPlayingEnterTween) SetActive(view->m_trfComponentRoot, false);
         }),
         kDetailTweenSeconds);
}

void AssemblyUIView::HideDetailUI() {
  m_IsPlayingQuitTween = false;
  m_IsOpenDetailUI = false;
  m_IsOpenDetailInfoUI = false;
  SetActive(m_trfComponentRoot, false);
}

void AssemblyUIView::ButtonClicked_OpenDetail(const ClickData&) {
  PlayTweenGroup(m_trfComponentRoot.Get(), m_IsOpenDetailInfoUI ? "assembly_detail2close" : "assembly_detail2open");
  m_IsOpenDetailInfoUI = !m_IsOpenDetailInfoUI;
}

// ---- actions -----------------------------------------------------------------------------

bool AssemblyUIView::IsInstall() const {
  if (!m_CurrentCarData || !AssemblyUISystem::GetCarComponent(m_CurrentCarData.get(), CurrentType(), m_CurrentSelectHoleID))
    return true;
  BaseVehicleComponent* shown = SelectedHolePart();
  return !(shown && shown->Installed().m_Guid == m_CurrentSelectComponentGuid);
}

bool AssemblyUIView::IsElectricityEnough() {
  const EntityProperty* car = m_CurrentCarEntity && m_CurrentCarEntity->m_EntityProperty ? m_CurrentCarEntity->m_EntityProperty.get() : nullptr;
  const std::int64_t capacity = car ? car->ElectricityMax() : 0;
  const std::int64_t used = car ? car->EnergyMax() : 0;
  const EComponent_Type type = CurrentType();
  auto cache = CacheSystem();
  ItemData* item = cache ? cache->GetItemData(static_cast<ItemType>(static_cast<int>(type)), m_CurrentSelectComponentGuid) : nullptr;
  if (!item) {
    engine::Log::Error(kNoItemLog);
    return false;
  }
  const VehicleComponentData* installed = AssemblyUISystem::GetCarComponent(m_CurrentCarData.get(), type, m_CurrentSelectHoleID);
  const std::int64_t oldEnergy = installed && installed->property ? installed->property->GetPropertyResult(EProperty_Type::PT_Energy) : 0;
  const ComponentProperty* property = item->componentData ? item->componentData->property.get() : nullptr;
  const std::int64_t newEnergy = property ? property->GetPropertyResult(EProperty_Type::PT_Energy) : 0;
  if (newEnergy - oldEnergy + used <= capacity) return true;
  ShowTip(m_trfCenterRoot_Page2, _electricityTipRequest);
  return false;
}

bool AssemblyUIView::HasSelectedComponent() const { return m_CurrentSelectComponentGuid != -1; }

void AssemblyUIView::ButtonClicked_Equip(const ClickData&) {
  auto system = System();
  if (!system || !HasSelectedComponent()) return;
  const EComponent_Type type = CurrentType();
  const EntityProperty* car = m_CurrentCarEntity && m_CurrentCarEntity->m_EntityProperty ? m_CurrentCarEntity->m_EntityProperty.get() : nullptr;
  auto record = [&] {
    if (car) system->RecordProperty(car->Hp(), car->Attack());
  };
  if (!IsInstall()) {
    record();
    system->SendUnInstallComponentMsg(m_CurrentCarData->guid, type, m_CurrentSelectHoleID);
    return;
  }
  if (m_CurrentSelectUIType != EUI_Component_Type::UCT_Body && !IsElectricityEnough()) return;
  if (m_CurrentCarData) {
    record();
    system->SendInstallComponentMsg(m_CurrentCarData->guid, type, m_CurrentSelectComponentGuid, m_CurrentSelectHoleID, 0);
  } else {
    system->SendCreateCarMsg(m_CurrentSelectComponentGuid, system->RandCarName(m_CurrentSelectCarIndex),
                             m_CurrentSelectCarIndex);
  }
}

void AssemblyUIView::SetRotationButtonInteractable(bool interactable) {
  if (interactable) ++_rotationRequest;  // a pending time-out no longer applies
  SetInteractable(m_trfButtonRotation.Get(), interactable);
}

void AssemblyUIView::ReleaseRotationButton(int request) {
  if (request == _rotationRequest) SetRotationButtonInteractable(true);
}

void AssemblyUIView::ButtonClicked_Rotation(const ClickData& cd) {
  if (!HasSelectedComponent()) return;
  SetInteractable(cd.go.Get(), false);
  const int request = ++_rotationRequest;
  // A refused turn raises no rotation event: the button comes back on its own.
  engine::Handle<AssemblyUIView> self(this);
  Invoke(VoidDelegate::FromFunction([self, request] {
           if (AssemblyUIView* view = self.Get()) view->ReleaseRotationButton(request);
         }),
         kRotationTimeout);
  const EComponent_Type type = CurrentType();
  BaseVehicleComponent* part = SelectedHolePart();
  std::int32_t angle = 0;
  if (auto* assist = type == EComponent_Type::CT_Assist ? dynamic_cast<AssistComponent*>(part) : nullptr)
    angle = assist->GetNextRotateAngle();
  else if (auto* weapon = type == EComponent_Type::CT_Weapon ? dynamic_cast<WeaponComponent*>(part) : nullptr)
    angle = weapon->GetNextRotateAngle();
  else
    return;
  if (auto system = System())
    system->SendRotateComponentMsg(m_CurrentSelectCarGuid, type, m_CurrentSelectHoleID, m_CurrentSelectComponentGuid, angle);
}

void AssemblyUIView::ButtonClicked_Sell(const ClickData&) {
  if (!HasSelectedComponent()) return;
  if (auto system = System())
    system->OpenSaleUI(&gameObject()->transform(), BagType::Component, static_cast<ItemType>(static_cast<int>(CurrentType())),
                       m_CurrentSelectComponentGuid);
}

bool AssemblyUIView::IsCurrentSelectCar(std::int32_t carGuid) const { return carGuid == m_CurrentSelectCarGuid; }

bool AssemblyUIView::IsCurrentSelectType(std::int32_t carGuid, EComponent_Type eType) const {
  return eType == CurrentType() && IsCurrentSelectCar(carGuid);
}

bool AssemblyUIView::IsCurrentSelectHole(std::int32_t carGuid, EComponent_Type eType, std::int32_t holeID) const {
  return IsCurrentSelectType(carGuid, eType) && holeID == m_CurrentSelectHoleID;
}

bool AssemblyUIView::IsCurrentSelectComponent(std::int32_t carGuid, EComponent_Type eType, std::int32_t componentGuid) const {
  return IsCurrentSelectType(carGuid, eType) && componentGuid == m_CurrentSelectComponentGuid;
}

void AssemblyUIView::PlayInstallSound(EComponent_Type eType) {
  int sound = 0;
  switch (eType) {
    case EComponent_Type::CT_VehicleBody: sound = 11000; break;
    case EComponent_Type::CT_Weapon: sound = 11010; break;
    case EComponent_Type::CT_Assist: sound = 11020; break;
    case EComponent_Type::CT_Wheel: sound = 11030; break;
    default: return;
  }
  if (GameManager* gm = GMR()) gm->PlaySound(sound);
}

// ---- reactions ---------------------------------------------------------------------------

void AssemblyUIView::OnInstallComponent(const engine::Values& param) {
  const std::int32_t* carGuid = At<std::int32_t>(param, 0);
  const EComponent_Type* type = At<EComponent_Type>(param, 1);
  const std::int32_t* partGuid = At<std::int32_t>(param, 2);
  if (param.size() < 3 || !carGuid || !type || !partGuid || !IsCurrentSelectCar(*carGuid)) return;
  auto system = System();
  if (!m_CurrentCarEntity && system && system->Lobby()) m_CurrentCarEntity = system->Lobby()->GetCarByGuid(*carGuid);
  OnInstallCallBack(param);
  if (system) system->DestoryPreviewComponent(m_CurrentCarEntity.get(), *type, m_CurrentSelectHoleID);
  PlayInstallSound(*type);
  if (!IsCurrentSelectComponent(*carGuid, *type, *partGuid) || m_CurrentSelectHoleIndex < 0 ||
      m_CurrentSelectHoleIndex >= static_cast<int>(m_ButtonCarHoleList.size()))
    return;
  m_CurrentSelectHoleComponent = SelectedHolePart();
  if (system && m_CurrentSelectHoleComponent)
    system->SetOutlinePostEffect(m_CurrentSelectHoleComponent->Installed().m_ComponentMeshRoot.Get());
  if (engine::GameObject* button = m_ButtonCarHoleList[m_CurrentSelectHoleIndex].Get()) {
    SetHoleEquippedMark(button, true);
    PlayTweenGroup(button, "assembly_equip");
  }
}

void AssemblyUIView::OnUnInstallComponent(const engine::Values& param) {
  const std::int32_t* carGuid = At<std::int32_t>(param, 0);
  const EComponent_Type* type = At<EComponent_Type>(param, 1);
  const std::int32_t* holeID = At<std::int32_t>(param, 3);
  if (!carGuid || !type) return;
  if (*type == EComponent_Type::CT_VehicleBody && IsCurrentSelectType(*carGuid, *type))
    InitCar(m_CurrentSelectCarIndex);
  OnInstallCallBack(param);
  if (holeID && IsCurrentSelectHole(*carGuid, *type, *holeID)) m_CurrentSelectHoleComponent = nullptr;
  if (*type == EComponent_Type::CT_VehicleBody || !holeID) return;
  const std::int32_t index = AssemblyUISystem::GetHoleIndex(m_CurrentCarData.get(), CurrentType(), *holeID);
  if (index < 0 || index >= static_cast<int>(m_ButtonCarHoleList.size())) return;
  engine::GameObject* button = m_ButtonCarHoleList[index].Get();
  PlayTweenGroup(button, "assembly_remove");
  // The hole's "equipped" mark goes with its part, not only at the next choice of a category.
  if (IsCurrentSelectType(*carGuid, *type))
    SetHoleEquippedMark(button, AssemblyUISystem::GetCarComponent(m_CurrentCarData.get(), *type, *holeID) != nullptr);
}

void AssemblyUIView::OnInstallCallBack(const engine::Values& param) {
  if (!gameObject()->ActiveInHierarchy()) return;
  UpdateEntityUIProperty();
  const std::int32_t* carGuid = At<std::int32_t>(param, 0);
  const EComponent_Type* type = At<EComponent_Type>(param, 1);
  const std::int32_t* partGuid = At<std::int32_t>(param, 2);
  if (param.size() < 3 || !carGuid || !type || !partGuid) return;
  if (!IsCurrentSelectType(*carGuid, *type)) return;
  UpdateComponentList(*partGuid, m_CurrentSelectUIType);
  auto system = System();
  BodyComponent* body = m_CurrentCarEntity ? m_CurrentCarEntity->m_BodyComponent.get() : nullptr;
  if (*type == EComponent_Type::CT_VehicleBody) {
    if (body && body->m_BodyView && body->m_BodyView->rigid) body->m_BodyView->rigid->SetKinematic(true);
    if (system) system->ChangeCameraWithCarBody(false, nullptr, false);
  } else {
    if (system) system->ResetCameraLookAtTarget(nullptr, false);
    if (*type == EComponent_Type::CT_Wheel && m_CurrentCarEntity) m_CurrentCarEntity->AutoSetCarPosY(body);
  }
  if (body && body->m_BodyView)
    if (auto* sweep = body->m_BodyView->gameObject()->GetComponent<CarShowEffectTween>()) sweep->Init();
  if (*partGuid == m_CurrentSelectComponentGuid) {
    auto cache = CacheSystem();
    if (ItemData* item = cache ? cache->GetItemData(static_cast<ItemType>(static_cast<int>(*type)), *partGuid) : nullptr)
      SetComponentDetail_Equip(*item);
    // An installed part cannot be sold: the sell button follows the install too.
    SetComponentDetail_Sell();
  }
}

void AssemblyUIView::OnUpdateComponentRotation(const engine::Values& param) {
  const std::int32_t* carGuid = At<std::int32_t>(param, 0);
  const EComponent_Type* type = At<EComponent_Type>(param, 1);
  const std::int32_t* holeID = At<std::int32_t>(param, 2);
  const std::int32_t* partGuid = At<std::int32_t>(param, 3);
  const std::int32_t* angle = At<std::int32_t>(param, 4);
  if (!carGuid || !type || !holeID || !partGuid || !angle) return;
  // The button belongs to the chosen part: a turn of another car's, hole's or part's leaves it
  // as it is. The chosen part's turn timer takes over from the click's time-out, which must not
  // give the button back mid-turn (nor may a reply that came after the time-out leave it free).
  if (IsCurrentSelectHole(*carGuid, *type, *holeID) && IsCurrentSelectComponent(*carGuid, *type, *partGuid)) {
    // The button comes back after the part's turn has had its frames.
    const Constant* speedRow = ConstantManager::Instance().getConstant("rotate_speed", ConstantManager::ConstantType::name);
    const float frames = speedRow ? static_cast<float>(speedRow->intArgv) : 0.0f;
    const int fps = engine::Engine::TargetFrameRate() > 0 ? engine::Engine::TargetFrameRate() : 30;
    const int request = ++_rotationRequest;
    SetInteractable(m_trfButtonRotation.Get(), false);
    engine::Handle<AssemblyUIView> self(this);
    Invoke(VoidDelegate::FromFunction([self, request] {
             if (AssemblyUIView* view = self.Get()) view->ReleaseRotationButton(request);
           }),
           frames / static_cast<float>(fps) + 0.05f);
  }
  engine::Log::Info("carGuid:" + std::to_string(*carGuid) + " eType:" + EComponent_TypeName(*type) +
                    " holeID:" + std::to_string(*holeID) + " componentGuid:" + std::to_string(*partGuid) + " rotation" +
                    std::to_string(*angle));
  if (*type != CurrentType()) return;
  BaseVehicleComponent* part = SelectedHolePart();
  if (!part || part->Installed().m_Guid != *partGuid) return;
  if (auto* weapon = *type == EComponent_Type::CT_Weapon ? dynamic_cast<WeaponComponent*>(part) : nullptr)
    weapon->RotateWeaponOnce(*angle);
  else if (auto* assist = *type == EComponent_Type::CT_Assist ? dynamic_cast<AssistComponent*>(part) : nullptr)
    assist->RotateAssistOnce(*angle);
}

void AssemblyUIView::OnSaleItemData(const engine::Values& param) {
  const auto* sold = At<std::vector<SaleItem>>(param, 0);
  const auto* rewards = At<std::vector<RewardItem>>(param, 1);
  if (!sold || sold->empty()) return;
  std::vector<RewardItem> shown = rewards ? *rewards : std::vector<RewardItem>{};
  ShowGetRewardPanel(shown, {}, false);
  for (const SaleItem& s : *sold)
    if (s.itemID == m_CurrentSelectComponentGuid) UnSelectComponent(m_CurrentSelectHoleID, true);
  std::vector<engine::Handle<engine::GameObject>> shrinking;
  ZmTweenScale* last = nullptr;
  for (const SaleItem& s : *sold) {
    if (static_cast<int>(s.itemType) != static_cast<int>(CurrentType())) continue;
    engine::GameObject* entry = FindUIGridObject(s.itemID);
    if (!entry) {
      engine::Log::Error("售出的物品在列表里没有条目 itemType:" + std::to_string(static_cast<int>(s.itemType)) +
                         " itemID:" + std::to_string(s.itemID));
      continue;
    }
    shrinking.emplace_back(entry);
    last = ZmTweenScale::Begin(entry, kShrinkSeconds, {0, 0, 0});
  }
  if (!last) return;
  engine::Handle<AssemblyUIView> self(this);
  last->onFinished.push_back(ZmTweener::FinishEntry{
      VoidDelegate::FromFunction([self, shrinking] {
        for (const auto& entry : shrinking)
          if (engine::GameObject* go = entry.Get()) {
            go->transform().SetParent(nullptr);
            engine::GameObject::Destroy(go);
          }
        AssemblyUIView* view = self.Get();
        engine::GameObject* grid = view ? view->m_trfComponentGrid.Get() : nullptr;
        auto* layout = grid ? grid->GetComponent<ZmGridLayoutGroup>() : nullptr;
        if (!layout) return;
        layout->isCheckTween = false;
        engine::Handle<ZmGridLayoutGroup> kept(layout);
        view->Invoke(VoidDelegate::FromFunction([kept] {
                       if (ZmGridLayoutGroup* l = kept.Get()) l->isCheckTween = true;
                     }),
                     0);
      }),
      true});
}
