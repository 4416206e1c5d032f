// Buffs on the manual clock (0.02 s steps): the carrier's admission of new
// buffs, the buff clock by stackTime, damage over time, the attribute buff's
// modifiers and the force buff's push, on sample cars in the arena.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SkillTestSupport.h"
#include "vehicle/AssistComponent.h"
#include "ai/AssistAIComponent.h"
#include "engine/render/Render.h"
#include "engine/core/World.h"
#include "ai/WeaponAIComponent.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "framework/core/GameManager.h"
#include "skill/AttrModifyBuffCom.h"
#include "skill/CalResultCom.h"
#include "skill/EmptyBuffCom.h"
#include "skill/ForceBuffCom.h"
#include "skill/InvincibleBuffCom.h"
#include "skill/SkillComponent.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/BodyView.h"
#include "vehicle/ComponentProperty.h"
#include "vehicle/EntityProperty.h"
#include "vehicle/WeaponComponent.h"

namespace {

using namespace skill_test;

const Skill_Buff& SampleBuff(int id) {
  return *Skill_BuffManager::Instance().getSkill_Buff(id, Skill_BuffManager::Skill_BuffType::buffID);
}

class BuffTest : public ArmedArenaTest {
 protected:
  SkillComponent& Skill(int weapon = 1) { return *me->m_WeaponComponentList[weapon]->_weaponAi->_skillComponent; }

  // A working buff of that row already on the enemy, cast by the given weapon's skill.
  std::shared_ptr<BuffBase> Working(const Skill_Buff& row, int weapon = 1) {
    auto buff = std::make_shared<EmptyBuffCom>();
    buff->attackedEntity = enemy;
    buff->AnalyzeData(row);
    Skill(weapon).AddSubComponent(buff);
    buff->attackerCom = Skill(weapon)._attachCom;
    buff->skillCom = std::static_pointer_cast<SkillComponent>(Skill(weapon).shared_from_this());
    buff->HandleBuff(false, nullptr, std::nullopt);
    enemy->AddNewBuff(buff);
    return buff;
  }

