/*
 * Runs the battle screen: it shows both sides' hit points, passes button clicks on to the fight
 * and opens the result panels. ZmInit finds the screen's objects and binds the buttons, InitSystem
 * ties the screen to a fight, and InitCarData takes over the starting values of that fight's cars.
 * Until InitCarData has run, ZmUpdate leaves the bars alone; afterwards it polls the cars' live
 * properties while the fight is Ready or InGame. The fight is held through a weak pointer that is
 * locked on each use, so the screen can outlast it. Result panels are set up in two steps, an
 * immediate one and a delayed one that makes them visible.
 */
#include "battle/BattleUIView.h"

#include <algorithm>

#include "battle/BattleCameraEntity.h"
#include "battle/BattleSystem.h"
#include "battle/RoomVehicleEntity.h"
#include "devtools/GMUISystem.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/core/GameManager.h"
#include "framework/ui/PanelLookup.h"
#include "state/CacheSystem.h"
#include "tables/meta/MetaTables.h"
#include "vehicle/EntityProperty.h"

namespace {

using SoundId = Sound::SoundRowType;
using TextId = UI_Text::UI_TextRowType;

// These paths start below the screen's own object. ResultChild and InfoChild take paths relative
// to the first two.
constexpr const char* kResultPath = "Anchor/C/BattleResult";
constexpr const char* kInfoPath = "Anchor/C-RM";
constexpr const char* kMedalPath = "Anchor/T/PlayerMessage/Enemy/Tween/Enemy_Name/Image_Enemy_medal";

using panel_lookup::ComponentAt;
using panel_lookup::SetActive;
using panel_lookup::SetText;

// A missing text row gives a warning in the log and an empty string, so the panel still opens with
// that label blank.
std::string UiText(TextId id, const engine::Values& values = {}) {
  auto text = Base::GetUI_Text(id, values);
  if (!text) engine::Log::Warning("BattleUIView: no UI_Text row " + std::to_string(static_cast<int>(id)));
  return text.value_or("");
}

void PlaySound(SoundId id) {
  if (GameManager* gm = GameManager::Instance()) gm->PlaySound(id);
}

// One side's bar: the fill follows the hit points; a drop runs the trailing bar from where it
// stands to the new fill and becomes the side's last value. A heal moves only the bar.
void UpdateSide(const EntityProperty* property, std::int32_t allHp, std::int32_t& lastHp,
                const engine::Handle<engine::Image>& bar, const engine::Handle<ZmTweenImageSlider>& trail,
                const char* logPrefix) {
  if (!property) return;
  const std::int32_t hp = property->Hp();
  // InitCarData keeps allHp at 1 or more, so the division is defined. 30 of 120 hit points give a
  // fill of 0.25.
  const float fraction = static_cast<float>(hp) / static_cast<float>(allHp);
  if (engine::Image* image = bar.Get()) image->SetFillAmount(fraction);
  // lastHp is left as it is after a heal, so it holds the lowest value seen so far. With lastHp
  // 80, a heal to 100 and a hit down to 90 move the bar but do not start the trail; a hit down to
  // 70 does.
  if (hp >= lastHp) return;
  if (ZmTweenImageSlider* tween = trail.Get()) {
    // Reading the current value matters when hits overlap: a trail on its way from 1.0 to 0.8 that
    // has reached 0.9 starts again from 0.9, not from 1.0, so it does not jump back.
    tween->from = tween->value();
    tween->to = fraction;
    tween->ResetToBeginning();
    tween->PlayForward();
  }
  // Must come before lastHp is overwritten, since the logged change is taken against the old
  // value: 100 to 70 logs -30.
  if (GMUISystem::IsOutPutBattleHpChange())
    engine::Log::Info(std::string(logPrefix) + std::to_string(hp - lastHp) + " 剩余：" + std::to_string(hp));
  lastHp = hp;
}

}  // namespace

