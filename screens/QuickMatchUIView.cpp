/*
 * Drives the quick-match panel: fills the two info cards and the header, turns clicks into calls
 * on the owning screen system or the cache, and lets the player spin the stage cars. ZmInit
 * resolves the widgets by path and binds the buttons, while InitSystem looks up the car anchors,
 * so the system's stage has to exist by then. Widgets are kept as handles that are tested at each
 * use, so a missing node costs its own function and not the whole panel. A drag keeps its state
 * between gesture callbacks in three fields: the flag, the grabbed anchor and its tween.
 */
#include "screens/QuickMatchUIView.h"

#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "framework/core/GameManager.h"
#include "framework/core/UtilsSystem.h"
#include "framework/tween/ZmTweenRotation.h"
#include "framework/tween/ZmTweenValues.h"
#include "framework/ui/PanelLookup.h"
#include "lobby/LobbyVehicleEntity.h"
#include "screens/QuickMatchUISystem.h"
#include "state/CacheSystem.h"
#include "vehicle/EntityProperty.h"

namespace {

using panel_lookup::ComponentAt;

constexpr int kSoundButton = 10000;
constexpr int kSoundCancel = 10001;
constexpr int kSoundEnterBattle = 10002;
// Reach of the pick ray in OnTap; a car farther from the camera than this cannot be tapped.
constexpr float kTapRayLength = 40.0f;
// Both cards carry a tween group of this name; which one plays depends on the card object handed
// to PlayTweenGroup.
constexpr const char* kChangeTween = "QuickMatch_change1";

// Runs the label's number tween from the number shown to value.
void TweenNumber(engine::Text* label, int value) {
  if (!label) return;
  auto* tween = label->gameObject()->GetComponent<ZmTweenNumber>();
  if (!tween) {
    // A label without a number tween still gets its value, just without the counting.
    label->text = std::to_string(value);
    return;
  }
  // Starting at the tween's current value lets a change that comes mid-count go on from there.
  // With 300 on the way to 500 and a new value of 200, it counts from 300 down to 200.
  tween->from = tween->value();
  tween->to = value;
  tween->ResetToBeginning();
  tween->PlayForward();
}

}  // namespace

