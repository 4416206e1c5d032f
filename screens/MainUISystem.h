#pragma once
// The main screen: the hub of the lobby. It shows the player's name, gold and
// diamonds and the most advanced chest with its timer, turns the lobby camera
// to the showroom car and leads to quick match, tournament, chests, the item
// bag and (by a tap on the shown car) the garage.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Values.h"
#include "framework/ui/BaseUISystem.h"

class LobbySystem;
class MainUIView;

class MainUISystem : public BaseUISystem {
 public:
  /// Takes the lobby, loads the panel and keeps its view, then shows the screen.
  void Init() override;
  void PreProcess(const engine::Values&) override {}
  /// Listens for the match reply, plays the main music, shows the panel, the character and the
  /// car parent on its spot, swings the camera to the Main preset in 1 s and fills the panel.
  void ShowUISystem() override;
  /// Stops listening; the panel goes off next frame (unless shown again meanwhile).
  void HideUISystem() override;
  void OnDestroy() override;

  /// The match reply hides the screen (the lobby opens the quick-match screen).
  void GE_EnterFastMatchListener(const engine::Values& values);
  /// Hides the chest display, then the screen.
  void HideMainUISystem();
  /// Asks the server for a match; the screen stays until the reply.
  void EnterQuickMatchUi();
  /// To the garage, opened from here.
  void EnterAssemblyUi();
  /// To the chest screen, opened from the lobby.
  void EnterLootUi();
  /// To the item bag.
  void EnterItemBag();
  /// To the item bag without hiding the chest display first.
  void EnterItemBagUI();

  engine::GameObject* Panel() const { return panel.Get(); }
  MainUIView* View() const;
  bool IsShown() const { return shown_; }

 private:
  engine::Handle<engine::GameObject> panel;
  engine::Handle<MainUIView> _mainUiView;
  std::weak_ptr<LobbySystem> _lobbySystem;
  bool shown_ = false;
};
