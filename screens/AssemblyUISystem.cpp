/*
 * Runs the garage screen: it loads the panel and its view, passes global events on to the view,
 * sends the player's changes as messages, and drives the preview part and the lobby camera. Init
 * creates what is missing and ends in ShowUISystem, which takes the lobby system, aims the camera,
 * fills the view and registers the listeners; HideUISystem undoes the registration and clears the
 * opener's values. The request methods change no car data themselves. The lookups come in two
 * kinds, one reading a car's stored data and one reading the parts on the model now shown. Nearly
 * every step tests its view, lobby or cache first, since each can be absent.
 */
#include "screens/AssemblyUISystem.h"

#include <cmath>
#include <random>

#include "battle/ModelDitherEffectCmdBuffer.h"
#include "battle/OutlinePostEffectCmdBuffer.h"
#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "framework/core/ClientConstData.h"
#include "framework/core/GameManager.h"
#include "guide/BeginnerGuideSystem.h"
#include "lobby/LobbyCameraEntity.h"
#include "lobby/LobbySystem.h"
#include "lobby/LobbyVehicleEntity.h"
#include "net/Messages.h"
#include "net/NetSystem.h"
#include "screens/AssemblyUIView.h"
#include "screens/ItemBagUISystem.h"
#include "screens/MainUISystem.h"
#include "screens/QuickMatchUISystem.h"
#include "screens/SaleUISystem.h"
#include "state/CacheSystem.h"
#include "tables/vehicle_parts/VehiclePartTables.h"
#include "vehicle/AssistComponent.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/LogicSystem.h"
#include "vehicle/VehicleData.h"
#include "vehicle/WeaponComponent.h"
#include "vehicle/WheelComponent.h"

namespace {

std::string Str(std::int64_t v) { return std::to_string(v); }

// An opener value: an integer or one of the enumerations the openers pass.
template <class... Enums>
std::optional<int> IntAt(const engine::Values& values, std::size_t i) {
  // A plain int wins; otherwise the listed enumerations are tried in order and the first match is
  // kept. A missing value or one of another type gives no result, and the caller chooses the
  // default.
  if (const int* v = engine::ValueAt<int>(values, i)) return *v;
  std::optional<int> out;
  ((out = out ? out : [&]() -> std::optional<int> {
     if (const Enums* e = engine::ValueAt<Enums>(values, i)) return static_cast<int>(*e);
     return std::nullopt;
   }()),
   ...);
  return out;
}

constexpr float kCameraMoveSeconds = 1.0f;
// Camera distance for bodies whose sub type is kHeavyBodySubType; the others, and a body without
// table data, use kBodyRadius.
constexpr float kHeavyBodyRadius = 7.5f;
constexpr float kBodyRadius = 6.0f;
constexpr int kHeavyBodySubType = 3;

}  // namespace

// The values stand in a fixed order: opener, bag type, item type to select, item type to use, item
// id. The openers must keep to it, since a value of the wrong type reads as missing.
void AssemblyUISystem::PreProcess(const engine::Values& values) {
  if (auto opener = IntAt<OpenAssmblyUiType>(values, 0)) openAssmblyUiType = static_cast<OpenAssmblyUiType>(*opener);
  // The four selection values come together or not at all. With four values or fewer just the
  // opener is taken, and the selection fields keep what they hold.
  if (values.size() <= 4) return;
  m_SelectBagType = static_cast<BagType>(IntAt<BagType>(values, 1).value_or(-1));
  m_SelectItemType = static_cast<ItemType>(IntAt<ItemType>(values, 2).value_or(-1));
  m_UseItemType = static_cast<ItemType>(IntAt<ItemType>(values, 3).value_or(-1));
  // With no enumerations listed, a plain int is the one type accepted for the id.
  m_SelectItemID = IntAt<>(values, 4).value_or(-1);
}

