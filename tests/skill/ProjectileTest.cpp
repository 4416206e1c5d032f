// Traps, bullets, the blade sweep, homing shells and the hook, in real physics
// on the manual clock (0.02 s steps).
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "SkillTestSupport.h"
#include "ai/AssistAIComponent.h"
#include "ai/WeaponAIComponent.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/core/GameManager.h"
#include "engine/render/Render.h"
#include "skill/BulletImpactCom.h"
#include "skill/ColliderHandleCom.h"
#include "skill/ColliderImpactCom.h"
#include "skill/ColliderTrapCom.h"
#include "skill/ShellImpactCom.h"
#include "skill/SkillComponent.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/AssistComponent.h"
#include "vehicle/BodyView.h"
#include "vehicle/ComponentProperty.h"
#include "vehicle/EntityProperty.h"
#include "vehicle/WeaponComponent.h"

namespace {

using namespace skill_test;

class ProjectileTest : public ArmedArenaTest {
 protected:
  SkillComponent& Cannon() { return *me->m_WeaponComponentList[1]->_weaponAi->_skillComponent; }
};

TEST_F(ProjectileTest, ATrapAppliesEveryBuffGapWhileTheCarStaysInsideAndGoesAtItsEnd) {
  // Stop the cannon's own firing so that only the trap acts.
  me->m_WeaponComponentList[1]->_weaponAi->skillInitGapTime = 3.4028235e38f;
  Steps(5);
  Cannon().CalculateTrap(301, enemy.get(), enemy->bodyView->gameObject());
  auto trap = std::dynamic_pointer_cast<ColliderTrapCom>(Cannon()._trapDic.at(301));
  ASSERT_TRUE(trap && trap->colliderGo.Get());
  // Every burn buff the trap gives lands on the enemy.
  std::vector<int> applied;
  std::size_t buffs = 0;
  for (int step = 1; step <= 220; ++step) {
    Steps(1);
    if (enemy->_buffList.size() != buffs) applied.push_back(step);
    buffs = enemy->_buffList.size();
  }
  // Row 301: buffGap 1 s, duration 4 s; the burn buff stacks up to three.
  ASSERT_FALSE(applied.empty());
  for (std::size_t i = 1; i < applied.size(); ++i) EXPECT_EQ(applied[i] - applied[i - 1], 50) << i;
  EXPECT_EQ(trap->colliderGo.Get(), nullptr);  // removed after its 4 s
}

TEST_F(ProjectileTest, ABulletHitsOnceAndIsDestroyed) {
  // Only the shot fired here: neither cannon fires of its own.
  for (const auto* car : {me.get(), enemy.get()}) car->m_WeaponComponentList[1]->_weaponAi->skillInitGapTime = 3.4028235e38f;
  // Near enough for the cannon's 15 m/s bullet to arrive before it drops to the ground.
  engine::Transform& t = enemy->m_BodyComponent->Installed().m_ComponentGo->transform();
  t.SetPosition({0, t.Position().y, -4});
  Steps(5);
  // What one hit of the row's calculation takes (a fixed amount, whatever the speed).
  std::int32_t hp = enemy->m_EntityProperty->Hp();
  Cannon().CalculateResult(104, enemy.get(), false);
  const std::int32_t oneHit = hp - enemy->m_EntityProperty->Hp();
  ASSERT_GT(oneHit, 0);

  hp = enemy->m_EntityProperty->Hp();
  const std::size_t objects = engine::World::Roots().size();
  Cannon().CalculateImpact(1001);
  auto bullet = std::dynamic_pointer_cast<BulletImpactCom>(Cannon()._impactDic.at(1001));
  ASSERT_TRUE(bullet && bullet->_rigidbody.Get());
  engine::GameObject* go = bullet->_rigidbody->gameObject();
  // It leaves the muzzle ahead of the car, towards the enemy.
  const engine::Transform& car = me->m_BodyComponent->Installed().m_ComponentGo->transform();
  EXPECT_GT(engine::Vector3::Dot(go->transform().Position() - car.Position(), car.Forward()), 0.0f);
  std::vector<std::int32_t> losses;
  for (int step = 0; step < 200 && bullet->_rigidbody.Get(); ++step) {
    Steps(1);
    if (enemy->m_EntityProperty->Hp() != hp) losses.push_back(hp - enemy->m_EntityProperty->Hp());
    hp = enemy->m_EntityProperty->Hp();
  }
  EXPECT_FALSE(bullet->_rigidbody.Get());
  // One loss, of one hit, in the step the bullet went.
  EXPECT_EQ(losses, std::vector<std::int32_t>{oneHit});
  // The hit laid the row's burning ground where the bullet struck.
  EXPECT_TRUE(Cannon()._trapDic.contains(301));
  // The muzzle flash, the hit sparks and the burning ground go once they have played out.
  EXPECT_GT(engine::World::Roots().size(), objects);
  Steps(500);
  EXPECT_EQ(engine::World::Roots().size(), objects);
}

TEST_F(ProjectileTest, TheBurningGroundABulletLaysStopsHittingWithItsFourSecondLife) {
  for (const auto* car : {me.get(), enemy.get()}) car->m_WeaponComponentList[1]->_weaponAi->skillInitGapTime = 3.4028235e38f;
  // Near enough for the cannon's bullet to strike the standing enemy, which then sits in the fire.
  engine::Transform& t = enemy->m_BodyComponent->Installed().m_ComponentGo->transform();
  t.SetPosition({0, t.Position().y, -4});
  Steps(5);
  Cannon().CalculateImpact(1001);
  std::shared_ptr<ColliderTrapCom> trap;
  for (int step = 0; step < 200 && !(trap && trap->colliderGo.Get()); ++step) {
    Steps(1);
    if (Cannon()._trapDic.contains(301)) trap = std::dynamic_pointer_cast<ColliderTrapCom>(Cannon()._trapDic.at(301));
  }
  ASSERT_TRUE(trap && trap->colliderGo.Get()) << "the bullet laid no burning ground";
  const int laid = GameManager::fixedTickCount;
  // The tick of each burn the trap gives: a burn restarts its clock on each application.
  auto lastBurn = [&] {
    int tick = -1;
    for (const auto& b : enemy->_buffList)
      if (b->skillBuff && b->skillBuff->buffID == 204) tick = std::max(tick, b->_startTick);
    return tick;
  };
  std::vector<int> burns;
  int gone = -1;
  for (int step = 0; step < 600; ++step) {
    Steps(1);
    if (gone < 0 && !trap->colliderGo.Get()) gone = GameManager::fixedTickCount;
    const int tick = lastBurn();
    if (tick >= 0 && (burns.empty() || burns.back() != tick)) burns.push_back(tick);
  }
  // Row 301: 4 s of life and a burn every second while the car stays inside, and none after; burn
  // 204 (3 s) stacks up to three, so the fourth second's is refused while three still work, and
  // the fifth, due one step after the trap went, would be the first one after its life.
  ASSERT_GT(gone, 0);
  EXPECT_NEAR(gone - laid, 200, 2);
  ASSERT_FALSE(burns.empty());
  EXPECT_EQ(burns.size(), 3u);
  for (int tick : burns) EXPECT_LT(tick, gone) << "a burn " << tick - gone << " steps after the trap went";
  auto handle = trap->colliderHandleCom;
  ASSERT_TRUE(handle);
  EXPECT_FALSE(handle->_isContinue);  // its repeat ended with its object
  // The last burn (3 s) over, the enemy loses nothing more.
  const std::int32_t hp = enemy->m_EntityProperty->Hp();
  EXPECT_GT(hp, 0);
  Steps(100);
  EXPECT_EQ(enemy->m_EntityProperty->Hp(), hp);
}

TEST_F(ProjectileTest, OverlappingObjectsOfOneTrapHitEveryGapWhileTheCarIsInAnyAndNoneAfter) {
  // The burning ground dealing the burn's 2 % of hit points itself in place of the burn buff (which
  // stacks up to three), so that each hit shows as one loss of hit points: 4 s of life, a hit every 1 s.
  Skill_Trap row = *Skill_TrapManager::Instance().getSkill_Trap(301, Skill_TrapManager::Skill_TrapType::trapID);
  row.callBuffID = "-1";
  row.calcID = "106";
  // Steps counted from the first laying; the second object is laid on the car 3 s later, as the
  // cannon's next shot would, and its own first contact hits at once; (step, hits in it).
  const int second = 150;
  const struct {
    const char* name;
    int leaveAt;  // the car is moved out of every object in this step; 0: it stays
    std::vector<std::pair<int, int>> hits;
  } cases[] = {
      {"stays", 0, {{1, 1}, {51, 1}, {101, 1}, {150, 1}, {151, 1}, {201, 1}, {251, 1}, {301, 1}}},
      {"leaves while both stand", 175, {{1, 1}, {51, 1}, {101, 1}, {150, 1}, {151, 1}}},
      {"leaves after the older went", 225, {{1, 1}, {51, 1}, {101, 1}, {150, 1}, {151, 1}, {201, 1}}},
  };
  for (const auto& c : cases) {
    TearDown();
    battle.reset();
    SetUp();
    me->m_WeaponComponentList[1]->_weaponAi->skillInitGapTime = 3.4028235e38f;
    Steps(5);
    std::int32_t hp = enemy->m_EntityProperty->Hp();
    Cannon().CalculateResult(106, enemy.get(), false);
    const std::int32_t oneHit = hp - enemy->m_EntityProperty->Hp();
    ASSERT_GT(oneHit, 0);
    // Laid as the skill lays it, from this row.
    auto trap = std::make_shared<ColliderTrapCom>();
    trap->attackedEntity = enemy;
    trap->attackerCom = Cannon()._attachCom;
    trap->skillCom = std::static_pointer_cast<SkillComponent>(Cannon().shared_from_this());
    Cannon().AddSubComponent(trap);
    trap->AnalyzeData(row);
    Cannon()._trapDic[row.trapID] = trap;
    engine::GameObject* body = enemy->bodyView->gameObject();
    Cannon().CalculateTrap(row.trapID, enemy.get(), body);
    engine::Handle<engine::GameObject> newer;
    std::vector<std::pair<int, int>> hits;
    hp = enemy->m_EntityProperty->Hp();
    int gone = -1;
    for (int step = 1; step <= 600 && (gone < 0 || step <= gone + 100); ++step) {
      if (step == second) {
        Cannon().CalculateTrap(row.trapID, enemy.get(), body);
        newer = trap->colliderGo;
      }
      if (step == c.leaveAt)
        enemy->m_BodyComponent->Installed().m_ComponentGo->transform().SetPosition({0, 5, 18});
      Steps(1);
      const std::int32_t loss = hp - enemy->m_EntityProperty->Hp();
      if (loss != 0) hits.emplace_back(step, loss / oneHit);
      EXPECT_EQ(loss % oneHit, 0) << c.name << ": step " << step;
      hp = enemy->m_EntityProperty->Hp();
      if (step > second && gone < 0 && !newer.Get()) gone = step;
    }
    ASSERT_GT(gone, 0) << c.name;
    EXPECT_NEAR(gone - second, 200, 2) << c.name;  // the newer object's 4 s
    EXPECT_EQ(hits, c.hits) << c.name;
    EXPECT_FALSE(trap->colliderHandleCom->_isContinue) << c.name;
  }
}

TEST_F(ProjectileTest, ATrapRowWithAnIdListThatDoesNotParseLaysWithoutItAndSaysSo) {
  Skill_Trap row = *Skill_TrapManager::Instance().getSkill_Trap(301, Skill_TrapManager::Skill_TrapType::trapID);
  row.callBuffID = "204,x";
  auto trap = std::make_shared<ColliderTrapCom>();
  trap->skillCom = std::static_pointer_cast<SkillComponent>(Cannon().shared_from_this());
  trap->attackerCom = Cannon()._attachCom;
  Cannon().AddSubComponent(trap);
  engine::LogCapture log;
  trap->AnalyzeData(row);
  EXPECT_TRUE(log.Contains("Skill_Trap 301: callBuffID \"204,x\" is no list of ids"));
  ASSERT_TRUE(trap->colliderHandleCom);
  EXPECT_FALSE(trap->colliderHandleCom->buffIDs.has_value());
}

// The player's car carries the sweeper (turned to face ahead) and the hook launcher (and the shield generator); no
// part of either car fires of its own, so only the shots fired here act.
class LauncherTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    me = Place(ServerCar(1001, {{101, 2, 2004, 90}, {102, 2, 2005}}, {{201, 3, 3002}},
                         {{301, 4, 4001}, {302, 4, 4001}, {303, 4, 4001}, {304, 4, 4001}}, 77),
               RoomVehicleEntity::CampType::Me, 0, -5);
    enemy = Place(RoomVehicleEntity::CampType::Enemy, 0, 5, 78);
    ArmFight();
    for (const auto& car : battle->_roomVehicleEntities) {
      for (const auto& w : car->m_WeaponComponentList) w->_weaponAi->skillInitGapTime = 3.4028235e38f;
      for (const auto& a : car->m_AssistComponentList) a->_assistAi->skillInitGapTime = 3.4028235e38f;
    }
  }
  SkillComponent& Sweeper() { return *me->m_WeaponComponentList[0]->_weaponAi->_skillComponent; }
  SkillComponent& Launcher() { return *me->m_WeaponComponentList[1]->_weaponAi->_skillComponent; }
  template <class T>
  std::shared_ptr<T> Impact(SkillComponent& skill, int id) {
    skill.CalculateImpact(id);
    return std::dynamic_pointer_cast<T>(skill._impactDic.at(id));
  }
  engine::Vector3 EnemyAt() const { return enemy->bodyView->transform().Position(); }
  // What one hit of a calculation row takes from the enemy.
  std::int32_t OneHit(SkillComponent& skill, int calcID) {
    const std::int32_t hp = enemy->m_EntityProperty->Hp();
    skill.CalculateResult(calcID, enemy.get(), false);
    const std::int32_t hit = hp - enemy->m_EntityProperty->Hp();
    enemy->m_EntityProperty->SetHp(hp);
    return hit;
  }

  std::shared_ptr<RoomVehicleEntity> me, enemy;
};

