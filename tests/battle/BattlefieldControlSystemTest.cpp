// The battlefield script: the sample quick-match level played from the scene
// load to the result, the common bad-argument line of every handler, events and
// triggers with cells they cannot use, and the order in which events fire,
// nest, sleep and wait.
#include "BattleTest.h"

#include <algorithm>

#include "battle/BattleCameraEntity.h"
#include "battle/BattlefieldEvent.h"
#include "engine/render/Render.h"
#include "engine/render/Timeline.h"

namespace battle_test {
namespace {

using Kind = BattlefieldControlSystem::BehaviorType;
using engine::LogLevel;

class BattlefieldControlSystemTest : public BattleTest {};

TEST_F(BattlefieldControlSystemTest, TheSampleLevelRunsFromTheSceneLoadThroughTheLaunchToTheResult) {
  StartLevel(1001);
  ASSERT_EQ(runner->Events().size(), 0u);  // the create event fired and left
  EXPECT_EQ(runner->battleSystem, nullptr);  // the scene is still loading

  ASSERT_TRUE(StepUntil([&] { return runner->battleSystem != nullptr; }));
  BattleSystem& battle = *runner->battleSystem;
  EXPECT_EQ(ran, (std::vector<Ran>{{101, 17}, {101, 1}, {101, 7}, {101, 8}, {101, 13}}));
  EXPECT_EQ(SentCount(1401), 1);
  EXPECT_TRUE(engine::ShaderGlobals::IsKeywordEnabled("MY_multi_battle"));
  EXPECT_FALSE(engine::ShaderGlobals::IsKeywordEnabled("MY_multi_ui"));
  ASSERT_TRUE(runner->myPlayableDirector);
  EXPECT_EQ(runner->myPlayableDirector->GetAsset()->Duration(), 2.0f);
  ASSERT_EQ(battle.RoomVehicleEntities().size(), 2u);
  const RoomVehicleEntity& me = *battle.RoomVehicleEntities()[0];
  const RoomVehicleEntity& enemy = *battle.RoomVehicleEntities()[1];
  EXPECT_EQ(me.m_BodyComponent->Installed().m_ComponentGo->Name(), "MyCar");
  EXPECT_EQ(enemy.m_BodyComponent->Installed().m_ComponentGo->Name(), "Enemy");
  EXPECT_EQ(me.bornPos.x, -12);
  EXPECT_EQ(enemy.bornPos.x, 12);
  EXPECT_GT(me.bornPos.y, 0);  // height 0 from the pool, then the car's ground clearance
  EXPECT_TRUE(me.m_BodyComponent->m_Rigid->IsKinematic());
  EXPECT_EQ(battle.status, BattleSystem::Status::None);

  // The two-second intro ends: the launch is set up and waits for the slingshot.
  ran.clear();
  ASSERT_TRUE(StepUntil([&] { return !ran.empty(); }, 200));
  EXPECT_GE(engine::Engine::TimeSinceSceneLoad(), 2.0f);
  EXPECT_FALSE(runner->myPlayableDirector->Enabled());
  EXPECT_EQ(ran, (std::vector<Ran>{{102, 1}, {102, 19}, {102, 13}}));
  EXPECT_EQ(battle.status, BattleSystem::Status::Ready);

  // The launch begins: the fight starts.
  ran.clear();
  runner->isSlingShotFinish = true;
  Steps(1);
  EXPECT_EQ(ran, (std::vector<Ran>{{103, 6}, {103, 7}, {103, 21}, {103, 20}, {103, 13}, {103, 13}}));
  EXPECT_EQ(battle.status, BattleSystem::Status::InGame);
  EXPECT_FALSE(me.m_BodyComponent->m_Rigid->IsKinematic());

  // The opponent is out: one result, a win, with the battle id not yet given.
  ran.clear();
  enemy.m_EntityProperty->SetHp(0);
  Steps(3);
  EXPECT_EQ(ran, (std::vector<Ran>{{104, 15}}));
  EXPECT_EQ(battle.status, BattleSystem::Status::End);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].battleid(), -1);
  EXPECT_EQ(results[0].battletype(), 1);
  EXPECT_EQ(results[0].winstate(), 1);
  EXPECT_EQ(gm->CacheSystem()->enterLobbyType, CacheSystem::EnterLobbyType::QuickMatch);
}