// May be called again: the panel and the preview car are each created when absent, and the screen
// is shown in either case.
void AssemblyUISystem::Init() {
  if (!m_AssembleUIView) {
    panel = DynamicLoadObject(ClientConstData::AssemblyUI, nullptr, std::nullopt, true);
    if (engine::GameObject* go = panel.Get()) {
      m_AssembleUIView = go->GetComponent<AssemblyUIView>();
      if (AssemblyUIView* view = m_AssembleUIView.Get()) AddView(view);
      if (auto cache = CacheSystem()) cache->PutOnUiCamera(go);
    }
  }
  // A separate car that carries previewed bodies, so trying one on does not touch the shown car's
  // own body.
  if (!m_PreviewCarEntity) {
    m_PreviewCarEntity = std::make_shared<LobbyVehicleEntity>();
    m_PreviewCarEntity->guid = -1;
    AddEntity(m_PreviewCarEntity);
  }
  ShowUISystem();
}

void AssemblyUISystem::OnDestroy() {
  // Removed while shown (not only by a scene load, which clears every listener): the listeners
  // must not outlive the system.
  if (shown_) RegisterListeners(false);
  shown_ = false;
  if (AssemblyUIView* view = m_AssembleUIView.Get()) {
    RemoveView(view);
    engine::GameObject::Destroy(view);
  }
  if (engine::GameObject* go = panel.Get()) engine::GameObject::Destroy(go);
  // Init tests this handle, so clearing it lets a later Init load the panel afresh.
  m_AssembleUIView = nullptr;
  m_PreviewCarEntity.reset();
  m_PreviewComponent.reset();
  ResetOpenerValues();
}

void AssemblyUISystem::ShowUISystem() {
  GameManager* gm = GMR();
  if (!gm) return;
  // Taken before anything else uses it: the camera steps below and the event handlers read
  // m_LobbySystem and do nothing with the lobby while it is null.
  m_LobbySystem = GetSystem<LobbySystem>();
  gm->PlayMusic(kAssemblyMusic);
  if (engine::GameObject* go = panel.Get()) go->SetActive(true);
  if (LobbySystem* lobby = m_LobbySystem.get()) {
    lobby->SetLobbyPlayerEnable(false);
    lobby->SetLobbyCarParentTrans(true, nullptr);
    lobby->SetLobbyCarKinematicAndPos(true);
    if (auto camera = lobby->LobbyCamera())
      camera->InitCamera(LobbyCameraEntity::LobbyCameraType::AssmelyUi,
                         std::static_pointer_cast<BaseSystem>(shared_from_this()), true, nullptr, 10, 10, {}, {}, -1,
                         false);
  }
  // Comes after InitCamera, as it sends that camera to its place. The null body stands for the
  // body of the car now shown, and the first true starts from the fixed garage position.
  ChangeCameraWithCarBody(true, nullptr, true);
  // Uses the values PreProcess stored, so PreProcess has to run before the screen is shown for an
  // opener's choice to count.
  if (AssemblyUIView* view = m_AssembleUIView.Get()) view->InitData(m_UseItemType, m_SelectItemID);
  // Shown again while shown: still one listener of each.
  if (shown_) RegisterListeners(false);
  shown_ = true;
  RegisterListeners(true);
  gm->BeginnerGuideSystem()->CheckGuideUIViewLoadedCallback(kClassName, "");
}

// Without a view nothing is undone, shown_ included. ResetCarRotation runs while the panel is
// still active.
void AssemblyUISystem::HideUISystem() {
  AssemblyUIView* view = m_AssembleUIView.Get();
  if (!view) return;
  if (LobbySystem* lobby = m_LobbySystem.get()) lobby->SetLobbyCarKinematicAndPos(false);
  RegisterListeners(false);
  shown_ = false;
  view->ResetCarRotation();
  if (engine::GameObject* go = panel.Get()) go->SetActive(false);
  ResetOpenerValues();
  if (GameManager* gm = GMR()) gm->BeginnerGuideSystem()->CheckGuideUIViewUnloadedCallback(kClassName, "");
}

// Called on hiding and on destruction, so one opener's selection is not carried into the next
// opening. openAssmblyUiType is left alone.
void AssemblyUISystem::ResetOpenerValues() {
  m_SelectBagType = BagType::Invaild;
  m_SelectItemType = ItemType::Invaild;
  m_UseItemType = ItemType::Invaild;
  m_SelectItemID = -1;
}

