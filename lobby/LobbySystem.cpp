/*
 * Sets up the lobby scene, builds a showroom car for each entry in the role's car list, adds the
 * camera and character entities, and opens the first screen. The selected slot in the cache is the
 * shared state: CreateCar leaves only that car visible, and SelectCar changes it and swaps the
 * cars with a hide sweep followed by a show sweep. The cars stay in m_LobbyVehicleEntities, which
 * the lookups walk. Parts merged into the cars are given back when the lobby is destroyed and
 * before the cars are rebuilt.
 */
#include "lobby/LobbySystem.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"
#include "framework/core/ClientConstData.h"
#include "framework/core/GameManager.h"
#include "framework/ui/PanelLookup.h"
#include "lobby/CarShowEffectTween.h"
#include "lobby/LobbyCameraEntity.h"
#include "lobby/LobbyCharacterEntity.h"
#include "lobby/LobbyVehicleEntity.h"
#include "screens/LootUISystem.h"
#include "screens/MainUISystem.h"
#include "screens/QuickMatchUISystem.h"
#include "state/CacheSystem.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/BodyView.h"
#include "vehicle/LogicSystem.h"

namespace {

// Walks the world's objects and returns the first live match, or null; destroyed objects may still
// be listed and are passed over.
engine::GameObject* FindWithTag(const char* tag) {
  for (const auto& go : engine::World::Objects())
    if (go && !go->IsDestroyed() && go->CompareTag(tag)) return go.get();
  return nullptr;
}

engine::GameObject* ChildOf(const engine::Handle<engine::GameObject>& parent, const char* path) {
  engine::GameObject* child = panel_lookup::ChildAt(parent, path);
  if (!child) engine::Log::Error(std::string("LobbySystem: the lobby scene has no ") + path);
  return child;
}

// Null when the car has no body, its view is gone or the view has no sweep; callers then go on
// without the effect.
CarShowEffectTween* SweepOf(const LobbyVehicleEntity& car) {
  if (!car.m_BodyComponent) return nullptr;
  BodyView* view = car.m_BodyComponent->m_BodyView.Get();
  return view ? view->carShowEffectTween.Get() : nullptr;
}

std::shared_ptr<engine::SpriteAtlas> LoadAtlas(const char* path) {
  auto atlas = engine::Resources::Load<engine::SpriteAtlas>(path);
  if (!atlas) engine::Log::Error(std::string("LobbySystem: no sprite atlas at \"") + path + "\"; icons keep their pictures");
  return atlas;
}

using panel_lookup::SetActive;

}  // namespace

// The order matters: the scene parents are looked up first, the selected slot is settled before
// CreateCar compares against it, and the first screen opens last, when the cars and the camera
// entity exist.
void LobbySystem::Init() {
  GameManager* gm = GMR();
  if (!gm) return;
  gm->StartHeartbeat();
  engine::ShaderGlobals::DisableKeyword("MY_multi_battle");
  engine::ShaderGlobals::EnableKeyword("MY_multi_ui");
  // OnDestroy builds the same pair of object and method again to remove this listener.
  gm->RegisterGlobalEvent(Global_Event::GE_EnterFastMatch, ParamsDelegate(this, &LobbySystem::GE_EnterFastMatchListener));
  root3D = FindWithTag("3DRoot");
  if (!root3D) engine::Log::Error("LobbySystem: the lobby scene has no object tagged 3DRoot");
  lobbyModelRotTransform = ChildOf(root3D, "LobbyModel/rot");
  lobbyCarParentTrans = ChildOf(lobbyModelRotTransform, "car_pos/carParent");
  _lobbyPlayerParentTrans = ChildOf(lobbyModelRotTransform, "player_pos/playerParent");
  lootTrans = DynamicLoadObject(ClientConstData::Loot, nullptr, std::nullopt, true);
  SetActive(lootTrans, false);
  iconSpriteAtlas = LoadAtlas(kIconAtlas);
  factorySpriteAtlas = LoadAtlas(kFactoryAtlas);

  auto cache = CacheSystem();
  std::shared_ptr<VehicleData> battleCar = cache ? cache->GetBattleCar() : nullptr;
  // The battle car takes over the selection. If its index is 2, the car of slot 2 is the one
  // CreateCar leaves visible.
  if (battleCar) {
    cache->currentCarIndexSelected = battleCar->index;
  } else if (cache) {
    // Without a battle car the selection stays as it was (the first slot on a fresh start).
    engine::Log::Warning("LobbySystem: the role has no battle car; the car of slot " +
                         std::to_string(cache->currentCarIndexSelected) + " is shown if there is one");
  }
  CreateCar();

  lobbyCameraEntity = std::make_shared<LobbyCameraEntity>();
  // Has to come before the camera's Init, which faces this point and takes its distance to it as
  // the orbit distance.
  lobbyCameraEntity->NowTargetPos(ClientConstData::MainTargetPos);
  AddEntity(lobbyCameraEntity);
  _lobbyCharacterEntity = std::make_shared<LobbyCharacterEntity>();
  _lobbyCharacterEntity->parentTrans = _lobbyPlayerParentTrans;
  AddEntity(_lobbyCharacterEntity);
  InitUiSystem();
}

