// The battle screen on its panel template over a real fight in the arena: the
// cars' data and bars (with the trailing bar and the developer log), the back
// button by the fight's state with its confirmation, the result panel with its
// sound and delay, the buttons, and the tournament panels.
#include <algorithm>

#include "battle/BattlePanelTest.h"
#include "battle/BattleCameraEntity.h"
#include "battle/BattleSystem.h"
#include "devtools/GMUISystem.h"
#include "engine/resources/Scenes.h"
#include "framework/data/ZmPlayerPrefs.h"
#include "framework/tween/ZmTweenScale.h"
#include "lobby/LobbySystem.h"
#include "net/Messages.h"
#include "support/CommonPanel.h"
#include "velmoran/BuildSettings.h"

namespace battle_test {
namespace {

using Status = BattleSystem::Status;
using engine::LogLevel;

constexpr const char* kMe = "Anchor/T/PlayerMessage/Me/Tween/";
constexpr const char* kEnemy = "Anchor/T/PlayerMessage/Enemy/Tween/";
constexpr const char* kResult = "Anchor/C/BattleResult/";

// A missing object or a missing Image gives -1, which no drawn bar can have, so a wrong path fails
// the comparison instead of passing as an empty bar at 0.
float Fill(engine::GameObject* go) {
  const auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
  return image ? image->FillAmount() : -1.0f;
}

class BattleUIViewTest : public BattlePanelTest {
 protected:
  // Runs even when a test stops at a failed assertion, so the drop log switched on by one test
  // cannot stay on for the next.
  void TearDown() override {
    ZmPlayerPrefs::SetInt("IsOutPutBattleHpChange", 0);
    BattlePanelTest::TearDown();
  }
  float MyBar() const { return Fill(Child(std::string(kMe) + "AllHP/NowHP")); }
  // Read apart from MyBar because the two move by different rules: NowHP follows falls and rises
  // alike, NowHPTween only certain falls.
  float MyTrail() const { return Fill(Child(std::string(kMe) + "AllHP/NowHPTween")); }
  float EnemyBar() const { return Fill(Child(std::string(kEnemy) + "AllHP/NowHP")); }
};

TEST_F(BattleUIViewTest, CarDataShowsNamesStartingHitPointsAndAttackWithFullBars) {
  me->m_EntityProperty->SetHp(100);
  enemy->m_EntityProperty->SetHp(0);  // shown as 1
  // The argument names the opponent alone; the player's own name, "Driver", is not passed in here.
  view->InitCarData("Pilot");
  EXPECT_EQ(TextAt(std::string(kMe) + "Me_Name/Text_Me_Name"), "Driver");
  EXPECT_EQ(TextAt(std::string(kEnemy) + "Enemy_Name/Text_Enemy_Name"), "Pilot");
  EXPECT_EQ(TextAt(std::string(kMe) + "Image_Me_HPIcon/Text_Me_HPNum"), "100");
  EXPECT_EQ(TextAt(std::string(kEnemy) + "Image_Enemy_HPIcon/Text_Enemy_HPNum"), "1");
  EXPECT_EQ(TextAt(std::string(kMe) + "Image_Me_APIcon/Text_Me_APNum"), std::to_string(me->m_EntityProperty->Attack()));
  EXPECT_EQ(TextAt(std::string(kEnemy) + "Image_Enemy_APIcon/Text_Enemy_APNum"),
            std::to_string(enemy->m_EntityProperty->Attack()));
  // Whatever a car has at this call counts as its full mark, so even the opponent with 0 hit
  // points starts with a full bar.
  EXPECT_EQ(MyBar(), 1.0f);
  EXPECT_EQ(EnemyBar(), 1.0f);

  // Bars move only while the fight is Ready or InGame.
  battle->status = Status::None;
  // The opponent already has 0 hit points, so any update of the bars in these two frames would
  // empty its bar. It stays at 1 until the status becomes Ready, and then a single frame brings it
  // to 0.
  Steps(2);
  EXPECT_EQ(EnemyBar(), 1.0f);
  battle->status = Status::Ready;
  Steps(1);
  EXPECT_EQ(EnemyBar(), 0.0f);
  // The label keeps the starting number while the bar drops, since the bar update does not write
  // the text.
  EXPECT_EQ(TextAt(std::string(kEnemy) + "Image_Enemy_HPIcon/Text_Enemy_HPNum"), "1");
}

// The drop log is written only where the developer switch exists: a player build reads it as off.
#if VELMORAN_DEVELOPER
TEST_F(BattleUIViewTest, TheTrailingBarFollowsOnlyDropsAndTheDeveloperLogWritesEachDrop) {
  // Set before InitCarData so that 100 becomes the full mark and the later fills read as plain
  // fractions: 80 gives 0.8, 85 gives 0.85.
  me->m_EntityProperty->SetHp(100);
  view->InitCarData("Pilot");
  battle->status = Status::InGame;
  ZmPlayerPrefs::SetInt("IsOutPutBattleHpChange", 1);  // the developer switch
  engine::LogCapture log;
  me->m_EntityProperty->SetHp(80);
  // Long enough for the trailing bar to finish its run, so both bars can be compared at the same
  // resting value.
  Run(2);
  EXPECT_FLOAT_EQ(MyBar(), 0.8f);
  EXPECT_FLOAT_EQ(MyTrail(), 0.8f);
  me->m_EntityProperty->SetHp(90);  // a heal: the bar only
  Run(1);
  EXPECT_FLOAT_EQ(MyBar(), 0.9f);
  // The fall is measured from 80, the value of the last drop, and not from the healed 90. The main
  // bar still goes to 0.85 while the trailing bar rests at 0.8.
  me->m_EntityProperty->SetHp(85);  // above the last drop: no trailing run
  Run(1);
  EXPECT_FLOAT_EQ(MyBar(), 0.85f);
  EXPECT_FLOAT_EQ(MyTrail(), 0.8f);
  EXPECT_EQ(TextAt(std::string(kMe) + "Image_Me_HPIcon/Text_Me_HPNum"), "100");
  // Many frames passed at 80, yet the line stands once: it is written when the drop is noticed,
  // not on each frame spent below the old value.
  EXPECT_EQ(log.Count(LogLevel::Info, "我方HP -20 剩余：80"), 1u);
  // Covers both ways the step to 85 could have been logged: 85 - 80 = 5 against the last drop, and
  // 85 - 90 = -5 against the healed value.
  EXPECT_FALSE(log.Contains("我方HP 5") || log.Contains("我方HP -5"));

  // Read from the car rather than written as a number, so the expected remainder holds for any
  // sample car with more than 7 hit points.
  const std::int32_t enemyStart = enemy->m_EntityProperty->Hp();
  enemy->m_EntityProperty->SetHp(enemyStart - 7);
  Steps(1);
  EXPECT_EQ(log.Count(LogLevel::Info, "敌方HP -7 剩余：" + std::to_string(enemyStart - 7)), 1u);
}
#endif

TEST_F(BattleUIViewTest, TheBackButtonAsksWhileInGameReturnsAtOnceWhileAimingAndIsIdleOtherwise) {
  engine::GameObject* back = Child("Anchor/BL/Button_Return");
  for (Status idle : {Status::None, Status::End}) {
    battle->status = idle;
    Click(back);
    // Time passes before the check, so a confirmation that opened some frames after the click
    // would be caught too.
    Run(1);
    EXPECT_FALSE(testing_support::CommonPanelChild("Common_ConfirmUI")) << static_cast<int>(idle);
    EXPECT_EQ(engine::Engine::TimeScale(), 1.0f);
  }

  battle->status = Status::InGame;
  Click(back);
  // Asking stops the game clock at once. Answering no has to set the scale back to 1, or the fight
  // would stay frozen behind the closed question.
  EXPECT_EQ(engine::Engine::TimeScale(), 0.0f);
  EXPECT_EQ(testing_support::CommonPanelText("Common_ConfirmUI/Info"), "中途退出战斗视为失败！");
  Click(testing_support::CommonPanelChild("Common_ConfirmUI/Btns/NoBtn"));
  EXPECT_EQ(engine::Engine::TimeScale(), 1.0f);
  EXPECT_FALSE(battle->_isGiveUp);

  Run(1);
  Click(back);
  Click(testing_support::CommonPanelChild("Common_ConfirmUI/Btns/YesBtn"));
  EXPECT_TRUE(battle->_isGiveUp);
  // Giving up reports the battle result once; leaving while aiming, in the next test, reports
  // none.
  EXPECT_EQ(SentCount(1402), 1);
  EXPECT_EQ(gm->CacheSystem()->enterLobbyType, CacheSystem::EnterLobbyType::QuickMatch);
  EXPECT_EQ(engine::Engine::TimeScale(), 0.0f);  // paused until the lobby has loaded
}

TEST_F(BattleUIViewTest, BackWhileAimingSendsNothingAndLoadsTheLobby) {
  battle->status = Status::Ready;
  Click(Child("Anchor/BL/Button_Return"));
  // Checked before any frame has run: the panel closes within the click itself, while the scene
  // change needs the time that follows.
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(SentCount(1402), 0);
  Run(0.5f);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LobbyScene");
  const auto names = gm->SystemNames();
  // Counting rather than searching shows that the battle system was removed and that the lobby
  // system was added exactly once.
  EXPECT_EQ(std::count(names.begin(), names.end(), "BattleSystem"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "LobbySystem"), 1);
}

TEST_F(BattleUIViewTest, TheResultPlaysItsSoundAtOnceAndOpensItsPanelTwoSecondsLater) {
  // The two counts differ so that they cannot be mixed up: 2 chests light the first two boxes, 4
  // crowns appear as the number in the win part.
  gm->CacheSystem()->WinChestCount(2);
  gm->CacheSystem()->WinCrownCount(4);
  view->ShowBattleResult(true);
  EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"Audio/UI/ui_result_win"}));
  EXPECT_FALSE(Shown("Anchor/BL/Button_Return"));
  EXPECT_FALSE(Shown("Anchor/TL/Button_ChangeCamera"));
  // 1.9 s and then 0.2 s more bracket the two-second delay: still closed at 1.9, open at 2.1.
  Run(1.9f);
  EXPECT_FALSE(Shown("Anchor/C/BattleResult"));
  Run(0.2f);
  EXPECT_TRUE(Shown("Anchor/C/BattleResult"));
  EXPECT_TRUE(Shown(std::string(kResult) + "Button_Ensure"));
  EXPECT_TRUE(Shown(std::string(kResult) + "QuickMatch/Win"));
  EXPECT_FALSE(Shown(std::string(kResult) + "QuickMatch/Lose"));
  EXPECT_EQ(TextAt(std::string(kResult) + "QuickMatch/Win/Image_Win/Text_Win_Num"), "4");
  const bool boxes[] = {Shown(std::string(kResult) + "QuickMatch/BG/Image_Bg_Box1/Image_Box1"),
                        Shown(std::string(kResult) + "QuickMatch/BG/Image_Bg_Box2/Image_Box2"),
                        Shown(std::string(kResult) + "QuickMatch/BG/Image_Bg_Box3/Image_Box3")};
  EXPECT_TRUE(boxes[0] && boxes[1] && !boxes[2]);
  auto* open = Child("Anchor/C/BattleResult")->GetComponent<ZmTweenScale>();
  ASSERT_TRUE(open);
  EXPECT_TRUE(open->Enabled());

  // The confirm button ends the fight.
  Click(Child(std::string(kResult) + "Button_Ensure"));
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(BattleUIViewTest, ALossShowsTheLosePartAndTheWinBoxesFollowTheCount) {
  view->ShowBattleResult(false);
  EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"Audio/UI/ui_result_lose"}));
  Run(2.1f);
  EXPECT_FALSE(Shown(std::string(kResult) + "QuickMatch/Win"));
  EXPECT_TRUE(Shown(std::string(kResult) + "QuickMatch/Lose"));
  // Each pair is a win count and the number of boxes lit. There are three boxes, so a count of 5
  // still lights 3.
  for (auto [count, shown] : {std::pair{0, 0}, {1, 1}, {3, 3}, {5, 3}}) {
    view->OnShowWinChestCount(count);
    int n = 0;
    for (int box = 1; box <= 3; ++box)
      n += Shown(std::string(kResult) + "QuickMatch/BG/Image_Bg_Box" + std::to_string(box) + "/Image_Box" +
                 std::to_string(box));
    EXPECT_EQ(n, shown) << count;
  }
}