  int Attack(RoomVehicleEntity& car) {
    return car.m_WeaponComponentList[0]->Installed().m_ComponentProperty->GetPropertyValue(EProperty_Type::PT_Attack);
  }

};

Skill_Buff Row(int id, int cls, int priority = 0) {
  Skill_Buff row = SampleBuff(204);
  row.buffID = id;
  row.buffClass = cls;
  row.buffPriority = priority;
  row.duration = 5;
  row.calcID = "-1";
  row.immuClass = "-1";
  row.eBuffType = -1;
  row.eBuffClass = "-1";
  row.stackType = 0;
  row.buffStacks = 1;
  return row;
}

TEST_F(BuffTest, AdmissionDecidesEveryOutcomeAndClearsWhatItShould) {
  struct Case {
    const char* what;
    std::vector<Skill_Buff> onCar;  // working buffs already on the car, in order
    int stoppedFirst;               // 1: the first of them has stopped working
    Skill_Buff incoming;
    bool admitted;
    std::vector<int> left;          // buffIDs left on the car
    int refreshed;                  // index of the buff re-applied, -1 none
  };
  auto with = [](Skill_Buff r, auto f) { f(r); return r; };
  const Case cases[] = {
      {"a car without buffs admits", {}, 0, Row(7, 1), true, {}, -1},
      {"immunity refuses and removes the stopped buff met before",
       {Row(8, 1), with(Row(9, 2), [](Skill_Buff& r) { r.immuClass = "5,3"; })}, 1, Row(7, 3), false, {9}, -1},
      {"immunity to its own class blocks even a refresh",
       {with(Row(7, 3), [](Skill_Buff& r) { r.immuClass = "3"; })}, 0, Row(7, 3), false, {7}, -1},
      {"type 0 displaces a named class whatever its priority",
       {Row(8, 2, 99), Row(9, 4)}, 0, with(Row(7, 1), [](Skill_Buff& r) { r.eBuffType = 0; r.eBuffClass = "2"; }),
       true, {9}, -1},
      {"type 1: priority 5 displaces 4", {Row(8, 2, 4)}, 0,
       with(Row(7, 1, 5), [](Skill_Buff& r) { r.eBuffType = 1; r.eBuffClass = "2"; }), true, {}, -1},
      {"type 1: refused by 5, the lower one before it still goes", {Row(8, 2, 4), Row(9, 2, 5)}, 0,
       with(Row(7, 1, 5), [](Skill_Buff& r) { r.eBuffType = 1; r.eBuffClass = "2"; }), false, {9}, -1},
      {"type 2: priority 5 displaces 6, refused by 4", {Row(8, 2, 6), Row(9, 2, 4)}, 0,
       with(Row(7, 1, 5), [](Skill_Buff& r) { r.eBuffType = 2; r.eBuffClass = "2"; }), false, {9}, -1},
      {"-1 is a class like any other", {Row(8, -1)}, 0,
       with(Row(7, 1), [](Skill_Buff& r) { r.eBuffType = 0; r.eBuffClass = "-1"; }), true, {}, -1},
      {"refresh (type 0) re-applies the working buff", {Row(7, 1)}, 0, Row(7, 1), false, {7}, 0},
      {"type 2 below the limit admits another", {with(Row(7, 1), [](Skill_Buff& r) { r.stackType = 2; r.buffStacks = 3; })},
       0, with(Row(7, 1), [](Skill_Buff& r) { r.stackType = 2; r.buffStacks = 3; }), true, {7}, -1},
      {"type 2 full refuses and clears nothing",
       {Row(8, 1), Row(7, 1), Row(7, 1), Row(7, 1)}, 1,
       with(Row(7, 1), [](Skill_Buff& r) { r.stackType = 2; r.buffStacks = 3; }), false, {8, 7, 7, 7}, -1},
      {"an unknown stack type admits", {Row(7, 1), Row(7, 1)}, 0,
       with(Row(7, 1), [](Skill_Buff& r) { r.stackType = 3; }), true, {7, 7}, -1},
  };
  for (const Case& c : cases) {
    TearDown();
    battle.reset();
    SetUp();
    std::vector<std::shared_ptr<BuffBase>> made;
    for (const Skill_Buff& row : c.onCar) made.push_back(Working(row));
    if (c.stoppedFirst) made.front()->isWorking = false;
    const std::int32_t before = made.empty() ? 0 : made.back()->_startTick;
    Steps(3);
    engine::LogCapture log;
    EXPECT_EQ(enemy->HandleBuffLogic(c.incoming, Skill()._attachCom.lock().get(), false, nullptr), c.admitted) << c.what;
    std::vector<int> left;
    for (const auto& b : enemy->_buffList) left.push_back(b->skillBuff->buffID);
    EXPECT_EQ(left, c.left) << c.what;
    if (c.refreshed >= 0) {
      EXPECT_GT(made[c.refreshed]->_startTick, before) << c.what;
    }
    if (c.incoming.stackType == 3) {
      EXPECT_EQ(log.Count(engine::LogLevel::Info, "buff StackType is wrong! StackType : 3"), 2u) << c.what;
    }
    // A removed buff has left its skill too.
    const auto& kids = Skill().Components();
    for (const auto& b : made) {
      const bool onCar = std::find(enemy->_buffList.begin(), enemy->_buffList.end(), b) != enemy->_buffList.end();
      const bool inSkill = std::find(kids.begin(), kids.end(), b) != kids.end();
      EXPECT_EQ(onCar, inSkill) << c.what;
    }
  }
}

TEST_F(BuffTest, StackTypeOneRefreshesOnlyTheCastingPartsOwnInstance) {
  Skill_Buff row = Row(7, 1);
  row.stackType = 1;
  auto fromCannon = Working(row, 1);
  EXPECT_TRUE(enemy->HandleBuffLogic(row, Skill(0)._attachCom.lock().get(), false, nullptr));
  Working(row, 0);
  Steps(5);
  EXPECT_FALSE(enemy->HandleBuffLogic(row, Skill(1)._attachCom.lock().get(), false, nullptr));
  EXPECT_EQ(fromCannon->_startTick, GameManager::fixedTickCount);
  EXPECT_EQ(enemy->_buffList.size(), 2u);
}

TEST_F(BuffTest, TheClockFollowsStackTime) {
  // A 5 s buff re-applied after 2 s: stackTime 0 restarts, 1 swaps elapsed and left, 2 keeps.
  // Steps counted from the first application to the first step in which it no longer works.
  const struct {
    int stackTime;
    bool reapply;
    int stopsAfter;
  } cases[] = {
      {0, false, 251}, {1, false, 251}, {2, false, 251},  // a first application always runs its whole duration
      {0, true, 100 + 251}, {1, true, 100 + 101}, {2, true, 251},
  };
  for (const auto& c : cases) {
    TearDown();
    battle.reset();
    SetUp();
    Skill_Buff row = Row(7, 1);
    row.stackTime = c.stackTime;
    auto buff = Working(row);
    int steps = 0;
    while (buff->isWorking && steps < 1000) {
      Steps(1);
      ++steps;
      if (steps == 100 && c.reapply) buff->HandleBuff(false, nullptr, std::nullopt);
    }
    EXPECT_EQ(steps, c.stopsAfter) << "stackTime " << c.stackTime << (c.reapply ? " re-applied" : "");
  }
}

TEST_F(BuffTest, ADurationThatIsNoNumberOrHugeNeitherOverflowsTheClockNorKeepsTheBuffForever) {
  const struct {
    float duration;
    bool worksOn;  // still working a few steps after its re-application
  } cases[] = {{std::nanf(""), false}, {3.4028235e38f, true}, {-3.4028235e38f, false}};
  for (const auto& c : cases) {
    TearDown();
    battle.reset();
    SetUp();
    Skill_Buff row = Row(7, 1);
    row.stackTime = 1;  // a re-application swaps elapsed and left time
    row.duration = c.duration;
    auto buff = Working(row);
    // Twice: the first re-application puts a huge duration's start far back, and the second
    // measures the time elapsed since that start.
    for (int again = 1; again <= 2; ++again) {
      Steps(3);
      buff->HandleBuff(false, nullptr, std::nullopt);
      EXPECT_LE(buff->_startTick, GameManager::fixedTickCount) << c.duration << ", re-application " << again;
    }
    Steps(3);
    EXPECT_EQ(buff->isWorking, c.worksOn) << c.duration;
  }
}

TEST_F(BuffTest, AForcePushsEffectPlaysAndGoesOnceItHasPlayedOut) {
  auto pushes = [] {
    int live = 0;
    for (const auto& go : engine::World::Objects()) live += !go->IsDestroyed() && go->Name() == "Effect_Push_01";
    return live;
  };
  for (int i = 0; i < 5; ++i) {
    Skill().CalculateBuff(201, false, enemy.get(), nullptr, std::nullopt);
    Steps(10);
  }
  int playing = 0;
  for (const auto& go : engine::World::Objects())
    if (!go->IsDestroyed() && go->Name() == "Effect_Push_01")
      if (auto* particles = go->GetComponent<engine::ParticleSystem>(); particles && particles->IsPlaying()) ++playing;
  EXPECT_EQ(playing, 5);
  for (int step = 0; step < 50 * 20 && pushes() > 0; ++step) Steps(1);
  EXPECT_EQ(pushes(), 0);
}

TEST_F(BuffTest, NoBuffIsAdmittedOnceTheFightHasEnded) {
  // The end of the fight as the game ends it; then a contact of a part whose skill no longer runs.
  battle->status = BattleSystem::Status::End;
  for (const auto& car : battle->_roomVehicleEntities) car->BattleEnd();
  const int attack = Attack(*enemy);
  const std::size_t buffs = enemy->_buffList.size();
  SkillComponent& pusher = *me->m_AssistComponentList[0]->_assistAi->_skillComponent;
  for (int id : {205, 201, 204}) pusher.CalculateBuff(id, false, enemy.get(), nullptr, std::nullopt);
  EXPECT_EQ(enemy->_buffList.size(), buffs);
  Steps(50 * 6);
  EXPECT_EQ(Attack(*enemy), attack);
}

TEST_F(BuffTest, DamageOverTimeTicksFourTimesInThreeSeconds) {
  const std::int32_t hp = enemy->m_EntityProperty->Hp();
  Skill().CalculateBuff(204, false, enemy.get(), nullptr, std::nullopt);
  std::vector<int> ticks;
  std::int32_t last = enemy->m_EntityProperty->Hp();
  if (last < hp) ticks.push_back(0);
  for (int step = 1; step <= 250; ++step) {
    Steps(1);
    if (enemy->m_EntityProperty->Hp() < last) ticks.push_back(step);
    last = enemy->m_EntityProperty->Hp();
  }
  EXPECT_EQ(ticks, (std::vector<int>{0, 50, 100, 150}));
}

TEST_F(BuffTest, AnAttributeBuffRaisesAttackWhileItWorksAndNeverStaysBehind) {
  const int attack = Attack(*enemy);
  // Ends on its own after 3 s. The +30 goes through the weapon's own percentage bonus.
  Skill().CalculateBuff(205, false, enemy.get(), nullptr, std::nullopt);
  const int raised = Attack(*enemy);
  EXPECT_GE(raised, attack + 30);
  Steps(150);
  EXPECT_EQ(Attack(*enemy), raised);
  Steps(1);
  EXPECT_EQ(Attack(*enemy), attack);

  // Displaced while working.
  Skill().CalculateBuff(205, false, enemy.get(), nullptr, std::nullopt);
  EXPECT_EQ(Attack(*enemy), raised);
  enemy->_clearBuffs = enemy->_buffList;
  enemy->ClearBuff();
  EXPECT_EQ(Attack(*enemy), attack);

  // Still working when the fight ends: the attacker's weapons end their skills, the carrier
  // takes its buffs off; neither twice.
  Skill().CalculateBuff(205, false, enemy.get(), nullptr, std::nullopt);
  EXPECT_EQ(Attack(*enemy), raised);
  engine::LogCapture log;
  battle->status = BattleSystem::Status::End;
  enemy->BattleEnd();
  me->BattleEnd();
  Steps(200);
  EXPECT_EQ(Attack(*enemy), attack);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "is not on this car"), 0u);
}

