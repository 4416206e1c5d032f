// The heartbeat watchdog and the return to login, on the manual clock.
#include <cmath>
#include <utility>

#include "FrameworkTest.h"
#include "Recorders.h"
#include "battle/BattleSystem.h"
#include "engine/resources/Scenes.h"
#include "guide/BeginnerGuideSystem.h"
#include "lobby/LobbySystem.h"
#include "screens/LoginUISystem.h"
#include "state/CacheSystem.h"
#include "support/CommonPanel.h"

namespace {

constexpr std::uint16_t kHeartbeatReq = MsgIdOf<Msg::CS_HEARTBEAT_REQ_MSG_1003>;
constexpr float kFrame = 0.25f;  // exact in binary: the timeline lands on whole seconds

class HeartbeatTest : public FrameworkTest {
 protected:
  GameManager* Boot() {
    EXPECT_TRUE(engine::SceneManager::LoadScene("Login"));
    GameManager* gm = GameManager::Instance();
    engine::Engine::Frame(0);
    return gm;
  }
  // Runs frames until the unscaled clock reaches t.
  void RunUntil(double t) {
    while (engine::Engine::UnscaledTime() + 1e-9 < t) engine::Engine::Frame(kFrame);
  }
};

TEST_F(HeartbeatTest, RepliesKeepTheConnectionAndSetTheServerOffset) {
  GameManager* gm = Boot();
  engine::Device::SetUtcClock([] { return std::int64_t{1'700'000'000'000}; });
  engine::LogCapture cap;
  gm->AddSystem<LobbySystem>();
  EXPECT_EQ(SentCount(kHeartbeatReq), 1);  // the first check runs at once
  gm->RemoveSystem<LobbySystem>();
  gm->AddSystem<LobbySystem>();  // entering the lobby again starts no second heartbeat
  EXPECT_EQ(SentCount(kHeartbeatReq), 1);

  int answered = 0;
  while (engine::Engine::UnscaledTime() < 30) {
    engine::Engine::Frame(kFrame);
    for (; answered < SentCount(kHeartbeatReq); ++answered) {
      auto reply = std::make_shared<Msg::SC_HEARTBEAT_RESP_MSG_2003>();
      reply->set_servertime(1'699'999'999'000);
      gm->NetSystem()->HandleHeartbeatRsp(reply);
    }
  }
  EXPECT_EQ(SentCount(kHeartbeatReq), 31);  // t = 0, 1, ... 30
  EXPECT_EQ(gm->CacheSystem()->OffsetTime, 1000);
  EXPECT_EQ(gm->heartbeatTime, 30.0f);
  EXPECT_EQ(cap.Count(engine::LogLevel::Info, "HandleHeartbeatRsp"), 3u);  // the 10th, 20th and 30th reply
  EXPECT_EQ(cap.Count(engine::LogLevel::Info, "delay : 1"), 3u);            // the 10th, 20th and 30th check
  EXPECT_NE(gm->GetSystem<LobbySystem>(), nullptr);
}

// The whole road from silence to a fresh login screen; the same with the game paused.
TEST_F(HeartbeatTest, SilenceClosesTheConnectionAndReturnsToLogin) {
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    engine::Engine::Reset();
    sent.clear();
    Trace().clear();
    GameManager* gm = Boot();
    auto oldGuide = gm->BeginnerGuideSystem();
    auto oldLogin = gm->GetSystem<LoginUISystem>();
    gm->AddSystem<SysA>();
    gm->CacheSystem()->OffsetTime = 5;
    engine::LogCapture cap;
    gm->AddSystem<LobbySystem>();
    engine::Engine::SetTimeScale(timeScale);

    RunUntil(10);  // checks at 0, 1, ... 10: a gap of exactly 10 seconds still passes
    EXPECT_EQ(SentCount(kHeartbeatReq), 11);
    EXPECT_EQ(cap.Count(engine::LogLevel::Info, "delay : 9"), 1u);  // the 10th check
    EXPECT_NE(gm->heartbeatTime, -1.0f);

    RunUntil(11);  // the 12th check finds 11 seconds of silence
    EXPECT_EQ(SentCount(kHeartbeatReq), 11);
    EXPECT_EQ(gm->heartbeatTime, -1.0f);
    EXPECT_EQ(testing_support::ShownTip(), "网络链接异常，开始断线重连");
    EXPECT_EQ(gm->SystemCount(), 7u);  // still everything (the lobby's main screen too), for one second

    RunUntil(12);
    EXPECT_EQ(gm->SystemCount(), 0u);  // dropped at once, without OnDestroy
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "SysA.OnDestroy"), 0);
    RunUntil(12.5);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Login");
    EXPECT_EQ(engine::Engine::TimeScale(), 1.0f);  // a pause does not follow the player to the login screen
    EXPECT_EQ(gm->SystemNames(), (std::vector<std::string>{"BeginnerGuideSystem", "LoginUISystem", "CacheSystem"}));
    EXPECT_NE(gm->GetSystem<LoginUISystem>(), oldLogin);
    EXPECT_NE(gm->BeginnerGuideSystem(), oldGuide);
    cap.Clear();
    EXPECT_EQ(gm->GetSystem<LobbySystem>(), nullptr);
    EXPECT_EQ(cap.Count(engine::LogLevel::Warning, "LobbySystem has not been added before!"), 1u);
    EXPECT_EQ(gm->CacheSystem()->OffsetTime, 0);  // a fresh player state

    RunUntil(20);  // no check runs any more
    EXPECT_EQ(SentCount(kHeartbeatReq), 11);
    engine::Engine::SetTimeScale(1);
  }
}

