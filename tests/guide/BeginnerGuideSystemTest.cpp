// The guide's step engine on guide tables of the test's own: the start only at the first
// event, the two passes of the click check, events fired once with their groups run first,
// the 3D tap mask kept by the events still waiting, the polled events and timers, the
// actions' bad arguments, and the progress records.
#include <string>

#include "GuideTest.h"
#include "engine/log/Log.h"
#include "lobby/LobbySystem.h"
#include "state/CacheSystem.h"

namespace {

// A GUIEvent row: id, eventID, group, ifRecord, kind, argv1, argv2 (argv3-8 "-1").
std::string Ev(int eventID, int group, int record, int kind, const std::string& a1, const std::string& a2 = "-1") {
  std::string row = std::to_string(eventID) + "\t" + std::to_string(eventID) + "\t" + std::to_string(group) + "\t" +
                    std::to_string(record) + "\t" + std::to_string(kind) + "\t" + a1 + "\t" + a2;
  for (int i = 0; i < 6; ++i) row += "\t-1";
  return row;
}
// A GUIBehavior row: id, group, kind, argv1, argv2.
std::string Beh(int id, int group, int kind, const std::string& a1 = "-1", const std::string& a2 = "-1") {
  return std::to_string(id) + "\t" + std::to_string(group) + "\t" + std::to_string(kind) + "\t" + a1 + "\t" + a2 +
         "\t-1";
}
// A GUITrigger row: id, triggerID, type, delay, loop flag.
std::string Trig(int triggerID, const std::string& delay, const std::string& loop = "0") {
  std::string row = std::to_string(triggerID) + "\t" + std::to_string(triggerID) + "\t1\t" + delay + "\t" + loop;
  for (int i = 0; i < 6; ++i) row += "\t-1";
  return row;
}

constexpr int kClick = 1, kShown = 2, kMessage = 3, kTap = 4, kWins = 5, kTimer = 8, kChests = 11;
constexpr int kLog = -1, kAdd = 9, kRemove = 15, kFinish = 19, kGift = 23, kOutline = 1, kLoad = 8, kUnload = 10;

class BeginnerGuideSystemTest : public GuideTest {
 protected:
  // The first event (the sample kit's 1001) waits for the screen "Go"; its group 1 is given.
  void StartWith(std::vector<std::string> groupOne, GuideRows rows = {}) {
    rows.events.insert(rows.events.begin(), Ev(1001, 1, 0, kShown, "Go"));
    for (std::size_t i = 0; i < groupOne.size(); ++i) rows.behaviors.insert(rows.behaviors.begin() + i, groupOne[i]);
    Start(rows);
    guide->InitEvent(1001);
    guide->CheckGuideUIViewLoadedCallback("Go", "");
  }
  std::vector<int> Waiting() const { return guide->WatchedEventIds(); }
};

TEST_F(BeginnerGuideSystemTest, OnlyTheFirstEventStartsTheGuideAndAnOffGuideHearsNothing) {
  struct Case {
    int stored;
    bool runs;
  };
  bool first = true;
  for (const Case c : {Case{1001, true}, Case{0, false}, Case{1002, false}}) {
    if (!first) {  // a fresh world for each
      TearDown();
      SetUp();
    }
    first = false;
    Start({{Ev(1001, 1, 0, kShown, "Go"), Ev(1002, 2, 0, kMessage, "2400")}, {Beh(1, 1, kAdd, "1002")}});
    engine::LogCapture cap;
    guide->InitEvent(c.stored);
    EXPECT_EQ(guide->IsBeginnerGuideSwitchOn(), c.runs) << c.stored;
    guide->CheckGuideUIViewLoadedCallback("Go", "");
    EXPECT_TRUE(cap.Contains("UIViewTypeName:Go")) << c.stored;  // logged whatever the state
    EXPECT_EQ(Waiting(), c.runs ? std::vector<int>{1002} : std::vector<int>{}) << c.stored;
    guide->CheckGuideNetCallback("com.tovi.velmoran.message.SC_ROLE_FAST_MATCH_JOIN_MSG_2400");
    EXPECT_TRUE(Waiting().empty()) << c.stored;
  }
}

TEST_F(BeginnerGuideSystemTest, AClickFiresTheFirstPassThenTheSecondWhichSeesWhatTheFirstAdded) {
  // 2001 waits for Button_A by its path; its group adds 2002, which waits for the first child
  // of Panel/Row: the same click fires both. 2003 waits for a guide copy of Button_B; 2004 for
  // a name made of two parts; 2005 for a path that no click makes.
  StartWith({Beh(1, 1, kAdd, "2001"), Beh(2, 1, kAdd, "2003"), Beh(3, 1, kAdd, "2004"), Beh(4, 1, kAdd, "2005")},
            {{Ev(2001, 21, 0, kClick, "Panel/Row/Button_A"), Ev(2002, 22, 0, kClick, "Panel/Row", "0"),
              Ev(2003, 23, 0, kClick, "GuideUIParent/Button_B(Clone)"), Ev(2004, 24, 0, kClick, "Button_", "C"),
              Ev(2005, 25, 0, kClick, "Panel/Button_A")},
             {Beh(5, 21, kAdd, "2002"), Beh(6, 22, kLog)}});
  MakePanel({"Button_A", "Button_B", "Button_C"});
  EXPECT_EQ(Waiting(), (std::vector<int>{2001, 2003, 2004, 2005}));
  TapOn(Button("Button_A"));
  EXPECT_EQ(clicks, 1);  // the button's own callback runs first
  EXPECT_EQ(Waiting(), (std::vector<int>{2003, 2004, 2005}));
  Frames(2);
  TapOn(Button("Button_B"));
  EXPECT_EQ(Waiting(), (std::vector<int>{2004, 2005}));
  Frames(2);
  TapOn(Button("Button_C"));
  EXPECT_EQ(Waiting(), (std::vector<int>{2005}));
  EXPECT_EQ(guide->WatchedEventCount(), 1);
}

TEST_F(BeginnerGuideSystemTest, AFiredEventGoesAfterItsGroupSoAGroupReaddingItAddsNothing) {
  StartWith({Beh(1, 1, kAdd, "2001")},
            {{Ev(2001, 21, 0, kMessage, "2400")}, {Beh(2, 21, kAdd, "2001"), Beh(3, 21, kAdd, "2001")}});
  guide->CheckGuideNetCallback("com.tovi.velmoran.message.SC_ROLE_FAST_MATCH_JOIN_MSG_2400");
  EXPECT_TRUE(Waiting().empty());
  // A message whose id differs, or only ends alike, fires nothing.
  StartWith({Beh(1, 1, kAdd, "2001")}, {{Ev(2001, 21, 0, kMessage, "2400")}, {}});
  guide->CheckGuideNetCallback("com.tovi.velmoran.message.SC_ROLE_FAST_MATCH_JOIN_MSG_12400");
  guide->CheckGuideNetCallback("com.tovi.velmoran.message.SC_ROLE_FAST_MATCH_MSG_2401");
  EXPECT_EQ(Waiting(), std::vector<int>{2001});
}

TEST_F(BeginnerGuideSystemTest, TheTapMaskFollowsTheTapEventsStillWaiting) {
  engine::LogCapture cap;
  StartWith({Beh(1, 1, kAdd, "2001"), Beh(2, 1, kAdd, "2002"), Beh(3, 1, kAdd, "2003"), Beh(4, 1, kAdd, "2004"),
             Beh(5, 1, kAdd, "2005"), Beh(6, 1, kAdd, "2006")},
            {{Ev(2001, 0, 0, kTap, "9"), Ev(2002, 0, 0, kTap, "9"), Ev(2003, 0, 0, kTap, "10"),
              Ev(2004, 0, 0, kTap, "31"), Ev(2005, 0, 0, kTap, "-1"), Ev(2006, 0, 0, kTap, "car")},
             {}});
  EXPECT_EQ(static_cast<unsigned>(guide->ThreeDModelCallbackLayerMask()), (1u << 9) | (1u << 10) | (1u << 31));
  EXPECT_TRUE(cap.Contains("GUIEvent配置错误！eventID:2005 [eventArgv1] ERROR！"));
  EXPECT_TRUE(cap.Contains("GUIEvent配置错误！eventID:2006 [eventArgv1] ERROR！"));
  struct Step {
    const char* what;
    std::function<void(BeginnerGuideSystem&)> act;
    unsigned mask;
  };
  const Step steps[] = {
      {"a removed event lets its layer go", [](BeginnerGuideSystem& g) { g.RemoveBeginnerEvent(2003); },
       (1u << 9) | (1u << 31)},
      {"one of two events on a layer fires: the other still listens", [](BeginnerGuideSystem& g) { g.CheckGuideClickOnCar(9); },
       (1u << 9) | (1u << 31)},
      {"the second fires", [](BeginnerGuideSystem& g) { g.CheckGuideClickOnCar(9); }, 1u << 31},
      {"a tap on a layer nobody waits for", [](BeginnerGuideSystem& g) { g.CheckGuideClickOnCar(10); }, 1u << 31},
      {"the last layer", [](BeginnerGuideSystem& g) { g.CheckGuideClickOnCar(31); }, 0u},
  };
  for (const Step& s : steps) {
    s.act(*guide);
    EXPECT_EQ(static_cast<unsigned>(guide->ThreeDModelCallbackLayerMask()), s.mask) << s.what;
  }
  EXPECT_EQ(Waiting(), (std::vector<int>{2005, 2006}));
}

// The groups run, in order, as their "行为组ID:" lines tell.
std::vector<std::string> GroupsRun(const engine::LogCapture& cap) {
  std::vector<std::string> groups;
  for (const auto& e : cap.Entries())
    if (e.text.rfind("行为组ID:", 0) == 0) groups.push_back(e.text.substr(std::string("行为组ID:").size()));
  return groups;
}

TEST_F(BeginnerGuideSystemTest, TriggersRunBeforeEventsAndWhatAGroupAppendsIsReachedInTheSameWalk) {
  // Group 1 adds the win count "> 2" (made with 3 wins: it fires), the win count "= 5" (made
  // with 3: it never fires, even at 5 later), a count with a bad comparison and timer 1 (0 s).
  // Timer 1's group adds timer 2 (0 s) and the chest count "< 9": both fire in the same walk.
  Start({{Ev(1001, 1, 0, kShown, "Go"), Ev(2001, 21, 0, kTimer, "1"), Ev(2002, 22, 0, kTimer, "2"),
          Ev(2003, 23, 0, kChests, "9", "<"), Ev(2004, 24, 0, kWins, "2", ">"), Ev(2005, 25, 0, kWins, "5", "="),
          Ev(2006, 26, 0, kWins, "2", "~"), Ev(2007, 27, 0, kTimer, "5")},
         {Beh(1, 1, kAdd, "2004"), Beh(2, 1, kAdd, "2005"), Beh(3, 1, kAdd, "2006"), Beh(4, 1, kAdd, "2001"),
          Beh(5, 21, kAdd, "2002"), Beh(6, 21, kAdd, "2003"), Beh(7, 22, kLog), Beh(8, 23, kLog), Beh(9, 24, kLog)},
         {},
         {Trig(1, "0"), Trig(2, "0", "x")}});
  gm->CacheSystem()->QuickMatchTotalWinCount = 3;
  guide->InitEvent(1001);
  engine::LogCapture cap;
  guide->CheckGuideUIViewLoadedCallback("Go", "");
  EXPECT_TRUE(cap.Contains("GUIEvent配置错误！eventID:2006 [eventArgv2] ERROR！"));
  EXPECT_EQ(guide->EventManager().Events().size(), 3u);
  EXPECT_EQ(guide->EventManager().Triggers().size(), 1u);
  cap.Clear();
  Frames(1);
  EXPECT_EQ(GroupsRun(cap), (std::vector<std::string>{"21", "22", "24", "23"}));
  EXPECT_TRUE(cap.Contains("GUITrigger配置错误！triggerID:2 [triggerArg1] ERROR！"));
  gm->CacheSystem()->QuickMatchTotalWinCount = 5;
  cap.Clear();
  Frames(3);
  EXPECT_TRUE(GroupsRun(cap).empty());
  EXPECT_EQ(guide->EventManager().Events().size(), 2u);  // the two that can never fire
  EXPECT_TRUE(guide->EventManager().Triggers().empty());
}

TEST_F(BeginnerGuideSystemTest, ATimerCountsRealTimeAcrossASceneLoadAndAFinishEndsTheWalk) {
  // A timer of 2 s whose group finishes the guide, with a second timer behind it that would log.
  StartWith({Beh(1, 1, kAdd, "2001"), Beh(2, 1, kAdd, "2002")},
            {{Ev(2001, 21, 0, kTimer, "1"), Ev(2002, 22, 0, kTimer, "2")},
             {Beh(3, 21, kFinish), Beh(4, 22, kLog)},
             {},
             {Trig(1, "2"), Trig(2, "2")}});
  Frames(50);  // 1 s
  ASSERT_TRUE(engine::SceneManager::LoadScene("LobbyScene"));
  Frames(40);
  EXPECT_TRUE(guide->IsBeginnerGuideSwitchOn());
  engine::LogCapture cap;
  Frames(11);
  EXPECT_EQ(GroupsRun(cap), std::vector<std::string>{"21"});
  EXPECT_FALSE(guide->IsBeginnerGuideSwitchOn());
  EXPECT_TRUE(guide->EventManager().Triggers().empty());
  EXPECT_EQ(SentCount(1105), 1);
}

TEST_F(BeginnerGuideSystemTest, ABadArgumentCostsOnlyItsOwnRow) {
  engine::LogCapture cap;
  StartWith({Beh(1, 1, kAdd, "x"), Beh(2, 1, kRemove, "1.5"), Beh(3, 1, kLoad, "77"), Beh(4, 1, kUnload, ""),
             Beh(5, 1, kGift, "two"), Beh(6, 1, kOutline, "3"), Beh(7, 1, kOutline, "z"), Beh(8, 1, 99, "1"),
             Beh(9, 1, kAdd, "2001"), Beh(10, 1, kUnload, "5")},
            {{Ev(2001, 21, 1, kTimer, "nine")}, {}});
  for (const char* line : {"行为配置错误！behaviorGroup1 behaviorId9 [BehaviorArg1] ERROR！",
                           "行为配置错误！behaviorGroup1 behaviorId15 [BehaviorArg1] ERROR！",
                           "行为配置错误！behaviorGroup1 behaviorId8 [BehaviorArg1] ERROR！",
                           "行为配置错误！behaviorGroup1 behaviorId10 [BehaviorArg1] ERROR！",
                           "行为配置错误！behaviorGroup1 behaviorId23 [BehaviorArg1] ERROR！",
                           "行为配置错误！behaviorGroup1 behaviorId1 [BehaviorArg1] ERROR！", "事件ID:2001 [eventArgv1] 配置错误！"})
    EXPECT_GE(cap.Count(engine::LogLevel::Error, line), 1u) << line;
  // The quick-match target without its screen, and a letter for a target: two argument-1 lines.
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "行为配置错误！behaviorGroup1 behaviorId1 [BehaviorArg1] ERROR！"), 2u);
  EXPECT_EQ(SentCount(1505), 0);
  EXPECT_FALSE(cap.Contains("卸载对象:5"));  // never loaded: nothing, no line
  // The timer event's record goes though its timer could not be made.
  EXPECT_EQ(SentCount(1105), 1);
  EXPECT_TRUE(guide->EventManager().Triggers().empty());
}

