// The sample guide as a new player meets it against the local game server: the mask and the
// pointer on the quick-match button, a tap on the pointer's copy running the real button, the
// NPC's pages typed and turned by taps, the finish stored on the server; and a returning
// player whose guide is done, or who left it half-way, meets none of it.
#include <chrono>
#include <memory>
#include <thread>
#include <string>

#include "support/GamePlayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "guide/BeginnerGuideSystem.h"
#include "guide/GuideNPCUIItem.h"
#include "screens/QuickMatchUISystem.h"
#include "screens/InProcessScreensOnServer.h"

namespace {

constexpr const char* kCanvas = "BeginnerGuideCanvas/";
constexpr const char* kCopy = "BeginnerGuideCanvas/GuideUIParent/Button_QuickMatch(Clone)";
constexpr const char* kNpc = "BeginnerGuideCanvas/GuideUIParent/Guide_Npc";
constexpr const char* kBubble = "BeginnerGuideCanvas/GuideUIParent/Guide_Npc/TextBubble";
constexpr const char* kBubbleText = "BeginnerGuideCanvas/GuideUIParent/Guide_Npc/TextBubble/Text_Content";

class BeginnerGuideRunTest : public InProcessScreensOnServer {
 protected:
  void SetUp() override {
    InProcessScreensOnServer::SetUp();
    guideForNewRoles = true;
    // Without crowns a new role lands on the main screen, where the guide begins.
    StartServer(TablesWithoutCrowns());
  }

  static bool Exists(const std::string& path) { return Find(path) != nullptr; }
  static engine::GameObject* Find(const std::string& path) {
    engine::GameObject* root = engine::World::FindByName(path.substr(0, path.find('/')));
    const std::size_t slash = path.find('/');
    return root && slash != std::string::npos ? root->Find(path.substr(slash + 1)) : root;
  }
  std::vector<int> Records() const {
    std::vector<int> out;
    for (const auto& r : records) out.push_back(r);
    return out;
  }
  void WatchRecords() {
    NetSystem::SetSendObserver([this](std::uint16_t id, const google::protobuf::MessageLite& msg) {
      sent.push_back({id, msg.GetTypeName()});
      if (id == 1105) records.push_back(static_cast<const Msg::CS_ROLE_UPDATE_BEGINNER_MSG_1105&>(msg).beginner());
    });
  }
  // Back to the sign-in screen the way a lost connection leads there: every system made anew.
  void ReturnToLogin() {
    gm->OfflineBackToLogin();
    ASSERT_TRUE(Pump([&] {
      return engine::SceneManager::ActiveSceneName() == "Login" && !engine::SceneManager::IsLoading() &&
             At("Login_Panel/Anchor/C/Button") != nullptr;
    }));
    Run(0.2f);
  }
  // A tap on the bubble once the pop-up layer lets taps through.
  void TapBubble() {
    Tap(kBubble);
    engine::Engine::Frame(kStep);  // past the bubble's one-frame guard
  }

