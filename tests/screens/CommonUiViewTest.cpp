// The shared pop-up layer on its panel templates, driven the way a player meets
// it: tips that hide themselves, a click blocker that swallows clicks until its
// latest request runs out, the black waiting cover, confirmations whose buttons
// are clicked at their screen positions, and the reward pop-up's pages.
#include "state/StateTest.h"
#include "engine/render/Render.h"
#include "screens/CommonUiView.h"
#include "input/Finger.h"

namespace state_test {
namespace {

using engine::LogLevel;
using testing_support::CommonPanelChild;
using testing_support::CommonPanelText;
using testing_support::ShownTip;
using Confirm = CacheCommonUiEntity::ConfirmType;

class CommonUiViewTest : public StateTest {
 protected:
  CommonUiView* View() {
    engine::GameObject* panel = testing_support::CommonPanel();
    return panel ? panel->GetComponent<CommonUiView>() : nullptr;
  }
  engine::GameObject* Blocker() {
    auto blockers = testing_support::CommonPanelBlockers();
    return blockers.empty() ? nullptr : blockers.front();
  }
  bool Shown(const std::string& path) {
    engine::GameObject* go = CommonPanelChild(path);
    return go && go->ActiveInHierarchy();
  }
  /// A finger on a button that a blocker lies over: the blocker takes the press.
  static void ClickUnderBlocker(const engine::GameObject* button) {
    const Finger::Reach reach = Finger::On(button);
    EXPECT_NE(reach.problem.find("covered by \"Common_Panel/Common_ForbidForClickUI\""), std::string::npos)
        << reach.problem;
    engine::Input::Click(reach.point);
    engine::Engine::Frame(0.02f);
  }
  CacheCommonUiEntity::OnUiBtnClick Recorder() {
    return CacheCommonUiEntity::OnUiBtnClick::FromFunction([this](bool ok) { answers.push_back(ok); });
  }
  std::vector<bool> answers;
};

TEST_F(CommonUiViewTest, ATipShowsItsTextAndHidesOneSecondAfterTheLatestTip) {
  cache->ShowTips("first");
  EXPECT_EQ(ShownTip(), "first");
  Run(0.5f);
  cache->ShowTips("second");
  EXPECT_EQ(ShownTip(), "second");
  Run(0.75f);  // 1.25 s after the first tip
  EXPECT_EQ(ShownTip(), "second");
  Run(0.5f);
  EXPECT_EQ(ShownTip(), "");
  cache->ShowTips("again");
  EXPECT_EQ(ShownTip(), "again");
}

TEST_F(CommonUiViewTest, TheBlockerStaysUntilTheLatestExpiringRequestHasRunOut) {
  cache->ForbidForClick(1.1f, 0, false);
  Run(0.5f);
  cache->ForbidForClick(1.0f, 0, false);  // runs out at 1.5 s
  EXPECT_EQ(View()->ForbidCount(), 2);
  Run(0.75f);  // 1.25 s: the first has run out, the second holds
  EXPECT_TRUE(Blocker()->ActiveSelf());
  EXPECT_EQ(View()->ForbidCount(), 1);
  Run(0.5f);
  EXPECT_FALSE(Blocker()->ActiveSelf());
  EXPECT_EQ(View()->ForbidCount(), 0);

  // A long block is held at 1000 s; a short one made meanwhile does not lift it.
  cache->ForbidForClick(5000, 0.2f, false);
  const auto* bg = Blocker()->GetComponent<engine::Image>();
  EXPECT_EQ(bg->color, (engine::Color{0, 0, 0, 0.2f}));
  EXPECT_TRUE(Shown("Common_ForbidForClickUI/Containers"));
  Run(2);
  cache->ForbidForClick(1, 0, true);
  EXPECT_FALSE(Shown("Common_ForbidForClickUI/Containers"));
  Run(10, 1.0f);
  EXPECT_TRUE(Blocker()->ActiveSelf());
  Run(986, 1.0f);  // 998 s
  EXPECT_TRUE(Blocker()->ActiveSelf());
  Run(3, 1.0f);
  EXPECT_FALSE(Blocker()->ActiveSelf());
}

TEST_F(CommonUiViewTest, ConfirmationButtonsCloseItAndAnswerUnlessABlockerIsInFront) {
  cache->ForbidForClick(2, 0, true);  // invisible, yet it catches the clicks
  cache->ShowConfirmPanel(Confirm::ChoseYesOrNo, "出售吗？", Recorder());
  EXPECT_EQ(CommonPanelText("Common_ConfirmUI/Info"), "出售吗？");
  engine::GameObject* yes = CommonPanelChild("Common_ConfirmUI/Btns/YesBtn");
  engine::GameObject* no = CommonPanelChild("Common_ConfirmUI/Btns/NoBtn");
  ASSERT_TRUE(yes && no);
  EXPECT_TRUE(no->ActiveInHierarchy());
  ClickUnderBlocker(yes);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(Shown("Common_ConfirmUI"));
  Run(2);
  Click(no);
  EXPECT_EQ(answers, (std::vector<bool>{false}));
  EXPECT_FALSE(Shown("Common_ConfirmUI"));

  // A notice shows yes only; a newer confirmation replaces the handlers of the older one.
  cache->ShowConfirmPanel(Confirm::ChoseYesOrNo, "older", Recorder());
  cache->ShowConfirmPanel(Confirm::NoticeNeedClick, "newer", CacheCommonUiEntity::OnUiBtnClick::FromFunction(
                                                                  [this](bool ok) { answers.push_back(!ok); }));
  EXPECT_FALSE(no->ActiveInHierarchy());
  Click(yes);
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));  // the newer callback ran, once
  // Without a callback the buttons only close it.
  cache->ShowConfirmPanel(Confirm::ChoseYesOrNo, "plain", {});
  Click(no);
  EXPECT_FALSE(Shown("Common_ConfirmUI"));
  EXPECT_EQ(answers.size(), 2u);
}

