// The running fight: the spawn draw, the win tests and the result they send,
// the ways out of a fight back to the lobby, and the battle cars' start and end.
#include "BattleTest.h"

#include "engine/render/Render.h"
#include "engine/resources/Scenes.h"
#include "lobby/LobbySystem.h"
#include "support/CommonPanel.h"
#include "ai/BaseAIComponent.h"
#include "ai/BodyAIComponent.h"
#include "vehicle/WeaponComponent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include <algorithm>

namespace battle_test {
namespace {

using Camp = RoomVehicleEntity::CampType;

class BattleSystemTest : public BattleTest {
 protected:
  // The fight of the sample level with both cars built at their spawn points, in the battle scene.
  BattleSystem& Fight() {
    StartLevel(1001);
    EXPECT_TRUE(StepUntil([&] { return runner->battleSystem != nullptr; }));
    return *runner->battleSystem;
  }
  RoomVehicleEntity& Car(int i) { return *runner->battleSystem->RoomVehicleEntities()[i]; }
};

TEST_F(BattleSystemTest, TheSpawnDrawGivesEachRowItsWeight) {
  const struct {
    std::vector<int> weights;
    std::vector<std::size_t> rowForD;  // the row chosen for d = 0, 1, ...
  } cases[] = {
      {{3, 1}, {0, 0, 0, 1}},
      {{1, 3}, {0, 1, 1, 1}},
      {{1, 1, 1}, {0, 1, 2}},
      {{0, 2}, {1, 1}},
      {{0, 0}, {0}},  // all weights 0: the first row
      {{5}, {0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases)
    for (std::size_t d = 0; d < c.rowForD.size(); ++d)
      EXPECT_EQ(BattleSystem::PickBornRow(c.weights, static_cast<int>(d)), c.rowForD[d]) << "d " << d;

  // Pool 1 has two rows of weight 50: over many draws both come up.
  auto battle = gm->AddSystem<BattleSystem>();
  int second = 0;
  for (int i = 0; i < 200; ++i) second += battle->GetBornPos("1", false).z == 6;
  EXPECT_GT(second, 60);
  EXPECT_LT(second, 140);
  EXPECT_EQ(battle->GetBornCoordinate("77"), engine::Vector3());  // a pool without rows
}

TEST_F(BattleSystemTest, TheFightIsWonWhenTheEnemyCampHasNoHitPointsLeft) {
  BattleSystem& battle = Fight();
  const struct {
    int me, enemy;
    bool over, meDead, enemyDead;
  } cases[] = {
      {100, 100, false, false, false}, {1, 1, false, false, false}, {100, 0, true, false, true},
      {0, 100, true, true, false},     {0, 0, true, true, true},
  };
  for (const auto& c : cases) {
    Car(0).m_EntityProperty->SetHp(c.me);
    Car(1).m_EntityProperty->SetHp(c.enemy);
    EXPECT_EQ(battle.CheckGameProcess(), c.over) << c.me << "/" << c.enemy;
    EXPECT_EQ(battle.CheckCampDie(Camp::Me), c.meDead) << c.me << "/" << c.enemy;
    EXPECT_EQ(battle.CheckCampDie(Camp::Enemy), c.enemyDead) << c.me << "/" << c.enemy;
    EXPECT_EQ(Car(1).Die(), c.enemy < 1);
  }
  // Both out at once counts as a win, and the result goes out once.
  battle.serverBattleId = 42;
  battle.SendGameResult();
  battle.SendGameResult();
  EXPECT_EQ(battle.status, BattleSystem::Status::End);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].battleid(), 42);
  EXPECT_EQ(results[0].winstate(), 1);
}

TEST_F(BattleSystemTest, CameraPositionsLeaveOutACarWithoutABody) {
  BattleSystem& battle = Fight();
  const engine::Vector3 mine = Car(0).bodyView->transform().Position();
  const engine::Vector3 theirs = Car(1).bodyView->transform().Position();
  const float apart = (mine - theirs).Magnitude();
  engine::Vector3 centre = battle.GetPlayersCenter();
  EXPECT_NEAR(centre.x, 0, 1e-4f);
  EXPECT_NEAR(battle.GetFurthestPlayersDistance(), apart, 1e-4f);
  // A body-less opponent (an unknown body from the server) is left out, never dereferenced.
  auto bare = std::make_shared<VehicleData>();
  bare->guid = 5;
  bare->componentsDataList.emplace();
  auto ghost = std::make_shared<RoomVehicleEntity>();
  ghost->camp = Camp::Enemy;
  ghost->carData = bare;
  battle.AddEntity(ghost);
  battle._roomVehicleEntities.push_back(ghost);
  centre = battle.GetCampCenter(Camp::Enemy);
  EXPECT_NEAR(centre.x, 12, 1e-4f);
  EXPECT_NEAR(battle.GetFurthestDistanceFromCamp(Camp::Me), apart, 1e-4f);
}

TEST_F(BattleSystemTest, AnOpponentWhoseBodyTheTablesLackIsNeverFoughtAndTheFightGoesBackToTheLobby) {
  // Without its body the opponent would be out before the launch: a win without a fight.
  enemyCar = Logic()->CreateServerCar(ServerCar(4242, {}, {}, {}, 79));
  engine::LogCapture cap;
  const std::string refused = "BattleSystem: the opponent's car has no body (body id 4242); no fight against it";
  StartLevel(1001);
  ASSERT_TRUE(StepUntil([&] { return cap.Count(engine::LogLevel::Error, refused) > 0; }, 500));
  EXPECT_EQ(testing_support::ShownTip(), BattleSystem::kNoEnemyCarTip);
  ASSERT_TRUE(StepUntil([&] { return gm->GetSystem<LobbySystem>() != nullptr; }, 500));
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, refused), 1u);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(gm->GetSystem<BattleSystem>(), nullptr);
  EXPECT_EQ(gm->GetSystem<BattlefieldControlSystem>(), nullptr);
}

