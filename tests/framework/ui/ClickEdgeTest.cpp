// Further cases of the click pipeline: the order of sound, pre-callback and
// callback, blocks per owner and per present name, a button bound twice, blocks
// that overlap, and callbacks that destroy their own panel.
#include <string>
#include <vector>

#include "UiFrameworkTest.h"

namespace {

class ClickEdgeTest : public ClickPanelTest {
 protected:
  ZmUIBase::ClickDelegate Recorder(const std::string& tag) {
    return ZmUIBase::ClickDelegate::FromFunction([this, tag](const ClickData& d) {
      steps.push_back(tag + (d.isNow ? ":now" : ":later") + ":sounds=" + std::to_string(SoundsPlayed()));
    });
  }
  ZmBehaviour::VoidDelegate Pre(const std::string& tag) {
    return ZmBehaviour::VoidDelegate::FromFunction(
        [this, tag] { steps.push_back(tag + ":sounds=" + std::to_string(SoundsPlayed())); });
  }
  void ClickAndFrame(const engine::GameObject* g) {
    Click(g);
    engine::Engine::Frame(0.02f);
  }

  std::vector<std::string> steps;
};

}  // namespace

TEST_F(ClickEdgeTest, SoundThenPreCallbackThenCallbackAndABlockedClickRunsNone) {
  panel->AddUIClickListener(&btnA1->transform(), Recorder("del"), 0.5f, Pre("pre"));
  ClickAndFrame(btnA1);
  EXPECT_EQ(steps, (std::vector<std::string>{"pre:sounds=1", "del:now:sounds=1"}));
  Run(0.2f);
  ClickAndFrame(btnA1);
  EXPECT_EQ(steps.size(), 2u);
  EXPECT_EQ(SoundsPlayed(), 1);
}

TEST_F(ClickEdgeTest, BlocksArePerOwnerAndPerPresentName) {
  // A second panel binds the same button: its block is its own.
  engine::GameObject* secondObject =
      ZmBehaviour::DynamicLoadObject("Panels/ClickPanel", nullptr, std::string("Second"));
  ASSERT_NE(secondObject, nullptr);
  secondObject->SetActive(false);  // out of the way of the hit test
  auto* second = secondObject->GetComponent<TestClickPanel>();
  panel->AddUIClickListener(&btnA1->transform(), Recorder("first"), 0, 1.0f);
  second->AddUIClickListener(&btnA1->transform(), Recorder("second"), 0, 1.0f);
  ClickAndFrame(btnA1);
  EXPECT_EQ(steps, (std::vector<std::string>{"first:now:sounds=0", "second:now:sounds=0"}));

  // Renamed, the button starts afresh on both owners.
  Run(0.1f);
  btnA1->SetName(btnA1->Name() + "Renamed");
  ClickAndFrame(btnA1);
  EXPECT_EQ(steps.size(), 4u);
  ClickAndFrame(btnA1);
  EXPECT_EQ(steps.size(), 4u);
}

TEST_F(ClickEdgeTest, AButtonBoundTwiceFromOnePanelRunsOnlyItsFirstBinding) {
  panel->AddUIClickListener(&btnA1->transform(), Recorder("one"), 0.5f);
  panel->AddUIClickListener(&btnA1->transform(), Recorder("two"), 0.5f);
  ClickAndFrame(btnA1);
  EXPECT_EQ(steps, (std::vector<std::string>{"one:now:sounds=1"}));
  EXPECT_EQ(SoundsPlayed(), 1);
}

TEST_F(ClickEdgeTest, OverlappingBlocksEndWithTheShorterOne) {
  panel->AddUIClickListener(&btnA1->transform(), Recorder("del"), 0, 0.0f);
  panel->ForBidAllBtClick(5);
  panel->ForBidAllBtClick(1);
  Run(0.9f);
  ClickAndFrame(btnA1);
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(panel->isForbidAllBt);
  Run(0.2f);
  EXPECT_FALSE(panel->isForbidAllBt);
  ClickAndFrame(btnA1);
  EXPECT_EQ(steps.size(), 1u);
}

TEST_F(ClickEdgeTest, ACallbackThatDestroysItsOwnPanelEndsTheClickSafely) {
  // The report still runs for the click that destroyed the panel, and later frames are quiet.
  panel->AddUIClickListener(&btnA1->transform(),
                            ZmUIBase::ClickDelegate::FromFunction([this](const ClickData& d) {
                              steps.push_back(d.go ? d.go->Name() : "none");
                              engine::GameObject::Destroy(panelObject);
                            }),
                            0.5f);
  ClickAndFrame(btnA1);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_TRUE(GameManager::WaitingToTap);
  Run(1.0f);
  EXPECT_EQ(GameManager::Instance()->GetRegisterUI<TestClickPanel>(), nullptr);
}

TEST_F(ClickEdgeTest, ADeferredCloseWhosePanelIsDestroyedMeanwhileRunsNothing) {
  engine::GameObject* close = anchor->Find("BtnClose");
  panel->AddUIClickListener(close, Recorder("close"), AtomUI::kDefaultClickSound, 1.0f);
  ClickAndFrame(close);
  EXPECT_TRUE(steps.empty());
  engine::GameObject::Destroy(panelObject);
  Run(1.0f);
  EXPECT_TRUE(steps.empty());
}