// The listener goes first, so no match event reaches a lobby that is being taken down.
void LobbySystem::OnDestroy() {
  if (GameManager* gm = GMR())
    gm->RemoveGlobalEvent(Global_Event::GE_EnterFastMatch, ParamsDelegate(this, &LobbySystem::GE_EnterFastMatchListener));
  if (lobbyCameraEntity) RemoveEntity(lobbyCameraEntity);
  if (_lobbyCharacterEntity) RemoveEntity(_lobbyCharacterEntity);
  GiveBackCarParts();
}

void LobbySystem::GiveBackCarParts() {
  // The showroom cars' objects go with the scene, but their parts are the bag items' own: what
  // the cars merged into them goes back now, or the next car built from them merges it again.
  for (const auto& car : m_LobbyVehicleEntities)
    if (car) car->GiveBackParts();
}

// Chooses the first screen by how the lobby was entered. On a game start the chest screen comes
// first if the role has both an unused crown and a chest that lacks one; otherwise the main screen
// opens.
void LobbySystem::InitUiSystem() {
  auto cache = CacheSystem();
  GameManager* gm = GMR();
  if (!cache || !gm) return;
  using Type = CacheSystem::EnterLobbyType;
  switch (cache->enterLobbyType) {
    case Type::GameStart:
      if (cache->GetMyCrownWithNotUse() && cache->HaveChestWithOutCrown())
        gm->ShowUISystem<LootUISystem>({LootUISystem::EnterType::FromLobby});
      else
        gm->ShowUISystem<MainUISystem>();
      break;
    case Type::QuickMatch:
      // The two match entries show no screen here: they raise the cover and send a request. For
      // the quick match, the listener of GE_EnterFastMatch lowers the cover and opens the screen.
      cache->BlackCover();
      if (auto logic = LogicSystem()) logic->SendFastMatchMsg(1);
      break;
    case Type::QuickMatchWinReward:
      gm->ShowUISystem<LootUISystem>({LootUISystem::EnterType::FromQuickMatch});
      break;
    case Type::ChampionMatch:
      cache->BlackCover();
      if (auto logic = LogicSystem()) logic->SendTournamentMsg();
      break;
  }
}

void LobbySystem::GE_EnterFastMatchListener(const engine::Values& values) {
  // Lowered before the reply is checked, so an event without values does not leave the lobby
  // covered.
  if (auto cache = CacheSystem()) cache->CloseBlackCover();
  if (values.empty()) {
    engine::Log::Error("LobbySystem: a match event without its reply");
    return;
  }
  if (GameManager* gm = GMR()) gm->ShowUISystem<QuickMatchUISystem>(engine::Values{values[0]});
}

