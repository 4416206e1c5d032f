// The click pipeline of the UI bases on the fixture panel, driven by injected
// pointer input at the buttons' screen positions.
#include <string>
#include <vector>

#include "UiFrameworkTest.h"
#include "framework/core/UtilsSystem.h"
#include "framework/tween/ZmTweenScale.h"

namespace {

struct ClickRecord {
  std::string name;
  bool isNow;
  bool gateUpDuringCallback;
  bool guideExistedDuringCallback;
  double time;
};

bool GuideExists() {
  for (const auto& n : GameManager::Instance()->SystemNames())
    if (n == "BeginnerGuideSystem") return true;
  return false;
}

class ClickPipelineTest : public ClickPanelTest {
 protected:
  ZmUIBase::ClickDelegate Recorder() {
    return ZmUIBase::ClickDelegate::FromFunction([this](const ClickData& d) {
      clicks.push_back({d.go ? d.go->Name() : std::string(), d.isNow, GameManager::WaitingToTap, GuideExists(),
                        engine::Engine::Time()});
    });
  }

  std::vector<ClickRecord> clicks;
};

}  // namespace

TEST_F(ClickPipelineTest, AcceptedClickPlaysTheSoundThenRunsTheCallbackThenTheGateAndTheGuide) {
  panel->AddUIClickListener(&btnA1->transform(), Recorder(), 0.5f);
  panel->AddUIClickListener(&btnA2->transform(), Recorder(), 0.5f);
  EXPECT_FALSE(GameManager::WaitingToTap);  // the transform form does not raise the gate at binding

  Click(btnA1);
  engine::Engine::Frame(0.02f);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(clicks[0].isNow);
  EXPECT_EQ(SoundsPlayed(), 1);
  EXPECT_EQ(engine::AudioBackend::Plays().back().clip, "Audio/UI/ui_button");
  // The report comes after the callback: the gate was down and the guide not yet asked during it.
  EXPECT_FALSE(clicks[0].gateUpDuringCallback);
  EXPECT_FALSE(clicks[0].guideExistedDuringCallback);
  EXPECT_TRUE(GameManager::WaitingToTap);
  EXPECT_TRUE(GuideExists());

  // Within forbidTime the name is blocked, also for the other button of the same name: no sound,
  // no callback.
  Run(0.2f);
  Click(btnA1);
  Click(btnA2);
  engine::Engine::Frame(0.02f);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(SoundsPlayed(), 1);
  // The gate opens 0.2 s after the click.
  EXPECT_FALSE(GameManager::WaitingToTap);

  Run(0.4f);
  Click(btnA2);
  engine::Engine::Frame(0.02f);
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(SoundsPlayed(), 2);
}

TEST_F(ClickPipelineTest, ABlockerInFrontSwallowsTheClick) {
  panel->AddUIClickListener(&btnA1->transform(), Recorder(), 0.5f);
  panelObject->Find("Blocker")->SetActive(true);
  // A finger pressing where the button is seen presses the blocker.
  const Finger::Reach covered = Finger::On(btnA1);
  EXPECT_NE(covered.problem.find("is covered by \"ClickPanel/Blocker\""), std::string::npos) << covered.problem;
  engine::Input::Click(covered.point);
  engine::Engine::Frame(0.02f);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(SoundsPlayed(), 0);
  EXPECT_FALSE(GameManager::WaitingToTap);
  // Hidden again, the same screen position reaches the button.
  panelObject->Find("Blocker")->SetActive(false);
  Click(btnA1);
  engine::Engine::Frame(0.02f);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ClickPipelineTest, AFingerPressesOnlyAGraphicButMayLiftAnywhere) {
  using Touch = Finger::Touch;
  engine::GameObject* window = anchor->Find("Window");  // a rectangle with no graphic of its own
  EXPECT_NE(Finger::On(window).problem.find("takes no hit"), std::string::npos);
  EXPECT_EQ(Finger::On(window, nullptr, Touch::Lift).problem, "");
  // Over another graphic too: the press was checked, the lift ends it wherever the finger is.
  panelObject->Find("Blocker")->SetActive(true);
  EXPECT_NE(Finger::On(window).problem.find("is covered by \"ClickPanel/Blocker\""), std::string::npos);
  EXPECT_EQ(Finger::On(window, nullptr, Touch::Lift).problem, "");
}

TEST_F(ClickPipelineTest, ClosingTweenGroupDefersTheCallbackAndTheReport) {
  engine::GameObject* close = anchor->Find("BtnClose");
  auto* windowTween = anchor->Find("Window")->GetComponent<ZmTweenScale>();
  panel->AddUIClickListener(close, Recorder(), AtomUI::kDefaultClickSound, 1.0f);
  Click(close);
  engine::Engine::Frame(0.02f);
  const double clickedAt = engine::Engine::Time();
  // The sound and the tween group start at the click; the callback waits.
  EXPECT_EQ(SoundsPlayed(), 1);
  EXPECT_TRUE(windowTween->Enabled());
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(GameManager::WaitingToTap);
  Run(0.26f);
  EXPECT_TRUE(clicks.empty());
  Run(0.1f);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_FALSE(clicks[0].isNow);
  EXPECT_NEAR(clicks[0].time - clickedAt, 0.3, 0.021);
  EXPECT_FALSE(clicks[0].gateUpDuringCallback);
  EXPECT_TRUE(GameManager::WaitingToTap);
  EXPECT_TRUE(GuideExists());
  // The close delay waits for no tween: the window has shrunk by the time of the callback.
  EXPECT_NEAR(anchor->Find("Window")->transform().LocalScale().x, 0.0f, 1e-4);
}