// The paths must match the panel's node names exactly. Lookups come before the bindings because
// each listener is attached to a handle filled above it.
void QuickMatchUIView::ZmInit() {
  engine::GameObject* root = gameObject();
  _startBtnGo = root->Find("Anchor/B/Button_Start");
  // Nodes are numbered from 1 and garage slots from 0. SlotIndexOf undoes this shift when a button
  // is clicked, so both must change together.
  for (int i = 0; i < 3; ++i) _chooseMyCar[i] = root->Find("Anchor/L/MyCar/Button_MyCar_" + std::to_string(i + 1));
  _changeBtnGo = root->Find("Anchor/BR/Button_Change");
  _backBtnGo = root->Find("Anchor/T/TweenRoot/Button_Return");
  _playerMessageMyGo = root->Find("Anchor/C/PlayerMessage_My");
  _playerMessageEnemyGo = root->Find("Anchor/C/PlayerMessage_Enemy");
  const std::string my = "Anchor/C/PlayerMessage_My/Image_My/display_mask/";
  const std::string enemy = "Anchor/C/PlayerMessage_Enemy/Image_Enemy/display_mask/";
  _myRoleText = ComponentAt<engine::Text>(root, my + "Text_MyName/Text_My_Name");
  _enemyRoleText = ComponentAt<engine::Text>(root, enemy + "Text_EnemyName/Text_Enemy_Name");
  _enemyCarNameText = ComponentAt<engine::Text>(root, "Anchor/B/Text_PlayerTitle_Enemy/Text_CarName_Enemy");
  _myHpText = ComponentAt<engine::Text>(root, my + "Image_My_Hp/Text_My_Hp_Num");
  _myAttackText = ComponentAt<engine::Text>(root, my + "Image_My_Attack/Text_My_Attack_Num");
  _enemyHpText = ComponentAt<engine::Text>(root, enemy + "Image_Enemy_Hp/Text_Enemy_Hp_Num");
  _enemyAttackText = ComponentAt<engine::Text>(root, enemy + "Image_Enemy_Attack/Text_Enemy_Attack_Num");
  _moneyCountText = ComponentAt<engine::Text>(root, "Anchor/T/TweenRoot/Image_TreasureMessage_Money/Text_money_Num");
  _diamondCountText = ComponentAt<engine::Text>(root, "Anchor/T/TweenRoot/Image_TreasureMessage_Diamond/Text_diamond_Num");
  _crownNumText = ComponentAt<engine::Text>(root, "Anchor/BL/Image_Crown/Image_Crown_Icon/Text_Crown/Text_Crown_num");
  for (int i = 0; i < 3; ++i)
    _boxCountGos[i] = root->Find("Anchor/BL/Image_Box/Image_Box_Icon/Panel_Box_Schedule/Box_Schedule_" + std::to_string(i + 1));
  _updateMoneyText = ComponentAt<engine::Text>(root, "Anchor/BR/Button_Change/Text_Change_Num");
  for (int i = 0; i < 8; ++i) _startTweenSpriteGos[i] = root->Find("Anchor/B/Button_fx/sprite" + std::to_string(i + 1));
  _startTweenFireFxGo = root->Find("Anchor/B/BattleBegin_fx/fire_01");

  if (engine::GameObject* go = _startBtnGo.Get())
    AddUIClickListener(go, ClickDelegate(this, &QuickMatchUIView::OnClickStartBtn), kSoundEnterBattle, kClickCoolDown);
  // The three slot buttons share one handler, which tells them apart by the name of the clicked
  // object.
  for (const auto& slot : _chooseMyCar) {
    if (engine::GameObject* go = slot.Get())
      AddUIClickListener(go, ClickDelegate(this, &QuickMatchUIView::OnChooseMyCarBtn), kSoundButton, kClickCoolDown);
  }
  if (engine::GameObject* go = _changeBtnGo.Get())
    AddUIClickListener(go, ClickDelegate(this, &QuickMatchUIView::OnClickChangePlayerBtn), kSoundButton, kClickCoolDown);
  if (engine::GameObject* go = _backBtnGo.Get())
    AddUIClickListener(go, ClickDelegate(this, &QuickMatchUIView::OnClickBackBtn), kSoundCancel, kClickCoolDown);
}

void QuickMatchUIView::InitSystem(BaseSystem* system) {
  auto* quick = dynamic_cast<QuickMatchUISystem*>(system);
  if (!quick) return;
  // shared_from_this needs the system to be owned by a shared_ptr already. The view keeps the
  // result as a weak pointer, so it does not prolong the system's life, and each click has to lock
  // it.
  _quickMatchUiSystem = std::static_pointer_cast<QuickMatchUISystem>(quick->shared_from_this());
  engine::GameObject* stage = quick->Stage();
  _myRotTrans = stage ? stage->Find("myPos/rot") : nullptr;
  _enemyRotTrans = stage ? stage->Find("enemyPos/rot") : nullptr;
  if (engine::GameObject* go = _myRotTrans.Get()) _myRotTween = go->GetComponent<ZmTweenRotation>();
  if (engine::GameObject* go = _enemyRotTrans.Get()) _enemyRotTween = go->GetComponent<ZmTweenRotation>();
}

// ---- filling -----------------------------------------------------------------------------------

void QuickMatchUIView::UpdateInfoText(int cost) {
  if (engine::Text* label = _updateMoneyText.Get()) label->text = std::to_string(cost);
}

// Shared by both cards. A car without properties leaves the old numbers standing, but the anchor
// is turned to the front in either case.
void QuickMatchUIView::FillCard(const std::shared_ptr<LobbyVehicleEntity>& car, engine::Text* hp, engine::Text* attack,
                                engine::GameObject* rot, ZmTweenRotation* rotTween) {
  if (car && car->m_EntityProperty) {
    TweenNumber(hp, car->m_EntityProperty->MaxHp());
    TweenNumber(attack, car->m_EntityProperty->Attack());
  }
  if (rot) rot->transform().SetLocalEulerAngles({0, 0, 0});
  // A return tween from an earlier drag could still be running and would overwrite the angle just
  // set.
  if (rotTween) rotTween->SetEnabled(false);
}