TEST_F(BattleUIViewTest, StartAndCameraButtons) {
  engine::LogCapture log;
  Child("Anchor/C/Button_StartBattle")->SetActive(true);
  Click(Child("Anchor/C/Button_StartBattle"));
  // The click leaves the button's name on the battle system, where the script's click events look
  // for it.
  EXPECT_EQ(battle->ClickBtnName, "Button_StartBattle");
  EXPECT_EQ(log.Count(LogLevel::Info, "Button_StartBattle"), 1u);

  // The camera as the player left it after moving it by hand.
  battle->battleCameraEntity = std::make_shared<BattleCameraEntity>();
  BattleCameraEntity& camera = *battle->battleCameraEntity;
  // This flag decides whether the reset button appears on leaving the first-person view: off shows
  // it, on keeps it hidden. Pressing the reset button turns it on again.
  camera.isAutoRotationZoom = false;
  engine::GameObject* change = Child("Anchor/TL/Button_ChangeCamera");
  Click(change);  // into the first-person view
  // The view and the camera each keep a first-person flag, and every switch has to change both.
  EXPECT_TRUE(view->_isFirstCamera);
  EXPECT_TRUE(camera.isFirstPlayerCamera);
  EXPECT_FALSE(Shown("Anchor/TL/ResetCameraBtn"));
  view->ShowResetCameraBtn();  // a hand move in the first-person view shows nothing
  EXPECT_FALSE(Shown("Anchor/TL/ResetCameraBtn"));
  Run(1);
  Click(change);  // back out, to a camera still off its automatic course
  EXPECT_FALSE(view->_isFirstCamera);
  EXPECT_FALSE(camera.isFirstPlayerCamera);
  EXPECT_TRUE(Shown("Anchor/TL/ResetCameraBtn"));
  Click(Child("Anchor/TL/ResetCameraBtn"));
  EXPECT_FALSE(Shown("Anchor/TL/ResetCameraBtn"));
  EXPECT_TRUE(camera.isAutoRotationZoom);
  Run(1);
  Click(change);
  Run(1);
  Click(change);  // out again with the camera on its course: no reset button
  EXPECT_FALSE(Shown("Anchor/TL/ResetCameraBtn"));
}