TEST_F(CommonUiViewTest, TheWaitingCoverIsOpaqueAboveEveryPopUpUntilClosed) {
  cache->CloseBlackCover();  // nothing to close
  EXPECT_TRUE(testing_support::CommonPanelBlockers().empty());
  cache->BlackCover();
  cache->ShowTips("tip");
  cache->ShowConfirmPanel(Confirm::ChoseYesOrNo, "q", Recorder());
  const auto covers = testing_support::CommonPanelBlockers();
  ASSERT_EQ(covers.size(), 1u);
  engine::GameObject* cover = covers[0];
  EXPECT_EQ(cover->GetComponent<engine::Image>()->color, (engine::Color{0, 0, 0, 1}));
  const auto& children = testing_support::CommonPanel()->transform().Children();
  EXPECT_EQ(children.back()->gameObject(), cover);
  ClickUnderBlocker(CommonPanelChild("Common_ConfirmUI/Btns/YesBtn"));
  EXPECT_TRUE(answers.empty());
  cache->CloseBlackCover();
  EXPECT_FALSE(cover->ActiveSelf());
  Click(CommonPanelChild("Common_ConfirmUI/Btns/YesBtn"));
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  // The blocker made later goes on top; the next new pop-up puts the blocker and then the
  // cover on top again.
  cache->ForbidForClick(1, 0, false);
  const auto both = testing_support::CommonPanelBlockers();
  ASSERT_EQ(both.size(), 2u);
  engine::GameObject* blocker = both[0] == cover ? both[1] : both[0];
  EXPECT_EQ(testing_support::CommonPanel()->transform().Children().back()->gameObject(), blocker);
  std::vector<RewardItem> rewards{{0, ItemType::Gold, 5, false}};
  cache->ShowGetRewardPanel(rewards, {}, false);
  const auto& order = testing_support::CommonPanel()->transform().Children();
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[order.size() - 2]->gameObject(), blocker);
  EXPECT_EQ(order.back()->gameObject(), cover);
}

