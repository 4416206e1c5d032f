/*
 * Runs the screen between the lobby and a quick fight, where the player's car faces an opponent on
 * a small stage. The match message handed to PreProcess supplies the opponent and the price of
 * changing it, so it has to arrive before Init, which loads the stage and panel and shows the
 * screen. A new opponent is a round trip: ChangeEnemy blocks the buttons and sends the request,
 * HandleRefreshMatch sweeps the old car away, and RefreshMatch replaces it and lifts the block.
 * EnterBattlefield hands both cars to the battle after a short slide of the two figures. Delayed
 * calls and callbacks hold weak pointers, so they do nothing once the screen is gone.
 */
#include "screens/QuickMatchUISystem.h"

#include "battle/BattlefieldControlSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "framework/core/ClientConstData.h"
#include "framework/core/GameManager.h"
#include "framework/tween/ZmTweenPosition.h"
#include "framework/ui/PanelLookup.h"
#include "guide/BeginnerGuideSystem.h"
#include "battle/BattleSystem.h"
#include "lobby/LobbyVehicleEntity.h"
#include "net/Messages.h"
#include "net/NetSystem.h"
#include "screens/AssemblyUISystem.h"
#include "screens/LobbyLink.h"
#include "screens/MainUISystem.h"
#include "screens/QuickMatchUIView.h"
#include "state/CacheSystem.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/BodyView.h"
#include "vehicle/LogicSystem.h"

namespace {

using panel_lookup::SetLayerRecursively;
using panel_lookup::ChildAt;

constexpr const char* kClassName = "QuickMatchUISystem";
constexpr int kQuickMatchMusic = 30020;

/// The sweep effect on a showroom car's body, or none while the body is not built.
CarShowEffectTween* SweepOf(const std::shared_ptr<LobbyVehicleEntity>& car) {
  // The body can be missing at either step, as component or as view, so callers must be ready for
  // null and go on without the effect.
  if (!car || !car->m_BodyComponent) return nullptr;
  BodyView* body = car->m_BodyComponent->m_BodyView.Get();
  return body ? body->gameObject()->GetComponent<CarShowEffectTween>() : nullptr;
}

/// Slides a player figure from where it stands now to its place for the fight.
void SlideTo(ZmTweenPosition* tween, const engine::Vector3& to) {
  if (!tween) return;
  // Starts from the current position, so the figure does not jump even if it is already moving.
  // The end points are set before the reset, which puts the tween at its new beginning.
  tween->from = tween->value();
  tween->to = to;
  tween->duration = 0.5f;
  tween->ResetToBeginning();
  tween->PlayForward();
}

}  // namespace

std::weak_ptr<QuickMatchUISystem> QuickMatchUISystem::Self() {
  return std::static_pointer_cast<QuickMatchUISystem>(shared_from_this());
}

void QuickMatchUISystem::PreProcess(const engine::Values& values) {
  const MatchMsg* msg = engine::ValueAt<MatchMsg>(values, 0);
  // Without a message _matchCarMsg keeps its value; if it is still empty, InitEnemy builds no
  // opponent and ChangeEnemy returns at once.
  if (!msg || !*msg) return;
  _matchCarMsg = *msg;
  engine::Log::Info("QuickMatch target role id: " + std::to_string(_matchCarMsg->targetcarinfo().roleid()));
}