TEST_F(BattleSystemTest, TheLevelsZoneComesAMinuteAfterTheLaunchAndHurtsCarsOutsideItOncePerGap) {
  // Cars without weapons: nothing but the zone takes their hit points.
  const std::vector<Hole> wheels = {{301, 4, 4001}, {302, 4, 4001}, {303, 4, 4001}, {304, 4, 4001}};
  myCar = Logic()->CreateServerCar(ServerCar(1001, {}, {}, wheels, 77));
  enemyCar = Logic()->CreateServerCar(ServerCar(1001, {}, {}, wheels, 78));
  BattleSystem& battle = Fight();
  ASSERT_TRUE(StepUntil([&] { return battle.status == BattleSystem::Status::Ready; }, 500));
  runner->isSlingShotFinish = true;
  ASSERT_TRUE(StepUntil([&] { return battle.status == BattleSystem::Status::InGame; }, 10));
  const float launched = engine::Engine::TimeSinceSceneLoad();
  const auto now = [] { return engine::Engine::TimeSinceSceneLoad(); };
  const auto total = [&] { return Car(0).m_EntityProperty->Hp() + Car(1).m_EntityProperty->Hp(); };
  const int full = total();

  // The level's time trigger opens the zone's event a minute after the launch.
  ASSERT_TRUE(StepUntil([&] { return battle._poisonCircleEntity != nullptr; }, 70 * 50));
  EXPECT_NEAR(now() - launched, 60.0f, 0.1f);
  EXPECT_EQ(total(), full);
  // The warning (5 s), then the shrinking zone hurts whoever is outside it, once a second.
  ASSERT_TRUE(StepUntil([&] { return total() < full; }, 60 * 50)) << "the zone never hurt anyone";
  const float firstHit = now();
  EXPECT_GE(firstHit - launched, 60.0f + 5.0f + 1.0f - 0.05f);
  const int afterFirst = total();
  ASSERT_TRUE(StepUntil([&] { return total() < afterFirst; }, 3 * 50));
  EXPECT_NEAR(now() - firstHit, 1.0f, 0.03f);
  EXPECT_TRUE(results.empty() || battle.status == BattleSystem::Status::End);
}

TEST_F(BattleSystemTest, QuittingWhileAimingGoesStraightBackToTheLobby) {
  BattleSystem& battle = Fight();
  battle.status = BattleSystem::Status::Ready;
  battle.EndBattle();
  ASSERT_TRUE(StepUntil([&] { return gm->GetSystem<LobbySystem>() != nullptr; }, 50));
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LobbyScene");
  EXPECT_EQ(SentCount(1402), 0);
  EXPECT_EQ(gm->GetSystem<BattleSystem>(), nullptr);
  EXPECT_EQ(gm->GetSystem<BattlefieldControlSystem>(), nullptr);
}

TEST_F(BattleSystemTest, GivingUpAQuickMatchSendsALossAndItsReplyLeadsToTheLobby) {
  BattleSystem& battle = Fight();
  battle.status = BattleSystem::Status::InGame;
  gm->IsPause(true);  // the confirmation pauses the game
  battle.GiveUpBattle();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].winstate(), 0);
  EXPECT_EQ(gm->CacheSystem()->enterLobbyType, CacheSystem::EnterLobbyType::QuickMatch);
  auto reply = std::make_shared<Msg::SC_BATTLE_RESULT_MSG_2402>();
  reply->set_checkstate(1);
  battle.ShowGameResult(reply);
  ASSERT_TRUE(StepUntil([&] { return gm->GetSystem<LobbySystem>() != nullptr; }, 50));
  EXPECT_TRUE(gm->isNormalTimeScale());
  EXPECT_EQ(gm->GetSystem<BattleSystem>(), nullptr);
}

