#include "screens/LoginUISystem.h"

#include "engine/log/Log.h"
#include "framework/core/ClientConstData.h"
#include "framework/core/ClientSettings.h"
#include "framework/core/GameManager.h"
#include "guide/BeginnerGuideSystem.h"
#include "net/NetSystem.h"

void LoginUISystem::Init() {
  panel = DynamicLoadObject(ClientConstData::LoginUI, nullptr, std::nullopt, true);
  ShowUISystem();
}

void LoginUISystem::ShowUISystem() {
  if (panel) panel->SetActive(true);
  if (GameManager* gm = GMR()) gm->BeginnerGuideSystem()->CheckGuideUIViewLoadedCallback("LoginUISystem", "");
}

void LoginUISystem::HideUISystem() {
  if (panel) panel->SetActive(false);
  if (GameManager* gm = GMR()) gm->BeginnerGuideSystem()->CheckGuideUIViewUnloadedCallback("LoginUISystem", "");
}

void LoginUISystem::OnDestroy() {
  if (panel) engine::GameObject::Destroy(panel.Get());
}

namespace {

template <class T>
void Send(const T& msg) {
  if (auto net = Atom::NetSystem()) net->SendMsg(msg);
}

}  // namespace

void LoginUISystem::SendServerListRep() {
  const ClientSettings& settings = ClientSettings::Current();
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
  Msg::CS_LOGIN_REQ_MSG_1000 msg;
  msg.set_accountid(accountText);
  Send(msg);
}

void LoginUISystem::HandleServerListRsp(const std::shared_ptr<const Msg::LC_SERVER_LIST_RSP_102>&) {}

void LoginUISystem::HandleLoginRspMsg(const std::shared_ptr<const Msg::SC_LOGIN_RESP_MSG_2000>& msg) {
  if (msg->roleid() < 1) {
    Msg::CS_CREATE_ROLE_MSG_1001 create;
    create.set_rolename(accountText);
    create.set_accountid(accountText);
    Send(create);
    return;
  }
  Msg::CS_ENTER_GAME_REQ_MSG_1002 enter;
  enter.set_roleid(msg->roleid());
  Send(enter);
}

void LoginUISystem::HandleCreateRoleRsp(const std::shared_ptr<const Msg::SC_CREATE_RESP_MSG_2001>& msg) {
  if (msg->state() != 1) {
    engine::Log::Error("创建角色失败, 原因为: " + msg->errortipsid());
    return;
  }
  Msg::CS_ENTER_GAME_REQ_MSG_1002 enter;
  enter.set_roleid(msg->roleid());
  Send(enter);
}