TEST_F(LauncherTest, TheBladeBoxSweepsThroughItsTweenHitsOnceAndSwitchesOff) {
  // Near enough for the 3 m box at the end of its sweep to reach into the enemy.
  engine::Transform& t = enemy->m_BodyComponent->Installed().m_ComponentGo->transform();
  t.SetPosition({0, t.Position().y, -1.2f});
  Steps(5);
  const std::int32_t oneHit = OneHit(Sweeper(), 107);
  ASSERT_GT(oneHit, 0);
  auto sweep = Impact<ColliderImpactCom>(Sweeper(), 1005);
  ASSERT_TRUE(sweep && sweep->_colliderGo.Get() && sweep->_effectGo.Get());
  engine::GameObject* box = sweep->_colliderGo.Get();
  EXPECT_TRUE(box->ActiveSelf());
  EXPECT_EQ(box->transform().LocalPosition(), sweep->_laserStartPos);
  std::vector<std::int32_t> losses;
  std::int32_t hp = enemy->m_EntityProperty->Hp();
  for (int step = 1; step <= 100; ++step) {
    Steps(1);
    if (enemy->m_EntityProperty->Hp() != hp) losses.push_back(hp - enemy->m_EntityProperty->Hp());
    hp = enemy->m_EntityProperty->Hp();
    if (step == 24) {
      // Nearly at the end of its 0.5 s tweens, and still on.
      EXPECT_TRUE(box->ActiveSelf());
      EXPECT_GT(box->transform().LocalPosition().z, 1.9f);
      EXPECT_GT(box->transform().LocalScale().z, 2.8f);
    }
    if (step == 26) {
      // Switched off at the end of its tweens (the earlier of 0.5 s and 0.6 s), and the blade with it.
      EXPECT_FALSE(box->ActiveSelf());
      EXPECT_FALSE(sweep->_effectGo->ActiveSelf());
      EXPECT_EQ(box->transform().LocalPosition(), sweep->_laserEndPos);
    }
  }
  // The gap of 0 makes one hit per car per firing.
  EXPECT_EQ(losses, std::vector<std::int32_t>{oneHit});
  // The next firing counts the car afresh and hits again.
  sweep->GenerateImpact();
  EXPECT_TRUE(box->ActiveSelf());
  EXPECT_EQ(box->transform().LocalPosition(), sweep->_laserStartPos);
  EXPECT_EQ(HitSteps(*enemy, 40).size(), 1u);
}