TEST_F(BeginnerGuideSystemTest, RecordsGoForRecordedEventsAndTheFinishDropsEverythingWaiting) {
  StartWith({Beh(1, 1, kAdd, "2001"), Beh(2, 1, kAdd, "2002"), Beh(3, 1, kAdd, "2003"), Beh(4, 1, kGift, "2"),
             Beh(5, 1, kFinish)},
            {{Ev(2001, 21, 1, kTap, "9"), Ev(2002, 22, 1, kWins, "0", ">"), Ev(2003, 23, 0, kShown, "Other")}, {}});
  EXPECT_EQ(records, (std::vector<int>{2001, 2002, 0}));  // the polled 2002 too; 2003 is not recorded
  EXPECT_EQ(SentCount(1505), 1);
  EXPECT_FALSE(guide->IsBeginnerGuideSwitchOn());
  EXPECT_TRUE(Waiting().empty());
  EXPECT_EQ(guide->ThreeDModelCallbackLayerMask(), 0);
  EXPECT_TRUE(guide->EventManager().Events().empty());
  // A later sign-in told to this finished guide: it stays off and nothing fires again.
  guide->InitEvent(1001);
  guide->CheckGuideUIViewLoadedCallback("Go", "");
  EXPECT_FALSE(guide->IsBeginnerGuideSwitchOn());
  EXPECT_EQ(records, (std::vector<int>{2001, 2002, 0}));
  EXPECT_EQ(SentCount(1505), 1);
}

