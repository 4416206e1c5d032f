// The garage panel's part selection and its detail actions (install, remove, rotate, sell) with
// the reactions to the server-driven changes they cause; the list and the detail panel
// themselves are AssemblyPartList and AssemblyPartDetail.
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "framework/core/GameManager.h"
#include "framework/data/ZmCells.h"
#include "framework/ui/PanelLookup.h"
#include "lobby/CarShowEffectTween.h"
#include "lobby/LobbySystem.h"
#include "lobby/LobbyVehicleEntity.h"
#include "screens/AssemblyUISystem.h"
#include "screens/AssemblyUIView.h"
#include "state/CacheSystem.h"
#include "vehicle/AssistComponent.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/BodyView.h"
#include "vehicle/ComponentProperty.h"
#include "vehicle/EntityProperty.h"
#include "vehicle/VehicleData.h"
#include "vehicle/WeaponComponent.h"

namespace {

// Seconds SelectComponent waits before filling the detail panel when a part is chosen while the
// closing animation is still flagged as playing.
constexpr float kDetailFillDelay = 0.55f;
constexpr const char* kNoItemLog = "无法安装/卸载，在背包里找不到该部件";

// Event arguments arrive as a positional list, so each handler below tests the returned pointers
// for null before reading them. The type asked for has to match what the sender stored:
// OnUpdateComponentData reads the part type as an int32, while the install, remove and rotation
// handlers read an EComponent_Type.
template <class T>
const T* At(const engine::Values& v, std::size_t i) {
  return engine::ValueAt<T>(v, i);
}

}  // namespace

// Resolves the current category and hole to the component on the car, and gives null once the
// system is gone. The raw pointer is not owned here, so callers look it up again after a change
// instead of keeping an old result.
BaseVehicleComponent* AssemblyUIView::SelectedHolePart() const {
  auto system = System();
  return system ? system->GetCarComponent(CurrentType(), m_CurrentSelectHoleID) : nullptr;
}

// ---- the list (AssemblyPartList) --------------------------------------------------------

void AssemblyUIView::UpdateComponentListUI() { m_PartList.Refill(); }

void AssemblyUIView::DestroyComponentsListUI() { m_PartList.Clear(); }

void AssemblyUIView::CreateComponentsListUI() { m_PartList.Fill(); }

void AssemblyUIView::CreateComponent(const ItemData* itemData) { m_PartList.Add(itemData); }

void AssemblyUIView::SetComponent(engine::GameObject* entry, ItemData& itemData) { m_PartList.ShowEntry(entry, itemData); }

engine::GameObject* AssemblyUIView::FindUIGridObject(std::int32_t guid) const { return m_PartList.Entry(guid); }

void AssemblyUIView::UpdateComponentUINew(std::int32_t guid) { m_PartList.ClearNewMark(guid); }

// The list works with part types, so the panel's category is translated first.
void AssemblyUIView::UpdateComponentList(std::int32_t guid, EUI_Component_Type eType) {
  m_PartList.UpdateInstalledMarks(guid, GetComponentTypeByUIType(eType));
}

void AssemblyUIView::OnUpdateComponentData(const engine::Values& param) {
  const std::int32_t* type = At<std::int32_t>(param, 0);
  const std::int32_t* guid = At<std::int32_t>(param, 1);
  // The list shows one category at a time, so a change to a part of another type has no entry to
  // refresh.
  if (!type || !guid || *type != static_cast<int>(CurrentType())) return;
  auto cache = CacheSystem();
  ItemData* item = cache ? cache->GetItemData(static_cast<ItemType>(*type), *guid) : nullptr;
  // This only takes the "new" mark away. An item that is still new, or no longer in the cache,
  // leaves its entry untouched.
  if (item && !item->isNew) UpdateComponentUINew(*guid);
}

void AssemblyUIView::CenterToSelected(engine::GameObject* entry) { m_PartList.CenterOn(entry); }

// ---- selection ---------------------------------------------------------------------------

void AssemblyUIView::ButtonClicked_SelectComponent(const ClickData& cd) {
  engine::Log::Info("SelectComponent() m_CurHoleIDSelected:" + std::to_string(m_CurrentSelectHoleID));
  SelectComponent(cd.go.Get(), m_CurrentSelectHoleID);
}

// The value is looked up as an entry's guid, not as a table id. When the list has no such entry,
// the null result makes the other overload return without changing the selection. The -1 stands
// for no previous hole.
void AssemblyUIView::SelectComponent(std::int32_t itemID) { SelectComponent(FindUIGridObject(itemID), -1); }