TEST_F(LauncherTest, AnEarlierFiringsSwitchOffTurnsOffTheNextFiringsBox) {
  auto sweep = Impact<ColliderImpactCom>(Sweeper(), 1005);
  ASSERT_TRUE(sweep && sweep->_colliderGo.Get());
  engine::GameObject* box = sweep->_colliderGo.Get();
  Steps(15);
  sweep->GenerateImpact();  // 0.3 s later: reset to its start pose and tweened anew
  EXPECT_EQ(box->transform().LocalPosition(), sweep->_laserStartPos);
  Steps(11);
  // The first firing's switch-off (0.5 s) took the second firing's box 0.2 s into its sweep.
  EXPECT_FALSE(box->ActiveSelf());
}

TEST_F(LauncherTest, ARepeatingBoxStopsHittingWhenItSwitchesOff) {
  // The sample sweep with a repeat every 0.2 s while a car stays in the box.
  engine::Transform& t = enemy->m_BodyComponent->Installed().m_ComponentGo->transform();
  t.SetPosition({0, t.Position().y, -1.2f});
  Steps(5);
  Skill_SkillImpact row = *Skill_SkillImpactManager::Instance().getSkill_SkillImpact(
      1005, Skill_SkillImpactManager::Skill_SkillImpactType::impactID);
  row.impactLogicArgv15 = "0.2";
  bool made = false;
  auto sweep = MakeImpact<ColliderImpactCom>(Sweeper(), me->m_WeaponComponentList[0], row, made);
  ASSERT_TRUE(made);
  sweep->GenerateImpact();
  engine::GameObject* box = sweep->_colliderGo.Get();
  int off = -1;
  std::vector<int> hits;
  std::int32_t hp = enemy->m_EntityProperty->Hp();
  for (int step = 1; step <= 150; ++step) {
    Steps(1);
    if (off < 0 && !box->ActiveSelf()) off = step;
    if (enemy->m_EntityProperty->Hp() != hp) hits.push_back(step);
    hp = enemy->m_EntityProperty->Hp();
  }
  ASSERT_GT(off, 0);
  ASSERT_FALSE(hits.empty());
  for (int step : hits) EXPECT_LE(step, off) << "a hit " << step - off << " steps after the box went off";
  EXPECT_FALSE(sweep->_colliderHandleCom->_isContinue);
}