void BattleUIView::ZmInit() {
  engine::GameObject* root = gameObject();
  auto find = [root](const std::string& path) { return root->Find(path); };
  _startBtnGo = find("Anchor/C/Button_StartBattle");
  _backBtnGo = find("Anchor/BL/Button_Return");
  const std::string me = "Anchor/T/PlayerMessage/Me/Tween/";
  _myNameText = ComponentAt<engine::Text>(root, me + "Me_Name/Text_Me_Name");
  _myHpText = ComponentAt<engine::Text>(root, me + "Image_Me_HPIcon/Text_Me_HPNum");
  _myAttackText = ComponentAt<engine::Text>(root, me + "Image_Me_APIcon/Text_Me_APNum");
  _myHpImage = ComponentAt<engine::Image>(root, me + "AllHP/NowHP");
  _myHpTween = ComponentAt<ZmTweenImageSlider>(root, me + "AllHP/NowHPTween");
  const std::string enemy = "Anchor/T/PlayerMessage/Enemy/Tween/";
  _enemyNameText = ComponentAt<engine::Text>(root, enemy + "Enemy_Name/Text_Enemy_Name");
  _enemyHpText = ComponentAt<engine::Text>(root, enemy + "Image_Enemy_HPIcon/Text_Enemy_HPNum");
  _enemyAttackText = ComponentAt<engine::Text>(root, enemy + "Image_Enemy_APIcon/Text_Enemy_APNum");
  _enemyHpImage = ComponentAt<engine::Image>(root, enemy + "AllHP/NowHP");
  _enemyHpTween = ComponentAt<ZmTweenImageSlider>(root, enemy + "AllHP/NowHPTween");
  _battleResultGo = find(kResultPath);
  _battleResultConfirmBtnGo = find(std::string(kResultPath) + "/Button_Ensure");
  _battleWinGo = find(std::string(kResultPath) + "/QuickMatch/Win");
  _battleLoseGo = find(std::string(kResultPath) + "/QuickMatch/Lose");
  _championWinGo = find(std::string(kResultPath) + "/RankMatch/Win");
  _championLoseGo = find(std::string(kResultPath) + "/RankMatch/Lose");
  // The boxes are numbered 1 to 3 in the scene but stored at 0 to 2.
  for (int n = 1; n <= 3; ++n) {
    const std::string box = std::to_string(n);
    _winCountGos[n - 1] = find(std::string(kResultPath) + "/QuickMatch/BG/Image_Bg_Box" + box + "/Image_Box" + box);
  }
  _resetCameraBtnGo = find("Anchor/TL/ResetCameraBtn");
  _changeCameraBtnGo = find("Anchor/TL/Button_ChangeCamera");
  _championInfoGo = find(kInfoPath);

  auto bind = [this](engine::GameObject* go, void (BattleUIView::*handler)(const ClickData&), SoundId sound,
                     float guard) {
    // A button the screen lacks is skipped, and the others are still bound.
    if (go) AddUIClickListener(go, ClickDelegate(this, handler), sound, guard);
  };
  bind(_startBtnGo.Get(), &BattleUIView::OnStartBtnClick, SoundId::Sound_ui_button, 0.5f);
  bind(_backBtnGo.Get(), &BattleUIView::OnQuickBtnClick, SoundId::Sound_ui_cancel, 0.5f);
  bind(_battleResultConfirmBtnGo.Get(), &BattleUIView::OnConfirmBtnClick, SoundId::Sound_ui_cancel, 0.5f);
  bind(_resetCameraBtnGo.Get(), &BattleUIView::OnResetCameraBtnClick, SoundId::Sound_ui_button, 0.5f);
  bind(_changeCameraBtnGo.Get(), &BattleUIView::OnChangeCameraBtnClick, SoundId::Sound_ui_button, 0.5f);
  // InfoChild searches below _championInfoGo, so this bind and the next have to follow the lookup
  // of that object above.
  bind(InfoChild("Button_Next"), &BattleUIView::OnNextBtnClick, SoundId::Sound_ui_button, 100.0f);
  bind(InfoChild("Tips_OverTime/button_Ensure"), &BattleUIView::OnConfirmBtnClick, SoundId::Sound_ui_button, 0.5f);
}