  std::vector<int> records;
};

TEST_F(BeginnerGuideRunTest, ANewPlayerIsLedFromTheMainScreenThroughTheQuickMatchToTheFinish) {
  WatchRecords();
  ASSERT_TRUE(SignIn("pupil"));
  auto guide = gm->BeginnerGuideSystem();
  EXPECT_EQ(guide->InitEventID(), 1001);
  EXPECT_TRUE(guide->IsBeginnerGuideSwitchOn());

  // The main screen: the mask at once, the pointer's copy of the quick-match button 0.3 s later.
  ASSERT_TRUE(Pump([&] { return Exists(kCopy); }));
  engine::GameObject* mask = Find(std::string(kCanvas) + "MaskParent/Guide_Mask");
  ASSERT_NE(mask, nullptr);
  EXPECT_FLOAT_EQ(mask->GetComponent<engine::Image>()->color.a, 0.6f);
  engine::GameObject* copy = Find(kCopy);
  engine::GameObject* button = At("Main_Panel/Anchor/R/Ani_root/Button_QuickMatch");
  ASSERT_NE(button, nullptr);
  EXPECT_NE(copy->Find("Guide_Finger"), nullptr);
  EXPECT_EQ(copy->GetComponent<engine::RectTransform>()->Size(), button->GetComponent<engine::RectTransform>()->Size());
  EXPECT_EQ(copy->GetComponent<engine::Button>()->onClick, button->GetComponent<engine::Button>()->onClick);
  EXPECT_EQ(Records(), std::vector<int>{1002});

  // Under the mask the rest of the screen does not answer: a finger pressing where the
  // backpack button is seen presses the mask.
  Run(0.6f);
  const Finger::Reach underMask = Finger::On(At("Main_Panel/Anchor/BR/Tween/Button_Backpack"));
  EXPECT_NE(underMask.problem.find("Guide_Mask"), std::string::npos) << underMask.problem;
  TapAt(underMask.point);
  EXPECT_FALSE(HasSystem("ItemBagUISystem"));

  // The copy lies over the button: the tap runs the button's own binding, the mask goes, and
  // the server's reply opens the quick-match screen with the NPC on it. The next step brings a
  // mask of its own, maybe within the frame after this one's goes: it is this mask that must go.
  const engine::Handle<engine::GameObject> mainScreenMask(mask);
  Tap(kCopy);
  ASSERT_TRUE(Pump([&] { return SentCount(1400) == 1 && !mainScreenMask; }));
  EXPECT_EQ(SentCount(1400), 1);
  ASSERT_TRUE(Pump([&] { return HasSystem("QuickMatchUISystem") && Exists(kNpc); }));
  EXPECT_EQ(Records(), (std::vector<int>{1002, 1003}));

  // The NPC of the quick-match screen types its first page a character every second frame.
  auto* npc = Find(kNpc)->GetComponent<GuideNPCUIItem>();
  const std::string page1 = *AtomUI::GetUI_Text("newbieguide05");
  const std::string page2 = *AtomUI::GetUI_Text("newbieguide03");
  const std::string page3 = *AtomUI::GetUI_Text("newbieguide06");
  EXPECT_EQ(npc->Page(), 1);
  engine::Engine::Frame(kStep);
  engine::Engine::Frame(kStep);
  engine::Engine::Frame(kStep);
  engine::Engine::Frame(kStep);
  const std::string typed = TextAt(kBubbleText);
  EXPECT_EQ(engine::Utf8Length(typed), 2);
  EXPECT_EQ(page1.rfind(typed, 0), 0u) << typed;  // whole characters, never a byte of one

  Run(1.5f);  // the screen's click block goes
  // The NPC stands by its anchor, on the screen, where a finger reaches its bubble.
  EXPECT_EQ(Finger::On(Find(kBubble)).problem, "");
  EXPECT_EQ(TextAt(kBubbleText), page1);
  EXPECT_TRUE(Find(std::string(kBubble) + "/NextPageBtn")->ActiveSelf());
  TapBubble();
  EXPECT_EQ(npc->Page(), 2);
  EXPECT_TRUE(npc->Typing());
  TapBubble();  // completes the page
  EXPECT_EQ(TextAt(kBubbleText), page2);
  EXPECT_FALSE(npc->Typing());
  TapBubble();  // turns it
  EXPECT_EQ(npc->Page(), 3);
  Run(1.0f);
  EXPECT_EQ(TextAt(kBubbleText), page3);

  // The last tap reaches the page that closes the dialogue; a timer of 0 s finishes the guide.
  TapBubble();
  Run(0.1f);
  EXPECT_FALSE(Exists(kNpc));
  EXPECT_FALSE(guide->IsBeginnerGuideSwitchOn());
  EXPECT_EQ(Records(), (std::vector<int>{1002, 1003, 0}));
  EXPECT_EQ(SentCount(1505), 1);
  EXPECT_EQ(guide->WatchedEventCount(), 0);
  EXPECT_EQ(guide->ThreeDModelCallbackLayerMask(), 0);

  // The server keeps the finish and gives the guide's chest. The chest request has no reply:
  // a fresh sign-in asks the server until the gift is there (bounded), not after a number of frames.
  const auto hasGift = [](const GamePlayer& player) {
    for (const auto& chest : player.chests.chests()) {
      if (chest.pisiton() == 4 && chest.chesttemplateid() == 1) return true;
    }
    return false;
  };
  // The finish and the chest are two requests: wait for both, whichever the server takes last.
  std::unique_ptr<GamePlayer> again;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    again = std::make_unique<GamePlayer>(server->gamePort, "pupil");
  } while (!(hasGift(*again) && again->role.beginner() == 0) && std::chrono::steady_clock::now() < end);
  EXPECT_TRUE(hasGift(*again)) << "the server never gave the guide's chest";
  EXPECT_EQ(again->role.beginner(), 0);
}

TEST_F(BeginnerGuideRunTest, AReturningPlayerWhoseGuideIsDoneOrLeftHalfWayMeetsNoneOfIt) {
  struct Case {
    const char* account;
    int stored;  // the step the server keeps: finished, or a recorded step of the guide
  };
  for (const Case& c : {Case{"veteran", 0}, Case{"dropout", 1003}}) {
    GamePlayer earlier(server->gamePort, c.account);
    Msg::CS_ROLE_UPDATE_BEGINNER_MSG_1105 step;
    step.set_beginner(c.stored);
    earlier.Ask(step);
  }
  WatchRecords();
  for (const Case& c : {Case{"veteran", 0}, Case{"dropout", 1003}}) {
    if (c.stored != 0) {
      ReturnToLogin();
      Type("Login_Panel/Anchor/C/InputAccount", std::string(20, '\b'));  // the last account is filled in
    }
    ASSERT_TRUE(SignIn(c.account)) << c.account;
    auto guide = gm->BeginnerGuideSystem();
    EXPECT_EQ(guide->InitEventID(), c.stored) << c.account;
    EXPECT_FALSE(guide->IsBeginnerGuideSwitchOn()) << c.account;
    Run(1.2f);
    EXPECT_FALSE(Exists(std::string(kCanvas) + "MaskParent/Guide_Mask")) << c.account;
    EXPECT_FALSE(Exists(kCopy)) << c.account;
    Tap("Main_Panel/Anchor/BR/Tween/Button_Backpack");
    EXPECT_TRUE(HasSystem("ItemBagUISystem")) << c.account;
    EXPECT_TRUE(Records().empty()) << c.account;
  }
}

}  // namespace