// Takes a list entry as the new selection: state first, then marks, then the preview on the car,
// then the detail panel. Choosing the part that is already selected undoes the selection instead.
void AssemblyUIView::SelectComponent(engine::GameObject* entry, std::int32_t oldHoleID) {
  if (!entry) return;
  const EComponent_Type type = CurrentType();
  auto cache = CacheSystem();
  // An entry's object name is its item's guid in decimal, which is how a tap finds its item. A
  // name that does not parse, or a guid the cache does not hold, ends the call with the old
  // selection intact.
  std::optional<std::int32_t> guid = ZmParseStrictInt(entry->Name());
  ItemData* item = cache && guid ? cache->GetItemData(ItemTypeOf(type), *guid) : nullptr;
  if (!item) return;
  // Second tap on the chosen part: its preview goes and the detail panel closes. This has to be
  // tested before the guid below is overwritten, or every tap would look like a repeat.
  if (item->guid == m_CurrentSelectComponentGuid) {
    UnSelectComponent(oldHoleID, true);
    return;
  }
  m_CurrentSelectComponentID = item->id;
  m_CurrentSelectComponentGuid = item->guid;
  engine::Log::Info("客户端选中部件  guid:" + std::to_string(item->guid) + " type:" + EComponent_TypeName(type) +
                    " componentID:" + std::to_string(item->id) + " holeID:" + std::to_string(m_CurrentSelectHoleID));
  // m_CurrentSelectUIComponentObject still names the previous entry here. Moving this below the
  // assignment would clear the mark of the entry just chosen.
  UnSelectComponentChecked();
  m_PartList.SetSelectedMark(entry, true);
  m_CurrentSelectUIComponentObject = entry;
  // Reports the part as seen. The local flag is not changed here; the entry's mark goes when
  // OnUpdateComponentData finds the item no longer new.
  if (item->isNew) cache->SendCheckComponentMsg(item->itemType, item->guid);
  // A rotation left unanswered does not keep its button away from the next part.
  m_Detail.SetRotationInteractable(true);
  if (auto system = System())
    system->CreatePreviewComponent(m_CurrentCarEntity.get(), type, m_CurrentSelectComponentGuid, oldHoleID,
                                   m_CurrentSelectHoleID, m_CurrentSelectHoleComponent);
  // A panel that is open and not closing is only refilled, so moving from one part to another does
  // not replay the opening animation.
  if (m_IsPlayingQuitTween || !m_IsOpenDetailUI) SetDetailUIVisible(true, true);
  // A part without component data is shown as kind 0.
  const std::int32_t kind = item->componentData ? item->componentData->kind : 0;
  // The flag is read again after the request to show the panel, and decides between a delayed and
  // an immediate fill.
  if (m_IsPlayingQuitTween) {
    // The timer can outlive the panel, so the callback holds a handle and does nothing once the
    // view is gone. Type and kind are copied, so it fills in the values from the moment of the
    // tap.
    engine::Handle<AssemblyUIView> self(this);
    Invoke(VoidDelegate::FromFunction([self, type, kind] {
             if (AssemblyUIView* view = self.Get()) view->SetComponentDetail(type, kind);
           }),
           kDetailFillDelay);
  } else {
    SetComponentDetail(type, kind);
  }
}

// Clears the selection for the given hole. The mark is removed before the entry handle is reset
// because UnSelectComponentChecked finds the entry through that handle. Guid -1 is the "nothing
// selected" value that HasSelectedComponent tests. With hideUI false the detail panel stays as it
// is.
void AssemblyUIView::UnSelectComponent(std::int32_t holeID, bool hideUI) {
  if (auto system = System()) system->DestoryPreviewComponent(m_CurrentCarEntity.get(), CurrentType(), holeID);
  UnSelectComponentChecked();
  m_CurrentSelectUIComponentObject = nullptr;
  m_CurrentSelectComponentGuid = -1;
  m_CurrentSelectComponentID = 0;
  if (hideUI) SetDetailUIVisible(false, true);
}

void AssemblyUIView::UnSelectComponentChecked() {
  m_PartList.SetSelectedMark(m_CurrentSelectUIComponentObject.Get(), false);
}

void AssemblyUIView::SetComponentDetail(EComponent_Type cptType, std::int32_t kind) { m_Detail.Show(cptType, kind); }