void AssemblyUISystem::RegisterListeners(bool add) {
  GameManager* gm = GMR();
  if (!gm) return;
  // One table serves both adding and removing, so an event added here is also removed. A new event
  // needs a line in this table and a handler of the same signature.
  const std::pair<Global_Event, void (AssemblyUISystem::*)(const engine::Values&)> listeners[] = {
      {Global_Event::GE_CreateCar, &AssemblyUISystem::OnCreateCar},
      {Global_Event::GE_UpdateCarProperty, &AssemblyUISystem::OnUpdateCarProperty},
      {Global_Event::GE_ChangeCarName, &AssemblyUISystem::OnChangeCarName},
      {Global_Event::GE_InstallComponent, &AssemblyUISystem::OnInstallComponent},
      {Global_Event::GE_UnInstallComponent, &AssemblyUISystem::OnUnInstallComponent},
      {Global_Event::GE_UpdateComponentRotation, &AssemblyUISystem::OnUpdateComponentRotation},
      {Global_Event::GE_UpdateItemBagData, &AssemblyUISystem::OnUpdateItemBagData},
      {Global_Event::GE_SaleItemBagData, &AssemblyUISystem::OnSaleItemBagData},
      {Global_Event::GE_UpdateMoneyData, &AssemblyUISystem::OnUpdateMoneyData},
  };
  for (const auto& [event, handler] : listeners) {
    if (add) gm->RegisterGlobalEvent(event, ParamsDelegate(this, handler));
    else gm->RemoveGlobalEvent(event, ParamsDelegate(this, handler));
  }
}

// ---- relayed events ----------------------------------------------------------------------

void AssemblyUISystem::OnCreateCar(const engine::Values& param) {
  // The first value is the new car's guid. A missing guid, or a car the cache does not know, ends
  // the handler before anything is created.
  const std::int32_t* guid = engine::ValueAt<std::int32_t>(param, 0);
  auto cache = CacheSystem();
  std::shared_ptr<VehicleData> car = guid && cache ? cache->GetCarByGuid(*guid) : nullptr;
  if (!car) return;
  // The lobby is told first, so its car exists by the time the view reacts to the new one.
  if (LobbySystem* lobby = m_LobbySystem.get()) lobby->CreateCar(car->guid, car->index);
  if (AssemblyUIView* view = m_AssembleUIView.Get()) view->CreateCar(*car);
}

void AssemblyUISystem::OnUpdateCarProperty(const engine::Values&) {
  // Hands over the hit points and attack stored before the operation, which the view needs beside
  // the new figures to show a change.
  if (AssemblyUIView* view = m_AssembleUIView.Get()) view->ShowPropertyChangeUI(m_HpBeforeOp, m_AttackBeforeOp);
}

void AssemblyUISystem::OnChangeCarName(const engine::Values& param) {
  if (AssemblyUIView* view = m_AssembleUIView.Get()) view->OnUpdateCarName(param);
}

void AssemblyUISystem::OnInstallComponent(const engine::Values& param) {
  if (AssemblyUIView* view = m_AssembleUIView.Get()) view->OnInstallComponent(param);
}

void AssemblyUISystem::OnUnInstallComponent(const engine::Values& param) {
  if (AssemblyUIView* view = m_AssembleUIView.Get()) view->OnUnInstallComponent(param);
}

void AssemblyUISystem::OnUpdateComponentRotation(const engine::Values& param) {
  if (AssemblyUIView* view = m_AssembleUIView.Get()) view->OnUpdateComponentRotation(param);
}

void AssemblyUISystem::OnUpdateItemBagData(const engine::Values& param) {
  if (AssemblyUIView* view = m_AssembleUIView.Get()) view->OnUpdateComponentData(param);
}

void AssemblyUISystem::OnSaleItemBagData(const engine::Values& param) {
  if (AssemblyUIView* view = m_AssembleUIView.Get()) view->OnSaleItemData(param);
}

void AssemblyUISystem::OnUpdateMoneyData(const engine::Values&) {
  if (AssemblyUIView* view = m_AssembleUIView.Get()) view->UpdateMoney();
}

void AssemblyUISystem::OnClickCarModel(const engine::Vector3& point) {
  if (AssemblyUIView* view = m_AssembleUIView.Get()) view->OnClickCarModel(point);
}

// ---- requests ----------------------------------------------------------------------------