TEST_F(BuffTest, AForcePushChangesVelocityByForceTimesStepOverMass) {
  // The carrier in free fall, so only the push changes its horizontal speed.
  engine::Transform& t = enemy->m_BodyComponent->Installed().m_ComponentGo->transform();
  t.SetPosition({0, 40, 10});
  Steps(1);
  engine::Rigidbody& rb = *enemy->bodyView->rigid.Get();
  const engine::Vector3 v0 = rb.Velocity();
  Skill().CalculateBuff(201, false, enemy.get(), nullptr, std::nullopt);
  auto* buff = dynamic_cast<ForceBuffCom*>(enemy->_buffList.back().get());
  ASSERT_NE(buff, nullptr);
  const engine::Vector3 f = buff->lastForce;
  ASSERT_GT(std::hypot(f.x, f.z), 0.0f);
  Steps(1);
  const engine::Vector3 dv = rb.Velocity() - v0;
  const float expect = 0.02f / rb.Mass();
  EXPECT_NEAR(dv.x, f.x * expect, 1e-3f);
  EXPECT_NEAR(dv.z, f.z * expect, 1e-3f);
  // Direction 8 pushes away from the attacking car, with the configured force times |D|.
  EXPECT_GT(f.z, 0.0f);
}

TEST_F(BuffTest, AHealRowHealsNothingAndInvincibilityHoldsOnlyThroughFilters) {
  // Nothing sets the heal share of a part, so a row that heals the own car heals 0.
  Skill_Calculate heal = *Skill_CalculateManager::Instance().getSkill_Calculate(
      104, Skill_CalculateManager::Skill_CalculateType::dcID);
  heal.fixDirection = 1;
  auto cal = std::make_shared<CalResultCom>();
  cal->_calResult = &heal;
  cal->attackerCom = Skill()._attachCom;
  Skill().AddSubComponent(cal);
  me->m_EntityProperty->SetHp(100);
  cal->CalculateResult(enemy.get(), false);
  EXPECT_EQ(me->m_EntityProperty->Hp(), 100);
  // An invincible car is left out by filters, but a calculation handed to it still lands.
  Working(SampleBuff(202));
  ASSERT_TRUE(enemy->HasWorkingBuff(202, 0));
  const std::int32_t hp = enemy->m_EntityProperty->Hp();
  Skill().CalculateResult(104, enemy.get(), false);
  EXPECT_LT(enemy->m_EntityProperty->Hp(), hp);
}