TEST_F(LauncherTest, AShellFiredAgainEndsThePreviousShellAndItsHandler) {
  // The enemy far off to the side, so that neither rocket meets anything on its way.
  engine::Transform& t = enemy->m_BodyComponent->Installed().m_ComponentGo->transform();
  t.SetPosition({25, t.Position().y, 5});
  Steps(5);
  auto shells = [] {
    int n = 0;
    for (const auto& go : engine::World::Objects()) n += !go->IsDestroyed() && go->Name() == "Shell_1007";
    return n;
  };
  auto handlers = [&] {
    std::vector<ColliderHandleCom*> out;
    for (const auto& c : me->m_WeaponComponentList[1]->Components())
      if (auto* h = dynamic_cast<ColliderHandleCom*>(c.get())) out.push_back(h);
    return out;
  };
  const std::size_t handlersBefore = handlers().size();
  auto rocket = Impact<ShellImpactCom>(Launcher(), 1007);
  ASSERT_TRUE(rocket && rocket->_colliderGo.Get());
  const engine::Handle<engine::GameObject> first(rocket->_colliderGo.Get());
  std::weak_ptr<ColliderHandleCom> firstHandler = rocket->_colliderHandleCom;
  rocket->_isFollow = false;  // the next one flies straight ahead, away from the enemy
  Steps(25);
  ASSERT_TRUE(first.Get());
  rocket->GenerateImpact();  // 0.5 s later, well inside the first rocket's 3 s
  Steps(1);
  EXPECT_FALSE(first.Get());
  EXPECT_TRUE(firstHandler.expired());
  EXPECT_EQ(shells(), 1);
  const engine::Handle<engine::GameObject> second(rocket->_colliderGo.Get());
  // The first rocket's end step, due 2.5 s from now, leaves the second alone.
  Steps(130);
  EXPECT_TRUE(second.Get());
  // Its own end ends it, and its handler; only the burning ground it laid keeps one.
  Steps(200);
  EXPECT_EQ(shells(), 0);
  std::size_t kept = handlersBefore;
  if (Launcher()._trapDic.contains(301)) ++kept;
  EXPECT_EQ(handlers().size(), kept);
}