void AssemblyUISystem::SendCreateCarMsg(std::int32_t carBodyGuid, const std::string& name, std::int32_t carIndex) {
  // Like the other requests, this fills a message and sends it with a log line. Nothing is created
  // here; the car appears through OnCreateCar when GE_CreateCar is raised.
  Msg::CS_CREATE_ROLE_CAR_MSG_1201 msg;
  msg.set_carbodyid(carBodyGuid);
  msg.set_carname(name);
  msg.set_cargridid(carIndex);
  SendMsg("客户端请求创建车 carIndex:" + Str(carIndex) + " carBodyGuid:" + Str(carBodyGuid) + " name:" + name, msg);
}

// Two guids are involved: carGuid names the car and guid the bag item. Swapping them compiles
// without a warning, as both are plain 32-bit numbers.
void AssemblyUISystem::SendInstallComponentMsg(std::int32_t carGuid, EComponent_Type eType, std::int32_t guid,
                                               std::int32_t holeID, std::int32_t angle) {
  Msg::CS_INSTALL_COMPONENT_MSG_1203 msg;
  msg.set_carinstanceid(carGuid);
  msg.set_installtype(static_cast<std::int32_t>(eType));
  msg.set_installgoodsid(guid);
  msg.set_installholeid(holeID);
  msg.set_angle(angle);
  SendMsg("客户端请求安装组件 carGuid:" + Str(carGuid) + " type:" + EComponent_TypeName(eType) +
              " guid:" + Str(guid) + " holeID:" + Str(holeID), msg);
}

// Names the part by type and hole and not by guid, so the hole must be the one the part sits in.
void AssemblyUISystem::SendUnInstallComponentMsg(std::int32_t carGuid, EComponent_Type eType, std::int32_t holeID) {
  Msg::CS_UNINSTALL_COMPONENT_MSG_1204 msg;
  msg.set_carinstanceid(carGuid);
  msg.set_uninstalltype(static_cast<std::int32_t>(eType));
  msg.set_uninstallholeid(holeID);
  SendMsg("客户端请求卸载组件 carGuid:" + Str(carGuid) + " type:" + EComponent_TypeName(eType) +
              " holeID:" + Str(holeID), msg);
}

// Sends hole and item guid together; the argument order differs from SendInstallComponentMsg,
// where the guid comes before the hole.
void AssemblyUISystem::SendRotateComponentMsg(std::int32_t carGuid, EComponent_Type eType, std::int32_t holeID,
                                              std::int32_t guid, std::int32_t angle) {
  Msg::CS_UPDATE_ANGLE_MSG_1205 msg;
  msg.set_carinstanceid(carGuid);
  msg.set_holetype(static_cast<std::int32_t>(eType));
  msg.set_holeid(holeID);
  msg.set_goodsinstanceid(guid);
  msg.set_angle(angle);
  SendMsg("客户端请求旋转组件 carGuid:" + Str(carGuid) + " type:" + EComponent_TypeName(eType) +
              " holeID:" + Str(holeID) + " guid:" + Str(guid) + " angle:" + Str(angle), msg);
}

void AssemblyUISystem::SendChangeNameMsg(std::int32_t carGuid, const std::string& carName) {
  Msg::CS_CHANGE_CAR_NAME_MSG_1206 msg;
  msg.set_carinstanceid(carGuid);
  msg.set_carname(carName);
  SendMsg("客户端请求更改车名 carGuid:" + Str(carGuid) + " carName:" + carName, msg);
}

void AssemblyUISystem::OpenSaleUI(engine::Transform* parent, BagType bagType, ItemType itemType, std::int32_t itemID) {
  // The values are read by position on the other side, so their order and types are part of the
  // call.
  if (GameManager* gm = GMR()) gm->ShowUISystem<SaleUISystem>({parent, bagType, itemType, itemID});
}

