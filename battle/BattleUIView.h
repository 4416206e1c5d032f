#pragma once
// The panel of a fight ("Prefabs/UI/Battle_Panel"): both players' names, hit
// points, attack and hit-point bars (with a trailing bar that runs down after
// a hit), the start, back and camera buttons, the quit confirmation, the
// quick-match result panel and the tournament panels.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/tween/ZmTweenValues.h"
#include "framework/ui/BaseUIView.h"

class BattleSystem;
class EntityProperty;

class BattleUIView : public BaseUIView {
 public:
  /// The question before quitting a running fight.
  static constexpr const char* kQuitQuestion = "中途退出战斗视为失败！";
  /// Scaled seconds between a result and the opening of its panel.
  static constexpr float kResultDelay = 2.0f;

  /// Looks up the children and binds the buttons.
  void ZmInit() override;
  /// Updates the bars while the fight is Ready or InGame, once the cars' data are shown.
  void ZmUpdate() override;
  /// Keeps the running fight.
  void InitSystem(BaseSystem* system) override;

  /// Shows both cars' names, starting hit points and attack; the bars full.
  void InitCarData(const std::string& enemyName);
  /// Both bars from the cars' hit points; a drop also runs the trailing bar down.
  void UpdatePlayerHp();
  /// The quick-match result: its sound now, the panel kResultDelay later.
  void ShowBattleResult(bool isWin);
  /// The final tournament result.
  void ShowChampionResult(bool isWin, int badgeCount);
  /// Opens the tournament info panel.
  void ShowChampionInfo();
  /// Shows the medal mark beside the opponent's name.
  void ShowSingleChampionMedal();
  /// Shows the black transition of a tag-match fight end.
  void ShowChampionMask();
  /// The tip that the tag match was interrupted.
  void ShowInterruptInfo();
  /// The end of one tag-match fight: the medal when a new opponent was beaten.
  void ShowChampionSingleResult();
  /// Hides the panel unless the fight is a tag-match fight.
  void OnEndBattle();
  /// Log the template id of a chest or crown won.
  void OnChestAdd(int chestTemplateId);
  void OnCrownAdd(int crownTemplateId);
  /// Shows win-chest box n (1 to 3) when the count reaches n.
  void OnShowWinChestCount(int winChestCount);
  /// Writes the crown count into the result panel.
  void OnShowWinCrownCount(int winCrownCount);
  /// Shows the reset-camera button unless the first-person camera is chosen.
  void ShowResetCameraBtn();
  /// Finds the object at ResPath in the scene, keeps its text and shows InitializedTime + ":00".
  void InitStopWatch(const std::string& ResPath, const std::string& InitializedTime);

  /// The running fight (not owned).
  std::weak_ptr<BattleSystem> _battleSystem;
  engine::Handle<engine::GameObject> _startBtnGo, _backBtnGo;
  engine::Handle<engine::GameObject> _battleResultGo, _battleResultConfirmBtnGo;
  engine::Handle<engine::GameObject> _battleWinGo, _battleLoseGo;
  engine::Handle<engine::GameObject> _championWinGo, _championLoseGo;
  engine::Handle<engine::GameObject> _resetCameraBtnGo, _changeCameraBtnGo;
  engine::Handle<engine::GameObject> _championInfoGo;
  bool _isInitData = false;

  engine::Handle<engine::Text> _myNameText;
  /// Hit points at the start (at least 1), and the last value on a decrease.
  std::int32_t _myAllHp = 1, _myLastHp = 1;
  engine::Handle<engine::Text> _myHpText, _myAttackText;
  engine::Handle<engine::Image> _myHpImage;
  engine::Handle<ZmTweenImageSlider> _myHpTween;
  std::shared_ptr<EntityProperty> _myEntityProperty;

  engine::Handle<engine::Text> _enemyNameText;
  std::int32_t _enemyAllHp = 1, _enemyLastHp = 1;
  engine::Handle<engine::Text> _enemyHpText, _enemyAttackText;
  engine::Handle<engine::Image> _enemyHpImage;
  engine::Handle<ZmTweenImageSlider> _enemyHpTween;
  std::shared_ptr<EntityProperty> _enemyEntityProperty;

  std::array<engine::Handle<engine::GameObject>, 3> _winCountGos;
  engine::Handle<engine::Text> BattleStopWatch;
  bool _isFirstCamera = false;

 private:
  void OnStartBtnClick(const ClickData& data);
  void OnQuickBtnClick(const ClickData& data);
  void OnConfirmBtnClick(const ClickData& data);
  void OnResetCameraBtnClick(const ClickData& data);
  void OnChangeCameraBtnClick(const ClickData& data);
  void OnNextBtnClick(const ClickData& data);
  void OnQuitAnswer(bool isOk);
  void OpenBattleResult();
  void OpenChampionResult();
  /// The object at a path below the result panel / the info panel, or none.
  engine::GameObject* ResultChild(const std::string& path) const;
  engine::GameObject* InfoChild(const std::string& path) const;
  /// True when the current opponent is not among the player's beaten opponents.
  bool IsNewOpponent() const;

  /// The result shown when the panel opens.
  bool _resultIsWin = false;
};
