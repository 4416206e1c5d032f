/*
 * Drives the lobby hub: it loads the panel once, then turns it on and off as the player moves
 * between screens. Init ends by showing the screen, so the panel and its view must be in place
 * before ShowUISystem fills them from the cache. The match-reply listener goes on with each show
 * and comes off on hiding and on destruction. The ways to the garage, the chests and the item bag
 * hide this screen first and then ask the GameManager for the next one; quick match only sends a
 * request and leaves the hiding to the reply.
 */
#include "screens/MainUISystem.h"

#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "framework/core/ClientConstData.h"
#include "framework/core/GameManager.h"
#include "guide/BeginnerGuideSystem.h"
#include "lobby/LobbyCameraEntity.h"
#include "lobby/LobbySystem.h"
#include "screens/AssemblyUISystem.h"
#include "screens/ItemBagUISystem.h"
#include "screens/LootUISystem.h"
#include "screens/MainUIView.h"
#include "state/CacheSystem.h"
#include "vehicle/LogicSystem.h"

namespace {

// The main screen's camera: orbiting about the showroom's pivot, horizontally only, at most
// 35 pixels of drag a frame, 5 degrees per pixel-second.
constexpr float kDragMoveSpeed = 5;
constexpr float kMinAngle = 0;
constexpr float kLimitXMoveSpeed = 35;
constexpr float kMoveSeconds = 1;
constexpr int kMainMusic = 30000;

}  // namespace

void MainUISystem::Init() {
  _lobbySystem = GetSystem<LobbySystem>();
  panel = DynamicLoadObject(ClientConstData::MainUI, nullptr, std::nullopt, true);
  if (engine::GameObject* go = panel.Get()) {
    // The panel may lack the view component, so later uses of this handle test it for null.
    _mainUiView = go->GetComponent<MainUIView>();
    if (MainUIView* view = _mainUiView.Get()) AddView(view);
    if (auto cache = CacheSystem()) cache->PutOnUiCamera(go);
  }
  ShowUISystem();
}

MainUIView* MainUISystem::View() const { return _mainUiView.Get(); }

void MainUISystem::ShowUISystem() {
  GameManager* gm = GMR();
  if (!gm) return;
  // Shown again while shown (a screen that closes onto it): still one listener.
  if (shown_) gm->RemoveGlobalEvent(Global_Event::GE_EnterFastMatch, ParamsDelegate(this, &MainUISystem::GE_EnterFastMatchListener));
  shown_ = true;
  gm->RegisterGlobalEvent(Global_Event::GE_EnterFastMatch, ParamsDelegate(this, &MainUISystem::GE_EnterFastMatchListener));
  gm->PlayMusic(kMainMusic);
  if (engine::GameObject* go = panel.Get()) go->SetActive(true);
  if (auto lobby = _lobbySystem.lock()) {
    lobby->SetLobbyPlayerEnable(true);
    lobby->SetLobbyCarParentTrans(false, nullptr);
    if (auto camera = lobby->LobbyCamera()) {
      // InitCamera comes before ChangeTo, so the drag limits and pivot of this screen are set when
      // the move to its preset begins.
      camera->InitCamera(LobbyCameraEntity::LobbyCameraType::MainUi, std::static_pointer_cast<BaseSystem>(shared_from_this()),
                         kLimitXMoveSpeed, true, lobby->lobbyModelRotTransform.Get(), kDragMoveSpeed, kMinAngle);
      camera->ChangeTo(ClientConstData::MainTargetPos, ClientConstData::MainCameraPos, ClientConstData::MainFieldOfView,
                       kMoveSeconds, false);
    }
  }
  // Filled again on each show, because gold, diamonds and chests can change while another screen
  // is open. InitBoxsData also brings back the chest display that PreHideMainUi turned off.
  if (MainUIView* view = _mainUiView.Get()) {
    view->InitPlayerData();
    view->InitBoxsData();
  }
  gm->BeginnerGuideSystem()->CheckGuideUIViewLoadedCallback("MainUISystem", "");
}

void MainUISystem::HideUISystem() {
  GameManager* gm = GMR();
  if (!gm) return;
  // Cleared before the delayed call below is queued: a hide followed by a show in the same frame
  // sets it back to true, and the call then leaves the panel on.
  shown_ = false;
  gm->RemoveGlobalEvent(Global_Event::GE_EnterFastMatch, ParamsDelegate(this, &MainUISystem::GE_EnterFastMatchListener));
  // Off next frame, unless the screen was shown again meanwhile.
  std::weak_ptr<MainUISystem> self = std::static_pointer_cast<MainUISystem>(shared_from_this());
  // Captures a weak pointer, so the waiting call neither keeps a destroyed screen alive nor
  // touches it.
  Invoke(VoidDelegate::FromFunction([self] {
           auto screen = self.lock();
           if (!screen || screen->shown_) return;
           if (engine::GameObject* go = screen->panel.Get()) go->SetActive(false);
         }),
         0);
  gm->BeginnerGuideSystem()->CheckGuideUIViewUnloadedCallback("MainUISystem", "");
}

void MainUISystem::OnDestroy() {
  if (GameManager* gm = GMR())
    gm->RemoveGlobalEvent(Global_Event::GE_EnterFastMatch, ParamsDelegate(this, &MainUISystem::GE_EnterFastMatchListener));
  if (engine::GameObject* go = panel.Get()) engine::GameObject::Destroy(go);
}

void MainUISystem::GE_EnterFastMatchListener(const engine::Values&) { HideMainUISystem(); }

void MainUISystem::HideMainUISystem() {
  // The chest display needs its own call here, since HideUISystem leaves the panel active until
  // the next frame.
  if (MainUIView* view = _mainUiView.Get()) view->PreHideMainUi();
  if (GameManager* gm = GMR()) gm->HideUISystem<MainUISystem>();
}

void MainUISystem::EnterQuickMatchUi() {
  // Without a LogicSystem no request goes out, and the screen simply stays as it is.
  if (auto logic = LogicSystem()) logic->SendFastMatchMsg(1);
}

void MainUISystem::EnterAssemblyUi() {
  HideMainUISystem();
  if (GameManager* gm = GMR()) gm->ShowUISystem<AssemblyUISystem>({AssemblyUISystem::OpenAssmblyUiType::MainUi});
}

void MainUISystem::EnterLootUi() {
  HideMainUISystem();
  if (GameManager* gm = GMR()) gm->ShowUISystem<LootUISystem>({LootUISystem::EnterType::FromLobby});
}

void MainUISystem::EnterItemBag() {
  HideMainUISystem();
  if (GameManager* gm = GMR()) gm->ShowUISystem<ItemBagUISystem>();
}

void MainUISystem::EnterItemBagUI() {
  if (GameManager* gm = GMR()) {
    gm->HideUISystem<MainUISystem>();
    gm->ShowUISystem<ItemBagUISystem>();
  }
}