void LobbySystem::CreateCar() {
  auto cache = CacheSystem();
  if (!cache) return;
  // Building a car may add to the role's list (a listener of the install event): walk by position.
  const auto& cars = cache->User.carsList;
  // The size is read on each pass and the entry is copied, because a list that grows during the
  // call may move its elements and leave a reference dangling.
  for (std::size_t i = 0; i < cars.size(); ++i) {
    if (const std::shared_ptr<VehicleData> car = cars[i]) CreateCar(car->guid, car->index);
  }
}

// Every car is fully built, hidden ones too, so that SelectCar only has to switch objects on and
// off.
void LobbySystem::CreateCar(std::int32_t guid, std::int32_t index) {
  auto car = std::make_shared<LobbyVehicleEntity>();
  car->guid = guid;
  car->m_VehicleType = LobbyVehicleEntity::Vehicle_Type::VT_Lobby;
  m_LobbyVehicleEntities.push_back(car);
  // The sweep, the root object and the body are read only after this call, once the entity has
  // been added.
  AddEntity(car);
  auto cache = CacheSystem();
  if (cache && index == cache->currentCarIndexSelected) {
    if (CarShowEffectTween* sweep = SweepOf(*car)) sweep->Show();
  } else {
    SetActive(car->m_RootTransform, false);
  }
  if (car->m_BodyComponent) {
    car->ShowComponentHole(EComponent_Type::CT_VehicleBody, false);
    car->SetWheelSuspensionDistanceToZero(false);
  }
}

// First match in creation order, or null if no car has this guid.
std::shared_ptr<LobbyVehicleEntity> LobbySystem::GetCarByGuid(std::int32_t guid) const {
  for (const auto& car : m_LobbyVehicleEntities)
    if (car && car->guid == guid) return car;
  return nullptr;
}

// SelectCar writes the new slot before the hide sweep starts, so during that sweep this already
// returns the incoming car.
std::shared_ptr<LobbyVehicleEntity> LobbySystem::GetCurrentShowCar() const {
  auto cache = CacheSystem();
  return cache ? GetCar(cache->currentCarIndexSelected) : nullptr;
}

// The slot is read from the car's data, so a car without data is not found here although
// GetCarByGuid can still find it.
std::shared_ptr<LobbyVehicleEntity> LobbySystem::GetCar(std::int32_t index) const {
  for (const auto& car : m_LobbyVehicleEntities)
    if (car && car->carData && car->carData->index == index) return car;
  return nullptr;
}

// The parts go back while the car objects still exist; then the root objects are destroyed, and
// the list is cleared last because both steps walk it.
void LobbySystem::ResetCar() {
  GiveBackCarParts();
  for (const auto& car : m_LobbyVehicleEntities)
    if (car) {
      if (engine::GameObject* root = car->m_RootTransform.Get()) engine::GameObject::Destroy(root);
    }
  m_LobbyVehicleEntities.clear();
}

// Swaps the shown car in two stages. Going from slot 0 to slot 2, car 0 is looked up, the
// selection becomes 2, car 0 sweeps away and is switched off, and OnHideBodyTweenFinish(2) brings
// in the new one. Choosing the slot already selected returns at once without calling
// onChangeCarFinish.
void LobbySystem::SelectCar(std::int32_t index, OnChangeCarFinish onChangeCarFinish, bool needHideEffect) {
  auto cache = CacheSystem();
  if (!cache || index == cache->currentCarIndexSelected) return;
  GameManager::SetWaitingToTap(1);
  // Looked up before the selection is overwritten, since afterwards the old slot is no longer
  // known.
  std::shared_ptr<LobbyVehicleEntity> shown = GetCar(cache->currentCarIndexSelected);
  cache->currentCarIndexSelected = index;
  CarShowEffectTween* sweep = shown ? SweepOf(*shown) : nullptr;
  if (!sweep) {
    OnHideBodyTweenFinish(index, std::move(onChangeCarFinish), needHideEffect);
    return;
  }
  // The callback runs when the sweep ends, by which time the lobby or the car may be gone; weak
  // pointers let it skip whichever has died.
  std::weak_ptr<LobbySystem> self = std::static_pointer_cast<LobbySystem>(shared_from_this());
  std::weak_ptr<LobbyVehicleEntity> hidden = shown;
  sweep->Hide(VoidDelegate::FromFunction([self, hidden, index, onChangeCarFinish, needHideEffect] {
    if (auto car = hidden.lock()) SetActive(car->m_RootTransform, false);
    if (auto lobby = self.lock()) lobby->OnHideBodyTweenFinish(index, onChangeCarFinish, needHideEffect);
  }));
}