void QuickMatchUISystem::Init() {
  _lobbySystem = GetSystem<LobbySystem>();
  quickMatchScene = DynamicLoadObject(ClientConstData::QuickMatch);
  panel = DynamicLoadObject(ClientConstData::QuickMatchUI);
  // Stage and panel stay off while they are prepared. ShowUISystem turns the panel on at once and
  // the stage only half a second later.
  if (engine::GameObject* stage = quickMatchScene.Get()) stage->SetActive(false);
  engine::GameObject* panelGo = panel.Get();
  if (panelGo) panelGo->SetActive(false);
  _quickMatchUiView = panelGo ? panelGo->GetComponent<QuickMatchUIView>() : nullptr;
  if (QuickMatchUIView* view = _quickMatchUiView.Get()) {
    if (_matchCarMsg) view->UpdateInfoText(_matchCarMsg->changecost());
  }
  // These spots belong to the stage, so they are found after it is loaded. The cars hang under the
  // "rot" objects and the figures that slide before the fight under "playerMode".
  _myCarParentTrans = ChildAt(quickMatchScene, "myPos/rot");
  _enemyCarParentTrans = ChildAt(quickMatchScene, "enemyPos/rot");
  _myPlayerParentTrans = ChildAt(quickMatchScene, "myPos/playerMode");
  _enemyPlayerParentTrans = ChildAt(quickMatchScene, "enemyPos/playerMode");
  if (engine::GameObject* go = _myPlayerParentTrans.Get()) _myPlayerTween = go->GetComponent<ZmTweenPosition>();
  if (engine::GameObject* go = _enemyPlayerParentTrans.Get()) _enemyPlayerTween = go->GetComponent<ZmTweenPosition>();
  if (QuickMatchUIView* view = _quickMatchUiView.Get()) {
    AddView(view);
    if (auto cache = CacheSystem()) cache->PutOnUiCamera(panelGo);
  }
  ShowUISystem();
}

void QuickMatchUISystem::OnDestroy() {
  // The opponent hangs on a spot of the stage, so its entity is removed before the stage is
  // destroyed.
  if (_enemyCarEntity) RemoveEntity(_enemyCarEntity);
  _enemyCarEntity.reset();
  // The showroom cars may hang on the stage: give them back before it goes.
  lobby_link::SetLobbyCarParentTrans(_lobbySystem.get(), nullptr);
  if (engine::GameObject* go = quickMatchScene.Get()) engine::GameObject::Destroy(go);
  if (engine::GameObject* go = panel.Get()) engine::GameObject::Destroy(go);
}

void QuickMatchUISystem::ShowUISystem() {
  GameManager* gm = GMR();
  if (!gm) return;
  // Comes early because the delayed call below plays the sweep on the opponent. A later show keeps
  // the opponent already built.
  InitEnemy();
  gm->RegisterGlobalEvent(Global_Event::GE_UpdateMoneyData,
                          ParamsDelegate(this, &QuickMatchUISystem::GE_UpdateMoneyDataListener));
  gm->RegisterGlobalEvent(Global_Event::GE_ChangeBattleCar,
                          ParamsDelegate(this, &QuickMatchUISystem::GE_ChangeBattleCarListener));
  gm->PlayMusic(kQuickMatchMusic);
  std::weak_ptr<QuickMatchUISystem> self = Self();
  LobbySystem* lobby = _lobbySystem.get();
  // The lobby camera receives the gestures and passes them to OnDrag and OnTap here. The weak
  // pointers let the camera outlive this screen without keeping it alive.
  lobby_link::InitCamera(
      lobby, LobbyCameraEntity::LobbyCameraType::QuickMatchUi, std::static_pointer_cast<BaseSystem>(shared_from_this()),
      [self](const engine::DragGesture& g) {
        if (auto s = self.lock()) s->OnDrag(g);
      },
      [self](const engine::TapGesture& g) {
        if (auto s = self.lock()) s->OnTap(g);
      });
  lobby_link::ChangeTo(lobby, ClientConstData::QuickMatchTargetPos, ClientConstData::QuickMatchCameraPos,
                       ClientConstData::QuickMatchFieldOfView, 0.6f);
  lobby_link::SetLobbyPlayerEnable(lobby, false);
  if (engine::GameObject* go = panel.Get()) go->SetActive(true);
  auto cache = CacheSystem();
  QuickMatchUIView* view = _quickMatchUiView.Get();
  if (view && cache) view->InitMyData(cache->currentCarIndexSelected, lobby ? lobby->GetCurrentShowCar() : nullptr);
  // Waits 0.5 s of the 0.6 s camera flight before the car moves to the stage and the stage
  // appears, so the change falls near the end of the move.
  Invoke(VoidDelegate::FromFunction([self] {
           auto s = self.lock();
           if (!s) return;
           engine::GameObject* panelGo = s->panel.Get();
           // Left within the half second: the cars stay where the next screen wants them.
           if (!panelGo || !panelGo->ActiveSelf()) return;
           lobby_link::SetLobbyCarParentTrans(s->_lobbySystem.get(), s->_myCarParentTrans.Get());
           if (engine::GameObject* stage = s->quickMatchScene.Get()) stage->SetActive(true);
           // Played again although CreateEnemy already started it: on a first show the stage was
           // still off at that time.
           if (CarShowEffectTween* sweep = SweepOf(s->_enemyCarEntity)) lobby_link::PlaySweep(sweep, true);
         }),
         0.5f);
  if (view) view->updatePlayerData();
  gm->BeginnerGuideSystem()->CheckGuideUIViewLoadedCallback(kClassName, "");
}

