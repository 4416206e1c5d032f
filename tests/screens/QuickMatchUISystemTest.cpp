// The quick-match screen against the local game server: the opponent the server drew, a
// paid change of opponent, the refusals, a lost reply, and the start of the fight. Every
// button press is a tap at the button's screen position.
#include <signal.h>

#include "battle/BattlefieldControlSystem.h"
#include "engine/core/World.h"
#include "framework/core/GameManager.h"
#include "lobby/LobbySystem.h"
#include "lobby/LobbyVehicleEntity.h"
#include <cmath>

#include "framework/tween/ZmTweenRotation.h"
#include "net/Messages.h"
#include "screens/QuickMatchUISystem.h"
#include "screens/QuickMatchUIView.h"
#include "vehicle/EntityProperty.h"
#include "engine/render/FrameDrawer.h"
#include "engine/ui/UiScreen.h"
#include "support/CommonPanel.h"
#include "support/PictureProbe.h"
#include "screens/InProcessScreensOnServer.h"

namespace {

// Drives one screen from the lobby to the start of a fight: the fixture signs a player in, then
// OpenQuickMatch sends the match request, runs frames until the opponent's car exists and leaves
// the screen's system in quick. OpenQuickMatch has to come first in a test, because quick is null
// until then. The tests then tap or drag and compare the labels, the client's cache, the count of
// sent messages and the screen's own state. Effects of a server reply are waited for with Pump,
// while effects tied to a delay are checked after a fixed number of frames.
constexpr const char* kPanel = "QuickMatch_Panel/";
std::string P(const std::string& path) { return kPanel + path; }

class QuickMatchUISystemTest : public InProcessScreensOnServer {
 protected:
  void SetUp() override {
    InProcessScreensOnServer::SetUp();
    StartServer();
    // The name given here is the one the player's own label is compared with later.
    SignInToLobby("racer");
  }

  // Asks for a quick match as the main screen does; the lobby opens the screen with the reply.
  void OpenQuickMatch() {
    Msg::CS_ROLE_FAST_MATCH_JOIN_MSG_1400 join;
    join.set_carinstanceid(1);
    Send(join);
    // The system is fetched again on each pass, as it does not exist until the reply has opened
    // the screen. The opponent's car is part of the condition because the tests use it without a
    // further check.
    ASSERT_TRUE(Pump([&] {
      quick = gm->GetSystem<QuickMatchUISystem>();
      return quick && quick->EnemyCarEntity();
    })) << "no quick-match screen";
    Run(0.6f);  // the stage comes up after half a second
  }