void AssemblyUIView::SetComponentDetail_Equip(const ItemData& itemData) { m_Detail.ShowEquip(itemData); }

void AssemblyUIView::SetComponentDetail_Sell() { m_Detail.ShowSell(); }

void AssemblyUIView::SetDetailUIVisible(bool visible, bool isPlayTween) { m_Detail.SetVisible(visible, isPlayTween); }

void AssemblyUIView::HideDetailUI() { m_Detail.Hide(); }

void AssemblyUIView::ButtonClicked_OpenDetail(const ClickData&) { m_Detail.ToggleInfo(); }

// ---- actions -----------------------------------------------------------------------------

bool AssemblyUIView::IsInstall() const {
  // True means a press on the equip button installs, false that it removes. Without a car, or with
  // nothing in the hole, it can only install. For example, with part 41 in the hole, selecting 41
  // gives false, while selecting 57 gives true and the press asks for a replacement.
  if (!m_CurrentCarData || !AssemblyUISystem::GetCarComponent(m_CurrentCarData.get(), CurrentType(), m_CurrentSelectHoleID))
    return true;
  BaseVehicleComponent* shown = SelectedHolePart();
  return !(shown && shown->Installed().m_Guid == m_CurrentSelectComponentGuid);
}

// Besides answering, this shows the electricity tip when the budget is exceeded, so it is meant
// for an actual install attempt and not for passive checks.
bool AssemblyUIView::IsElectricityEnough() {
  const EntityProperty* car = m_CurrentCarEntity && m_CurrentCarEntity->m_EntityProperty ? m_CurrentCarEntity->m_EntityProperty.get() : nullptr;
  const std::int64_t capacity = car ? car->ElectricityMax() : 0;
  const std::int64_t used = car ? car->EnergyMax() : 0;
  const EComponent_Type type = CurrentType();
  auto cache = CacheSystem();
  ItemData* item = cache ? cache->GetItemData(ItemTypeOf(type), m_CurrentSelectComponentGuid) : nullptr;
  // An item missing from the bag also blocks the install, but it is logged and raises no tip.
  if (!item) {
    engine::Log::Error(kNoItemLog);
    return false;
  }
  const VehicleComponentData* installed = AssemblyUISystem::GetCarComponent(m_CurrentCarData.get(), type, m_CurrentSelectHoleID);
  const std::int64_t oldEnergy = installed && installed->property ? installed->property->GetPropertyResult(EProperty_Type::PT_Energy) : 0;
  const ComponentProperty* property = item->componentData ? item->componentData->property.get() : nullptr;
  const std::int64_t newEnergy = property ? property->GetPropertyResult(EProperty_Type::PT_Energy) : 0;
  // The part being replaced gives its energy back. With capacity 100, 90 used and an old part
  // costing 20, a new part costing 25 gives 25 - 20 + 90 = 95 and fits; one costing 35 gives 105
  // and is refused. Reaching the capacity exactly is allowed.
  if (newEnergy - oldEnergy + used <= capacity) return true;
  ShowTip(m_trfCenterRoot_Page2, _electricityTipRequest);
  return false;
}

bool AssemblyUIView::HasSelectedComponent() const { return m_CurrentSelectComponentGuid != -1; }

// One button serves three requests: remove the selected part, install it, or create a car from it
// when the slot has none. Nothing on the car changes here; the panel reacts when the install and
// remove events arrive.
void AssemblyUIView::ButtonClicked_Equip(const ClickData&) {
  auto system = System();
  if (!system || !HasSelectedComponent()) return;
  const EComponent_Type type = CurrentType();
  const EntityProperty* car = m_CurrentCarEntity && m_CurrentCarEntity->m_EntityProperty ? m_CurrentCarEntity->m_EntityProperty.get() : nullptr;
  // Hands the system the health and attack from before the operation, so it has to run before the
  // message is sent. Without a car entity there is nothing to record.
  auto record = [&] {
    if (car) system->RecordProperty(car->Hp(), car->Attack());
  };
  // IsInstall returns true whenever there is no car data, so m_CurrentCarData can be dereferenced
  // inside this branch.
  if (!IsInstall()) {
    record();
    system->SendUnInstallComponentMsg(m_CurrentCarData->guid, type, m_CurrentSelectHoleID);
    return;
  }
  // Bodies skip the electricity check, which matters for the first body of an empty slot, where no
  // car exists to supply a capacity.
  if (m_CurrentSelectUIType != EUI_Component_Type::UCT_Body && !IsElectricityEnough()) return;
  if (m_CurrentCarData) {
    record();
    system->SendInstallComponentMsg(m_CurrentCarData->guid, type, m_CurrentSelectComponentGuid, m_CurrentSelectHoleID, 0);
  } else {
    system->SendCreateCarMsg(m_CurrentSelectComponentGuid, system->RandCarName(m_CurrentSelectCarIndex),
                             m_CurrentSelectCarIndex);
  }
}