void QuickMatchUISystem::HideUISystem() {
  GameManager* gm = GMR();
  if (!gm) return;
  gm->RemoveGlobalEvent(Global_Event::GE_UpdateMoneyData,
                        ParamsDelegate(this, &QuickMatchUISystem::GE_UpdateMoneyDataListener));
  gm->RemoveGlobalEvent(Global_Event::GE_ChangeBattleCar,
                        ParamsDelegate(this, &QuickMatchUISystem::GE_ChangeBattleCarListener));
  // A change of opponent still unanswered must not leave the panel dead for the next show.
  ReleaseRefreshBlock();
  if (engine::GameObject* go = panel.Get()) go->SetActive(false);
  if (engine::GameObject* go = quickMatchScene.Get()) go->SetActive(false);
  gm->BeginnerGuideSystem()->CheckGuideUIViewUnloadedCallback(kClassName, "");
}

// ---- the opponent ---------------------------------------------------------------------------

void QuickMatchUISystem::InitEnemy() {
  // Builds only when there is no opponent yet, so showing the screen again does not bring back the
  // one from the first message after a change. If an earlier build failed, the entity is still
  // empty and the next show tries again.
  if (!_enemyCarEntity && _matchCarMsg) CreateEnemy(_matchCarMsg->targetcarinfo());
}

// Turns the server's description into car data, then into an entity on the enemy spot, and finally
// fills the view. It expects the former entity to be removed already, as RefreshMatch does,
// because it overwrites _enemyCarEntity without removing anything.
void QuickMatchUISystem::CreateEnemy(const Msg::TARGET_CAR_INFO& info) {
  _enemyCarName = info.carname();
  auto logic = LogicSystem();
  _enemyCar = logic ? logic->CreateServerCar(info) : nullptr;
  // On failure _enemyCar is null and no entity is made; EnterBattlefield passes that null to
  // CanFightAgainst before a fight can start.
  if (!_enemyCar) {
    engine::Log::Error("QuickMatchUISystem: the opponent's car could not be built");
    return;
  }
  auto entity = std::make_shared<LobbyVehicleEntity>();
  // Data, type and parent are filled in before AddEntity, since the lines right after it already
  // look for the finished body.
  entity->guid = _enemyCar->guid;
  entity->m_VehicleType = VehicleEntity::Vehicle_Type::VT_Lobby;
  entity->m_createParentTrans = _enemyCarParentTrans;
  entity->carData = _enemyCar;
  _enemyCarEntity = entity;
  AddEntity(entity);
  if (entity->m_BodyComponent) {
    if (BodyView* body = entity->m_BodyComponent->m_BodyView.Get()) {
      engine::Transform& t = body->gameObject()->transform();
      // Position and rotation are zeroed relative to the parent spot first; AutoSetCarPosY then
      // sets the height, which a later reset would undo.
      t.SetLocalPosition({0, 0, 0});
      t.SetLocalEulerAngles({0, 0, 0});
      entity->AutoSetCarPosY(entity->m_BodyComponent.get());
      entity->SetWheelSuspensionDistanceToZero(false);
      // A tap on the opponent never opens the garage.
      const int layer = engine::LayerMask::NameToLayer("EnemyCar");
      // NameToLayer gives -1 for an unknown name, so 0 is a valid layer and the test is for at
      // least 0.
      if (layer >= 0) SetLayerRecursively(body->gameObject(), layer);
      else engine::Log::Warning("QuickMatchUISystem: no layer \"EnemyCar\"; the opponent keeps its layers");
      lobby_link::PlaySweep(body->gameObject()->GetComponent<CarShowEffectTween>(), true);
    }
  }
  // Runs even if the body is missing, so the names still appear.
  if (QuickMatchUIView* view = _quickMatchUiView.Get()) view->InitEnemyData(entity, _enemyCarName, _enemyCar->roleName);
}

