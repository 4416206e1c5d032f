#pragma once
// The login screen system: loads its panel and shows it, connects to the game server and
// signs in with the typed account, creating the role when the account has none, enters the
// game and, once the server has sent the cars, loads the lobby scene and hands over to the
// lobby.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Values.h"
#include "framework/ui/BaseUISystem.h"
#include "net/MsgFwd.h"
#include "screens/LoginUIView.h"


class LoginUISystem : public BaseUISystem {
 public:
  static constexpr const char* kEnteringStatus = "正在进入游戏...";

  /// Loads the panel and keeps its view, then shows the screen.
  void Init() override;
  /// Listens for the car list and tells the guide.
  void ShowUISystem() override;
  /// Stops listening and tells the guide.
  void HideUISystem() override;
  void OnDestroy() override;

  engine::GameObject* Panel() const { return panel.Get(); }
  LoginUIView* View() const { return _loginUiView.Get(); }

  /// Connects to the game server of the run-time settings; sends no server-list request.
  void SendServerListRep();
  /// Signs in with the account once connected; a failure is only logged.
  void OnConnectCallback(bool success);
  void SendLoginReq();
  /// The server list is received and not acted on.
  void HandleServerListRsp(const std::shared_ptr<const Msg::LC_SERVER_LIST_RSP_102>& msg);
  /// Creates a role when the account has none, else enters the game with it.
  void HandleLoginRspMsg(const std::shared_ptr<const Msg::SC_LOGIN_RESP_MSG_2000>& msg);
  /// Creates a role named after the account.
  void SendCreateRoleMsg();
  /// Enters the game with the new role, or logs why it could not be created.
  void HandleCreateRoleRsp(const std::shared_ptr<const Msg::SC_CREATE_RESP_MSG_2001>& msg);
  void SendEnterGameReq(std::int32_t roleID);
  /// The car-list listener: loads the lobby.
  void OnLoadSceneFinished(const engine::Values& values);
  /// Shows the entering status and loads "LobbyScene" in the next frame; then starts the guide,
  /// removes this screen and adds the lobby. A second call while the lobby loads does nothing.
  void LoadScene();
  void SetLoginStatus(const std::string& statusInfo);
  void EnterLobby() {}

  /// The account of the sign-in: the input's text at the sign-in click.
  std::string accountText;

 private:
  void OnLobbyLoaded();

  engine::Handle<engine::GameObject> panel;
  engine::Handle<LoginUIView> _loginUiView;
  bool _lobbyLoading = false;
};