TEST_F(LauncherTest, AHomingShellIsThrownThenCurvesOntoTheEnemyAndGoesWithItsHit) {
  // The enemy well off to the side: a straight shot would miss it.
  engine::Transform& t = enemy->m_BodyComponent->Installed().m_ComponentGo->transform();
  t.SetPosition({7, t.Position().y, 5});
  Steps(5);
  const std::int32_t oneHit = OneHit(Launcher(), 104);
  ASSERT_GT(oneHit, 0);
  auto rocket = Impact<ShellImpactCom>(Launcher(), 1007);
  ASSERT_TRUE(rocket && rocket->_colliderGo.Get());
  engine::GameObject* shell = rocket->_colliderGo.Get();
  // Thrown first: it rides on the launcher for 0.3 s.
  EXPECT_NE(shell->transform().Parent(), nullptr);
  EXPECT_TRUE(rocket->_followList.empty());
  Steps(16);
  EXPECT_EQ(shell->transform().Parent(), nullptr);
  ASSERT_EQ(rocket->_followList.size(), 1u);
  std::vector<float> distances;
  std::vector<std::int32_t> losses;
  std::int32_t hp = enemy->m_EntityProperty->Hp();
  for (int step = 0; step < 150 && rocket->_colliderGo.Get(); ++step) {
    distances.push_back(engine::Vector3::Distance(shell->transform().Position(), EnemyAt()));
    Steps(1);
    if (enemy->m_EntityProperty->Hp() != hp) losses.push_back(hp - enemy->m_EntityProperty->Hp());
    hp = enemy->m_EntityProperty->Hp();
  }
  // It closed on the enemy step by step, hit it once and was destroyed by the hit.
  ASSERT_GE(distances.size(), 5u);
  for (std::size_t i = 1; i < distances.size(); ++i) EXPECT_LT(distances[i], distances[i - 1]) << i;
  EXPECT_EQ(rocket->_colliderGo.Get(), nullptr);
  EXPECT_EQ(losses, std::vector<std::int32_t>{oneHit});
  Steps(1);
  EXPECT_TRUE(rocket->_followList.empty());
}