// Ties the screen to a fight without keeping the fight alive. A null pointer or a system of
// another type clears the link, after which the handlers find no fight. The system must already be
// owned by a shared_ptr, because shared_from_this is called on it.
void BattleUIView::InitSystem(BaseSystem* system) {
  auto* battle = dynamic_cast<BattleSystem*>(system);
  _battleSystem = battle ? std::static_pointer_cast<BattleSystem>(battle->shared_from_this())
                         : std::weak_ptr<BattleSystem>();
}

void BattleUIView::ZmUpdate() {
  auto battle = _battleSystem.lock();
  if (!_isInitData || !battle) return;
  // In None and End the bars stay as they were last drawn.
  if (battle->status == BattleSystem::Status::Ready || battle->status == BattleSystem::Status::InGame)
    UpdatePlayerHp();
}

// Call it once the fight's cars exist: a camp without cars gets no property, and its bar then
// never moves. Only the first car of each camp is shown. Without a linked fight nothing is set,
// and ZmUpdate stays idle.
void BattleUIView::InitCarData(const std::string& enemyName) {
  auto battle = _battleSystem.lock();
  if (!battle) return;
  auto show = [](const std::vector<std::shared_ptr<RoomVehicleEntity>>& camp, std::shared_ptr<EntityProperty>& property,
                 std::int32_t& allHp, std::int32_t& lastHp, const engine::Handle<engine::Text>& hpText,
                 const engine::Handle<engine::Text>& attackText, const engine::Handle<engine::Image>& bar) {
    // The property object is shared with the car, not copied, which is how UpdatePlayerHp later
    // sees the hit points change.
    property = camp.empty() ? nullptr : camp.front()->m_EntityProperty;
    // The lower limit of 1 protects the division in UpdateSide, also for a side without a car.
    allHp = property ? std::max<std::int32_t>(property->Hp(), 1) : 1;
    lastHp = allHp;
    SetText(hpText, std::to_string(allHp));
    SetText(attackText, std::to_string(property ? property->Attack() : 0));
    if (engine::Image* image = bar.Get()) image->SetFillAmount(1.0f);
  };
  show(battle->GetCamp(RoomVehicleEntity::CampType::Me), _myEntityProperty, _myAllHp, _myLastHp, _myHpText,
       _myAttackText, _myHpImage);
  auto cache = CacheSystem();
  SetText(_myNameText, cache ? cache->User.roleName : std::string());
  show(battle->GetCamp(RoomVehicleEntity::CampType::Enemy), _enemyEntityProperty, _enemyAllHp, _enemyLastHp,
       _enemyHpText, _enemyAttackText, _enemyHpImage);
  SetText(_enemyNameText, enemyName);
  // Set last, as it lets ZmUpdate use the fields filled above.
  _isInitData = true;
}

// UpdateSide is given only the bars, so the hit point numbers written by InitCarData are not
// touched here.
void BattleUIView::UpdatePlayerHp() {
  UpdateSide(_myEntityProperty.get(), _myAllHp, _myLastHp, _myHpImage, _myHpTween, "我方HP ");
  UpdateSide(_enemyEntityProperty.get(), _enemyAllHp, _enemyLastHp, _enemyHpImage, _enemyHpTween, "敌方HP ");
}

// ---- buttons ----------------------------------------------------------------------------

void BattleUIView::OnStartBtnClick(const ClickData& data) {
  const std::string name = data.go ? data.go->Name() : std::string();
  // The click is only recorded and logged; this handler does not start the fight itself.
  if (auto battle = _battleSystem.lock()) battle->ClickBtnName = name;
  engine::Log::Info(name);
}

// The answer depends on the fight's state: InGame pauses the game and asks first, Ready leaves at
// once, and None or End ignores the click.
void BattleUIView::OnQuickBtnClick(const ClickData&) {
  auto battle = _battleSystem.lock();
  if (!battle) return;
  if (battle->status == BattleSystem::Status::InGame) {
    if (GameManager* gm = GMR()) gm->IsPause(true);
    ShowConfirmPanel(CacheCommonUiEntity::ConfirmType::ChoseYesOrNo, kQuitQuestion,
                     CacheCommonUiEntity::OnUiBtnClick(this, &BattleUIView::OnQuitAnswer));
  } else if (battle->status == BattleSystem::Status::Ready) {
    battle->EndBattle();
  }
}