void QuickMatchUIView::InitMyData(int selectedIndex, const std::shared_ptr<LobbyVehicleEntity>& car) {
  SetSelectedCar(selectedIndex);
  SetCarName(selectedIndex);
  FillCard(car, _myHpText.Get(), _myAttackText.Get(), _myRotTrans.Get(), _myRotTween.Get());
  auto cache = CacheSystem();
  if (engine::Text* label = _myRoleText.Get(); label && cache) label->text = cache->User.roleName;
}

void QuickMatchUIView::InitEnemyData(const std::shared_ptr<LobbyVehicleEntity>& car, const std::string& carName,
                                     const std::string& roleName) {
  FillCard(car, _enemyHpText.Get(), _enemyAttackText.Get(), _enemyRotTrans.Get(), _enemyRotTween.Get());
  if (engine::Text* label = _enemyRoleText.Get()) label->text = roleName;
  if (engine::Text* label = _enemyCarNameText.Get()) label->text = carName;
}

// An index outside 0 to 2 clears the mark on all three buttons.
void QuickMatchUIView::SetSelectedCar(int index) {
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* button = _chooseMyCar[i].Get();
    if (engine::GameObject* selected = button ? button->Find("selected") : nullptr) selected->SetActive(i == index);
  }
}

void QuickMatchUIView::SetCarName(int index) {
  auto cache = CacheSystem();
  if (!cache) return;
  auto* label = ComponentAt<engine::Text>(gameObject(), "Anchor/B/Text_PlayerTitle_My/Text_CarName_My");
  if (!label) return;
  for (const auto& car : cache->User.carsList) {
    // The slot is matched by the car's own index and not by its place in the list, so the list may
    // have gaps or another order. Without a match the label keeps its text.
    if (car && car->index == index) {
      label->text = car->name;
      return;
    }
  }
}

void QuickMatchUIView::updatePlayerData() {
  auto cache = CacheSystem();
  if (!cache) return;
  if (engine::Text* label = _moneyCountText.Get()) label->text = std::to_string(cache->User.gold);
  // The player's own diamonds, as on every other screen's header.
  if (engine::Text* label = _diamondCountText.Get()) label->text = std::to_string(cache->User.diamond);
  if (engine::Text* label = _crownNumText.Get()) label->text = std::to_string(cache->WinCrownCount());
  for (int i = 0; i < 3; ++i) {
    // Marks fill from the left: a count of 2 lights the first two and darkens the third, and
    // counts above 3 light all of them.
    if (engine::GameObject* mark = _boxCountGos[i].Get()) mark->SetActive(i < cache->WinChestCount());
  }
}

void QuickMatchUIView::GE_ChangeBattleCarListener() {
  if (engine::GameObject* card = _playerMessageMyGo.Get()) PlayTweenGroup(card, kChangeTween);
}

void QuickMatchUIView::OnChangeEnemy() {
  if (engine::GameObject* card = _playerMessageEnemyGo.Get()) PlayTweenGroup(card, kChangeTween);
}

// ---- buttons -----------------------------------------------------------------------------------

int QuickMatchUIView::SlotIndexOf(const std::string& buttonName) {
  // The whole name is compared, so "Button_MyCar_3" gives 2 while "Button_MyCar_10" gives -1.
  for (int i = 0; i < 3; ++i)
    if (buttonName == "Button_MyCar_" + std::to_string(i + 1)) return i;
  return -1;
}

void QuickMatchUIView::OnClickStartBtn(const ClickData&) {
  auto system = _quickMatchUiSystem.lock();
  // The effects below run only once the system reports that the fight was started; a refusal
  // leaves the panel as it was.
  if (!system || !system->EnterBattlefield(QuickMatchUISystem::kBattlefieldId)) return;
  for (int i = 0; i < 8; ++i) {
    // Switches sprite1 to sprite4 off and sprite5 to sprite8 on.
    if (engine::GameObject* sprite = _startTweenSpriteGos[i].Get()) sprite->SetActive(i >= 4);
  }
  if (engine::GameObject* fire = _startTweenFireFxGo.Get()) fire->SetActive(true);
  PlayTweenGroup(gameObject(), "QuickMatch_fight1");
}