TEST_F(CommonUiViewTest, StackedRewardsBecomeCardsShownOneByOneThenAllTogether) {
  engine::LogCapture cap;
  std::vector<RewardItem> rewards{{2001, ItemType::Weapon, 3, false}, {0, ItemType::Gold, 500, false}};
  cache->ShowGetRewardPanel(rewards, Recorder(), false);
  EXPECT_EQ(rewards.size(), 2u);  // the caller's list is left alone

  EXPECT_TRUE(Shown("Common_GetRewardUI/ShowOneReward"));
  EXPECT_FALSE(Shown("Common_GetRewardUI/ShowAllReward"));
  EXPECT_EQ(CommonPanelText("Common_GetRewardUI/ShowOneReward/Reward/Name"), "电锯");
  EXPECT_EQ(CommonPanelText("Common_GetRewardUI/ShowOneReward/Reward/Num"), "");
  EXPECT_FALSE(Shown("Common_GetRewardUI/ShowOneReward/Reward/Image_star/Image_star01"));  // the saw has no star
  EXPECT_EQ(CommonPanelChild("Common_GetRewardUI/ShowOneReward/Reward/Sparks")->GetComponent<engine::ParticleSystem>()->PlayCount(), 1);
  Click(CommonPanelChild("Common_GetRewardUI/ShowOneReward/NextBtn"));
  EXPECT_EQ(CommonPanelText("Common_GetRewardUI/ShowOneReward/Reward/Name"), "金币");
  EXPECT_EQ(CommonPanelText("Common_GetRewardUI/ShowOneReward/Reward/Num"), "500");
  Click(CommonPanelChild("Common_GetRewardUI/ShowOneReward/SkipBtn"));
  EXPECT_TRUE(Shown("Common_GetRewardUI/ShowAllReward"));
  engine::GameObject* grid = CommonPanelChild("Common_GetRewardUI/ShowAllReward/Grid");
  ASSERT_EQ(grid->transform().ChildCount(), 4);
  EXPECT_EQ(grid->transform().GetChild(3)->gameObject()->Name(), "Reward(Clone)");
  EXPECT_EQ(grid->transform().LocalScale(), engine::Vector3::One());
  EXPECT_EQ(grid->GetComponent<engine::GridLayoutGroup>()->constraintCount, 6);
  EXPECT_EQ(cap.Count(LogLevel::Info, "UIViewTypeName:CommonUiView"), 1u);  // the guide is told
  EXPECT_TRUE(answers.empty());

  Click(CommonPanelChild("Common_GetRewardUI/ShowAllReward/OkBtn"));
  EXPECT_EQ(answers, (std::vector<bool>{false}));
  EXPECT_FALSE(Shown("Common_GetRewardUI"));
  engine::Engine::Frame(0.02f);  // the copies go at the end of the frame
  EXPECT_EQ(grid->transform().ChildCount(), 1);

  // One reward goes straight to the overview; nineteen cards fit eight to a row at 0.8.
  std::vector<RewardItem> one{{1002, ItemType::Body, 1, false}};
  cache->ShowGetRewardPanel(one, {}, false);
  EXPECT_TRUE(Shown("Common_GetRewardUI/ShowAllReward"));
  EXPECT_TRUE(Shown("Common_GetRewardUI/ShowAllReward/Grid/Reward/Image_star/Image_star02"));
  EXPECT_FALSE(Shown("Common_GetRewardUI/ShowAllReward/Grid/Reward/Image_star/Image_star03"));
  Click(CommonPanelChild("Common_GetRewardUI/ShowAllReward/OkBtn"));
  std::vector<RewardItem> many{{4001, ItemType::Wheel, 19, false}};
  cache->ShowGetRewardPanel(many, {}, false);
  Click(CommonPanelChild("Common_GetRewardUI/ShowOneReward/SkipBtn"));
  EXPECT_EQ(grid->transform().ChildCount(), 19);
  EXPECT_EQ(grid->transform().LocalScale(), engine::Vector3::One() * 0.8f);
  EXPECT_EQ(grid->GetComponent<engine::GridLayoutGroup>()->constraintCount, 8);
  Click(CommonPanelChild("Common_GetRewardUI/ShowAllReward/OkBtn"));
  engine::Engine::Frame(0.02f);

  // A count from the server is spread into no more than the cap of cards.
  std::vector<RewardItem> huge{{0, ItemType::Gold, 5, false}, {4001, ItemType::Wheel, 2000000000, false}};
  cache->ShowGetRewardPanel(huge, {}, false);
  Click(CommonPanelChild("Common_GetRewardUI/ShowOneReward/SkipBtn"));
  EXPECT_EQ(grid->transform().ChildCount(), static_cast<int>(CommonUiView::MAX_REWARD_CARDS));
  EXPECT_EQ(cap.Count(LogLevel::Warning, "ShowGetRewardPanel: reward 4001 x2000000000 is not spread beyond 100 cards"), 1u);
}

TEST_F(CommonUiViewTest, TheChestOpeningShowsItsChestForTwoSecondsBeforeTheRewards) {
  std::vector<RewardItem> rewards{{0, ItemType::Gold, 80, true}};
  cache->ShowGetRewardPanel(rewards, Recorder(), true);
  EXPECT_TRUE(Shown("Common_OpenChestAnimation"));
  EXPECT_TRUE(Shown("Common_OpenChestAnimation/ChestParent/chest04"));
  EXPECT_FALSE(Shown("Common_GetRewardUI"));
  Run(1.75f);
  EXPECT_FALSE(Shown("Common_GetRewardUI"));
  Run(0.5f);
  EXPECT_FALSE(Shown("Common_OpenChestAnimation"));
  EXPECT_EQ(CommonPanelChild("Common_OpenChestAnimation/ChestParent/chest04"), nullptr);
  EXPECT_TRUE(Shown("Common_GetRewardUI/ShowAllReward"));
  EXPECT_EQ(CommonPanelText("Common_GetRewardUI/ShowAllReward/Grid/Reward/Num"), "80");
  Click(CommonPanelChild("Common_GetRewardUI/ShowAllReward/OkBtn"));
  EXPECT_EQ(answers, (std::vector<bool>{false}));
}

}  // namespace
}  // namespace state_test
