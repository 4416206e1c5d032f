#pragma once
// The quick-match screen: between the server finding an opponent and the fight. On a
// small stage beside the lobby it shows the player's showroom car and the opponent's car
// with their hit points, attack and names; the player may turn either car, switch the
// battle car among the garage slots, pay gold for another opponent, open the garage by
// tapping the own car, go back to the main screen or start the fight.
#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Values.h"
#include "engine/input/Gestures.h"
#include "engine/math/Math.h"
#include "framework/tween/ZmTweenPosition.h"
#include "framework/ui/BaseUISystem.h"
#include "net/MsgFwd.h"
#include "screens/QuickMatchUIView.h"

class LobbySystem;
class LobbyVehicleEntity;
class VehicleData;

class QuickMatchUISystem : public BaseUISystem {
 public:
  using MatchMsg = std::shared_ptr<const Msg::SC_ROLE_FAST_MATCH_JOIN_MSG_2400>;

  /// Where the stage figures walk to at the start of a fight (stage units).
  static constexpr engine::Vector3 MyPlayerEndPos{2.81f, 0.0f, -0.24f};
  static constexpr engine::Vector3 EnemyPlayerEndPos{-2.81f, 0.0f, -0.24f};
  /// The battlefield of a quick match.
  static constexpr int kBattlefieldId = 1001;
  /// Seconds after which an unanswered change of opponent gives the buttons back.
  static constexpr float kRefreshTimeout = 5.0f;
  static constexpr const char* kNoGoldTip = "穷光蛋就不要想刷新了";
  static constexpr const char* kNoCarTip = "您还未装配此车";

  /// Loads the stage and the panel (both inactive), writes the change price, adds the view and
  /// shows the screen.
  void Init() override;
  /// values[0]: the match message; another first value is ignored.
  void PreProcess(const engine::Values& values) override;
  void ShowUISystem() override;
  void HideUISystem() override;
  /// Removes the opponent's car and the stage and panel objects.
  void OnDestroy() override;

  /// The 2403 reply: the shown opponent sweeps out, then the new one is built.
  void HandleRefreshMatch(const std::shared_ptr<const Msg::SC_ROLE_FAST_MATCH_REFRESH_MSG_2403>& msg);
  /// Pays for a new opponent (1403) when the gold covers the price; buttons are blocked until the
  /// reply, or kRefreshTimeout seconds, or the screen hides.
  void ChangeEnemy();
  void RefreshMatch(const std::shared_ptr<const Msg::SC_ROLE_FAST_MATCH_REFRESH_MSG_2403>& msg);
  void InitEnemy();
  void CreateEnemy(const Msg::TARGET_CAR_INFO& info);
  /// Starts the fight on level id one second later, with the battle car and the opponent's car;
  /// without a battle car (or one without a body) only the tip "您还未装配此车" shows.
  /// False when the fight was not started.
  bool EnterBattlefield(int id);
  void ChangeMyCar(int index);
  void BackToMainUi();
  void EnterAssemblyUi();
  void GE_UpdateMoneyDataListener(const engine::Values& args);
  void GE_ChangeBattleCarListener(const engine::Values& args);
  void OnDrag(const engine::DragGesture& gesture);
  void OnTap(const engine::TapGesture& gesture);
  void InitData();

  QuickMatchUIView* View() const { return _quickMatchUiView.Get(); }
  engine::GameObject* Stage() const { return quickMatchScene.Get(); }
  engine::GameObject* Panel() const { return panel.Get(); }
  const MatchMsg& MatchCarMsg() const { return _matchCarMsg; }
  const std::shared_ptr<VehicleData>& EnemyCar() const { return _enemyCar; }
  const std::shared_ptr<LobbyVehicleEntity>& EnemyCarEntity() const { return _enemyCarEntity; }
  /// What the fight was handed: [level id, the player's car, the opponent's car]; empty before.
  const engine::Values& BattleValues() const { return _battleValues; }

  /// Anchors of the two cars; the guide points at them.
  engine::Handle<engine::GameObject> _myCarParentTrans;
  engine::Handle<engine::GameObject> _enemyCarParentTrans;

 private:
  std::weak_ptr<QuickMatchUISystem> Self();
  void ReleaseRefreshBlock();

  std::shared_ptr<LobbySystem> _lobbySystem;
  engine::Handle<QuickMatchUIView> _quickMatchUiView;
  engine::Handle<engine::GameObject> panel;
  engine::Handle<engine::GameObject> quickMatchScene;
  std::shared_ptr<LobbyVehicleEntity> _enemyCarEntity;
  std::shared_ptr<VehicleData> _enemyCar;
  std::string _enemyCarName;
  engine::Handle<engine::GameObject> _myPlayerParentTrans;
  engine::Handle<engine::GameObject> _enemyPlayerParentTrans;
  engine::Handle<ZmTweenPosition> _myPlayerTween;
  engine::Handle<ZmTweenPosition> _enemyPlayerTween;
  MatchMsg _matchCarMsg;
  engine::Values _battleValues;
  /// Counts the changes of opponent asked for, so a time-out lifts only its own block.
  int _refreshRequest = 0;
};