TEST_F(BattleUIViewTest, TournamentPanels) {
  // The match type is set before the view is used because the end of the fight depends on it: a
  // tag match keeps the panel open, a single match closes it.
  battle->battleType = BattleSystem::BattleType::ChampionTagMatch;
  battle->championInfo.index = 1;
  // Two wins so far and three needed to advance directly: the first number goes to both win
  // labels, the second into the explanation line.
  battle->championInfo.winCount = 2;
  battle->championInfo.directWinCount = 3;
  battle->championInfo.roleID = 42;
  view->ShowChampionInfo();
  EXPECT_TRUE(Shown("Anchor/C-RM/Button_Next"));
  EXPECT_EQ(TextAt("Anchor/C-RM/Text_WarNum"), "2");
  EXPECT_EQ(TextAt("Anchor/C-RM/Image_VictoryNum/Text_VictoryNum01"), "2");
  // The object's name really contains a space before the underscore, and the path must match it
  // exactly.
  EXPECT_EQ(TextAt("Anchor/C-RM/Image_Explain/Text _Explain"), "连胜3场直接晋级");
  EXPECT_TRUE(Shown(std::string(kEnemy) + "Enemy_Name/Image_Enemy_medal"));

  // A beaten opponent: no medal, and no new medal when beaten again.
  battle->championInfo.myRoleData.add_wintargetids(42);
  view->ShowChampionInfo();
  EXPECT_FALSE(Shown(std::string(kEnemy) + "Enemy_Name/Image_Enemy_medal"));
  enemy->m_EntityProperty->SetHp(0);
  view->ShowChampionSingleResult();
  EXPECT_FALSE(Shown("Anchor/C-RM/Button_Next"));
  EXPECT_FALSE(Shown("Anchor/C/championMedal"));

  view->ShowInterruptInfo();
  EXPECT_TRUE(Shown("Anchor/C-RM/Tips_OverTime"));
  // Compared with the text table's own entry, so a reworded table does not break the test.
  EXPECT_EQ(TextAt("Anchor/C-RM/Tips_OverTime/text_Title"), *Base::GetUI_Text(130));
  EXPECT_EQ(TextAt("Anchor/C-RM/Tips_OverTime/text_Info"), *Base::GetUI_Text(131));

  // A final loss still sounds and opens like a win; the panel stays through the tag match's end.
  view->ShowChampionResult(false, 7);
  EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"Audio/UI/ui_result_win"}));
  EXPECT_FALSE(Shown("Anchor/C-RM"));
  // The result panel opens only after its delay, so its parts are checked here by their own active
  // flags; Shown is used once the 2.1 s have passed.
  EXPECT_TRUE(Child(std::string(kResult) + "RankMatch/Totle")->ActiveSelf());
  EXPECT_FALSE(Child(std::string(kResult) + "QuickMatch")->ActiveSelf());
  EXPECT_EQ(TextAt(std::string(kResult) + "RankMatch/Totle/Massage_Totle"), "已连胜2场");
  EXPECT_EQ(TextAt(std::string(kResult) + "RankMatch/Totle/Reward/Reward/Reward_Num"), "获得徽章：7");
  Run(2.1f);
  EXPECT_TRUE(Shown(std::string(kResult) + "RankMatch/Totle"));
  // In the rank match the opening tween sits on the RankMatch part, whereas the quick match has it
  // on BattleResult itself.
  EXPECT_TRUE(Child(std::string(kResult) + "RankMatch")->GetComponent<ZmTweenScale>()->Enabled());
  view->OnEndBattle();
  EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(BattleUIViewTest, ASingleMatchWinRewardsOnlyANewOpponent) {
  battle->battleType = BattleSystem::BattleType::ChampionSingleMatch;
  battle->championInfo.roleID = 42;
  // The second argument is 0 and yet the reward reads x1: in a single match it depends on whether
  // role 42 is already among the beaten targets. With 42 added, the same call gives x0.
  view->ShowChampionResult(true, 0);
  EXPECT_TRUE(Child(std::string(kResult) + "RankMatch/Win")->ActiveSelf());
  EXPECT_FALSE(Child(std::string(kResult) + "RankMatch/Lose")->ActiveSelf());
  EXPECT_EQ(TextAt(std::string(kResult) + "RankMatch/Win/Reward/Reward/Reward_Num"), "x1");
  EXPECT_EQ(TextAt(std::string(kResult) + "RankMatch/Win/Image_Bg_Win_Title/Text_Win_Title"), *Base::GetUI_Text(119));
  battle->championInfo.myRoleData.add_wintargetids(42);
  view->ShowChampionResult(true, 0);
  EXPECT_EQ(TextAt(std::string(kResult) + "RankMatch/Win/Reward/Reward/Reward_Num"), "x0");
  view->ShowChampionResult(false, 0);
  EXPECT_TRUE(Child(std::string(kResult) + "RankMatch/Lose")->ActiveSelf());
  EXPECT_EQ(TextAt(std::string(kResult) + "RankMatch/Lose/Massage_Lose"), *Base::GetUI_Text(122));
  view->OnEndBattle();
  EXPECT_FALSE(panel->ActiveSelf());
}

}  // namespace
}  // namespace battle_test