TEST_F(BattlefieldControlSystemTest, AnArgumentAHandlerCannotUseIsLoggedWithItsColumn) {
  StartLevel(1001);
  ASSERT_TRUE(StepUntil([&] { return runner->battleSystem != nullptr; }));
  const std::string bad = "行为配置错误！behaviorGroup7 behaviorId";
  const struct {
    Kind kind;
    std::vector<std::pair<int, std::string>> args;
    std::string line;
  } cases[] = {
      {Kind::UiControl, {{4, "1,x"}}, bad + "1 [BehaviorArg4] ERROR！"},
      {Kind::UiControl, {{4, ""}}, bad + "1 [BehaviorArg4] ERROR！"},
      {Kind::CameraControl, {{1, "a"}, {2, "1"}, {4, "1"}}, "behaviorGroup7 behaviorId7 [BehaviorArg1] ERROR！"},
      {Kind::CameraControl, {{1, "2"}, {2, "1"}, {4, "x"}}, "behaviorGroup7 behaviorId7 [BehaviorArg4] ERROR！"},
      {Kind::ComponentControl, {{1, "v"}}, bad + "12 [BehaviorArg1] ERROR！"},
      {Kind::AddEvent, {{0, "e"}}, bad + "13 [BehaviorArg0] ERROR！"},
      {Kind::AddDieList, {{0, ""}}, bad + "16 [BehaviorArg0] ERROR！"},
      {Kind::LoadPlayers, {{2, "2"}}, bad + "17 [BehaviorArg0] ERROR！"},    // no pool for the player
      {Kind::LoadPlayers, {{0, "1"}, {2, "x"}}, bad + "17 [BehaviorArg2] ERROR！"},
      {Kind::LoadPlayers, {{0, "1"}}, bad + "17 [BehaviorArg2] ERROR！"},    // none for the opponent
      {Kind::NarrowDown, {{0, "0"}}, bad + "18 [BehaviorArg0] ERROR！"},     // a zero duration
      {Kind::NarrowDown, {{0, "30"}, {9, "1"}, {10, "w"}}, bad + "18 [BehaviorArg10] ERROR！"},
      {Kind::SlingShot, {{0, "0;900;0.5"}, {1, "100"}, {2, "q"}, {4, "2"}}, bad + "19 [BehaviorArg2] ERROR！"},
      {Kind::SlingShot, {{0, "30;900;0.5"}, {1, "100"}, {2, "40"}, {4, "2"}}, bad + "19 [BehaviorArg0] ERROR！"},
      {Kind::SlingShot, {{0, "0;900,1300;0.5"}, {1, "100"}, {2, "40"}, {4, "2"}}, bad + "19 [BehaviorArg0] ERROR！"},
      {Kind::SlingShot, {{0, "0;900;0.5|0;600;0.6"}, {1, "100"}, {2, "40"}, {4, "2"}}, bad + "19 [BehaviorArg0] ERROR！"},
      {Kind::StopWatchInit, {{0, "NoSuchView"}}, bad + "21 [BehaviorArg0] ERROR！"},
      // Numbers that parse but mean nothing: not a number, an infinity, a damage gap of none.
      {Kind::SlingShot, {{0, "0;900;0.5"}, {1, "nan"}, {2, "40"}, {4, "2"}}, bad + "19 [BehaviorArg1] ERROR！"},
      {Kind::SlingShot, {{0, "0;900;0.5"}, {1, "100"}, {2, "inf"}, {4, "2"}}, bad + "19 [BehaviorArg2] ERROR！"},
      {Kind::SlingShot, {{0, "0;900;0.5"}, {1, "100"}, {2, "40"}, {4, "-inf"}}, bad + "19 [BehaviorArg4] ERROR！"},
      {Kind::StopWatchInit, {{0, "BattleUIView"}, {1, "Anchor/T/StopWatch"}, {2, "inf"}}, bad + "21 [BehaviorArg2] ERROR！"},
      {Kind::StopWatchCountdown, {{0, "BattleUIView"}, {1, "Anchor/T/StopWatch"}, {2, "nan"}, {3, "1"}},
       bad + "20 [BehaviorArg2] ERROR！"},
      {Kind::CameraControl, {{1, "2"}, {2, "1"}, {4, "inf"}}, "behaviorGroup7 behaviorId7 [BehaviorArg4] ERROR！"},
      {Kind::NarrowDown, {{0, "30"}, {9, "0"}, {10, "5"}}, bad + "18 [BehaviorArg9] ERROR！"},
      {Kind::NarrowDown, {{0, "30"}, {9, "-1"}, {10, "5"}}, bad + "18 [BehaviorArg9] ERROR！"},
      {Kind::NarrowDown, {{0, "30"}, {9, "nan"}, {10, "5"}}, bad + "18 [BehaviorArg9] ERROR！"},
      {Kind::ProgressControl, {{0, "3"}, {1, "inf"}}, bad + "11 [BehaviorArg1] ERROR！"},
  };
  for (const auto& c : cases) {
    engine::LogCapture cap;
    const BattleSystem::Status before = runner->battleSystem->status;
    runner->BehaviorDic()[c.kind](Row(c.kind, c.args));
    EXPECT_EQ(cap.Count(LogLevel::Error, c.line), 1u) << c.line;
    EXPECT_EQ(runner->battleSystem->status, before) << c.line;
  }
  EXPECT_EQ(runner->battleSystem->RoomVehicleEntities().size(), 2u);  // no bad row built a car
}

