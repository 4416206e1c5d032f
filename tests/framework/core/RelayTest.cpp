// The physics-callback relay, with physics events injected.
#include "FrameworkTest.h"
#include "engine/physics/Collision.h"
#include "framework/core/ColliderListener.h"

namespace {

struct Handlers : std::enable_shared_from_this<Handlers> {
  std::vector<std::string> calls;
  // Runs inside A once A is recorded, so a test can change the relay in the middle of a call.
  std::function<void()> during;
  engine::GameObject* seenSelf = nullptr;
  void A(engine::Collider*, engine::GameObject* self) {
    calls.push_back("A");
    seenSelf = self;
    if (during) during();
  }
  void B(engine::Collider*, engine::GameObject*) { calls.push_back("B"); }
  void Hit(const engine::Collision&, engine::GameObject*) { calls.push_back("Hit"); }
  ColliderListener::TriggerEnterHandler DA() { return {this, &Handlers::A}; }
  ColliderListener::TriggerEnterHandler DB() { return {this, &Handlers::B}; }
};

using RelayTest = FrameworkTest;

TEST_F(RelayTest, TheSingleHandlerRunsFirstThenTheListInOrder) {
  auto* go = engine::GameObject::Create("Body");
  auto h = std::make_shared<Handlers>();
  go->AddComponent<ColliderListener>()->OnTriggerEnter(nullptr);  // nothing set: nothing happens
  Base::AddTriggerEnter(go, h->DB());
  Base::AddTriggerEnter(go, h->DA());  // replaces the single handler
  auto* relay = go->GetComponent<ColliderListener>();
  // The helper reuses the listener that is already on the object instead of adding a second.
  ASSERT_EQ(go->GetComponents<ColliderListener>().size(), 1u);
  relay->onTriggerEnterHandles.Add(h->DB());
  relay->onTriggerEnterHandles.Add(h->DA());  // also the single handler: called twice
  relay->OnTriggerEnter(nullptr);
  // The first A is the single handler, which replaced B; the B and A behind it are the list in the
  // order of adding. A handler in both places is not merged.
  EXPECT_EQ(h->calls, (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_EQ(h->seenSelf, go);

  h->calls.clear();
  engine::Collision collision;
  Base::AddCollisionEnter(go, {h.get(), &Handlers::Hit});
  relay->onCollisionStayHandles.Add({h.get(), &Handlers::Hit});
  relay->OnCollisionEnter(collision);
  relay->OnCollisionStay(collision);
  relay->OnCollisionStay(collision);
  relay->OnCollisionExit(collision);
  // One enter and two stays make three; the exit has no handler and adds nothing.
  EXPECT_EQ(h->calls.size(), 3u);

  h->calls.clear();
  // Must empty the single handlers and the lists alike: trigger enter has both here, collision
  // enter only a single one.
  relay->ClearAllHandler();
  relay->OnTriggerEnter(nullptr);
  relay->OnCollisionEnter(collision);
  EXPECT_TRUE(h->calls.empty());
}

TEST_F(RelayTest, AHandlerThatChangesItsListEndsThatRelay) {
  auto* go = engine::GameObject::Create("Body");
  auto* relay = go->AddComponent<ColliderListener>();
  auto h = std::make_shared<Handlers>();
  relay->onTriggerExitHandles.Add(h->DA());
  relay->onTriggerExitHandles.Add(h->DB());
  h->during = [&] { relay->onTriggerExitHandles.Add(h->DB()); };
  engine::LogCapture cap;
  relay->OnTriggerExit(nullptr);
  // A appends to the list being relayed, so the relay stops after it: B, registered before the
  // event, is not called, and one error is logged.
  EXPECT_EQ(h->calls, (std::vector<std::string>{"A"}));
  EXPECT_EQ(cap.CountLevel(engine::LogLevel::Error), 1u);

  h->calls.clear();
  h->during = nullptr;
  relay->OnTriggerExit(nullptr);  // the next event sees the changed list
  EXPECT_EQ(h->calls, (std::vector<std::string>{"A", "B", "B"}));
}

}  // namespace