void QuickMatchUIView::OnChooseMyCarBtn(const ClickData& data) {
  auto cache = CacheSystem();
  if (!cache || !data.go.Get()) return;
  const int index = SlotIndexOf(data.go->Name());
  // Only a valid slot reaches the cache; a foreign button name ends in the same tip as an empty
  // slot or a car without a body.
  std::shared_ptr<VehicleData> car = index >= 0 ? cache->GetCarByIndex(index) : nullptr;
  if (!car || !car->bodyData) {
    ShowTips(QuickMatchUISystem::kNoCarTip);
    return;
  }
  // Tapping the car already in use sends nothing and blocks no clicks.
  if (car->guid == cache->User.battleCarGuid) return;
  // Only the request goes out here. The card, the name and the selection mark are left alone,
  // since they are written through InitMyData and the change listener.
  cache->SendChangeBattleCarMsg(car->guid, index);
  ForbidForClick(1, 0, false);
}

void QuickMatchUIView::OnClickChangePlayerBtn(const ClickData&) {
  ForbidForClick(1, 0, false);
  if (auto system = _quickMatchUiSystem.lock()) system->ChangeEnemy();
}

void QuickMatchUIView::OnClickBackBtn(const ClickData&) {
  if (auto system = _quickMatchUiSystem.lock()) system->BackToMainUi();
}

// ---- turning and tapping the stage cars ------------------------------------------------------

void QuickMatchUIView::OnDrag(const engine::DragGesture& gesture) {
  if (!_isDraging) {
    if (gesture.phase != engine::GesturePhase::Started) return;
    _isDraging = true;
    // The half of the screen where the drag starts picks the car, and the choice holds until
    // release even when the finger crosses the middle. The middle line itself counts as the
    // player's side.
    const bool mine = gesture.position.x <= engine::Device::ScreenWidth() / 2.0f;
    _dragTrans = mine ? _myRotTrans : _enemyRotTrans;
    _dragTween = mine ? _myRotTween : _enemyRotTween;
    return;
  }
  engine::GameObject* target = _dragTrans.Get();
  if (gesture.phase == engine::GesturePhase::Updated) {
    if (!target) return;
    engine::Vector3 euler = target->transform().LocalEulerAngles();
    // The minus sign turns the car against the sign of the finger's movement. A move of 10 in a
    // frame of 0.02 seconds gives 10 * 0.02 * -20, a turn of -4 degrees.
    euler.y += gesture.deltaTranslation.x * engine::Engine::DeltaTime() * -20.0f;
    target->transform().SetLocalEulerAngles(euler);
    return;
  }
  // While a drag is on, a phase other than Updated ends it. The flag falls before the target test,
  // so an anchor that vanished mid-drag cannot leave the view stuck in dragging.
  _isDraging = false;
  if (!target) return;
  // A yaw of 270 becomes -90, so the car turns back over 90 degrees instead of 270; a yaw of 180
  // or less stays as it is.
  float yaw = target->transform().LocalEulerAngles().y;
  // Back the short way: a yaw above 180 turns on through 360.
  if (yaw > 180.0f) yaw -= 360.0f;
  if (ZmTweenRotation* tween = _dragTween.Get()) {
    // FillCard switches this tween off, so it has to be enabled again before it can play.
    tween->SetEnabled(true);
    tween->from = {0, yaw, 0};
    tween->to = {0, 0, 0};
    tween->duration = 0.4f;
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

void QuickMatchUIView::OnTap(const engine::TapGesture& gesture) {
  auto utils = UtilsSystem();
  // A tap that landed on a widget belongs to that widget, and nothing is picked while the game
  // waits for a tap of its own.
  if ((utils && utils->ClickIsOverUi()) || GameManager::WaitingToTap) return;
  // Only the left half, where the player's car stands, leads to the garage; the opponent's side
  // does nothing.
  if (gesture.position.x >= engine::Device::ScreenWidth() / 2.0f) return;
  auto cache = CacheSystem();
  engine::Camera* camera = cache ? cache->Camera3D() : nullptr;
  if (!camera) return;
  const engine::Ray ray = camera->ScreenPointToRay({gesture.position.x, gesture.position.y, 0});
  engine::RaycastHit hit;
  // The mask limits the ray to the "Car" layer, so other stage objects neither catch the tap nor
  // hide the car from it.
  if (!engine::Physics::Raycast(ray, hit, kTapRayLength, engine::LayerMask::GetMask({"Car"}))) return;
  if (auto system = _quickMatchUiSystem.lock()) system->EnterAssemblyUi();
}