void AssemblyUISystem::OpenSystemUI(std::int32_t carGuid, std::int32_t carIndex) {
  GameManager* gm = GMR();
  auto cache = CacheSystem();
  if (!gm || !cache) return;
  // Only a car that can fight becomes the battle car: an empty slot (or a car without a body)
  // keeps the current one.
  std::shared_ptr<VehicleData> car = cache->GetCarByGuid(carGuid);
  // The message is also skipped when the car is already the battle car, so leaving the garage
  // without a change sends nothing.
  if (carGuid != cache->User.battleCarGuid && car && car->bodyData) cache->SendChangeBattleCarMsg(carGuid, carIndex);
  // Goes back to the screen the garage was opened from. An opener that is not listed shows no
  // other screen, and the garage is just hidden.
  switch (openAssmblyUiType) {
    case OpenAssmblyUiType::MainUi: gm->ShowUISystem<MainUISystem>(); break;
    case OpenAssmblyUiType::QuickMatchUi: gm->ShowUISystem<QuickMatchUISystem>(); break;
    case OpenAssmblyUiType::BagItemUi: gm->ShowUISystem<ItemBagUISystem>({m_SelectBagType, m_SelectItemType}); break;
  }
  // Must come after the switch: HideUISystem resets the bag type and item type, which the item bag
  // is opened with above.
  gm->HideUISystem<AssemblyUISystem>();
}

std::string AssemblyUISystem::RandCarName(std::int32_t carIndex) const {
  const auto rows = ConstantCarNameManager::Instance().getAllList();
  // An empty table has to leave here, because size() - 1 below would wrap round to a huge number.
  // Slot 0 then gets the name "Car1".
  if (rows.empty()) {
    const std::string name = "Car" + Str(carIndex + 1);
    engine::Log::Warning("ConstantCarName 表没有数据，新车名用 " + name);
    return name;
  }
  // Seeded once and kept for later calls, so successive names continue one random sequence.
  static std::mt19937 draw{std::random_device{}()};
  // Both bounds are inclusive: 50 rows give an index from 0 to 49.
  std::uniform_int_distribution<std::size_t> pick(0, rows.size() - 1);
  return std::string(rows[pick(draw)]->name);
}

// ---- lookups -----------------------------------------------------------------------------

std::int32_t AssemblyUISystem::GetAssembledCarIndex(const ItemComponentData* data) const {
  // An install id of 0 or less means the part is on no car. The result is the car's slot and not
  // its guid, and -1 also stands for a car that is not in the cache.
  if (!data || data->installCarId <= 0) return -1;
  auto cache = CacheSystem();
  std::shared_ptr<VehicleData> car = cache ? cache->GetCarByGuid(data->installCarId) : nullptr;
  return car ? car->index : -1;
}

bool AssemblyUISystem::IsAssembledHole(const VehicleData* carData, EComponent_Type cptType, std::int32_t holeID) const {
  return carData && GetCarComponent(carData, cptType, holeID);
}

// Reads the stored data of any car, whether or not it is shown. A body has no hole, so holeID is
// ignored for it; other types are searched within their own list, since the search goes by type
// first and then by hole. The pointer belongs to the car's data and must not outlive it.
VehicleComponentData* AssemblyUISystem::GetCarComponent(const VehicleData* carData, EComponent_Type cptType,
                                                        std::int32_t holeID) {
  if (!carData) return nullptr;
  if (cptType == EComponent_Type::CT_VehicleBody) return carData->bodyData.get();
  if (!carData->componentsDataList) return nullptr;
  auto it = carData->componentsDataList->find(cptType);
  if (it == carData->componentsDataList->end()) return nullptr;
  for (const auto& part : it->second)
    if (part && part->holeID == holeID) return part.get();
  return nullptr;
}

// Reads the model of the car now shown, not its stored data, so it can differ from the static
// lookup above while the two are being brought in line. The pointer stays owned by the car.
BaseVehicleComponent* AssemblyUISystem::GetCarComponent(EComponent_Type cptType, std::int32_t holeID) const {
  std::shared_ptr<LobbyVehicleEntity> car = m_LobbySystem ? m_LobbySystem->GetCurrentShowCar() : nullptr;
  if (!car) return nullptr;
  // The three lists hold different part types; the generic lambda searches each of them and
  // returns the common base.
  auto find = [holeID](const auto& list) -> BaseVehicleComponent* {
    for (const auto& part : list)
      if (part && part->Installed().m_HoleID == holeID) return part.get();
    return nullptr;
  };
  switch (cptType) {
    case EComponent_Type::CT_VehicleBody: return car->m_BodyComponent.get();
    case EComponent_Type::CT_Weapon: return find(car->m_WeaponComponentList);
    case EComponent_Type::CT_Assist: return find(car->m_AssistComponentList);
    case EComponent_Type::CT_Wheel: return find(car->m_WheelComponentList);
    default: return nullptr;
  }
}

