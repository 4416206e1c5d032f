// The start-up from the "Login" scene.
#include "FrameworkTest.h"
#include "engine/resources/Scenes.h"
#include "framework/core/GameStart.h"
#include "guide/BeginnerGuideSystem.h"
#include "screens/LoginUISystem.h"

namespace {

using BootTest = FrameworkTest;

// Capturing starts before the load so that start-up messages count too. The zero-error check has
// to come before the second load, since that load logs one expected error.
TEST_F(BootTest, TheLoginSceneStartsTheManagerTheGuideAndTheLoginScreen) {
  engine::LogCapture cap;
  bool loaded = false;
  engine::SceneManager::LoadSceneAsync("Login", [&] { loaded = true; });
  // The callback sets loaded from inside a frame, so the loop stops there and gives up after three
  // frames.
  for (int i = 0; i < 3 && !loaded; ++i) engine::Engine::Frame(1.0f / 30);
  ASSERT_TRUE(loaded);

  int hosts = 0;
  for (const auto& o : engine::World::Objects()) hosts += o->Name() == "GameManager(SingletonMono)";
  EXPECT_EQ(hosts, 1);
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->gameObject()->IsPersistent());
  EXPECT_EQ(engine::Engine::TargetFrameRate(), 30);
  EXPECT_TRUE(engine::Device::SleepTimeoutNever());
  EXPECT_EQ(gm->SystemNames(), (std::vector<std::string>{"BeginnerGuideSystem", "LoginUISystem", "CacheSystem"}));
  auto login = gm->GetSystem<LoginUISystem>();
  ASSERT_NE(login->Panel(), nullptr);
  EXPECT_EQ(login->Panel()->Name(), "Login_Panel");
  EXPECT_TRUE(login->Panel()->ActiveSelf());
  EXPECT_EQ(cap.Count(engine::LogLevel::Info, "UIViewTypeName:LoginUISystem"), 1u);
  EXPECT_EQ(cap.CountLevel(engine::LogLevel::Error), 0u);

  // The manager and its systems outlive the next load; the scene's own objects do not.
  engine::Engine::Frames(5, 1.0f / 30);
  // This load is synchronous. Its scene starts up again against the surviving manager, which
  // refuses the second BeginnerGuideSystem with the error counted below and keeps the login system
  // it had.
  ASSERT_TRUE(engine::SceneManager::LoadScene("Login"));
  EXPECT_EQ(GameManager::Instance(), gm);
  EXPECT_EQ(gm->GetSystem<LoginUISystem>(), login);
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "BeginnerGuideSystem has been added before!"), 1u);
}

// Counts calls to the two wake hooks; hooks staying 0 shows that GameStart's own start-up runs
// without reaching them.
struct CountingStart : GameStart {
  int hooks = 0;
  void ZmInit() override { ++hooks; }
  void ZmAwake() override { ++hooks; }
};

TEST_F(BootTest, TheStartUpBehaviourReplacesTheWakeHooks) {
  auto* start = engine::GameObject::Create("Start")->AddComponent<CountingStart>();
  EXPECT_EQ(start->hooks, 0);
  ASSERT_NE(GameManager::Instance(), nullptr);
  // No frame has run in this test, so the three systems must already be in place once AddComponent
  // returns.
  EXPECT_EQ(GameManager::Instance()->SystemCount(), 3u);  // the login screen took its camera from the store
}

}  // namespace