TEST_F(BattleSystemTest, PartsAreArmedOnceHoweverOftenTheFightIsStarted) {
  BattleSystem& battle = Fight();
  battle.PreBattleStart();
  battle.PreBattleStart();  // the slingshot's launch, then the script's start
  for (const auto& weapon : Car(0).m_WeaponComponentList) {
    int ais = 0;
    for (const auto& sub : weapon->Components()) ais += std::dynamic_pointer_cast<BaseAIComponent>(sub) != nullptr;
    EXPECT_EQ(ais, 1);
  }
  EXPECT_FALSE(Car(0).m_BodyComponent->m_Rigid->IsKinematic());
}

TEST_F(BattleSystemTest, AtTheEndADeadCarTurnsBlackAndThrowsOffItsPartsWhileTheLivingOneStays) {
  BattleSystem& battle = Fight();
  battle.PreBattleStart();
  battle.BattleStart();
  Car(1).m_EntityProperty->SetHp(0);
  engine::GameObject* enemyBody = Car(1).m_BodyComponent->Installed().m_ComponentGo.Get();
  engine::GameObject* enemyWeapon = Car(1).m_WeaponComponentList[0]->Installed().m_ComponentRootGo.Get();
  engine::GameObject* myWeapon = Car(0).m_WeaponComponentList[0]->Installed().m_ComponentRootGo.Get();
  ASSERT_TRUE(enemyWeapon->transform().IsChildOf(&enemyBody->transform()));
  battle.BattleEndCarEntitySetting();

  auto blend = [](engine::GameObject* root) {
    int black = 0, renderers = 0;
    for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>()) {
      ++renderers;
      black += r->sharedMaterial && r->GetMaterial()->GetFloat("_NoiseBlend") == 1;
    }
    return std::make_pair(black, renderers);
  };
  const auto [enemyBlack, enemyAll] = blend(enemyBody);
  EXPECT_GT(enemyAll, 0);
  EXPECT_EQ(enemyBlack, enemyAll);  // the body, its parts thrown off below
  EXPECT_EQ(enemyWeapon->transform().Parent(), nullptr);
  EXPECT_NE(enemyWeapon->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_EQ(blend(myWeapon).first, 0);
  EXPECT_NE(myWeapon->transform().Parent(), nullptr);
  EXPECT_EQ(Car(0).m_BodyComponent->m_Rigid->Mass(), 5000);
  const auto& bodyParts = Car(0).m_BodyComponent->Components();
  const std::shared_ptr<BaseComponent> bodyAi = Car(0).m_BodyComponent->_bodyAi;
  EXPECT_EQ(std::find(bodyParts.begin(), bodyParts.end(), bodyAi), bodyParts.end());
}

TEST_F(BattleSystemTest, ThrownPartsWeighATonneAndAreOnlyNudgedByTheirPush) {
  BattleSystem& battle = Fight();
  battle.PreBattleStart();
  battle.BattleStart();
  RoomVehicleEntity& beaten = Car(1);
  beaten.m_EntityProperty->SetHp(0);
  struct Thrown {
    engine::GameObject* go;
    engine::Vector3 at;  // its world position on the car
  };
  std::vector<Thrown> thrown;
  const auto add = [&](const auto& parts) {
    for (const auto& part : parts) {
      engine::GameObject* go = part->Installed().m_ComponentRootGo.Get();
      ASSERT_NE(go, nullptr);
      thrown.push_back({go, go->transform().Position()});
    }
  };
  add(beaten.m_WeaponComponentList);
  add(beaten.m_WheelComponentList);
  add(beaten.m_AssistComponentList);
  ASSERT_EQ(thrown.size(), 7u);
  battle.BattleEndCarEntitySetting();
  for (const Thrown& t : thrown) {
    EXPECT_EQ(t.go->transform().Parent(), nullptr) << t.go->Name();
    EXPECT_EQ(t.go->transform().Position(), t.at) << t.go->Name();
  }
  // The push of 500 N along the part's place on the car acts on its 1000 kg over one step: a
  // hundredth of a metre a second, lost among its contacts; on the default 1 kg it would be 10 m/s.
  engine::Engine::Frame(kStep);
  const engine::Vector3 fall = engine::PhysicsWorld::Get().gravity * kStep;
  for (const Thrown& t : thrown) {
    engine::Rigidbody* rigid = t.go->GetComponent<engine::Rigidbody>();
    ASSERT_NE(rigid, nullptr) << t.go->Name();
    EXPECT_EQ(rigid->Mass(), 1000.0f) << t.go->Name();
    EXPECT_LT((rigid->Velocity() - fall).Magnitude(), 0.4f) << t.go->Name();
    // The simulated body holds that mass: its inertia is a thousand times that of the same body at 1 kg.
    const engine::Vector3 heavy = rigid->InertiaTensor();
    rigid->SetMass(1);
    const engine::Vector3 light = rigid->InertiaTensor();
    EXPECT_NEAR(heavy.x, light.x * 1000, heavy.x * 1e-4f) << t.go->Name();
    EXPECT_NEAR(heavy.y, light.y * 1000, heavy.y * 1e-4f) << t.go->Name();
    EXPECT_NEAR(heavy.z, light.z * 1000, heavy.z * 1e-4f) << t.go->Name();
  }
}

}  // namespace
}  // namespace battle_test