// Only a refusal lifts the pause set by OnQuickBtnClick. A confirmed quit goes to GiveUpBattle
// with the pause still on.
void BattleUIView::OnQuitAnswer(bool isOk) {
  if (isOk) {
    if (auto battle = _battleSystem.lock()) battle->GiveUpBattle();
  } else if (GameManager* gm = GMR()) {
    gm->IsPause(false);
  }
}

// Serves both the result panel's button and the one on the interruption notice.
void BattleUIView::OnConfirmBtnClick(const ClickData&) {
  if (auto battle = _battleSystem.lock()) battle->EndBattle();
}

// Hands the camera back to automatic rotation and zoom; the button then has no more use and is
// hidden.
void BattleUIView::OnResetCameraBtnClick(const ClickData&) {
  auto battle = _battleSystem.lock();
  if (battle && battle->battleCameraEntity) battle->battleCameraEntity->isAutoRotationZoom = true;
  SetActive(_resetCameraBtnGo, false);
}

void BattleUIView::OnChangeCameraBtnClick(const ClickData&) {
  auto battle = _battleSystem.lock();
  BattleCameraEntity* camera = battle ? battle->battleCameraEntity.get() : nullptr;
  // The old mode is noted before the flip because ShowResetCameraBtn tests the new one. On leaving
  // first person, the flag must already be false or the call would do nothing.
  const bool leavesFirstPerson = _isFirstCamera;
  _isFirstCamera = !_isFirstCamera;
  if (leavesFirstPerson && camera && !camera->isAutoRotationZoom) ShowResetCameraBtn();
  if (camera) camera->isFirstPlayerCamera = _isFirstCamera;
}

// Calls the fight's ShowChampionResult, which ends this tag-match fight, not the method of the
// same name in this class.
void BattleUIView::OnNextBtnClick(const ClickData&) {
  if (auto battle = _battleSystem.lock()) battle->ShowChampionResult();
}

// A request made in first person is dropped. OnChangeCameraBtnClick makes up for it by asking
// again on the way back if the automatic camera is still off.
void BattleUIView::ShowResetCameraBtn() {
  if (!_isFirstCamera) SetActive(_resetCameraBtnGo, true);
}

// ---- results ----------------------------------------------------------------------------

void BattleUIView::ShowBattleResult(bool isWin) {
  // Hidden at once, not with the panel, so that the player can't leave or switch cameras during
  // the delay.
  SetActive(_backBtnGo, false);
  SetActive(_changeCameraBtnGo, false);
  PlaySound(isWin ? SoundId::Sound_ui_Result_Win : SoundId::Sound_ui_Result_Lose);
  // Kept in a field because the delayed call takes no arguments.
  _resultIsWin = isWin;
  Invoke(VoidDelegate(this, &BattleUIView::OpenBattleResult), kResultDelay);
}

void BattleUIView::OpenBattleResult() {
  // The counts are read when the panel opens, so values that reach the cache during the delay are
  // still shown.
  if (auto cache = CacheSystem()) {
    OnShowWinChestCount(cache->WinChestCount());
    OnShowWinCrownCount(cache->WinCrownCount());
  }
  SetActive(_battleResultConfirmBtnGo, true);
  SetActive(_battleResultGo, true);
  SetActive(_battleWinGo, _resultIsWin);
  SetActive(_battleLoseGo, !_resultIsWin);
  if (engine::GameObject* result = _battleResultGo.Get()) {
    PlayTweenGroup(result, "result_open1");
    PlayTweenGroup(result, _resultIsWin ? "result_win" : "result_lose");
  }
}

