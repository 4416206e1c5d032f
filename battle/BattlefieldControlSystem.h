#pragma once
// The battlefield script runner: plays the script of one level. Events wait
// for a condition and then run a behaviour group; each row of a group goes, by
// its logic id, to one of the behaviour handlers (battle/BattlefieldBehaviors.cpp).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleSystem.h"
#include "framework/core/BaseSystem.h"
#include "tables/level/LevelTables.h"
#include "vehicle/VehicleData.h"

namespace engine {
class TimelinePlayer;
}
class BattlefieldEvent;
class BaseUIItem;

class BattlefieldControlSystem : public BaseSystem {
 public:
  /// The behaviour kinds (a row's behaviorLogicID).
  enum class BehaviorType : int {
    Invaild = 0,
    UiControl = 1,
    LoadScene = 2,
    PlayMusic = 3,
    PlaySound = 4,
    PlayCg = 5,
    StartBattle = 6,
    CameraControl = 7,
    PlayCameraAnimation = 8,
    PauseCameraAnimation = 9,
    BreakCameraAnimation = 10,
    ProgressControl = 11,
    ComponentControl = 12,
    AddEvent = 13,
    EnterTemporaryBattlefield = 14,
    WinStatus = 15,
    AddDieList = 16,
    LoadPlayers = 17,
    NarrowDown = 18,
    SlingShot = 19,
    StopWatchCountdown = 20,
    StopWatchInit = 21,
    ChampionResult = 22,
    ChampionShowInfo = 23,
  };
  using BehaviorDelegate = engine::Delegate<void(const Copy_Behavior&)>;

  /// Fills the dispatch table and starts the battlefield's first event.
  void Init() override;
  /// Updates the live events, then stops the script's stopwatches outside Ready and InGame.
  void Update() override;
  void FixedUpdate() override {}
  /// [0] the battlefield id (int), [1] the player's car, [2] the opponent's car (VehicleData),
  /// [3] optional: the running fight to use.
  void PreProcess(const engine::Values& values) override;

  /// Runs the rows of the group that belong to this battlefield, in table order.
  void Step2NextGroup(int groupId);
  void AddEvent(const std::shared_ptr<BattlefieldEvent>& event);
  void RemoveEvent(const BattlefieldEvent* event);
  /// Removes the first live event of that id.
  void RemoveEventById(int id);
  const std::vector<std::shared_ptr<BattlefieldEvent>>& Events() const { return _eventList; }
  /// The dispatch table by kind (filled by Init).
  std::map<BehaviorType, BehaviorDelegate>& BehaviorDic() { return _behaviorDic; }

  /// The common bad-argument line: "行为配置错误！behaviorGroup<group> behaviorId<logic id><suffix>".
  static std::string BehaviorErrorText(const Copy_Behavior& row, const std::string& suffix, bool shortPrefix = false);
  /// The suffix naming argument column n: " [BehaviorArg<n>] ERROR！".
  static std::string ArgSuffix(int n);
  /// Argument column n (0 to 18) of the row.
  static const ZmText& ArgCell(const Copy_Behavior& row, int n);
  static ZmText& ArgCell(Copy_Behavior& row, int n) {
    return const_cast<ZmText&>(ArgCell(static_cast<const Copy_Behavior&>(row), n));
  }

  // The behaviour handlers.
  void HandleUiControl(const Copy_Behavior& row);
  void HandleLoadScene(const Copy_Behavior& row);
  void HandlePlayMusic(const Copy_Behavior& row);
  void HandlePlaySound(const Copy_Behavior& row);
  void HandlePlayCg(const Copy_Behavior& row);
  void HandleStartBattle(const Copy_Behavior& row);
  void HandleCameraControl(const Copy_Behavior& row);
  void HandlePlayCameraAnimation(const Copy_Behavior& row);
  void HandlePauseCameraAnimation(const Copy_Behavior& row);
  void HandleBreakCameraAnimation(const Copy_Behavior& row);
  void HandleProgressControl(const Copy_Behavior& row);
  void HandleComponentControl(const Copy_Behavior& row);
  void HandleAddEvent(const Copy_Behavior& row);
  void HandleEnterTemporaryBattlefield(const Copy_Behavior& row);
  void HandleWinStatus(const Copy_Behavior& row);
  void HandleAddDieList(const Copy_Behavior& row);
  void HandleLoadPlayers(const Copy_Behavior& row);
  void HandleNarrowDown(const Copy_Behavior& row);
  void HandleSlingShot(const Copy_Behavior& row);
  void HandleStopWatchCountdown(const Copy_Behavior& row);
  void HandleStopWatchInit(const Copy_Behavior& row);
  void HandleChampionResult(const Copy_Behavior& row);
  void HandleChampionShowInfo(const Copy_Behavior& row);

  /// The running fight (none until the battle scene has loaded).
  std::shared_ptr<BattleSystem> battleSystem;
  std::int32_t _battlefieldId = 0;
  std::shared_ptr<VehicleData> _myCar;
  std::shared_ptr<VehicleData> _enemyCar;
  /// The cut-scene player of the battle scene (none before it has loaded).
  engine::Handle<engine::TimelinePlayer> myPlayableDirector;
  /// Written by the tournament callers right after adding the runner.
  BattleSystem::ChampionBattleInfo championInfo;
  BattleSystem::BattleType battleType = BattleSystem::BattleType::QuickBattle;
  /// Raised by the slingshot: when the launch begins, and when it is over.
  bool isSlingShotFinish = false;
  bool isSlingShotDone = false;
  /// The stopwatches StopWatchInit had to create (not owned).
  std::vector<engine::Handle<BaseUIItem>> UIItems;

 private:
  /// Logs the line for a handler that needs the running fight before it exists; true when it is missing.
  bool NoBattle(const Copy_Behavior& row);
  /// The same for the cut-scene player.
  bool NoDirector(const Copy_Behavior& row);
  /// The object at path below the view of the running fight whose class names arg0 (with the reports
  /// of the stopwatch handlers); none after a report.
  engine::GameObject* StopWatchObject(const Copy_Behavior& row);
  void OnBattleSceneLoaded(const Copy_Behavior& row);

  std::vector<std::shared_ptr<BattlefieldEvent>> _eventList;
  std::map<BehaviorType, BehaviorDelegate> _behaviorDic;
};