// Counts the holes a body item offers; anything else, or a body without hole data, counts 0. Two
// weapon, four wheel and one assist hole give 7.
std::int32_t AssemblyUISystem::GetHoleCount(const ItemData* itemData) {
  if (!itemData || itemData->itemType != ItemType::Body || !itemData->componentData ||
      !itemData->componentData->carBodyHoleData)
    return 0;
  const CarBodyHoleData& holes = *itemData->componentData->carBodyHoleData;
  return static_cast<std::int32_t>(holes.weaponHoleIDs.size() + holes.wheelHoleIDs.size() + holes.assistHoleIDs.size());
}

// Returns a pointer into the car's body data, valid as long as that body is. Null means no car, no
// body or a type without holes, which differs from a body whose list is empty.
const std::vector<std::int32_t>* AssemblyUISystem::HoleList(const VehicleData* carData, EComponent_Type eType) {
  const VehicleBodyData* body = carData ? carData->bodyData.get() : nullptr;
  if (!body) return nullptr;
  switch (eType) {
    case EComponent_Type::CT_Weapon: return &body->weaponHoleIDs;
    case EComponent_Type::CT_Assist: return &body->assistHoleIDs;
    case EComponent_Type::CT_Wheel: return &body->wheelHoleIDs;
    default: return nullptr;
  }
}

// Turns a hole id into its position in the body's list. With ids 11, 12 and 15, hole 15 has index
// 2 and hole 13 gives -1. If an id occurs twice the first position counts.
std::int32_t AssemblyUISystem::GetHoleIndex(const VehicleData* carData, EComponent_Type eType, std::int32_t holeID) {
  const std::vector<std::int32_t>* list = HoleList(carData, eType);
  if (!list) return -1;
  for (std::size_t i = 0; i < list->size(); ++i)
    if ((*list)[i] == holeID) return static_cast<std::int32_t>(i);
  return -1;
}

void AssemblyUISystem::SelectProjector(std::int32_t holeID, LobbyVehicleEntity* lobbyVehicleEntity,
                                       EComponent_Type eType) {
  auto logic = LogicSystem();
  if (lobbyVehicleEntity && logic) logic->SelectProjector(holeID, *lobbyVehicleEntity, eType);
}

// ---- preview -----------------------------------------------------------------------------