TEST_F(ClickPipelineTest, ForbiddingTweenGroupBlocksEveryButtonOfThePanel) {
  panel->AddUIClickListener(&btnA1->transform(), Recorder(), 0.0f);
  panel->AddUIClickListener(anchor->Find("BtnForbid"), Recorder(), 0.0f);
  Click(anchor->Find("BtnForbid"));
  engine::Engine::Frame(0.02f);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(panel->isForbidAllBt);
  Run(0.5f);
  Click(btnA1);
  engine::Engine::Frame(0.02f);
  EXPECT_EQ(clicks.size(), 1u);
  Run(0.6f);
  EXPECT_FALSE(panel->isForbidAllBt);
  Click(btnA1);
  engine::Engine::Frame(0.02f);
  EXPECT_EQ(clicks.size(), 2u);

  // Two blocks made together end with the shorter one.
  panel->ForBidAllBtClick(5);
  panel->ForBidAllBtClick(1);
  Run(1.1f);
  EXPECT_FALSE(panel->isForbidAllBt);
}

TEST_F(ClickPipelineTest, ZeroForbidTimeIgnoresASecondClickInTheSameFrameOnly) {
  panel->AddUIClickListener(&btnA1->transform(), Recorder(), 0.0f);
  Click(btnA1);
  Click(btnA1);
  engine::Engine::Frame(0.02f);
  EXPECT_EQ(clicks.size(), 1u);
  engine::Engine::Frame(0.02f);  // the owner's timer pass releases the name
  Click(btnA1);
  engine::Engine::Frame(0.02f);
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ClickPipelineTest, ObjectFormRaisesTheGateAtBindingAndSoundZeroPlaysNothing) {
  panel->AddUIClickListener(btnA1, Recorder(), 0.1f);
  EXPECT_TRUE(GameManager::WaitingToTap);
  Run(0.3f);
  EXPECT_FALSE(GameManager::WaitingToTap);
  panel->AddUIClickListener(&btnA2->transform(), Recorder(), 0, 0.1f);
  Click(btnA2);
  engine::Engine::Frame(0.02f);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(SoundsPlayed(), 0);
}

TEST_F(ClickPipelineTest, ClickIsOverUiFollowsTheHitTestAtThePointer) {
  auto utils = GameManager::Instance()->UtilsSystem();
  engine::Input::MouseMove(engine::ScreenCenterOf(btnA1));
  engine::Engine::Frame(0.02f);
  EXPECT_TRUE(utils->ClickIsOverUi());
  engine::Input::MouseMove({10, 10});
  engine::Engine::Frame(0.02f);
  EXPECT_FALSE(utils->ClickIsOverUi());
  // A touch counts where it was last.
  engine::Input::TouchDown(0, engine::ScreenCenterOf(btnA2));
  engine::Engine::Frame(0.02f);
  EXPECT_TRUE(utils->ClickIsOverUi());
  // The invisible blocker covers the screen for hits.
  engine::Input::TouchUp(0, {10, 10});
  panelObject->Find("Blocker")->SetActive(true);
  engine::Engine::Frame(0.02f);
  EXPECT_TRUE(utils->ClickIsOverUi());
}

TEST_F(ClickPipelineTest, PanelsRegisterByTypeAndADestroyedDuplicateLeavesTheFirst) {
  GameManager* gm = GameManager::Instance();
  EXPECT_EQ(gm->GetRegisterUI<TestClickPanel>(), panel);
  engine::LogCapture log;
  engine::GameObject* second = ZmBehaviour::DynamicLoadObject("Panels/ClickPanel", nullptr, std::string("Second"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error! This message has been registered!"), 1u);
  engine::GameObject::Destroy(second);
  engine::Engine::Frame(0.02f);
  EXPECT_EQ(gm->GetRegisterUI<TestClickPanel>(), panel);
  engine::GameObject::Destroy(panelObject);
  engine::Engine::Frame(0.02f);
  EXPECT_EQ(gm->GetRegisterUI<TestClickPanel>(), nullptr);
  // AtomUI objects stay out of the framework's own registry.
  EXPECT_EQ(ZmUIManager::Instance()->GetRegisterUI<TestClickPanel>(), nullptr);
}

TEST_F(ClickPipelineTest, TextsByKeyAndIdFormatTheirPlaceholdersAndAMissingKeyYieldsNothing) {
  EXPECT_EQ(AtomUI::GetUI_Text("champion_001").value_or("?"), "锦标赛{0}");
  EXPECT_EQ(AtomUI::GetUI_Text("champion_001", {5}).value_or("?"), "锦标赛5");
  EXPECT_EQ(AtomUI::GetUI_Text(78, {std::string("A")}).value_or("?"), "锦标赛A");
  // A text without placeholders ignores the values.
  EXPECT_EQ(AtomUI::GetUI_Text(1, {7}).value_or("?"), "侦察车身");
  EXPECT_EQ(AtomUI::GetUI_Text("no such key"), std::nullopt);
  EXPECT_EQ(AtomUI::GetUI_Text(-12345, {1}), std::nullopt);
}
