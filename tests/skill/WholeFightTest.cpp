// A whole offline fight of the sample level against the local server, with
// every sample skill kind at work: the player signs in, the level is fought
// from the launch to the server's reply and back to the lobby. What the skills
// made during it (scene objects, hit handlers, buffs) has all ended once the
// fight's leftovers have played out, and back in the lobby none of it, nor any
// handler or buff the fight began with, is left even in memory.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../battle/SlingshotPull.h"
#include "SkillTestSupport.h"
#include "battle/BattleSystem.h"
#include "battle/BattlefieldControlSystem.h"
#include "engine/core/World.h"
#include "framework/core/ClientSettings.h"
#include "skill/BuffBase.h"
#include "skill/ColliderHandleCom.h"
#include "support/InProcessClientOnServer.h"
#include "tables/family/ZmTableFamily.h"

namespace {

using Status = BattleSystem::Status;

class WholeFightTest : public InProcessClientOnServer<0.02f, 3000> {
 protected:
  void SetUp() override {
    InProcessClientOnServer::SetUp();
    ZmResetTables();
    engine::Engine::SetFixedDeltaTime(kStep);
  }
  void TearDown() override {
    BattleSystem::bornSeed.reset();
    InProcessClientOnServer::TearDown();
    ZmResetTables();
  }
};

// The slingshot's launch effects on the player's car: the launch's, not a skill's; they go with
// the fight's scene.
bool IsLaunchEffect(const std::string& name) { return name == "FX_Launch_Dash" || name == "Dash"; }

// Every hit handler in a tree of parts.
void Handlers(const BaseComponent& part, std::vector<std::shared_ptr<ColliderHandleCom>>& out) {
  for (const auto& c : part.Components()) {
    if (auto h = std::dynamic_pointer_cast<ColliderHandleCom>(c)) out.push_back(h);
    Handlers(*c, out);
  }
}

std::vector<std::shared_ptr<ColliderHandleCom>> Handlers(const RoomVehicleEntity& car) {
  std::vector<std::shared_ptr<ColliderHandleCom>> out;
  for (const auto& w : car.m_WeaponComponentList) Handlers(*w, out);
  for (const auto& a : car.m_AssistComponentList) Handlers(*a, out);
  for (const auto& w : car.m_WheelComponentList) Handlers(*w, out);
  if (car.m_BodyComponent) Handlers(*car.m_BodyComponent, out);
  return out;
}

TEST_F(WholeFightTest, EverySkillKindWorksAndNothingItMadeOutlivesTheFight) {
  StartServer();
  ASSERT_TRUE(SignIn("skills"));
  Pump([] { return false; }, 50);  // the role's lists arrive

  BattleSystem::bornSeed = 5;
  auto myCar = gm->LogicSystem()->CreateServerCar(skill_test::EveryKindCar(true));
  auto enemyCar = gm->LogicSystem()->CreateServerCar(skill_test::EveryKindCar(false));
  auto runner = gm->AddSystem<BattlefieldControlSystem>(engine::Values{1001, myCar, enemyCar});
  std::shared_ptr<BattleSystem> battle;
  ASSERT_TRUE(Pump([&] { return (battle = runner->battleSystem) && battle->status == Status::Ready; })) << "no fight";
  battle_test::PullStraightDown(kStep);
  ASSERT_TRUE(Pump([&] { return battle->status == Status::InGame; })) << "the fight never started";

  // What stands when the fight begins; then everything made while it runs, held weakly.
  std::set<const engine::GameObject*> seen;
  for (const auto& go : engine::World::Objects()) seen.insert(go.get());
  std::set<const ColliderHandleCom*> handlersSeen;
  std::vector<std::weak_ptr<ColliderHandleCom>> handlersAtStart;
  for (const auto& car : battle->RoomVehicleEntities())
    for (const auto& h : Handlers(*car))
      if (handlersSeen.insert(h.get()).second) handlersAtStart.push_back(h);
  std::vector<engine::Handle<engine::GameObject>> made;
  std::vector<std::weak_ptr<ColliderHandleCom>> handlers;
  std::vector<std::weak_ptr<BuffBase>> buffs;
  std::set<const BuffBase*> buffsSeen;
  std::set<std::string> kinds;
  auto note = [&] {
    for (const auto& go : engine::World::Objects())
      if (seen.insert(go.get()).second) made.emplace_back(go.get());
    for (const auto& car : battle->RoomVehicleEntities()) {
      for (const auto& h : Handlers(*car))
        if (handlersSeen.insert(h.get()).second) handlers.push_back(h);
      for (const auto& b : car->_buffList)
        if (buffsSeen.insert(b.get()).second) buffs.push_back(b);
      skill_test::NoteBuffs(*car, kinds);
      skill_test::NoteImpacts(*car, kinds);
    }
  };
  ASSERT_TRUE(Pump(
      [&] {
        note();
        return battle->status == Status::End;
      },
      50 * 180))
      << "the fight did not end in three minutes";
  EXPECT_EQ(kinds, (std::set<std::string>{"attribute buff", "bullet impact", "collider impact", "empty buff",
                                          "filter impact", "force buff", "invincible buff", "ray impact",
                                          "shell impact", "trap"}));
  ASSERT_FALSE(made.empty());
  ASSERT_FALSE(buffs.empty());

  // The server's reply ends the cars' part; the fight's leftovers (effects, burning ground,
  // shells, buffs) then play out within seconds: nothing made during the fight stands, no hit
  // handler made during it is still on a part, and no buff on a car.
  ASSERT_TRUE(Pump([&] { return battle->gameResult != nullptr; })) << "no reply";
  auto left = [&] {
    std::vector<std::string> out;
    for (const auto& h : made)
      if (const engine::GameObject* go = h.Get(); go && !IsLaunchEffect(go->Name())) out.push_back("object " + go->Name());
    std::set<const ColliderHandleCom*> attached;
    for (const auto& car : battle->RoomVehicleEntities()) {
      for (const auto& h : Handlers(*car)) attached.insert(h.get());
      if (!car->_buffList.empty()) out.push_back("buffs on a car");
    }
    for (const auto& w : handlers)
      if (auto h = w.lock(); h && (attached.contains(h.get()) || !h->_isEnded)) out.push_back("handler");
    for (const auto& w : buffs)
      if (auto b = w.lock(); b && b->isWorking) out.push_back("working buff");
    return out;
  };
  Pump([&] { return left().empty(); }, 50 * 15);
  EXPECT_EQ(left(), std::vector<std::string>{});

  // Back in the lobby nothing of the fight is left, not even in memory: every hit handler and
  // buff there ever was, from the start of the fight or made during it, is freed.
  for (const auto& h : handlersAtStart) handlers.push_back(h);
  handlersAtStart.clear();
  battle->EndBattle();
  battle.reset();
  runner.reset();
  ASSERT_TRUE(Pump([&] { return Lobby() && !HasSystem("BattleSystem") && !HasSystem("BattlefieldControlSystem") &&
                                !engine::SceneManager::IsLoading(); }));
  Pump([] { return false; }, 50);
  std::size_t liveHandlers = 0, liveBuffs = 0, liveObjects = 0;
  for (const auto& w : handlers) liveHandlers += !w.expired();
  for (const auto& w : buffs) liveBuffs += !w.expired();
  for (const auto& h : made) liveObjects += h.Get() != nullptr;
  EXPECT_EQ(liveHandlers, 0u);
  EXPECT_EQ(liveBuffs, 0u);
  EXPECT_EQ(liveObjects, 0u);
}

}  // namespace