  std::shared_ptr<QuickMatchUISystem> quick;
};

TEST_F(QuickMatchUISystemTest, TheOpponentIsShownAndAPaidChangeBringsAnother) {
  OpenQuickMatch();
  // This refers into the current match message, so it is read only before the change below brings
  // another opponent.
  const auto& info = quick->MatchCarMsg()->targetcarinfo();
  // The opponent's car stands on the stage's right anchor.
  engine::GameObject* enemyRoot = quick->EnemyCarEntity()->m_RootTransform.Get();
  ASSERT_NE(enemyRoot, nullptr);
  EXPECT_EQ(enemyRoot->transform().Parent()->gameObject(), quick->_enemyCarParentTrans.Get());
  EXPECT_TRUE(quick->Stage()->ActiveSelf());
  EXPECT_EQ(TextAt(P("Anchor/C/PlayerMessage_Enemy/Image_Enemy/display_mask/Text_EnemyName/Text_Enemy_Name")),
            info.rolename());
  EXPECT_EQ(TextAt(P("Anchor/B/Text_PlayerTitle_Enemy/Text_CarName_Enemy")), info.carname());
  EXPECT_EQ(TextAt(P("Anchor/C/PlayerMessage_My/Image_My/display_mask/Text_MyName/Text_My_Name")), "racer");
  EXPECT_EQ(TextAt(P("Anchor/BR/Button_Change/Text_Change_Num")), std::to_string(quick->MatchCarMsg()->changecost()));
  EXPECT_EQ(TextAt(P("Anchor/T/TweenRoot/Image_TreasureMessage_Money/Text_money_Num")), std::to_string(cache->User.gold));
  // The diamond label shows the player's diamonds, not a fixed "0".
  cache->User.diamond = 37;
  // The diamonds were written straight into the client's cache, so InitData is called to fill the
  // label from them.
  quick->InitData();
  EXPECT_EQ(TextAt(P("Anchor/T/TweenRoot/Image_TreasureMessage_Diamond/Text_diamond_Num")), "37");
  // The opponent's hit points count up to its car's.
  Run(1.0f);
  EXPECT_EQ(TextAt(P("Anchor/C/PlayerMessage_Enemy/Image_Enemy/display_mask/Image_Enemy_Hp/Text_Enemy_Hp_Num")),
            std::to_string(quick->EnemyCarEntity()->m_EntityProperty->MaxHp()));

  // A change: the server charges the gold, the old opponent goes, the new one comes a frame later.
  const int gold = cache->User.gold;
  // Kept to tell the new car from the old one, and to check at the end that the old car's root
  // object is gone.
  const auto oldEntity = quick->EnemyCarEntity();
  Tap(P("Anchor/BR/Button_Change"));
  EXPECT_EQ(SentCount(1403), 1);
  // The buttons are locked from the tap until the new opponent is there, so a second change cannot
  // be asked for meanwhile.
  EXPECT_TRUE(quick->View()->isForbidAllBt);
  // The test for null comes first: between the two cars there is a frame without any, and null
  // also differs from the old entity, so the comparison alone would end the wait too early.
  ASSERT_TRUE(Pump([&] { return quick->EnemyCarEntity() && quick->EnemyCarEntity() != oldEntity; }));
  EXPECT_FALSE(quick->View()->isForbidAllBt);
  // The gold is waited for separately, so the test does not depend on it changing in the same
  // frame as the car. The price is the one in the match message held at that moment.
  ASSERT_TRUE(Pump([&] { return cache->User.gold == gold - quick->MatchCarMsg()->changecost(); }));
  EXPECT_EQ(TextAt(P("Anchor/T/TweenRoot/Image_TreasureMessage_Money/Text_money_Num")), std::to_string(cache->User.gold));
  EXPECT_EQ(oldEntity->m_RootTransform.Get(), nullptr);  // the old car's objects are gone
  // One child means that the new car replaced the old one under the anchor instead of being added
  // beside it.
  EXPECT_EQ(quick->_enemyCarParentTrans->transform().ChildCount(), 1);
}

TEST_F(QuickMatchUISystemTest, AChangeNeedsThePriceInGold) {
  OpenQuickMatch();
  const int cost = quick->MatchCarMsg()->changecost();
  struct Case {
    int gold;
    int sent;
    const char* tip;
  };
  // The two sides of the limit: one coin short sends nothing and shows the tip, the exact price is
  // enough. The refused case runs first because it leaves the opponent in place, so cost is still
  // the current price when the second case uses it.
  for (const Case& c : {Case{cost - 1, 0, QuickMatchUISystem::kNoGoldTip}, Case{cost, 1, ""}}) {
    SCOPED_TRACE(c.gold);
    cache->User.gold = c.gold;
    // SentCount covers the whole test, so each case looks only at the difference from here.
    const int before = SentCount(1403);
    Run(1.1f);  // past the click block of the last tap
    Tap(P("Anchor/BR/Button_Change"));
    EXPECT_EQ(SentCount(1403) - before, c.sent);
    EXPECT_EQ(testing_support::ShownTip(), c.tip);
    // After the accepted change this waits until the buttons are free again, so the loop does not
    // end with a request still open.
    ASSERT_TRUE(Pump([&] { return !quick->View()->isForbidAllBt; }));
  }
}

TEST_F(QuickMatchUISystemTest, AnUnansweredChangeGivesTheButtonsBackAfterFiveSeconds) {
  OpenQuickMatch();
  // A stopped process keeps its connection open but answers nothing, so the client sees silence
  // and not a disconnect.
  ASSERT_EQ(kill(server->pid, SIGSTOP), 0);
  Tap(P("Anchor/BR/Button_Change"));
  ASSERT_EQ(SentCount(1403), 1);
  EXPECT_TRUE(quick->View()->isForbidAllBt);
  engine::Engine::Frames(240, 0.02f);  // 4.8 s
  EXPECT_TRUE(quick->View()->isForbidAllBt);
  // 260 frames of 0.02 s make 5.2 s, so the two checks enclose the five-second limit from 4.8 s to
  // 5.2 s.
  engine::Engine::Frames(20, 0.02f);
  EXPECT_FALSE(quick->View()->isForbidAllBt);
  // The back button answers again.
  Tap(P("Anchor/T/TweenRoot/Button_Return"));
  EXPECT_FALSE(quick->Panel()->ActiveSelf());
  // The server has to run again before the fixture goes on to use or end it.
  kill(server->pid, SIGCONT);
}

TEST_F(QuickMatchUISystemTest, StartHandsTheFightBothCarsOneSecondLaterBehindTheBlocker) {
  OpenQuickMatch();
  Tap(P("Anchor/B/Button_Start"));
  // Every click is swallowed from now on, behind a faint veil.
  std::vector<engine::GameObject*> blockers = testing_support::CommonPanelBlockers();
  ASSERT_FALSE(blockers.empty());
  EXPECT_TRUE(blockers[0]->ActiveSelf());
  EXPECT_FLOAT_EQ(blockers[0]->GetComponent<engine::Image>()->color.a, 0.2f);
  EXPECT_TRUE(At(P("Anchor/B/BattleBegin_fx/fire_01")) != nullptr);
  EXPECT_EQ(At(P("Anchor/B/Button_fx/sprite1")), nullptr);
  EXPECT_NE(At(P("Anchor/B/Button_fx/sprite5")), nullptr);
  // 45 frames are 0.9 s, just before the hand-over; the 10 frames after the first check bring it
  // to 1.1 s, just past it.
  engine::Engine::Frames(45, 0.02f);
  EXPECT_TRUE(quick->BattleValues().empty());
  engine::Engine::Frames(10, 0.02f);
  const engine::Values& values = quick->BattleValues();
  ASSERT_EQ(values.size(), 3u);
  // The order is battlefield, own car, opponent's car. any_cast throws unless the stored type
  // matches exactly, and comparing the shared pointers demands the very same car objects, not
  // equal copies.
  EXPECT_EQ(std::any_cast<int>(values[0]), QuickMatchUISystem::kBattlefieldId);
  EXPECT_EQ(std::any_cast<std::shared_ptr<VehicleData>>(values[1]), cache->GetBattleCar());
  EXPECT_EQ(std::any_cast<std::shared_ptr<VehicleData>>(values[2]), quick->EnemyCar());
  EXPECT_NE(gm->GetSystem<BattlefieldControlSystem>(), nullptr);
}

TEST_F(QuickMatchUISystemTest, NoFightStartsWithoutABattleCar) {
  OpenQuickMatch();
  // With this guid no car counts as the battle car, so the start is refused with a tip.
  cache->User.battleCarGuid = -1;
  Tap(P("Anchor/B/Button_Start"));
  EXPECT_EQ(testing_support::ShownTip(), QuickMatchUISystem::kNoCarTip);
  EXPECT_TRUE(testing_support::CommonPanelBlockers().empty() || !testing_support::CommonPanelBlockers()[0]->ActiveSelf());
  // Two seconds, twice the delay of a real start, so a fight that was merely late would show up
  // here.
  engine::Engine::Frames(100, 0.02f);
  EXPECT_TRUE(quick->BattleValues().empty());
  EXPECT_EQ(gm->GetSystem<BattlefieldControlSystem>(), nullptr);
}

TEST_F(QuickMatchUISystemTest, ChoosingAGarageSlot) {
  OpenQuickMatch();
  // The slot of the battle car sends nothing; an empty slot only tells so.
  const int battleIndex = cache->GetBattleCar()->index;
  // Indices count from 0 and the buttons from 1, so the car at index 0 belongs to Button_MyCar_1.
  Tap(P("Anchor/L/MyCar/Button_MyCar_" + std::to_string(battleIndex + 1)));
  EXPECT_EQ(SentCount(1207), 0);
  EXPECT_TRUE(testing_support::CommonPanelBlockers().empty());
  // Index 2 is the third slot, Button_MyCar_3. If a car stands in it, the empty-slot part is
  // skipped.
  const int empty = cache->GetCarByIndex(2) ? -1 : 2;
  if (empty >= 0) {
    Run(0.6f);
    Tap(P("Anchor/L/MyCar/Button_MyCar_3"));
    EXPECT_EQ(testing_support::ShownTip(), QuickMatchUISystem::kNoCarTip);
    EXPECT_EQ(SentCount(1207), 0);
  }
  // The mark is still on the battle car's slot after the taps.
  EXPECT_NE(At(P("Anchor/L/MyCar/Button_MyCar_" + std::to_string(battleIndex + 1) + "/selected")), nullptr);
}

TEST_F(QuickMatchUISystemTest, TheCountersLieClearOfTheCarSlotsAndCarryTheirIcons) {
  OpenQuickMatch();
  using picture_probe::Overlap;
  using picture_probe::Show;
  const std::string slots[] = {"Anchor/L/MyCar/Button_MyCar_1", "Anchor/L/MyCar/Button_MyCar_2",
                               "Anchor/L/MyCar/Button_MyCar_3", "Anchor/B/Text_PlayerTitle_My/Text_CarName_My"};
  for (const char* counter : {"Anchor/BL/Image_Crown", "Anchor/BL/Image_Box"}) {
    ASSERT_NE(At(P(counter)), nullptr) << counter;
    const engine::Rect c = engine::ScreenRectOf(At(P(counter)));
    EXPECT_GT(c.y, 0.0f) << counter << " leaves the screen";
    for (const std::string& slot : slots) {
      ASSERT_NE(At(P(slot)), nullptr) << slot;
      const engine::Rect s = engine::ScreenRectOf(At(P(slot)));
      EXPECT_FALSE(Overlap(c, s)) << counter << " " << Show(c) << " covers " << slot << " " << Show(s);
    }
  }

  // Each icon is drawn in its sprite's colour, and the number it marks stands beside it.
  const struct {
    const char* icon;
    const char* sprite;
    const char* number;
  } icons[] = {
      {"Anchor/BL/Image_Crown/Image_Crown_Icon", "Icon_Other_Crown", nullptr},
      {"Anchor/BL/Image_Box/Image_Box_Icon", "Icon_Chest_01", nullptr},
      {"Anchor/T/TweenRoot/Image_TreasureMessage_Money/Icon", "Icon_Other_Coin",
       "Anchor/T/TweenRoot/Image_TreasureMessage_Money/Text_money_Num"},
      {"Anchor/T/TweenRoot/Image_TreasureMessage_Diamond/Icon", "Icon_Other_Diamond",
       "Anchor/T/TweenRoot/Image_TreasureMessage_Diamond/Text_diamond_Num"},
      {"Anchor/BR/Button_Change/Icon", "Icon_Other_Coin", "Anchor/BR/Button_Change/Text_Change_Num"},
  };
  // One picture serves all the icons, so they are judged as they stand together in a single frame.
  const engine::Picture picture = engine::DrawFrame();
  const engine::SpriteAtlas* atlas = gm->GetSystem<LobbySystem>()->iconSpriteAtlas.get();
  for (const auto& i : icons) {
    ASSERT_NE(At(P(i.icon)), nullptr) << i.icon;
    picture_probe::ExpectIcon(picture, atlas, i.sprite, At(P(i.icon)), i.number ? At(P(i.number)) : nullptr);
  }
}

TEST_F(QuickMatchUISystemTest, ADragTurnsTheCarOfItsHalfAndReleasingTurnsItBackTheShortWay) {
  OpenQuickMatch();
  engine::GameObject* mine = quick->_myCarParentTrans.Get();
  engine::GameObject* theirs = quick->_enemyCarParentTrans.Get();
  // Hands the gesture straight to the screen without going through the input. The x position picks
  // the car and dx turns it; the height stays the same throughout.
  auto drag = [&](engine::GesturePhase phase, float x, float dx) {
    engine::DragGesture g;
    g.phase = phase;
    g.position = {x, 300};
    g.deltaTranslation = {dx, 0};
    quick->OnDrag(g);
  };
  // Exactly mid-screen is the player's half.
  drag(engine::GesturePhase::Started, 568, 0);
  drag(engine::GesturePhase::Updated, 568, 10);
  // The turn is dx * frame time * -20, and angles read back from 0 to 360. With a frame of 0.02 s,
  // 10 * 0.02 * -20 is -4 degrees, which reads as 356.
  EXPECT_NEAR(mine->transform().LocalEulerAngles().y, 360 + 10 * engine::Engine::DeltaTime() * -20, 0.01f);
  EXPECT_NEAR(theirs->transform().LocalEulerAngles().y, 0, 0.01f);
  mine->transform().SetLocalEulerAngles({0, 270, 0});
  drag(engine::GesturePhase::Ended, 568, 0);
  auto* tween = mine->GetComponent<ZmTweenRotation>();
  // 270 degrees is taken as -90, so the way back to 0 is a quarter turn and not three quarters.
  EXPECT_NEAR(tween->from.y, -90, 0.01f);
  Run(0.5f);
  EXPECT_NEAR(std::fmod(mine->transform().LocalEulerAngles().y + 360, 360), 0, 0.5f);
  // The right half turns the opponent.
  drag(engine::GesturePhase::Started, 569, 0);
  // A drag to the left gives a positive angle, -10 * 0.02 * -20 = 4 degrees for a 0.02 s frame, so
  // no wrap past 360 is needed in the check.
  drag(engine::GesturePhase::Updated, 569, -10);
  EXPECT_GT(theirs->transform().LocalEulerAngles().y, 0.5f);
  drag(engine::GesturePhase::Cancelled, 569, 0);
}

}  // namespace