TEST_F(BattlefieldControlSystemTest, StagingBehavioursDoWhatTheirArgumentsSay) {
  StartLevel(1001);
  ASSERT_TRUE(StepUntil([&] { return runner->battleSystem != nullptr; }));
  BattleSystem& battle = *runner->battleSystem;
  auto run = [&](Kind kind, const std::vector<std::pair<int, std::string>>& args) {
    runner->BehaviorDic()[kind](Row(kind, args));
  };
  engine::LogCapture cap;

  // The camera: aim kind, drag kind, pinch or automatic zoom, smoothing, rotation correction.
  ASSERT_TRUE(battle.battleCameraEntity);
  BattleCameraEntity& camera = *battle.battleCameraEntity;
  run(Kind::CameraControl, {{1, "3"}, {2, "1"}, {3, "1"}, {4, "0.5"}, {5, "1"}});
  EXPECT_EQ(camera.aimTargetType, static_cast<BattleCameraEntity_AimTargetType>(3));
  EXPECT_EQ(camera.dragScreenType, static_cast<BattleCameraEntity_DragScreenType>(1));
  EXPECT_TRUE(camera.canPinchZoom);
  EXPECT_FALSE(camera.isAutoZoom);
  EXPECT_FLOAT_EQ(camera.smoothing, 0.5f);
  EXPECT_TRUE(camera.isNeedCorrectRot);
  run(Kind::CameraControl, {{1, "9"}, {2, "0"}, {3, "2"}, {4, "4"}, {5, "0"}});  // an aim kind out of range
  EXPECT_EQ(camera.aimTargetType, BattleCameraEntity_AimTargetType::FollowSystem);
  EXPECT_FALSE(camera.canPinchZoom);
  EXPECT_TRUE(camera.isAutoZoom);
  EXPECT_FALSE(camera.isNeedCorrectRot);

  // The screen on and off, and one of its objects.
  BattleUIView* screen = battle.GetView();
  ASSERT_NE(screen, nullptr);
  run(Kind::UiControl, {{0, "0"}});
  EXPECT_FALSE(screen->gameObject()->ActiveSelf());
  run(Kind::UiControl, {{0, "1"}});
  EXPECT_TRUE(screen->gameObject()->ActiveSelf());
  engine::GameObject* watch = screen->gameObject()->Find("Anchor/T/StopWatch");
  ASSERT_NE(watch, nullptr);
  run(Kind::ComponentControl, {{0, "Anchor/T/StopWatch"}, {1, "1"}, {2, "0"}});
  EXPECT_FALSE(watch->ActiveSelf());
  run(Kind::ComponentControl, {{0, "Anchor/T/StopWatch"}, {1, "1"}, {2, "1"}});
  EXPECT_TRUE(watch->ActiveSelf());

  // The stopwatch shows its start; a camp goes on the die list; pause and resume.
  run(Kind::StopWatchInit, {{0, "BattleUIView"}, {1, "Anchor/T/StopWatch"}, {2, "30"}});
  const engine::GameObject* time = watch->Find("Text_Time");
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->GetComponent<engine::Text>()->text, "30:00");
  run(Kind::AddDieList, {{0, "1"}});
  EXPECT_NE(std::find(battle._dieCampList.begin(), battle._dieCampList.end(), 1), battle._dieCampList.end());
  run(Kind::ProgressControl, {{0, "1"}});
  EXPECT_EQ(engine::Engine::TimeScale(), 0.0f);
  run(Kind::ProgressControl, {{0, "0"}});
  EXPECT_EQ(engine::Engine::TimeScale(), 1.0f);
  EXPECT_EQ(cap.CountLevel(LogLevel::Error), 0u);
}