// Asks for the part's next angle without turning it; the turn itself is made in
// OnUpdateComponentRotation with the angle the event carries. Only assist and weapon parts have
// one. An empty hole gives a null part, both casts then yield null, and no message is sent.
void AssemblyUIView::ButtonClicked_Rotation(const ClickData& cd) {
  if (!HasSelectedComponent()) return;
  // A refused turn raises no rotation event: the button comes back on its own.
  m_Detail.HoldRotationButton(cd.go.Get(), kRotationTimeout);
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

// Only opens the sale dialog for the selected part. The selection and the list change later, in
// OnSaleItemData.
void AssemblyUIView::ButtonClicked_Sell(const ClickData&) {
  if (!HasSelectedComponent()) return;
  if (auto system = System())
    system->OpenSaleUI(&gameObject()->transform(), BagType::Component, ItemTypeOf(CurrentType()),
                       m_CurrentSelectComponentGuid);
}

bool AssemblyUIView::IsCurrentSelectCar(std::int32_t carGuid) const { return carGuid == m_CurrentSelectCarGuid; }

bool AssemblyUIView::IsCurrentSelectType(std::int32_t carGuid, EComponent_Type eType) const {
  return eType == CurrentType() && IsCurrentSelectCar(carGuid);
}

// Hole and part checks both build on the car and category check, so an equal hole number on
// another car, or in another category, does not count as a match.
bool AssemblyUIView::IsCurrentSelectHole(std::int32_t carGuid, EComponent_Type eType, std::int32_t holeID) const {
  return IsCurrentSelectType(carGuid, eType) && holeID == m_CurrentSelectHoleID;
}

bool AssemblyUIView::IsCurrentSelectComponent(std::int32_t carGuid, EComponent_Type eType, std::int32_t componentGuid) const {
  return IsCurrentSelectType(carGuid, eType) && componentGuid == m_CurrentSelectComponentGuid;
}

// Types without a sound of their own return before the game manager is asked for.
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
  // Arguments are car guid, part type and part guid. An install on a car other than the one shown
  // is ignored entirely.
  const std::int32_t* carGuid = At<std::int32_t>(param, 0);
  const EComponent_Type* type = At<EComponent_Type>(param, 1);
  const std::int32_t* partGuid = At<std::int32_t>(param, 2);
  if (param.size() < 3 || !carGuid || !type || !partGuid || !IsCurrentSelectCar(*carGuid)) return;
  auto system = System();
  // The view may hold no entity yet, for instance when the slot was empty until now. It is fetched
  // before OnInstallCallBack, which reads the figures, body and camera state from it.
  if (!m_CurrentCarEntity && system && system->Lobby()) m_CurrentCarEntity = system->Lobby()->GetCarByGuid(*carGuid);
  OnInstallCallBack(param);
  if (system) system->DestoryPreviewComponent(m_CurrentCarEntity.get(), *type, m_CurrentSelectHoleID);
  PlayInstallSound(*type);
  if (!IsCurrentSelectComponent(*carGuid, *type, *partGuid) || m_CurrentSelectHoleIndex < 0 ||
      m_CurrentSelectHoleIndex >= static_cast<int>(m_ButtonCarHoleList.size()))
    return;
  // The hole now holds a different component, so the cached pointer is looked up again before the
  // outline is moved to its mesh.
  m_CurrentSelectHoleComponent = SelectedHolePart();
  if (system && m_CurrentSelectHoleComponent)
    system->SetOutlinePostEffect(m_CurrentSelectHoleComponent->Installed().m_ComponentMeshRoot.Get());
  if (engine::GameObject* button = m_ButtonCarHoleList[m_CurrentSelectHoleIndex].Get()) {
    SetHoleEquippedMark(button, true);
    PlayTweenGroup(button, "assembly_equip");
  }
}

