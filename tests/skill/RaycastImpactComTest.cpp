// The ray-cast impact in real physics: a first-hit ray from the firing part's
// muzzle point straight ahead of the car damages the enemy it meets; a through
// ray only marks what it crosses; a bad row makes no impact and leaves no hit
// handler on the part.
#include "SkillTestSupport.h"
#include "ai/WeaponAIComponent.h"
#include "engine/log/Log.h"
#include "skill/ColliderHandleCom.h"
#include "skill/RaycastImpactCom.h"
#include "skill/SkillComponent.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/EntityProperty.h"

namespace {

using namespace ai_test;

class RaycastImpactComTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    me = Place(RoomVehicleEntity::CampType::Me, 0, -6);
    enemy = Place(RoomVehicleEntity::CampType::Enemy, 0, 6, 78);
    ArmFight();
    Steps(20);
  }
  SkillComponent& Skill() { return *me->m_WeaponComponentList[1]->_weaponAi->_skillComponent; }
  // The sample laser with its muzzle point moved to the front of the car, made as the skill makes it.
  std::shared_ptr<RaycastImpactCom> Laser(bool through) {
    row = *Skill_SkillImpactManager::Instance().getSkill_SkillImpact(
        1003, Skill_SkillImpactManager::Skill_SkillImpactType::impactID);
    row.impactLogicArgv2 = "0,0.3,3";
    row.impactLogicArgv1 = through ? "true" : "FALSE";
    bool made = false;
    auto impact = skill_test::MakeImpact<RaycastImpactCom>(Skill(), me->m_WeaponComponentList[1], row, made);
    EXPECT_TRUE(made);
    return impact;
  }
  Skill_SkillImpact row;
  int Handlers() {
    int n = 0;
    for (const auto& c : me->m_WeaponComponentList[1]->Components()) n += dynamic_cast<ColliderHandleCom*>(c.get()) != nullptr;
    return n;
  }
  std::shared_ptr<RoomVehicleEntity> me, enemy;
};

TEST_F(RaycastImpactComTest, AFirstHitRayDamagesTheEnemyAheadAndAThroughRayDoesNot) {
  const std::int32_t hp = enemy->m_EntityProperty->Hp();
  auto laser = Laser(false);
  laser->GenerateImpact();
  EXPECT_LT(enemy->m_EntityProperty->Hp(), hp);
  EXPECT_EQ(Handlers(), 1);
  // Firing again reuses the impact's one handler; its effects replace the last firing's.
  laser->GenerateImpact();
  EXPECT_EQ(Handlers(), 1);

  const std::int32_t before = enemy->m_EntityProperty->Hp();
  Laser(true)->GenerateImpact();
  EXPECT_EQ(enemy->m_EntityProperty->Hp(), before);
}

TEST_F(RaycastImpactComTest, ARowThatDoesNotParseMakesNothing) {
  Skill_SkillImpact row = *Skill_SkillImpactManager::Instance().getSkill_SkillImpact(
      1003, Skill_SkillImpactManager::Skill_SkillImpactType::impactID);
  row.impactLogicArgv1 = "Maybe";
  auto impact = std::make_shared<RaycastImpactCom>();
  impact->attackerCom = me->m_WeaponComponentList[1];
  engine::LogCapture log;
  EXPECT_FALSE(impact->AnalyzeData(row));
  EXPECT_TRUE(log.Contains("the impact is not made"));
  EXPECT_EQ(Handlers(), 0);
}

}  // namespace

namespace {

using namespace ai_test;

// The sample laser as the tables place it, on a car of its own, against a car at range.
class SampleLaserTest : public ArenaTest {};

TEST_F(SampleLaserTest, TheSampleLaserAsPlacedHitsACarAheadAtRange) {
  for (float range : {5.0f, 11.5f}) {
    TearDown();
    battle.reset();
    SetUp();
    auto me = Place(ServerCar(1001, {{101, 2, 2003}}, {}, {{301, 4, 4001}, {302, 4, 4001}, {303, 4, 4001}, {304, 4, 4001}}, 77),
                    RoomVehicleEntity::CampType::Me, 0, -range / 2);
    auto enemy = Place(RoomVehicleEntity::CampType::Enemy, 0, range / 2, 78);
    ArmFight();
    for (const auto& car : battle->_roomVehicleEntities)
      for (const auto& w : car->m_WeaponComponentList) w->_weaponAi->skillInitGapTime = 3.4028235e38f;
    Steps(20);
    const std::int32_t hp = enemy->m_EntityProperty->Hp();
    me->m_WeaponComponentList[0]->_weaponAi->_skillComponent->CalculateImpact(1003);
    EXPECT_LT(enemy->m_EntityProperty->Hp(), hp) << "at " << range << " m";
  }
}

}  // namespace