void QuickMatchUISystem::ChangeEnemy() {
  auto cache = CacheSystem();
  if (!cache || !_matchCarMsg) return;
  // The price may use up the gold exactly: at a cost of 100, 99 gold gives the tip and 100 goes
  // through. This check only spares a request; no gold is taken here.
  if (cache->User.gold < _matchCarMsg->changecost()) {
    cache->ShowTips(kNoGoldTip);
    return;
  }
  // Set before the request goes out and lifted by ReleaseRefreshBlock, which is reached from the
  // reply, the time-out and HideUISystem.
  if (QuickMatchUIView* view = _quickMatchUiView.Get()) view->isForbidAllBt = true;
  engine::Log::Info("ChangeEnemy");
  Msg::CS_ROLE_FAST_MATCH_REFRESH_MSG_1403 msg;
  msg.set_carinstanceid(1);
  SendMsg(msg);
  // A refusal or a lost reply would otherwise leave every button dead, the back button too.
  const int request = ++_refreshRequest;
  std::weak_ptr<QuickMatchUISystem> self = Self();
  Invoke(VoidDelegate::FromFunction([self, request] {
           auto s = self.lock();
           if (!s || s->_refreshRequest != request) return;
           engine::Log::Warning("ChangeEnemy: no new opponent within " + std::to_string(int(kRefreshTimeout)) +
                                " s; the buttons answer again");
           s->ReleaseRefreshBlock();
         }),
         kRefreshTimeout);
}

void QuickMatchUISystem::ReleaseRefreshBlock() {
  // Raising the number makes a pending time-out stale, so it cannot lift the block of a later
  // request too early.
  ++_refreshRequest;
  if (QuickMatchUIView* view = _quickMatchUiView.Get()) view->isForbidAllBt = false;
}

// Lets the old car sweep out before it is replaced. The reply is not compared with the request
// number, so one that arrives after the time-out still brings its opponent.
void QuickMatchUISystem::HandleRefreshMatch(const std::shared_ptr<const Msg::SC_ROLE_FAST_MATCH_REFRESH_MSG_2403>& msg) {
  if (!msg) return;
  CarShowEffectTween* sweep = SweepOf(_enemyCarEntity);
  std::weak_ptr<QuickMatchUISystem> self = Self();
  // Holds the message by shared pointer, because the sweep may finish after the caller has let go
  // of it.
  auto refresh = [self, msg] {
    if (auto s = self.lock()) s->RefreshMatch(msg);
  };
  if (sweep) lobby_link::PlaySweep(sweep, false, refresh);
  else refresh();
}

void QuickMatchUISystem::RefreshMatch(const std::shared_ptr<const Msg::SC_ROLE_FAST_MATCH_REFRESH_MSG_2403>& msg) {
  engine::Log::Info("RefreshMatch target role id: " + std::to_string(msg->targetcarinfo().roleid()));
  if (_enemyCarEntity) RemoveEntity(_enemyCarEntity);
  _enemyCarEntity.reset();
  std::weak_ptr<QuickMatchUISystem> self = Self();
  // The new car is built on the next frame, after the old entity has been removed. Between the two
  // _enemyCarEntity is empty, which SweepOf and InitEnemy both allow for.
  Invoke(VoidDelegate::FromFunction([self, msg] {
           if (auto s = self.lock()) s->CreateEnemy(msg->targetcarinfo());
         }),
         0);
  if (QuickMatchUIView* view = _quickMatchUiView.Get()) view->OnChangeEnemy();
  // The answer has come, so the buttons work again without waiting for the new car to be built.
  ReleaseRefreshBlock();
}

// ---- the player's car -----------------------------------------------------------------------