// Fills the tournament part of the result panel now and leaves opening it to OpenChampionResult. A
// single match shows a win or a lose card; any other case, including a fight that is already gone,
// shows the totals, the only card that uses badgeCount.
void BattleUIView::ShowChampionResult(bool isWin, int badgeCount) {
  SetActive(_championInfoGo, false);
  SetActive(_backBtnGo, false);
  SetActive(_changeCameraBtnGo, false);
  // A final loss sounds like a win: the tournament's end is always a reward.
  PlaySound(SoundId::Sound_ui_Result_Win);
  auto battle = _battleSystem.lock();
  SetActive(ResultChild("QuickMatch"), false);
  SetActive(ResultChild("Video"), false);
  SetActive(ResultChild("RankMatch"), true);
  // All three cards go off first, because each branch below turns on just its own.
  SetActive(ResultChild("RankMatch/Win"), false);
  SetActive(ResultChild("RankMatch/Lose"), false);
  SetActive(ResultChild("RankMatch/Totle"), false);
  if (battle && battle->battleType == BattleSystem::BattleType::ChampionSingleMatch) {
    if (!isWin) {
      SetActive(ResultChild("RankMatch/Lose"), true);
      SetText(ResultChild("RankMatch/Lose/Image_Bg_Lose_Title/Text_Lose_Title"), UiText(TextId::champion_043));
      SetText(ResultChild("RankMatch/Lose/Massage_Lose"), UiText(TextId::champion_045));
    } else {
      SetActive(ResultChild("RankMatch/Win"), true);
      SetText(ResultChild("RankMatch/Win/Image_Bg_Win_Title/Text_Win_Title"), UiText(TextId::champion_042));
      SetText(ResultChild("RankMatch/Win/Text_Reward"), UiText(TextId::champion_044));
      // The reward counts once per opponent: x1 if the player's record does not list this one as
      // beaten, x0 for a repeated win.
      SetText(ResultChild("RankMatch/Win/Reward/Reward/Reward_Num"), IsNewOpponent() ? "x1" : "x0");
    }
  } else {
    SetActive(ResultChild("RankMatch/Totle"), true);
    SetText(ResultChild("RankMatch/Totle/Image_Bg_Win_Totle/Text_Win_Totle"), UiText(TextId::champion_033));
    const int wins = battle ? battle->championInfo.winCount : 0;
    SetText(ResultChild("RankMatch/Totle/Massage_Totle"), UiText(TextId::champion_034, {wins}));
    SetText(ResultChild("RankMatch/Totle/Reward/Reward/Reward_Num"),
            UiText(TextId::champion_035) + std::to_string(badgeCount));
  }
  Invoke(VoidDelegate(this, &BattleUIView::OpenChampionResult), kResultDelay);
}

// Plays the win animation whatever the outcome, in line with the sound chosen in
// ShowChampionResult.
void BattleUIView::OpenChampionResult() {
  SetActive(_battleResultConfirmBtnGo, true);
  SetActive(_battleResultGo, true);
  if (engine::GameObject* result = _battleResultGo.Get()) {
    PlayTweenGroup(result, "result_open1");
    PlayTweenGroup(result, "result_win");
  }
}

void BattleUIView::ShowChampionInfo() {
  auto battle = _battleSystem.lock();
  SetActive(_championInfoGo, true);
  SetActive(InfoChild("Button_Next"), true);
  // Without a fight a default record is used, and the panel reads as fight 1 with 0 wins.
  const BattleSystem::ChampionBattleInfo info = battle ? battle->championInfo : BattleSystem::ChampionBattleInfo{};
  // index counts from 0, so the first fight of the chain is shown as 1.
  SetText(InfoChild("Text_WarNum"), std::to_string(info.index + 1));
  SetText(InfoChild("Image_VictoryNum/Text_VictoryNum01"), std::to_string(info.winCount));
  SetText(InfoChild("Image_Explain/Text _Explain"), UiText(TextId::champion_040, {info.directWinCount}));
  // The medal beside the opponent's name marks one the player has not beaten before.
  SetActive(gameObject()->Find(kMedalPath), IsNewOpponent());
}

// Unlike ShowChampionInfo, this does not check whether the opponent is new; that is left to the
// caller.
void BattleUIView::ShowSingleChampionMedal() { SetActive(gameObject()->Find(kMedalPath), true); }

void BattleUIView::ShowChampionMask() { SetActive(gameObject()->Find("Anchor/C/blackTransition_in"), true); }

// Swaps the next button for a notice whose own button leads through OnConfirmBtnClick to
// EndBattle, so the chain can't be continued from this panel.
void BattleUIView::ShowInterruptInfo() {
  SetActive(InfoChild("Tips_OverTime"), true);
  SetActive(InfoChild("Button_Next"), false);
  SetText(InfoChild("Tips_OverTime/text_Title"), UiText(TextId::champion_053));
  SetText(InfoChild("Tips_OverTime/text_Info"), UiText(TextId::champion_054));
}