TEST_F(HeartbeatTest, EnteringAFightRemovesTheLobbyAndTellsTheServer) {
  GameManager* gm = Boot();
  gm->AddSystem<LobbySystem>();
  engine::LogCapture cap;
  gm->EnterBattleScene(BattleSystem::ServerBattleType::ChampionBattle);
  EXPECT_EQ(gm->GetSystem<LobbySystem>(), nullptr);
  EXPECT_EQ(cap.Count(engine::LogLevel::Info, "CS_ROLE_BATTLE_START_MSG_1401 : ChampionBattle"), 1u);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().id, 1401);
}

TEST_F(HeartbeatTest, TimeScaleOperations) {
  GameManager* gm = Boot();
  gm->IsPause(true);
  EXPECT_EQ(engine::Engine::TimeScale(), 0.0f);
  gm->IsPause(false);
  EXPECT_TRUE(gm->isNormalTimeScale());
  engine::Engine::SetTimeScale(1.0000005f);
  EXPECT_TRUE(gm->isNormalTimeScale());
  engine::Engine::SetTimeScale(1.00001f);
  EXPECT_FALSE(gm->isNormalTimeScale());
  gm->SetGameTimeScale(3);
  EXPECT_EQ(engine::Engine::TimeScale(), 1.00001f);  // changes nothing

  // |scale|, back to 1 after the time in game time: 1 s at half speed takes 2 s of frames. A scale
  // of 0 stops game time, so that wait counts unscaled time and the game still comes back.
  const std::pair<float, float> scaleAndTime[] = {{-0.5f, 1.0f}, {-0.0f, 2.0f}};
  for (const auto& [scale, time] : scaleAndTime) {
    SCOPED_TRACE(scale);
    gm->SetGameTimeScaleForTime(scale, time);
    EXPECT_EQ(engine::Engine::TimeScale(), std::fabs(scale));
    engine::Engine::Frames(7, kFrame);
    EXPECT_EQ(engine::Engine::TimeScale(), std::fabs(scale));
    engine::Engine::Frame(kFrame);  // 2 s of frames in all
    EXPECT_EQ(engine::Engine::TimeScale(), 1.0f);
  }
}

}  // namespace
