// The NPC's speech bubble on the guide canvas: pages typed a character every second frame,
// whole characters only; a tap completes a page, the next one turns it; the next-page marker
// shows while a next page exists; a page may run a guide group; the last page stops the bubble.
#include <map>
#include <string>

#include "GuideTest.h"
#include "engine/log/Log.h"
#include "guide/GuideNPCUIItem.h"

namespace {

class GuideNPCUIItemTest : public GuideTest {
 protected:
  void SetUp() override {
    GuideTest::SetUp();
    // Group 31 makes event 2001 wait; the guide runs.
    Start({{"1001\t1001\t1\t0\t2\tGo\t-1\t-1\t-1\t-1\t-1\t-1\t-1", "2001\t2001\t2\t0\t2\tLater\t-1\t-1\t-1\t-1\t-1\t-1\t-1"},
           {"1\t31\t9\t2001\t-1\t-1"}});
    guide->InitEvent(1001);
  }
  GuideNPCUIItem* Npc(const std::map<int, NPCDialogueContent>& pages) {
    engine::GameObject* npc = Base::DynamicLoadObject("Prefabs/Guide/Guide_Npc", nullptr, std::nullopt, true);
    npc->transform().SetParent(&guide->GuideUIParent()->transform(), false);
    auto* item = npc->GetComponent<GuideNPCUIItem>();
    item->InitGuideNPCUI(pages);
    return item;
  }
  static std::string Typed(GuideNPCUIItem* npc) {
    return npc->gameObject()->Find("TextBubble/Text_Content")->GetComponent<engine::Text>()->text;
  }
  static bool Marker(GuideNPCUIItem* npc) { return npc->gameObject()->Find("TextBubble/NextPageBtn")->ActiveSelf(); }
  void TapBubble(GuideNPCUIItem* npc) {
    TapOn(npc->gameObject()->Find("TextBubble"));
    Frames(1);  // past the bubble's one-frame guard
  }
  static std::string Text(const char* key) { return *AtomUI::GetUI_Text(key); }
};

TEST_F(GuideNPCUIItemTest, APageIsTypedOneWholeCharacterEverySecondFrame) {
  const std::string page = Text("newbieguide05");
  GuideNPCUIItem* npc = Npc({{1, {"newbieguide05", -1}}});
  const int length = engine::Utf8Length(page);
  ASSERT_GT(static_cast<int>(page.size()), length);  // the text has characters of several bytes
  std::string last;
  for (int frame = 1; frame <= 2 * length + 2; ++frame) {
    Frames(1);
    const std::string typed = Typed(npc);
    EXPECT_EQ(page.rfind(typed, 0), 0u) << "frame " << frame;
    EXPECT_EQ(engine::Utf8Length(typed), std::min(frame / 2, length)) << "frame " << frame;
  }
  EXPECT_EQ(Typed(npc), page);
  EXPECT_FALSE(npc->Typing());
}

TEST_F(GuideNPCUIItemTest, ATapCompletesThePageTheNextTurnsItAndTheMarkerShowsWhileANextPageExists) {
  GuideNPCUIItem* npc = Npc({{1, {"newbieguide05", -1}}, {2, {"newbieguide03", -1}}, {3, {"newbieguide06", -1}}});
  Frames(3);
  EXPECT_TRUE(npc->Typing());
  TapBubble(npc);
  EXPECT_EQ(Typed(npc), Text("newbieguide05"));
  EXPECT_TRUE(Marker(npc));
  TapBubble(npc);
  EXPECT_EQ(npc->Page(), 2);
  TapBubble(npc);
  EXPECT_EQ(Typed(npc), Text("newbieguide03"));
  EXPECT_TRUE(Marker(npc));  // page 3 follows
  TapBubble(npc);
  TapBubble(npc);
  EXPECT_EQ(npc->Page(), 3);
  EXPECT_FALSE(Marker(npc));  // the last page
}

TEST_F(GuideNPCUIItemTest, TheMarkerGoesAsSoonAsTheLastPageIsTurnedTo) {
  struct Case {
    const char* what;
    std::map<int, NPCDialogueContent> pages;
  };
  const Case cases[] = {
      {"a last page with text, while it is typed", {{1, {"newbieguide05", -1}}, {2, {"newbieguide03", -1}}}},
      {"a last page without text", {{1, {"newbieguide05", -1}}, {2, {"-1", -1}}}},
  };
  for (const Case& c : cases) {
    GuideNPCUIItem* npc = Npc(c.pages);
    TapBubble(npc);  // completes page 1: page 2 follows
    EXPECT_TRUE(Marker(npc)) << c.what;
    TapBubble(npc);
    EXPECT_EQ(npc->Page(), 2) << c.what;
    EXPECT_FALSE(Marker(npc)) << c.what;
    engine::GameObject::Destroy(npc->gameObject());
    Frames(1);
  }
}

TEST_F(GuideNPCUIItemTest, APageWithoutTextRunsItsGroupAndKeepsThePreviousText) {
  engine::LogCapture cap;
  GuideNPCUIItem* npc = Npc({{1, {"newbieguide05", -1}}, {2, {"-1", 31}}, {3, {"newbieguide06", -1}}});
  TapBubble(npc);
  TapBubble(npc);
  EXPECT_EQ(npc->Page(), 2);
  EXPECT_TRUE(cap.Contains("act by NPC:31"));
  EXPECT_EQ(guide->WatchedEventIds(), (std::vector<int>{1001, 2001}));
  EXPECT_EQ(Typed(npc), Text("newbieguide05"));
  EXPECT_FALSE(npc->Typing());
  TapBubble(npc);
  EXPECT_EQ(npc->Page(), 3);
  EXPECT_TRUE(npc->Typing());
}

TEST_F(GuideNPCUIItemTest, AfterTheLastPageTheBubbleNoLongerAnswersNorReports) {
  // Pages 1, 2 and 4: the dialogue ends after page 2.
  GuideNPCUIItem* npc = Npc({{1, {"newbieguide05", -1}}, {2, {"newbieguide03", -1}}, {4, {"newbieguide06", -1}}});
  for (int i = 0; i < 4; ++i) TapBubble(npc);
  EXPECT_EQ(npc->Page(), 2);
  auto* button = npc->gameObject()->Find("TextBubble")->GetComponent<engine::Button>();
  TapBubble(npc);
  EXPECT_EQ(npc->Page(), 2);
  EXPECT_EQ(button->onClick->ListenerCount(), 0);
  EXPECT_NE(npc->gameObject(), nullptr);  // it stays until the guide unloads it
}

}  // namespace