TEST_F(BattlefieldControlSystemTest, UiControlHidesEveryViewOfAListOfAnyLength) {
  StartLevel(1001);
  ASSERT_TRUE(StepUntil([&] { return runner->battleSystem != nullptr; }));
  BattleUIView* screen = runner->battleSystem->GetView();
  ASSERT_NE(screen, nullptr);
  // Lists longer than a short string's own buffer live on the heap: every piece must still read.
  for (int pieces : {3, 16, 40}) {
    std::string list = "2";
    for (int i = 1; i < pieces; ++i) list += ",2";
    screen->gameObject()->SetActive(false);
    engine::LogCapture cap;
    runner->BehaviorDic()[Kind::UiControl](Row(Kind::UiControl, {{0, "1"}, {4, list}}));
    // Each piece is looked up (the sample screen has no view 2), and nothing else is reported.
    EXPECT_EQ(cap.Count(LogLevel::Error, "错误，不能找到界面Id为2的界面！"), static_cast<std::size_t>(pieces));
    EXPECT_EQ(cap.CountLevel(LogLevel::Error), static_cast<std::size_t>(pieces));
    EXPECT_TRUE(screen->gameObject()->ActiveSelf()) << pieces;
  }
}

TEST_F(BattlefieldControlSystemTest, HandlersThatNeedTheFightLogAndWaitWhileItIsMissing) {
  StartLevel(1001);  // its scene is still loading
  engine::LogCapture cap;
  for (Kind kind : {Kind::StartBattle, Kind::WinStatus, Kind::NarrowDown, Kind::ChampionResult, Kind::UiControl})
    runner->BehaviorDic()[kind](Row(kind, {{0, "30"}, {9, "1"}, {10, "5"}, {13, "40"}, {14, "0.2"}, {15, "0.8"},
                                           {16, "40"}, {17, "8"}, {18, "0.2"}}));
  runner->BehaviorDic()[Kind::PauseCameraAnimation](Row(Kind::PauseCameraAnimation));
  EXPECT_EQ(cap.Count(LogLevel::Error, "行为配置错误！behaviorGroup7 behaviorId6 [BattleSystem] ERROR！"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Error, "行为配置错误！behaviorGroup7 behaviorId9 [PlayableDirector] ERROR！"), 1u);
  EXPECT_EQ(cap.CountLevel(LogLevel::Error), 6u);
  EXPECT_TRUE(results.empty());
}

