// The navigation agent walks straight to its destination at its speed,
// turning towards it, and stops there.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/navigation/NavMeshAgent.h"

namespace engine {
namespace {

TEST(NavMeshAgentTest, ItWalksStraightToItsDestinationAtItsSpeedAndStops) {
  Engine::Reset();
  GameObject* walker = GameObject::Create("Walker");
  auto* agent = walker->AddComponent<NavMeshAgent>();
  agent->speed = 2;
  agent->angularSpeed = 3600;
  EXPECT_FALSE(agent->HasPath());
  ASSERT_TRUE(agent->SetDestination({3, 0, 4}));
  EXPECT_FLOAT_EQ(agent->RemainingDistance(), 5);
  for (int i = 0; i < 10; ++i) Engine::Frame(0.1f);  // 1 s: 2 m along the line
  EXPECT_NEAR(Vector3::Distance(walker->transform().Position(), {1.2f, 0, 1.6f}), 0, 1e-4f);
  EXPECT_GT(Vector3::Dot(walker->transform().Forward(), Vector3{0.6f, 0, 0.8f}), 0.999f);
  for (int i = 0; i < 20; ++i) Engine::Frame(0.1f);
  EXPECT_EQ(walker->transform().Position(), (Vector3{3, 0, 4}));
  EXPECT_FALSE(agent->HasPath());
  // An inactive agent takes no destination and does not move.
  walker->SetActive(false);
  EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
  Engine::Reset();
}

}  // namespace
}  // namespace engine