TEST_F(BuffTest, PositionCode4PushesAtTheViewsXAndZAndTheBodyRelativeHeightOfTheCentreOfMass) {
  Skill_Buff row = SampleBuff(201);
  row.buffLogicIDAttr1 = "4";
  auto buff = std::make_shared<ForceBuffCom>();
  buff->attackedEntity = enemy;
  buff->AnalyzeData(row);
  Skill().AddSubComponent(buff);
  buff->attackerCom = Skill()._attachCom;
  buff->attackerSubView = me->m_WeaponComponentList[1]->GetSubView();
  buff->skillCom = std::static_pointer_cast<SkillComponent>(Skill().shared_from_this());
  buff->HandleBuff(false, nullptr, std::nullopt);
  ASSERT_TRUE(buff->lastPoint);
  const engine::Vector3 view = me->m_WeaponComponentList[1]->GetSubView()->transform().Position();
  engine::Rigidbody& rb = *me->bodyView->rigid.Get();
  EXPECT_FLOAT_EQ(buff->lastPoint->x, view.x);
  EXPECT_FLOAT_EQ(buff->lastPoint->z, view.z);
  EXPECT_FLOAT_EQ(buff->lastPoint->y, rb.CenterOfMass().y);  // relative to the body, not its world height
  EXPECT_GT(std::abs(buff->lastPoint->y - rb.WorldCenterOfMass().y), 0.1f);
}