TEST_F(BattlefieldControlSystemTest, EventsAndTriggersWithCellsTheyCannotUseAreLoggedAndFireOrWaitAsTheirRuleSays) {
  // Events added to the sample level's fight, each running a group of its own (its id) when it
  // fires; trigger rows have an id 100 above their trigger id.
  const struct {
    int event;
    int kind;  // eventLogicID
    std::string arg0;
    bool fires;  // at its first update
    std::vector<std::string> lines;  // logged once each as the event starts
  } cases[] = {
      {9201, 5, "x", true, {"事件ID:9201 [EventArg0] 配置错误！"}},  // camp 0: no car has it
      {9202, 5, "", true, {"事件ID:9202 [EventArg0] 配置错误！"}},
      {9203, 5, "2", false, {}},  // the opponent lives
      {9204, 6, "-1", false, {}},
      {9205, 6, "y", false, {"事件ID:9205 [EventArg0] 配置错误！", "Copy_Trigger: triggerID:0 不存在！"}},
      {9206, 6, "9306", true, {"Copy_Trigger: ID:9406 [TriggerArg0]配置错误！"}},  // "nan"
      {9207, 6, "9307", true, {"Copy_Trigger: ID:9407 [TriggerArg0]配置错误！"}},  // "inf"
      {9208, 6, "9308", true, {"Copy_Trigger: ID:9408 [TriggerArg0]配置错误！"}},  // "-inf"
      {9209, 6, "9309", true, {"Copy_Trigger: ID:9409 [TriggerArg0]配置错误！"}},  // "1e39", past a float
      {9210, 6, "9310", true, {"Copy_Trigger: ID:9410 [TriggerArg0]配置错误！"}},  // "soon"
      {9211, 6, "9311", true, {"Copy_Trigger: ID:9411 [TriggerArg0]配置错误！"}},  // empty
      {9212, 6, "9312", false, {}},  // a range trigger
      {9213, 6, "9313", false, {}},  // a trigger kind without steps
      {9214, 6, "9399", false, {"Copy_Trigger: triggerID:9399 不存在！"}},
      {9215, 8, "-1", false, {}},  // event kinds without steps
      {9216, 0, "-1", false, {}},
      {9299, 1, "", false, {"事件ID:9299 不存在！"}},  // no row: not even a create event fires
  };
  std::vector<std::string> events, behaviors;
  for (const auto& c : cases) {
    if (c.event == 9299) continue;
    events.push_back(std::to_string(c.event) + "\t1001\t" + std::to_string(c.kind) + "\t" + c.arg0 + "\t-1\t-1\t" +
                     std::to_string(c.event) + "\t0\t0\t0");
    std::string row = std::to_string(c.event) + "\t1001\t" + std::to_string(c.event) + "\t3";
    for (int i = 0; i < 19; ++i) row += "\t-1";
    behaviors.push_back(row);
  }
  const struct {
    int id, type;
    const char* arg0;
  } triggers[] = {{9306, 2, "nan"},  {9307, 2, "inf"}, {9308, 2, "-inf"}, {9309, 2, "1e39"},
                  {9310, 2, "soon"}, {9311, 2, ""},    {9312, 1, "0"},    {9313, 3, "0"}};
  std::vector<std::string> triggerRows;
  for (const auto& t : triggers)
    triggerRows.push_back(std::to_string(t.id + 100) + "\t" + std::to_string(t.id) + "\t" + std::to_string(t.type) +
                          "\t0\t0\t0\t" + t.arg0 + "\t-1\t-1\t-1\t-1\t-1\t-1\t-1");
  ExtendLevelTables(events, behaviors, triggerRows);
  StartLevel(1001);
  ASSERT_TRUE(StepUntil([&] { return runner->battleSystem != nullptr; }));

  const auto fired = [&](int group) {
    return std::count_if(ran.begin(), ran.end(), [&](const Ran& r) { return r.first == group; });
  };
  const float added = engine::Engine::TimeSinceSceneLoad();
  for (const auto& c : cases) {
    engine::LogCapture cap;
    runner->BehaviorDic()[Kind::AddEvent](Row(Kind::AddEvent, {{0, std::to_string(c.event)}}));
    for (const std::string& line : c.lines) EXPECT_EQ(cap.Count(LogLevel::Error, line), 1u) << c.event << ": " << line;
    EXPECT_EQ(cap.CountLevel(LogLevel::Error), c.lines.size()) << c.event;
    EXPECT_EQ(fired(c.event), 0) << c.event;
  }

  // Those that fire do so at once, each at its first update (one behind an event that fired and
  // left the list is updated a frame later), and once; the others wait, however long.
  ASSERT_TRUE(StepUntil([&] {
    for (const auto& c : cases)
      if (c.fires && fired(c.event) == 0) return false;
    return true;
  }, 100));
  EXPECT_LE(engine::Engine::TimeSinceSceneLoad() - added, 0.1f);
  const float waited = engine::Engine::TimeSinceSceneLoad();
  ASSERT_TRUE(StepUntil([&] { return engine::Engine::TimeSinceSceneLoad() - waited >= 3.0f; }));
  for (const auto& c : cases) EXPECT_EQ(fired(c.event), c.fires ? 1 : 0) << c.event;
  // The events that wait stay on the list; those that fired left it.
  for (const auto& c : cases) {
    const bool listed = std::any_of(runner->Events().begin(), runner->Events().end(),
                                    [&](const auto& e) { return e->EventId() == c.event; });
    EXPECT_EQ(listed, !c.fires) << c.event;
  }
}

