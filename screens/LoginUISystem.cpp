/*
 * Drives the login from panel to lobby as a chain in which each reply triggers the next request.
 * SendServerListRep connects, a successful connect sends the login request, and the login reply
 * leads to the enter-game request, directly or after a role has been created. The chain then rests
 * until GE_LoadScene_Finished arrives, which loads the lobby scene and swaps this system for
 * LobbySystem. ShowUISystem has to run first, since it registers the listener for that event.
 */
#include "screens/LoginUISystem.h"

#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "framework/core/ClientConstData.h"
#include "framework/core/ClientSettings.h"
#include "framework/core/GameManager.h"
#include "guide/BeginnerGuideSystem.h"
#include "lobby/LobbySystem.h"
#include "net/NetSystem.h"
#include "screens/LoginUIView.h"
#include "state/CacheSystem.h"

void LoginUISystem::Init() {
  panel = DynamicLoadObject(ClientConstData::LoginUI, nullptr, std::nullopt, true);
  if (engine::GameObject* go = panel.Get()) {
    _loginUiView = go->GetComponent<LoginUIView>();
    if (auto cache = CacheSystem()) cache->PutOnUiCamera(go);
  }
  ShowUISystem();
}

void LoginUISystem::ShowUISystem() {
  GameManager* gm = GMR();
  if (!gm) return;
  gm->RegisterGlobalEvent(Global_Event::GE_LoadScene_Finished, ParamsDelegate(this, &LoginUISystem::OnLoadSceneFinished));
  gm->BeginnerGuideSystem()->CheckGuideUIViewLoadedCallback("LoginUISystem", "");
}

void LoginUISystem::HideUISystem() {
  GameManager* gm = GMR();
  if (!gm) return;
  gm->RemoveGlobalEvent(Global_Event::GE_LoadScene_Finished, ParamsDelegate(this, &LoginUISystem::OnLoadSceneFinished));
  gm->BeginnerGuideSystem()->CheckGuideUIViewUnloadedCallback("LoginUISystem", "");
}

void LoginUISystem::OnDestroy() {
  // The panel was loaded by Init and belongs to this system, so it goes with it.
  if (panel) engine::GameObject::Destroy(panel.Get());
}

void LoginUISystem::SendServerListRep() {
  const ClientSettings& settings = ClientSettings::Current();
  // The connect result may come after this system has been removed. The callback holds a weak
  // pointer, so a late result is dropped and does not keep the system alive.
  std::weak_ptr<LoginUISystem> self = std::static_pointer_cast<LoginUISystem>(shared_from_this());
  auto net = NetSystem();
  if (!net) return;
  net->ConnectServer(settings.serverHost, settings.serverPort, [self](bool success) {
    if (auto screen = self.lock()) screen->OnConnectCallback(success);
  });
}

void LoginUISystem::OnConnectCallback(bool success) {
  if (!success) {
    engine::Log::Info("OnConnectCallback fail");
    return;
  }
  engine::Log::Info("OnConnectCallback successful");
  SendLoginReq();
}

void LoginUISystem::SendLoginReq() {
  Msg::CS_LOGIN_REQ_MSG_1000 msg;
  msg.set_accountid(accountText);
  SendMsg(msg);
}

void LoginUISystem::HandleServerListRsp(const std::shared_ptr<const Msg::LC_SERVER_LIST_RSP_102>&) {}

void LoginUISystem::HandleLoginRspMsg(const std::shared_ptr<const Msg::SC_LOGIN_RESP_MSG_2000>& msg) {
  // A role id below 1 means the account has no role: 0 creates one, 7 enters the game with role 7.
  if (msg->roleid() < 1) SendCreateRoleMsg();
  else SendEnterGameReq(msg->roleid());
}

void LoginUISystem::SendCreateRoleMsg() {
  Msg::CS_CREATE_ROLE_MSG_1001 create;
  create.set_rolename(accountText);
  create.set_accountid(accountText);
  SendMsg(create);
}

void LoginUISystem::HandleCreateRoleRsp(const std::shared_ptr<const Msg::SC_CREATE_RESP_MSG_2001>& msg) {
  // State 1 is the one success value; with another state the sign-in stops here and no enter-game
  // request goes out.
  if (msg->state() != 1) {
    engine::Log::Error("创建角色失败, 原因为: " + msg->errortipsid());
    return;
  }
  SendEnterGameReq(msg->roleid());
}

void LoginUISystem::SendEnterGameReq(std::int32_t roleID) {
  Msg::CS_ENTER_GAME_REQ_MSG_1002 enter;
  enter.set_roleid(roleID);
  SendMsg(enter);
}

void LoginUISystem::OnLoadSceneFinished(const engine::Values&) { LoadScene(); }

void LoginUISystem::LoadScene() {
  // A second car list before the lobby has loaded must not start a second load.
  if (_lobbyLoading) return;
  // Never cleared again, so one instance starts at most one lobby load.
  _lobbyLoading = true;
  SetLoginStatus(kEnteringStatus);
  std::weak_ptr<LoginUISystem> self = std::static_pointer_cast<LoginUISystem>(shared_from_this());
  // The status text is set before this deferred call. The system is locked anew at each stage,
  // because it may be gone when the call runs or when the scene has loaded.
  Invoke(VoidDelegate::FromFunction([self] {
           auto screen = self.lock();
           GameManager* gm = GMR();
           if (!screen || !gm) return;
           gm->LoadSceneAsync(ClientConstData::LobbyScene, GameManager::OnLoadSceneCompleted::FromFunction([self] {
                                if (auto loaded = self.lock()) loaded->OnLobbyLoaded();
                              }));
         }),
         0);
}

void LoginUISystem::OnLobbyLoaded() {
  GameManager* gm = GMR();
  if (!gm) return;
  auto cache = CacheSystem();
  gm->BeginnerGuideSystem()->InitEvent(cache ? cache->User.activeBeginnerEventID : 0);
  // Drops the manager's hold on this system; the caller's locked pointer keeps the object alive
  // until this method returns.
  gm->RemoveSystem<LoginUISystem>();
  gm->AddSystem<LobbySystem>();
}

void LoginUISystem::SetLoginStatus(const std::string& statusInfo) {
  if (LoginUIView* view = _loginUiView.Get()) view->SetLoginInfo(statusInfo);
}