TEST_F(BuffTest, AGrowingPullPushesWithKTimesTSquaredAtEachGapUntilItsCap) {
  // Row 207: k 2000, cap 0.8 s under a 1 s row, a run every 0.1 s, toward the attacking car.
  Skill().CalculateBuff(207, false, enemy.get(), nullptr, std::nullopt);
  auto* buff = dynamic_cast<ForceBuffCom*>(enemy->_buffList.back().get());
  ASSERT_NE(buff, nullptr);
  EXPECT_FALSE(buff->_isFixForce);
  EXPECT_FLOAT_EQ(buff->duration, 0.8f);
  const int kind = enemy->m_BodyComponent->bodyLib->subType;
  EXPECT_FLOAT_EQ(buff->_carRatio, kind == 1 ? 1.0f : kind == 2 ? 0.8f : 1.0f);
  // The run in the application step has t = 0: no force.
  EXPECT_EQ(buff->lastForce.Magnitude(), 0.0f);
  std::vector<int> runs;
  engine::Vector3 last = buff->lastForce;
  for (int step = 1; step <= 60; ++step) {
    Steps(1);
    if (buff->lastForce == last) continue;
    last = buff->lastForce;
    runs.push_back(step);
    const engine::Vector3 d = me->bodyView->transform().Position() - enemy->bodyView->transform().Position();
    const float t = 0.02f * static_cast<float>(step);
    EXPECT_NEAR(last.Magnitude(), 2000 * t * t * buff->_carRatio * d.Magnitude(), 0.02f * last.Magnitude()) << step;
    EXPECT_GT(engine::Vector3::Dot(last, d), 0.0f) << step;  // toward the attacking car
  }
  // Five steps of 0.02 s fall just short of 0.1 s in single precision, so the gap takes six; the
  // pull stops once 0.8 s have passed.
  EXPECT_EQ(runs, (std::vector<int>{6, 12, 18, 24, 30, 36}));
}

TEST_F(BuffTest, AnInvincibleBuffKeepsOneEffectAndFiltersSkipItsCarrier) {
  Skill_Buff row = SampleBuff(202);
  row.buffGap = 0;  // runs every step
  auto buff = std::make_shared<InvincibleBuffCom>();
  buff->attackedEntity = enemy;
  buff->AnalyzeData(row);
  Skill().AddSubComponent(buff);
  buff->skillCom = std::static_pointer_cast<SkillComponent>(Skill().shared_from_this());
  buff->HandleBuff(false, nullptr, std::nullopt);
  enemy->AddNewBuff(buff);
  engine::GameObject* effect = buff->effectGo.Get();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(enemy->HasWorkingBuff(202, 0));
  EXPECT_TRUE(enemy->HasWorkingBuff(202, 99));
  Steps(50);
  EXPECT_EQ(buff->effectGo.Get(), effect);
  Steps(110);
  EXPECT_FALSE(enemy->HasWorkingBuff(202, 0));
  EXPECT_EQ(buff->effectGo.Get(), nullptr);
}

}  // namespace
