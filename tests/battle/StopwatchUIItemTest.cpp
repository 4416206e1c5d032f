// The stopwatch of the battle screen's panel: its display form, counting up and
// down in scaled frame time, stopping at the target and on request.
#include "battle/BattlePanelTest.h"
#include "battle/BattlefieldControlSystem.h"
#include "battle/StopwatchUIItem.h"

namespace battle_test {
namespace {

TEST(StopwatchFormatTest, WholeSecondsAndHundredthsEachTwoDigitsAtLeast) {
  const std::pair<float, const char*> cases[] = {
      {59.5f, "59:50"}, {5.25f, "05:25"}, {125.5f, "125:50"}, {0.0f, "00:00"}, {60.0f, "60:00"}, {9.75f, "09:75"}};
  for (const auto& [time, shown] : cases) EXPECT_EQ(StopwatchUIItem::FormatTime(time), shown) << time;
  // A time beyond what the watch counts stops at the largest it shows (no conversion out of range).
  EXPECT_EQ(StopwatchUIItem::FormatTime(1e20f), "2147483647:2147483647");
  EXPECT_EQ(StopwatchUIItem::FormatTime(2147483520.0f), "2147483520:00");
  EXPECT_EQ(StopwatchUIItem::StopWatchFormat(9), "09");
  EXPECT_EQ(StopwatchUIItem::StopWatchFormat(10), "10");
}

class StopwatchUIItemTest : public BattlePanelTest {
 protected:
  void SetUp() override {
    BattlePanelTest::SetUp();
    watch = Child("Anchor/T/StopWatch")->GetComponent<StopwatchUIItem>();
    ASSERT_TRUE(watch);
  }
  std::string Shown() const { return TextAt("Anchor/T/StopWatch/Text_Time"); }
  /// Frames of a quarter second (exact in binary, so the shown hundredths are too).
  static void Quarters(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Frame(0.25f);
  }
  StopwatchUIItem* watch = nullptr;
};

TEST_F(StopwatchUIItemTest, ACountdownShowsItsStartFirstAndStopsAtItsTarget) {
  watch->InitStopWatch(60);
  EXPECT_EQ(Shown(), "60:00");
  EXPECT_FALSE(watch->isFired);
  watch->FireStopWatch(0, true);
  EXPECT_EQ(watch->direction, -1);
  Quarters(121);
  EXPECT_EQ(Shown(), "29:75");
  Quarters(200);
  EXPECT_EQ(Shown(), "00:00");
  EXPECT_EQ(watch->currentTime, 0.0f);
  EXPECT_FALSE(watch->isFired);
}

TEST_F(StopwatchUIItemTest, CountingUpStopsAtTheTargetAndATargetEqualToTheTimeStopsOnTheNextFrame) {
  watch->InitStopWatch(0);
  watch->FireStopWatch(1.5f, false);
  EXPECT_EQ(watch->direction, 1);
  Quarters(3);
  EXPECT_EQ(Shown(), "00:75");
  Quarters(5);
  EXPECT_EQ(Shown(), "01:50");
  EXPECT_FALSE(watch->isFired);

  watch->FireStopWatch(1.5f, false);  // equal: counts down and stops at once
  EXPECT_EQ(watch->direction, -1);
  Quarters(1);
  EXPECT_FALSE(watch->isFired);
  EXPECT_EQ(watch->currentTime, 1.5f);
}

TEST_F(StopwatchUIItemTest, OnEndStopsTheWatchWhereItIsAndPausingHoldsIt) {
  watch->InitStopWatch(10);
  watch->FireStopWatch(0, true);
  Quarters(4);
  engine::Engine::SetTimeScale(0);
  Quarters(4);
  EXPECT_EQ(Shown(), "09:00");
  engine::Engine::SetTimeScale(1);
  watch->OnEnd();
  Quarters(4);
  EXPECT_EQ(Shown(), "09:00");
  EXPECT_FALSE(watch->isFired);
}

TEST_F(StopwatchUIItemTest, TheRunnerStopsItsStopwatchesWhileTheFightIsNotRunning) {
  auto runner = gm->AddSystem<BattlefieldControlSystem>();
  runner->battleSystem = battle;
  runner->UIItems.push_back(watch);
  for (auto [status, runs] : {std::pair{BattleSystem::Status::Ready, true}, {BattleSystem::Status::InGame, true},
                              {BattleSystem::Status::None, false}, {BattleSystem::Status::End, false}}) {
    battle->status = status;
    watch->InitStopWatch(10);
    watch->FireStopWatch(0, true);
    Quarters(2);
    EXPECT_EQ(watch->isFired, runs) << static_cast<int>(status);
    EXPECT_EQ(Shown(), runs ? "09:50" : "10:00") << static_cast<int>(status);
  }
}

TEST_F(StopwatchUIItemTest, TheScreenFindsATimeTextByItsPathInTheScene) {
  view->InitStopWatch("Battle_Panel/Anchor/T/StopWatch/Text_Time", "90");
  EXPECT_EQ(Shown(), "90:00");
  view->InitStopWatch("Nowhere/Text_Time", "30");  // no such object: nothing shown
  EXPECT_EQ(Shown(), "90:00");
}

}  // namespace
}  // namespace battle_test