void QuickMatchUISystem::ChangeMyCar(int index) {
  auto cache = CacheSystem();
  // Choosing the car already selected ends here, which also keeps a battle-car event for the
  // current car from loading it again.
  if (!cache || index == cache->currentCarIndexSelected) return;
  std::weak_ptr<QuickMatchUISystem> self = Self();
  // The view is filled in the callback, not right after the call, and reads the selected index
  // from the cache at that time, so it shows the selection as it then stands.
  lobby_link::SelectCar(_lobbySystem.get(), index, [self] {
    auto s = self.lock();
    auto c = AtomUI::CacheSystem();
    if (!s || !c) return;
    if (QuickMatchUIView* view = s->_quickMatchUiView.Get())
      view->InitMyData(c->currentCarIndexSelected, s->_lobbySystem ? s->_lobbySystem->GetCurrentShowCar() : nullptr);
  });
}

void QuickMatchUISystem::GE_ChangeBattleCarListener(const engine::Values&) {
  // The view hears of the change even when the car on show stays the same; ChangeMyCar alone
  // decides whether to switch it.
  if (QuickMatchUIView* view = _quickMatchUiView.Get()) view->GE_ChangeBattleCarListener();
  auto cache = CacheSystem();
  if (!cache) return;
  if (auto car = cache->GetBattleCar()) ChangeMyCar(car->index);
}

void QuickMatchUISystem::GE_UpdateMoneyDataListener(const engine::Values&) { InitData(); }

void QuickMatchUISystem::InitData() {
  if (QuickMatchUIView* view = _quickMatchUiView.Get()) view->updatePlayerData();
}

// ---- leaving ---------------------------------------------------------------------------------

void QuickMatchUISystem::BackToMainUi() {
  GameManager* gm = GMR();
  if (!gm) return;
  // Hiding comes first, so this screen's listeners and button block are gone before the main
  // screen sets its own music and camera.
  gm->HideUISystem<QuickMatchUISystem>();
  gm->ShowUISystem<MainUISystem>();
}

void QuickMatchUISystem::EnterAssemblyUi() {
  GameManager* gm = GMR();
  if (!gm) return;
  gm->HideUISystem<QuickMatchUISystem>();
  gm->ShowUISystem<AssemblyUISystem>(engine::Values{1 /* OpenAssmblyUiType QuickMatchUi */});
}

// Gives false with nothing started if either car is unfit, and true once the fight is scheduled.
// The checks stand before the slides and the input block, so a refusal leaves the screen usable.
bool QuickMatchUISystem::EnterBattlefield(int id) {
  auto cache = CacheSystem();
  std::shared_ptr<VehicleData> myCar = cache ? cache->GetBattleCar() : nullptr;
  // No fight without a car to drive: a blocked screen over a fight of nothing would follow.
  if (!myCar || !myCar->bodyData) {
    if (cache) cache->ShowTips(kNoCarTip);
    return false;
  }
  if (!BattleSystem::CanFightAgainst(_enemyCar)) return false;
  SlideTo(_myPlayerTween.Get(), MyPlayerEndPos);
  SlideTo(_enemyPlayerTween.Get(), EnemyPlayerEndPos);
  // The cache needs no test here: myCar came from it and is known to be set.
  cache->ForbidForClick(1000, 0.2f, false);
  std::weak_ptr<QuickMatchUISystem> self = Self();
  // The one-second wait leaves room for the 0.5 s slides. The player's car is the one fetched at
  // the call, while the opponent is read from the screen when the wait ends.
  Invoke(VoidDelegate::FromFunction([self, id, myCar] {
           // The screen gone (back to the login, say) takes its fight with it.
           auto s = self.lock();
           GameManager* gm = GMR();
           if (!s || !gm) return;
           s->_battleValues = engine::Values{id, myCar, s->_enemyCar};
           gm->AddSystem<BattlefieldControlSystem>(s->_battleValues);
         }),
         1.0f);
  return true;
}

// ---- gestures from the lobby camera -----------------------------------------------------------

void QuickMatchUISystem::OnDrag(const engine::DragGesture& gesture) {
  if (QuickMatchUIView* view = _quickMatchUiView.Get()) view->OnDrag(gesture);
}

void QuickMatchUISystem::OnTap(const engine::TapGesture& gesture) {
  if (QuickMatchUIView* view = _quickMatchUiView.Get()) view->OnTap(gesture);
}