void AssemblyUISystem::CreatePreviewComponent(LobbyVehicleEntity* currentCarEntity, EComponent_Type eType,
                                              std::int32_t componentGuid, std::int32_t oldHoleID,
                                              std::int32_t newHoleID, BaseVehicleComponent* holeComponent) {
  // The old preview goes first, and the part it covered in oldHoleID is made visible again.
  // Skipping this would leave two previews, or a hole whose own part stays hidden.
  DestoryPreviewComponent(currentCarEntity, eType, oldHoleID);
  // A guid below 1 asks for no preview, so the call ends as a plain clean-up.
  if (componentGuid < 1) return;
  const bool hasBody = currentCarEntity && currentCarEntity->m_BodyComponent;
  if (hasBody) {
    // For a body the caller's holeComponent is replaced by the car's own body, as a body is not
    // tied to a hole.
    if (eType == EComponent_Type::CT_VehicleBody) holeComponent = currentCarEntity->m_BodyComponent.get();
    // The chosen item is the one already in place, so it is outlined where it sits and its holes
    // are shown; no copy is made and nothing is hidden.
    if (holeComponent && holeComponent->Installed().m_Guid == componentGuid) {
      SetOutlinePostEffect(holeComponent->Installed().m_ComponentMeshRoot.Get());
      currentCarEntity->ShowComponentHole(eType, true);
      return;
    }
    // Hides the installed part so that the preview can take its place. The next call must pass
    // this hole as its old hole, or the part is not shown again.
    currentCarEntity->SetComponentVisible(eType, false, newHoleID);
  }
  auto cache = CacheSystem();
  auto logic = LogicSystem();
  // Part type is used as item type by its number, so the two enumerations must agree.
  ItemData* item = cache ? cache->GetItemData(static_cast<ItemType>(eType), componentGuid) : nullptr;
  if (!item || !logic) return;
  const std::int32_t kind = item->componentData ? item->componentData->kind : 0;
  std::shared_ptr<engine::Material> material = logic->GetPreviewMaterial(item->itemType, kind);
  // A body is previewed on the separate car and therefore works even when the current car has
  // none. The markers made for its holes go to m_projectList, which DestoryPreProjectorList
  // empties.
  if (eType == EComponent_Type::CT_VehicleBody) {
    if (!m_PreviewCarEntity) return;
    std::shared_ptr<BodyComponent> body = logic->PreviewBody(*m_PreviewCarEntity, componentGuid, m_projectList);
    m_PreviewComponent = body;
    m_PreviewOwner = m_PreviewCarEntity;
    if (body) SetCameraPreviewEffect(body->Installed().m_ComponentRootGo.Get(), material);
  } else if (hasBody) {
    m_PreviewComponent = logic->PreviewComponent(*currentCarEntity, newHoleID, item->itemType, componentGuid);
    // The owner is remembered so that the preview is later removed from the car it was put on,
    // even if another car is shown by then. The car must be held by a shared pointer for this to
    // work.
    m_PreviewOwner = std::static_pointer_cast<LobbyVehicleEntity>(currentCarEntity->shared_from_this());
  }
  engine::GameObject* meshRoot = m_PreviewComponent ? m_PreviewComponent->Installed().m_ComponentMeshRoot.Get() : nullptr;
  if (meshRoot && material) {
    // Gives the preview's plain meshes the preview material; skinned meshes and trails keep their
    // own. It applies to bodies as well as parts.
    for (engine::Renderer* r : meshRoot->GetComponentsInChildren<engine::Renderer>(true))
      if (!dynamic_cast<engine::SkinnedMeshRenderer*>(r) && !dynamic_cast<engine::TrailRenderer*>(r))
        r->SetSharedMaterial(material);
  }
}

// Takes away the preview and restores the part, outline and camera effect. It can be called with
// no preview present, and without a car it still removes the preview and its markers.
void AssemblyUISystem::DestoryPreviewComponent(LobbyVehicleEntity* currentCarEntity, EComponent_Type eType,
                                               std::int32_t oldHoleID) {
  if (m_PreviewComponent) {
    // The owner is held weakly: if that car is gone there is nothing to detach from, and dropping
    // the pointer is enough.
    if (auto owner = m_PreviewOwner.lock()) owner->RemoveComponent(m_PreviewComponent);
    m_PreviewComponent.reset();
    m_PreviewOwner.reset();
  }
  DestoryPreProjectorList();
  if (currentCarEntity && currentCarEntity->m_BodyComponent) {
    // The counterpart of the hiding in CreatePreviewComponent, so oldHoleID must be the hole
    // hidden there.
    currentCarEntity->SetComponentVisible(eType, true, oldHoleID);
    // Null targets take the outline and the preview effect off whatever they were last set to.
    SetOutlinePostEffect(nullptr);
    SetCameraPreviewEffect(nullptr, nullptr);
  }
}

// Markers destroyed elsewhere give null handles and are passed over; the list is emptied in either
// case, so no stale handle is kept.
void AssemblyUISystem::DestoryPreProjectorList() {
  for (const auto& marker : m_projectList)
    if (engine::GameObject* go = marker.Get()) engine::GameObject::Destroy(go);
  m_projectList.clear();
}

void AssemblyUISystem::SetOutlinePostEffect(engine::GameObject* go) {
  auto cache = CacheSystem();
  engine::Camera* camera = cache ? cache->Camera3D() : nullptr;
  auto* effect = camera ? camera->gameObject()->GetComponent<OutlinePostEffectCmdBuffer>() : nullptr;
  if (effect) effect->targetObject(go);
}

// Sets target and material together on the 3D camera's effect, so a null pair also lets go of the
// last preview's material. Without a cache, camera or effect the call changes nothing.
void AssemblyUISystem::SetCameraPreviewEffect(engine::GameObject* go, const std::shared_ptr<engine::Material>& material) {
  auto cache = CacheSystem();
  engine::Camera* camera = cache ? cache->Camera3D() : nullptr;
  auto* effect = camera ? camera->gameObject()->GetComponent<ModelDitherEffectCmdBuffer>() : nullptr;
  if (!effect) return;
  effect->_targetObject = go;
  effect->m_carMaterial = material;
}

