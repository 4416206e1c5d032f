#pragma once
// The panel of the main screen: the player's texts, the chest on display with
// its timer, and the buttons to the other screens.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/BaseUIView.h"

class LobbySystem;
class MainUISystem;
class MyChest;

class MainUIView : public BaseUIView {
 public:
  /// Seconds a click on quick match or tournament blocks every input.
  static constexpr float kRequestBlock = 1.0f;

  /// Takes the system.
  void InitSystem(BaseSystem* system) override;
  /// Takes the lobby, looks up the children and binds the buttons.
  void ZmInit() override;

  /// Gold, diamonds and name of the role.
  void InitPlayerData();
  /// Shows the most advanced chest: highest status first, then the highest slot.
  void InitBoxsData();
  /// The unlocking chest's timer, once a second while such a chest is on display.
  void UpdateChestUnlockingTime();
  /// Hides the chest display.
  void PreHideMainUi();
  void InitData();
  void InitQuickMatchData() {}

  void OnQuickMatchBtnClick(const ClickData& data);
  void OnLootBtnClick(const ClickData& data);
  void OnTournamentBtnClick(const ClickData& data);
  void OnItemBagBtnClick(const ClickData& data);
  void OnResearchBtnClick(const ClickData& data);

  /// The chest on display, or none.
  const std::shared_ptr<MyChest>& NowShowChest() const { return _nowShowChest; }
  /// The chest model on display, or none.
  engine::GameObject* BoxModel() const { return _boxGo.Get(); }

 private:
  std::weak_ptr<MainUISystem> _mainUiSystem;
  std::weak_ptr<LobbySystem> _lobbySystem;
  engine::Handle<engine::Text> _moneyCountText;
  engine::Handle<engine::Text> _diamondCountText;
  engine::Handle<engine::Text> _playerNameText;
  engine::Handle<engine::GameObject> _boxParentGo;
  engine::Handle<engine::GameObject> _boxEmptyGo;
  engine::Handle<engine::GameObject> _boxUnlockedGo;
  engine::Handle<engine::GameObject> _boxUnlockingGo;
  engine::Handle<engine::GameObject> _boxlockedGo;
  engine::Handle<engine::Text> _boxLockingTimeText;
  engine::Handle<engine::Text> _boxLockedTimeText;
  engine::Handle<engine::Text> _boxCountText;
  std::shared_ptr<MyChest> _nowShowChest;
  engine::Handle<engine::GameObject> _boxGo;
};
