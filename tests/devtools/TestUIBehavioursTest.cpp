// The UI-event test behaviours: with their window every event arrives, without it the
// framework reports the missing listener.
#include "devtools/TestUIBehaviours.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "framework/ui/ZmUIManager.h"

namespace {

class TestUIBehavioursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    if (ZmUIManager* ui = ZmUIManager::Instance()) ui->Clear();
  }
  void TearDown() override {
    engine::Engine::Reset();
    if (ZmUIManager* ui = ZmUIManager::Instance()) ui->Clear();
  }
  engine::LogCapture log;
};

TEST_F(TestUIBehavioursTest, EventsReachTheWindowInTurn) {
  engine::GameObject::Create("Window")->AddComponent<TestUIWindow>();
  engine::GameObject::Create("Sender")->AddComponent<TestUIEvent>();
  engine::Engine::Frames(55, 0.02f);
  EXPECT_EQ(log.Count("GlobalEventCall : 你好Alice"), 1u);
  EXPECT_EQ(log.Count("OnEventHanlde : 你好Bob"), 0u);
  engine::Engine::Frames(50, 0.02f);
  EXPECT_EQ(log.Count("OnEventHanlde : 你好Bob"), 1u);
  EXPECT_EQ(log.Count("TestDirectCall"), 0u);
  engine::Engine::Frames(50, 0.02f);
  EXPECT_EQ(log.Count("TestDirectCall"), 1u);
}

TEST_F(TestUIBehavioursTest, WithoutTheWindowTheTwoEventsFindNoListener) {
  engine::GameObject::Create("Sender")->AddComponent<TestUIEvent>();
  engine::Engine::Frames(160, 0.02f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error! This listener not exist!"), 2u);
  EXPECT_EQ(log.Count("TestDirectCall"), 0u);
}

}  // namespace
