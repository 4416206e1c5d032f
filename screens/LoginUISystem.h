#pragma once
// The login screen system: loads its panel and shows it, connects to the game server and
// signs in with the typed account, creating the role when the account has none.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "framework/ui/BaseUISystem.h"
#include "net/MsgFwd.h"

class LoginUISystem : public BaseUISystem {
 public:
  /// Loads the panel, then shows the screen.
  void Init() override;
  /// Activates the panel and tells the guide.
  void ShowUISystem() override;
  /// Deactivates the panel and tells the guide.
  void HideUISystem() override;
  void OnDestroy() override;

  engine::GameObject* Panel() const { return panel.Get(); }

  /// Connects to the game server of the run-time settings; sends no server-list request.
  void SendServerListRep();
  /// Signs in with the typed account once connected; a failure is only logged.
  void OnConnectCallback(bool success);
  /// The server list is received and not acted on.
  void HandleServerListRsp(const std::shared_ptr<const Msg::LC_SERVER_LIST_RSP_102>& msg);
  /// Creates a role when the account has none, else enters the game with it.
  void HandleLoginRspMsg(const std::shared_ptr<const Msg::SC_LOGIN_RESP_MSG_2000>& msg);
  /// Enters the game with the new role, or logs why it could not be created.
  void HandleCreateRoleRsp(const std::shared_ptr<const Msg::SC_CREATE_RESP_MSG_2001>& msg);

  /// The account text typed on the screen.
  std::string accountText;

 private:
  engine::Handle<engine::GameObject> panel;
};
