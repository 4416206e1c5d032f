// What a build carries: started with its developer tools, a developer build opens the GM
// sheet with the G key; a plain build has no GM panel, overlay or test behaviour at all.
#include <gtest/gtest.h>
#include <velmoran/BuildSettings.h>

#include "app/GameSetup.h"
#include "devtools/GMUISystem.h"
#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "engine/resources/Scenes.h"
#include "framework/core/ClientSettings.h"
#include "framework/core/FrameworkTest.h"

namespace {

class DeveloperBuildTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    ClientSettings::Current().developerTools = true;
    StartDeveloperToolsWithLogin();
  }
  void TearDown() override {
    ClientSettings::Current().developerTools = false;
    FrameworkTest::TearDown();
  }
};

TEST_F(DeveloperBuildTest, GKeyOpensTheSheetOnlyInADeveloperBuild) {
  engine::LogCapture log;
  ASSERT_TRUE(engine::SceneManager::LoadScene("Login"));
  engine::Engine::Frame(0.02f);
  engine::Keyboard::PressKey(engine::KeyCode::G);
  engine::Engine::Frame(0.02f);
  engine::Keyboard::ReleaseKey(engine::KeyCode::G);
  engine::Engine::Frame(0.02f);
  engine::GameObject* panel = engine::World::FindByName("GM_Panel");
  if (VELMORAN_DEVELOPER) {
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Find("Panel"), nullptr);
    EXPECT_TRUE(panel->Find("Panel")->ActiveSelf());
    EXPECT_EQ(log.Count("xxxxxxxx"), 1u);
    EXPECT_NE(engine::World::FindByName("Debugger"), nullptr);
  } else {
    EXPECT_EQ(panel, nullptr);
    EXPECT_EQ(engine::World::FindByName("Debugger"), nullptr);
    EXPECT_EQ(log.Count("xxxxxxxx"), 0u);
    EXPECT_EQ(engine::ComponentRegistry::Find("TestPrintPos"), nullptr);
    EXPECT_FALSE(GMUISystem::IsOutPutBattleHpChange());
  }
}

}  // namespace