// onChangeCarFinish runs once the show sweep has been started, not when it ends, and also runs if
// there is no car in the slot.
void LobbySystem::OnHideBodyTweenFinish(std::int32_t index, OnChangeCarFinish onChangeCarFinish, bool needHideEffect) {
  if (std::shared_ptr<LobbyVehicleEntity> car = GetCar(index)) {
    // Cars that were not selected are inactive, so the root is switched on before its sweep
    // starts.
    SetActive(car->m_RootTransform, true);
    if (CarShowEffectTween* sweep = SweepOf(*car)) {
      std::weak_ptr<LobbyVehicleEntity> weak = car;
      // CreateCar switched the body's holes off; with needHideEffect they are switched on only
      // when the sweep has ended.
      sweep->Show(needHideEffect ? VoidDelegate::FromFunction([weak] {
        if (auto shown = weak.lock()) shown->ShowComponentHole(EComponent_Type::CT_VehicleBody, true);
      })
                                 : VoidDelegate());
    }
  }
  if (onChangeCarFinish) onChangeCarFinish();
}

// A null parent means the lobby's own car_pos, which brings the cars back from another place. The
// bool is not used.
void LobbySystem::SetLobbyCarParentTrans(bool, engine::GameObject* parent) {
  engine::GameObject* carParent = lobbyCarParentTrans.Get();
  if (!carParent) return;
  if (!parent) parent = ChildOf(lobbyModelRotTransform, "car_pos");
  if (!parent) return;
  carParent->transform().SetParent(&parent->transform(), true);
  // Local values refer to the new parent, so they are zeroed after the re-parenting; the scale is
  // not reset.
  carParent->transform().SetLocalPosition({0, 0, 0});
  carParent->transform().SetLocalEulerAngles({0, 0, 0});
}

// Works on all cars with a body, hidden ones included. The body object returns to its parent's
// origin first; height, suspension and the rigidbody's mode follow in that order.
void LobbySystem::SetLobbyCarKinematicAndPos(bool isKinematic) {
  for (const auto& car : m_LobbyVehicleEntities) {
    if (!car || !car->m_BodyComponent) continue;
    BodyComponent& body = *car->m_BodyComponent;
    if (engine::GameObject* view = body.Installed().m_ComponentGo.Get()) {
      view->transform().SetLocalPosition({0, 0, 0});
      view->transform().SetLocalEulerAngles({0, 0, 0});
    }
    car->AutoSetCarPosY(&body);
    car->SetWheelSuspensionDistanceToZero(isKinematic);
    if (engine::Rigidbody* rigid = body.m_Rigid.Get()) rigid->SetKinematic(isKinematic);
  }
}

void LobbySystem::SetLobbyPlayerEnable(bool isEnable) { SetActive(_lobbyPlayerParentTrans, isEnable); }

// Switches the common parent, so each car keeps its own active state and only the selected one
// reappears.
void LobbySystem::SetLobbyCarEnable(bool isEnable) { SetActive(lobbyCarParentTrans, isEnable); }

void LobbySystem::SetLobbyTransEnable(bool isEnable) {
  SetLobbyPlayerEnable(isEnable);
  SetLobbyCarEnable(isEnable);
}
