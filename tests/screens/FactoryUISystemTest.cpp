// The factory screen, shown and hidden through the game manager in the lobby: it has no panel,
// and only its reports reach the guide.
#include "engine/core/World.h"
#include "framework/core/GameManager.h"
#include "screens/FactoryUISystem.h"
#include "screens/InProcessScreensOnServer.h"

namespace {

class FactoryUISystemTest : public InProcessScreensOnServer {};

TEST_F(FactoryUISystemTest, ShowingAndHidingOnlyTellTheGuide) {
  StartServer();
  SignInToLobby("factory");
  const std::size_t objects = engine::World::Objects().size();
  engine::LogCapture cap;
  const auto factory = gm->ShowUISystem<FactoryUISystem>();  // added: its set-up shows nothing
  ASSERT_NE(factory, nullptr);
  EXPECT_TRUE(HasSystem("FactoryUISystem"));
  EXPECT_EQ(cap.Count(engine::LogLevel::Info, "UIViewTypeName:FactoryUISystem"), 0u);
  gm->HideUISystem<FactoryUISystem>();
  EXPECT_EQ(cap.Count(engine::LogLevel::Info, "UIViewTypeName:FactoryUISystem"), 1u);
  gm->ShowUISystem<FactoryUISystem>();
  EXPECT_EQ(cap.Count(engine::LogLevel::Info, "UIViewTypeName:FactoryUISystem"), 2u);
  EXPECT_EQ(engine::World::Objects().size(), objects);
  EXPECT_EQ(cap.CountLevel(engine::LogLevel::Warning) + cap.CountLevel(engine::LogLevel::Error), 0u);
}

}  // namespace
