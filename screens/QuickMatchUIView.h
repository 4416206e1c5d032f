#pragma once
// The panel of the quick-match screen: the two info cards, the header with gold, diamonds,
// crown and chest streaks, the garage-slot buttons, the change and start buttons, and the
// turning of the two stage cars by drag.
#include <array>
#include <memory>
#include <string>

#include "engine/input/Gestures.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/BaseUIView.h"

class LobbyVehicleEntity;
class QuickMatchUISystem;
class ZmTweenRotation;

class QuickMatchUIView : public BaseUIView {
 public:
  /// Seconds a button ignores further clicks.
  static constexpr float kClickCoolDown = 0.5f;

  void ZmInit() override;
  void ZmUpdate() override {}
  /// Keeps the system and finds the stage's two car anchors and their rotation tweens.
  void InitSystem(BaseSystem* system) override;

  /// Writes the price of a new opponent.
  void UpdateInfoText(int cost);
  void InitMyData(int selectedIndex, const std::shared_ptr<LobbyVehicleEntity>& car);
  void InitEnemyData(const std::shared_ptr<LobbyVehicleEntity>& car, const std::string& carName,
                     const std::string& roleName);
  /// Gold, diamonds, crown streak and chest marks.
  void updatePlayerData();
  void InitData() { updatePlayerData(); }
  void GE_ChangeBattleCarListener();
  void OnChangeEnemy();
  void SetSelectedCar(int index);
  void SetCarName(int index);
  void OnDrag(const engine::DragGesture& gesture);
  void OnTap(const engine::TapGesture& gesture);

  void OnClickStartBtn(const ClickData& data);
  void OnChooseMyCarBtn(const ClickData& data);
  void OnClickChangePlayerBtn(const ClickData& data);
  void OnClickBackBtn(const ClickData& data);

  /// The garage slot of a slot button's name ("Button_MyCar_1" is 0), -1 for any other name.
  static int SlotIndexOf(const std::string& buttonName);

 private:
  void FillCard(const std::shared_ptr<LobbyVehicleEntity>& car, engine::Text* hp, engine::Text* attack,
                engine::GameObject* rot, ZmTweenRotation* rotTween);

  std::weak_ptr<QuickMatchUISystem> _quickMatchUiSystem;
  engine::Handle<engine::GameObject> _myRotTrans;
  engine::Handle<engine::GameObject> _enemyRotTrans;
  engine::Handle<ZmTweenRotation> _myRotTween;
  engine::Handle<ZmTweenRotation> _enemyRotTween;
  bool _isDraging = false;
  engine::Handle<engine::GameObject> _dragTrans;
  engine::Handle<ZmTweenRotation> _dragTween;

  engine::Handle<engine::GameObject> _startBtnGo;
  std::array<engine::Handle<engine::GameObject>, 3> _chooseMyCar;
  engine::Handle<engine::GameObject> _changeBtnGo;
  engine::Handle<engine::GameObject> _backBtnGo;
  engine::Handle<engine::GameObject> _playerMessageMyGo;
  engine::Handle<engine::GameObject> _playerMessageEnemyGo;
  engine::Handle<engine::Text> _myRoleText;
  engine::Handle<engine::Text> _enemyRoleText;
  engine::Handle<engine::Text> _enemyCarNameText;
  engine::Handle<engine::Text> _myHpText;
  engine::Handle<engine::Text> _myAttackText;
  engine::Handle<engine::Text> _enemyHpText;
  engine::Handle<engine::Text> _enemyAttackText;
  engine::Handle<engine::Text> _moneyCountText;
  engine::Handle<engine::Text> _diamondCountText;
  engine::Handle<engine::Text> _crownNumText;
  std::array<engine::Handle<engine::GameObject>, 3> _boxCountGos;
  engine::Handle<engine::Text> _updateMoneyText;
  std::array<engine::Handle<engine::GameObject>, 8> _startTweenSpriteGos;
  engine::Handle<engine::GameObject> _startTweenFireFxGo;
};
