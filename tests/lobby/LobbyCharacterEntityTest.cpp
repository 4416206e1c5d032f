// The lobby character in the lobby scene: loaded under its parent, walking
// between its four points with the walk flag on while it goes, and standing
// still (timers too) while its parent is off.
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Render.h"
#include "engine/resources/Scenes.h"
#include "framework/core/FrameworkTest.h"
#include "lobby/LobbyCharacterEntity.h"
#include "lobby/LobbySystem.h"

namespace {

class LobbyCharacterEntityTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    ASSERT_TRUE(engine::SceneManager::LoadScene("LobbyScene"));
    gm = GameManager::Instance();
    engine::Engine::Frame(0);
    lobby = gm->AddSystem<LobbySystem>();
    engine::GameObject* go = lobby->LobbyCharacter()->_characterGo.Get();
    ASSERT_NE(go, nullptr);
    view = go->GetComponent<LobbyCharacterView>();
    animator = go->GetComponent<engine::Animator>();
    ASSERT_TRUE(view && animator);
    // A quick walker, so that every drawn point is reached well within the lobby's heartbeat
    // watchdog (no server answers here: after 10 s the client would return to the login).
    go->GetComponent<engine::NavMeshAgent>()->speed = 25;
  }
  static void Frames(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kStep) engine::Engine::Frame(kStep);
  }
  engine::Vector3 Position() const { return view->transform().Position(); }
  engine::Vector3 Target() const { return LobbyCharacterView::_posArr[view->Index()]; }

  static constexpr float kStep = 1.0f / 30.0f;
  GameManager* gm = nullptr;
  std::shared_ptr<LobbySystem> lobby;
  LobbyCharacterView* view = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(LobbyCharacterEntityTest, TheCharacterWalksToItsPointsWithTheWalkFlagOnWhileItGoes) {
  EXPECT_EQ(view->gameObject()->Parent(), lobby->_lobbyPlayerParentTrans.Get());
  EXPECT_TRUE(animator->GetBool("walk"));  // the first point is drawn when it wakes
  int arrivals = 0;
  bool wasWalking = true;
  for (int frame = 0; frame < 30 * 8; ++frame) {
    engine::Engine::Frame(kStep);
    const bool walking = animator->GetBool("walk");
    if (wasWalking && !walking) {
      // The flag goes off only once the character is within 0.1 of its current point.
      EXPECT_LT(engine::Vector3::Distance(Position(), Target()), 0.1f) << "frame " << frame;
      ++arrivals;
    }
    wasWalking = walking;
  }
  EXPECT_GE(arrivals, 1);
  // Every point it heads for is one of the four.
  bool known = false;
  for (const engine::Vector3& p : LobbyCharacterView::_posArr) known = known || p == Target();
  EXPECT_TRUE(known);
}

TEST_F(LobbyCharacterEntityTest, WhileItsParentIsOffNothingOfTheWalkRuns) {
  Frames(0.5f);
  lobby->SetLobbyPlayerEnable(false);
  const engine::Vector3 at = Position();
  const int index = view->Index();
  const bool walking = animator->GetBool("walk");
  auto* agent = view->gameObject()->GetComponent<engine::NavMeshAgent>();
  const engine::Vector3 destination = agent->Destination();
  view->MoveToPos({0, 0, 0});  // ignored while the character is off
  EXPECT_EQ(agent->Destination(), destination);
  Frames(4.0f);
  EXPECT_EQ(Position(), at);
  EXPECT_EQ(view->Index(), index);
  EXPECT_EQ(animator->GetBool("walk"), walking);
  lobby->SetLobbyPlayerEnable(true);
  const engine::Vector3 next = at + engine::Vector3{3, 0, 0};
  view->MoveToPos(next);
  EXPECT_EQ(agent->Destination(), next);
  EXPECT_TRUE(agent->HasPath());
  EXPECT_TRUE(animator->GetBool("walk"));
}

}  // namespace