TEST_F(BeginnerGuideSystemTest, AHighlightShowsWhatTheRenderCameraSeesOfTheTargetsLayer) {
  Start({{Ev(1001, 1, 0, kShown, "Go")},
         {Beh(1, 11, kOutline, "2", "-1"), Beh(2, 12, kOutline, "1", "-1"), Beh(3, 13, 2), Beh(4, 14, kOutline, "2", "nothing/here")}});
  gm->AddSystem<LobbySystem>();
  auto lobby = gm->GetSystem<LobbySystem>();
  ASSERT_TRUE(lobby->lobbyCarParentTrans && lobby->lootTrans);
  lobby->lobbyCarParentTrans->SetLayer(9);
  lobby->lootTrans->SetLayer(10);
  engine::Camera* camera3D = gm->CacheSystem()->Camera3D();
  ASSERT_NE(camera3D, nullptr);

  guide->Step2NextGroup(11);  // the showroom cars, on layer 9
  engine::Camera* render = guide->HighlightCamera();
  ASSERT_NE(render, nullptr);
  EXPECT_EQ(static_cast<unsigned>(render->cullingMask), (1u << 9) | (1u << 16));
  EXPECT_EQ(render->gameObject()->Parent(), camera3D->gameObject());
  EXPECT_EQ(render->transform().Position(), camera3D->transform().Position());
  ASSERT_NE(guide->HighlightTexture(), nullptr);
  EXPECT_EQ(render->targetTexture, guide->HighlightTexture());
  EXPECT_EQ(guide->HighlightImage()->mainTexture, guide->HighlightTexture());
  EXPECT_EQ(guide->HighlightImage()->color, engine::Color(1, 1, 1, 1));
  render->fieldOfView = 10;
  Frames(2);
  EXPECT_EQ(render->fieldOfView, camera3D->fieldOfView);  // it follows the 3D camera's zoom

  guide->Step2NextGroup(12);  // the chest, on layer 10: the same camera
  EXPECT_EQ(guide->HighlightCamera(), render);
  EXPECT_EQ(render->cullingMask, 1 << 10);
  guide->Step2NextGroup(13);
  EXPECT_EQ(guide->HighlightImage()->color, engine::Color(0, 0, 0, 0));

  engine::LogCapture cap;
  guide->Step2NextGroup(14);
  EXPECT_TRUE(cap.Contains("行为配置错误！behaviorGroup14 behaviorId1 [BehaviorArg2] ERROR！"));
}

}  // namespace