class EventOrderTest : public BattlefieldControlSystemTest {
 protected:
  // Level 9001: the create event's group adds a nested create event (group 901), a launch-begun
  // event whose group adds another, a repeating launch-done event (2 s sleep), a repeating click
  // event, and a 3-second time trigger. Rows of other levels and unknown kinds share group 900.
  void SetUp() override {
    BattlefieldControlSystemTest::SetUp();
    auto ev = [](int id, int kind, const char* arg, int group, int loop, const char* sleep, int first) {
      return std::to_string(id) + "\t9001\t" + std::to_string(kind) + "\t" + arg + "\t-1\t-1\t" + std::to_string(group) +
             "\t" + std::to_string(loop) + "\t" + sleep + "\t" + std::to_string(first);
    };
    int rowId = 900;
    auto bh = [&rowId](int level, int group, int kind, const char* arg0) {
      std::string row = std::to_string(rowId++) + "\t" + std::to_string(level) + "\t" + std::to_string(group) + "\t" +
                        std::to_string(kind) + "\t" + arg0;
      for (int i = 1; i < 19; ++i) row += "\t-1";
      return row;
    };
    ExtendLevelTables(
        {ev(90011, 1, "-1", 900, 0, "0", 1), ev(90019, 1, "-1", 999, 0, "0", 1), ev(90012, 1, "-1", 901, 0, "0", 0),
         ev(90013, 9, "-1", 902, 0, "0", 0), ev(90014, 9, "-1", 903, 0, "0", 0), ev(90015, 7, "-1", 904, 1, "2", 0),
         ev(90016, 2, "Button_StartBattle", 905, 1, "0", 0), ev(90017, 6, "90", 906, 0, "0", 0),
         ev(90018, 9, "-1", 907, 0, "0", 0)},
        {bh(9001, 900, 13, "90012"), bh(9002, 900, 3, "-1"), bh(9001, 900, 24, "-1"), bh(9001, 900, 13, "90013"),
         bh(9001, 900, 13, "90014"), bh(9001, 900, 13, "90015"), bh(9001, 900, 13, "90016"), bh(9001, 900, 13, "90017"),
         bh(9001, 901, 4, "-1"), bh(9001, 902, 13, "90018"), bh(9001, 902, 3, "-1"), bh(9001, 903, 3, "-1"),
         bh(9001, 904, 3, "-1"), bh(9001, 905, 3, "-1"), bh(9001, 906, 3, "-1"), bh(9001, 907, 3, "-1"),
         bh(9001, 999, 3, "-1")},
        {"90\t90\t2\t0\t0\t0\t3\t-1\t-1\t-1\t-1\t-1\t-1\t-1"});
  }

  // Groups run since the last call (a group's rows counted once).
  std::vector<int> Groups() {
    std::vector<int> groups;
    for (const auto& [group, kind] : ran)
      if (groups.empty() || groups.back() != group) groups.push_back(group);
    ran.clear();
    return groups;
  }
};

TEST_F(EventOrderTest, EventsNestFireInListOrderSleepAndWaitForLevelTime) {
  // Init is over before the recording starts: the create event ran group 900, whose first row's
  // create event ran group 901 at once; the second first-event row never starts.
  StartLevel(9001);
  const auto& events = runner->Events();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0]->EventId(), 90013);

  // The launch begins: 90013 fires and leaves, 90014 moves into its place and waits a frame;
  // 90018, added by 90013's group, is updated in the same frame and fires.
  runner->isSlingShotFinish = true;
  Steps(1);
  EXPECT_EQ(Groups(), (std::vector<int>{902, 907}));
  Steps(1);
  EXPECT_EQ(Groups(), (std::vector<int>{903}));

  // A repeating event fires at once, then once after each 2-second sleep.
  runner->isSlingShotDone = true;
  Steps(1);
  EXPECT_EQ(Groups(), (std::vector<int>{904}));
  Steps(99);
  EXPECT_EQ(Groups(), std::vector<int>{});
  Steps(2);
  EXPECT_EQ(Groups(), (std::vector<int>{904}));

  // Clicks fire the repeating click event once each, also while the game is paused; the
  // time trigger's 3 s of level time stand still meanwhile.
  runner->battleSystem = gm->AddSystem<BattleSystem>();
  gm->IsPause(true);
  runner->battleSystem->ClickBtnName = "Button_StartBattle";
  for (int i = 0; i < 200; ++i) engine::Engine::Frame(0.02f);
  EXPECT_EQ(Groups(), (std::vector<int>{905}));
  gm->IsPause(false);
  ASSERT_TRUE(StepUntil([&] {
    for (const auto& [group, kind] : ran)
      if (group == 906) return true;
    return false;
  }));
  EXPECT_GE(engine::Engine::TimeSinceSceneLoad(), 3.0f);
  EXPECT_LT(engine::Engine::TimeSinceSceneLoad(), 3.1f);
}

}  // namespace
}  // namespace battle_test