// Unlike the install event, this one also carries the hole ID, as its fourth argument.
void AssemblyUIView::OnUnInstallComponent(const engine::Values& param) {
  const std::int32_t* carGuid = At<std::int32_t>(param, 0);
  const EComponent_Type* type = At<EComponent_Type>(param, 1);
  const std::int32_t* holeID = At<std::int32_t>(param, 3);
  if (!carGuid || !type) return;
  // Losing the body affects the whole car, so the slot is set up again before the shared refresh
  // below reads the car.
  if (*type == EComponent_Type::CT_VehicleBody && IsCurrentSelectType(*carGuid, *type))
    InitCar(m_CurrentSelectCarIndex);
  OnInstallCallBack(param);
  // The pointer is not owned, so it is dropped when its part leaves the hole.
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

// Shared by the install and remove handlers. The figures are refreshed for each event while the
// panel is active; the list, camera and detail updates follow only for the shown car and the open
// category.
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
    // A kinematic body is not moved by forces, so the car stays where the garage places it.
    if (body && body->m_BodyView && body->m_BodyView->rigid) body->m_BodyView->rigid->SetKinematic(true);
    if (system) system->ChangeCameraWithCarBody(false, nullptr, false);
  } else {
    if (system) system->ResetCameraLookAtTarget(nullptr, false);
    // A wheel change can alter how high the car stands, so its height is set again from the body.
    if (*type == EComponent_Type::CT_Wheel && m_CurrentCarEntity) m_CurrentCarEntity->AutoSetCarPosY(body);
  }
  if (body && body->m_BodyView)
    if (auto* sweep = body->m_BodyView->gameObject()->GetComponent<CarShowEffectTween>()) sweep->Init();
  // The detail panel describes the selected part, so changes to other parts leave its buttons
  // alone.
  if (*partGuid == m_CurrentSelectComponentGuid) {
    auto cache = CacheSystem();
    if (ItemData* item = cache ? cache->GetItemData(ItemTypeOf(*type), *partGuid) : nullptr)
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
    // The configured value is a frame count, turned into seconds with a small margin. 30 frames at
    // 60 per second hold the button for 0.5 + 0.05 = 0.55 s. A missing row leaves just the margin,
    // and a target rate of zero or below counts as 30, which also avoids dividing by zero.
    const float frames = speedRow ? static_cast<float>(speedRow->intArgv) : 0.0f;
    const int fps = engine::Engine::TargetFrameRate() > 0 ? engine::Engine::TargetFrameRate() : 30;
    m_Detail.HoldRotationButton(m_Detail.RotationButton(), frames / static_cast<float>(fps) + 0.05f);
  }
  engine::Log::Info("carGuid:" + std::to_string(*carGuid) + " eType:" + EComponent_TypeName(*type) +
                    " holeID:" + std::to_string(*holeID) + " componentGuid:" + std::to_string(*partGuid) + " rotation" +
                    std::to_string(*angle));
  if (*type != CurrentType()) return;
  BaseVehicleComponent* part = SelectedHolePart();
  // The part is matched by guid, so an event for a part that is not in the selected hole turns
  // nothing here.
  if (!part || part->Installed().m_Guid != *partGuid) return;
  if (auto* weapon = *type == EComponent_Type::CT_Weapon ? dynamic_cast<WeaponComponent*>(part) : nullptr)
    weapon->RotateWeaponOnce(*angle);
  else if (auto* assist = *type == EComponent_Type::CT_Assist ? dynamic_cast<AssistComponent*>(part) : nullptr)
    assist->RotateAssistOnce(*angle);
}

// The event carries the sold items and, optionally, the rewards. Missing rewards become an empty
// list and the reward panel is still shown; an empty sale does nothing.
void AssemblyUIView::OnSaleItemData(const engine::Values& param) {
  const auto* sold = At<std::vector<SaleItem>>(param, 0);
  const auto* rewards = At<std::vector<RewardItem>>(param, 1);
  if (!sold || sold->empty()) return;
  std::vector<RewardItem> shown = rewards ? *rewards : std::vector<RewardItem>{};
  ShowGetRewardPanel(shown, {}, false);
  // If the selected part was sold, its preview, mark and detail panel go first, while its entry is
  // still in the list. RemoveSold takes the entries out afterwards.
  for (const SaleItem& s : *sold)
    if (s.itemID == m_CurrentSelectComponentGuid) UnSelectComponent(m_CurrentSelectHoleID, true);
  m_PartList.RemoveSold(*sold);
}