TEST_F(LauncherTest, AHookCatchesTheEnemyHoldsOnWithItsRopeAndPullsItIn) {
  Steps(5);
  const std::int32_t oneHit = OneHit(Launcher(), 108);
  auto hook = Impact<ShellImpactCom>(Launcher(), 1006);
  ASSERT_TRUE(hook && hook->_colliderGo.Get());
  engine::GameObject* shell = hook->_colliderGo.Get();
  engine::GameObject* rest = me->m_WeaponComponentList[1]->GetRotationMeshRoot()->gameObject()->Find("Hook");
  ASSERT_NE(rest, nullptr);
  // The rest model on the launcher is hidden and the rope runs from the flying hook back to it.
  EXPECT_FALSE(rest->ActiveSelf());
  auto* rope = shell->GetComponentInChildren<engine::Rope>(true);
  ASSERT_NE(rope, nullptr);
  EXPECT_TRUE(rope->Enabled());
  EXPECT_EQ(rope->End(), &rest->transform());
  const float gapBefore = engine::Vector3::Distance(me->bodyView->transform().Position(), EnemyAt());
  int caughtAt = 0;
  std::vector<std::int32_t> losses;
  std::int32_t hp = enemy->m_EntityProperty->Hp();
  for (int step = 1; step <= 50 && !caughtAt; ++step) {
    Steps(1);
    if (hook->_isHookHit) caughtAt = step;
    if (enemy->m_EntityProperty->Hp() != hp) losses.push_back(hp - enemy->m_EntityProperty->Hp());
    hp = enemy->m_EntityProperty->Hp();
  }
  ASSERT_GT(caughtAt, 0);
  EXPECT_EQ(losses, std::vector<std::int32_t>{oneHit});
  // Fixed to the car it caught, its flight effect off.
  const engine::Transform* top = shell->transform().Parent();
  ASSERT_NE(top, nullptr);
  while (top->Parent()) top = top->Parent();
  EXPECT_EQ(top->gameObject(), enemy->m_BodyComponent->Installed().m_ComponentGo.Get());
  EXPECT_FALSE(shell->transform().GetChild(0)->GetChild(0)->gameObject()->ActiveSelf());
  // The pull buff works on the caught car.
  EXPECT_TRUE(enemy->HasWorkingBuff(207, 0));
  const engine::Vector3 held = enemy->bodyView->transform().InverseTransformPoint(shell->transform().Position());
  Steps(40);
  EXPECT_LT((enemy->bodyView->transform().InverseTransformPoint(shell->transform().Position()) - held).Magnitude(), 1e-3f);
  EXPECT_LT(engine::Vector3::Distance(me->bodyView->transform().Position(), EnemyAt()), gapBefore);
  // Gone 2.5 s after the shot; the rest model shows again at 3 s.
  Steps(125 - caughtAt - 40 + 1);
  EXPECT_EQ(hook->_colliderGo.Get(), nullptr);
  EXPECT_FALSE(rest->ActiveSelf());
  Steps(25);
  EXPECT_TRUE(rest->ActiveSelf());
}