// ---- camera ------------------------------------------------------------------------------

void AssemblyUISystem::ResetCameraLookAtTarget(BodyComponent* body, bool isSelectCarUi) {
  LobbySystem* lobby = m_LobbySystem.get();
  std::shared_ptr<LobbyCameraEntity> camera = lobby ? lobby->LobbyCamera() : nullptr;
  if (!camera) return;
  // A null body means the body of the car now shown. If there is none, or it has no mesh, the
  // target and the radius both keep their values.
  if (!body) {
    std::shared_ptr<LobbyVehicleEntity> car = lobby->GetCurrentShowCar();
    body = car ? car->m_BodyComponent.get() : nullptr;
  }
  engine::GameObject* meshRoot = body ? body->Installed().m_ComponentMeshRoot.Get() : nullptr;
  if (!meshRoot) return;
  std::vector<engine::Renderer*> renderers;
  std::vector<engine::Renderer*> skinned;
  for (engine::Renderer* r : meshRoot->GetComponentsInChildren<engine::Renderer>()) {
    // Sorts the renderers into plain and skinned ones and drops trails, whose bounds would not
    // describe the body. The skinned ones count when there is no plain one.
    if (dynamic_cast<engine::SkinnedMeshRenderer*>(r)) skinned.push_back(r);
    else if (!dynamic_cast<engine::TrailRenderer*>(r)) renderers.push_back(r);
  }
  if (renderers.empty()) renderers = skinned;
  // Starting from 1 raises the average in the car selection case, by less the more renderers there
  // are. Two renderers at heights 1 and 2 give (1 + 1 + 2) / 2 * 0.666 = 1.332, against 0.999 when
  // starting from 0.
  float sum = isSelectCarUi ? 1.0f : 0.0f;
  for (engine::Renderer* r : renderers) sum += r->WorldBoundsCenter().y;
  // A body without renderers keeps the previous height: there is nothing to average.
  if (!renderers.empty()) {
    const float y = sum / static_cast<float>(renderers.size()) * 0.666f;
    // Just the height follows the body; x and z of the target stay. A height that is infinite or
    // not a number is dropped, as it would carry on into the camera position.
    if (std::isfinite(y)) camera->dragLookAtTarget.y = y;
  }
  const bool heavy = body->bodyLib && body->bodyLib->subType == kHeavyBodySubType;
  camera->radius = heavy ? kHeavyBodyRadius : kBodyRadius;
}

// Turns the camera to the body and moves it to the radius that fits, along the fixed direction at
// the start and along the present line of sight later.
void AssemblyUISystem::ChangeCameraWithCarBody(bool isInit, BodyComponent* body, bool isSelectCarUi) {
  LobbySystem* lobby = m_LobbySystem.get();
  std::shared_ptr<LobbyCameraEntity> camera = lobby ? lobby->LobbyCamera() : nullptr;
  if (!camera) return;
  // Has to run first: it sets both the target and the radius that the lines below read.
  ResetCameraLookAtTarget(body, isSelectCarUi);
  const engine::Vector3 target = camera->dragLookAtTarget;
  engine::Log::Info("更改目标点位置：" + std::to_string(target.x) + "," + std::to_string(target.y) + "," +
                    std::to_string(target.z));
  engine::Vector3 direction = ClientConstData::AssmblyCameraPos - target;
  if (!isInit) {
    // Starts from where the camera stands now, so a change of body keeps the player's viewing
    // angle. Without a camera object the fixed direction above is used.
    if (engine::Camera* cam = camera->Camera()) direction = cam->transform().Position() - target;
  }
  // Keeps the direction and replaces the distance. With the target at (0, 1, 0), the camera at (0,
  // 1, -12) and radius 6, the offset is (0, 0, -6) and the camera moves to (0, 1, -6).
  _cameraOffsetPos = direction.Normalized() * camera->radius;
  camera->ChangeTo(target, target + _cameraOffsetPos, ClientConstData::DefaultFieldOfView, kCameraMoveSeconds, false);
}