void BattleUIView::ShowChampionSingleResult() {
  SetActive(InfoChild("Button_Next"), false);
  auto battle = _battleSystem.lock();
  // The medal needs both a beaten enemy camp and a new opponent; otherwise this method just
  // removes the next button.
  if (battle && battle->CheckCampDie(static_cast<int>(RoomVehicleEntity::CampType::Enemy)) && IsNewOpponent())
    SetActive(gameObject()->Find("Anchor/C/championMedal"), true);
}

// Hides the screen when a fight ends, except in a tag match, where the same screen serves the next
// fight of the chain. If the fight is already gone, the screen is hidden too.
void BattleUIView::OnEndBattle() {
  if (IsDestroyed()) return;
  auto battle = _battleSystem.lock();
  if (battle && battle->battleType == BattleSystem::BattleType::ChampionTagMatch) return;
  gameObject()->SetActive(false);
}

// Only logged; the boxes on the result panel follow OnShowWinChestCount.
void BattleUIView::OnChestAdd(int chestTemplateId) {
  engine::Log::Info("新加的宝箱模板ID：" + std::to_string(chestTemplateId));
}

void BattleUIView::OnCrownAdd(int crownTemplateId) {
  engine::Log::Info("新加的皇冠模板ID：" + std::to_string(crownTemplateId));
}

void BattleUIView::OnShowWinChestCount(int winChestCount) {
  // Lights the boxes from the left: a count of 2 shows boxes 1 and 2, 0 or less shows none, and
  // more than 3 still shows three.
  for (int n = 1; n <= 3; ++n) SetActive(_winCountGos[n - 1], winChestCount >= n);
}

void BattleUIView::OnShowWinCrownCount(int winCrownCount) {
  SetText(ResultChild("QuickMatch/Win/Image_Win/Text_Win_Num"), std::to_string(winCrownCount));
}

void BattleUIView::InitStopWatch(const std::string& ResPath, const std::string& InitializedTime) {
  // A path from a root of the scene, its first segment the root's name.
  engine::GameObject* found = nullptr;
  for (engine::GameObject* root : engine::World::Roots()) {
    if (root->IsDestroyed()) continue;
    const std::string& name = root->Name();
    // For a root named UI, the path UI/Clock/Text searches that root for Clock/Text. Requiring the
    // slash right after the name keeps UI from matching UIRoot/Text.
    if (ResPath == name) found = root;
    else if (ResPath.size() > name.size() && ResPath.compare(0, name.size(), name) == 0 && ResPath[name.size()] == '/')
      found = root->Find(ResPath.substr(name.size() + 1));
    // A root that matches by name but lacks the child leaves found null, so a later root of the
    // same name still gets its turn.
    if (found) break;
  }
  BattleStopWatch = found ? found->GetComponent<engine::Text>() : nullptr;
  // The time is given without seconds: 3 is shown as 3:00.
  SetText(BattleStopWatch, InitializedTime + ":00");
}

// ---- helpers ----------------------------------------------------------------------------

engine::GameObject* BattleUIView::ResultChild(const std::string& path) const {
  // The handle yields null if the panel was not found or no longer exists, and the search is then
  // skipped.
  engine::GameObject* result = _battleResultGo.Get();
  return result ? result->Find(path) : nullptr;
}

engine::GameObject* BattleUIView::InfoChild(const std::string& path) const {
  engine::GameObject* info = _championInfoGo.Get();
  return info ? info->Find(path) : nullptr;
}

// True if the current opponent's role is missing from the list of beaten ones in the player's own
// record: with 7 and 9 listed, role 9 gives false and role 12 true. Without a fight the answer is
// false, so no medal is shown.
bool BattleUIView::IsNewOpponent() const {
  auto battle = _battleSystem.lock();
  if (!battle) return false;
  const auto& beaten = battle->championInfo.myRoleData.wintargetids();
  return std::find(beaten.begin(), beaten.end(), battle->championInfo.roleID) == beaten.end();
}