TEST_F(LauncherTest, AHookThatCatchesNothingVanishesAtItsMissTime) {
  engine::Transform& t = enemy->m_BodyComponent->Installed().m_ComponentGo->transform();
  t.SetPosition({9, t.Position().y, 5});
  Steps(5);
  auto hook = Impact<ShellImpactCom>(Launcher(), 1006);
  ASSERT_TRUE(hook && hook->_colliderGo.Get());
  Steps(49);
  EXPECT_NE(hook->_colliderGo.Get(), nullptr);
  Steps(2);
  EXPECT_EQ(hook->_colliderGo.Get(), nullptr);
  EXPECT_FALSE(hook->_isHookHit);
}

TEST_F(LauncherTest, TrapsOfAFilterImpactGetNoCarAndNoObjectSoTheyLieAtTheOrigin) {
  // Kept as the filter impact lays them: without a car or an object a trap has no place of its own.
  Launcher().CalculateTrap(301, nullptr, nullptr);
  auto trap = std::dynamic_pointer_cast<ColliderTrapCom>(Launcher()._trapDic.at(301));
  ASSERT_TRUE(trap && trap->colliderGo.Get());
  EXPECT_EQ(trap->colliderGo->transform().Position(), engine::Vector3{});
  EXPECT_EQ(trap->attackedEntity.lock(), nullptr);
}

TEST_F(LauncherTest, AOneShotShellOfTheOtherSideIsDestroyedWhenItEntersATrap) {
  // The enemy lays burning ground half way along the player's rocket's way to it.
  engine::GameObject* spot = engine::GameObject::Create("Spot");
  spot->transform().SetPosition({0, 1.0f, 0});
  SkillComponent& enemyCannon = *enemy->m_WeaponComponentList[1]->_weaponAi->_skillComponent;
  enemyCannon.CalculateTrap(301, nullptr, spot);
  auto trap = std::dynamic_pointer_cast<ColliderTrapCom>(enemyCannon._trapDic.at(301));
  ASSERT_TRUE(trap && trap->colliderGo.Get());
  Steps(2);
  const std::int32_t hp = enemy->m_EntityProperty->Hp();
  auto rocket = Impact<ShellImpactCom>(Launcher(), 1007);
  ASSERT_TRUE(rocket && rocket->_colliderGo.Get());
  engine::GameObject* shell = rocket->_colliderGo.Get();
  float nearest = 1e9f;
  engine::Vector3 last{};
  for (int step = 0; step < 100 && rocket->_colliderGo.Get(); ++step) {
    last = shell->transform().Position();
    nearest = std::min(nearest, engine::Vector3::Distance(last, EnemyAt()));
    Steps(1);
  }
  EXPECT_EQ(rocket->_colliderGo.Get(), nullptr);
  // It went at the trap (1.5 m across, plus its last step).
  EXPECT_LT(engine::Vector3::Distance(last, spot->transform().Position()), 3.0f);
  EXPECT_GT(nearest, 2.0f);  // and never reached the enemy
  EXPECT_EQ(enemy->m_EntityProperty->Hp(), hp);
}

}  // namespace
