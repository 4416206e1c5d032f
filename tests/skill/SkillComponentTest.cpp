// The skill's stages on the manual clock: the steps on which each stage kind
// fires its impacts after the AI's initial wait and between cooldowns, and the
// filter impact's calculation dealing damage until the fight ends.
#include <vector>

#include "SkillTestSupport.h"
#include "ai/WeaponAIComponent.h"
#include "ai/WheelAIComponent.h"
#include "vehicle/WheelComponent.h"
#include "skill/SkillComponent.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/EntityProperty.h"

namespace {

using namespace ai_test;

class SkillComponentTest : public skill_test::ArmedArenaTest {
 protected:

  // The cannon's AI with its skill replaced by the given row (the sample jolt impact).
  WeaponAIComponent& Cannon(const Skill_SkillBase& row, float initCD, float cd) {
    WeaponAIComponent& ai = *me->m_WeaponComponentList[1]->_weaponAi;
    ai._skillComponent->_skillBase = &row;
    ai.skillInitGapTime = initCD;
    ai.skillGapTime = cd;
    return ai;
  }

  static Skill_SkillBase Row(int type, const std::string& argv1, const std::string& argv2, const std::string& argv5) {
    Skill_SkillBase row = *Skill_SkillBaseManager::Instance().getSkill_SkillBase(
        1004, Skill_SkillBaseManager::Skill_SkillBaseType::skillID);
    row.skillLogicType = type;
    row.skillLogicArgv1 = argv1;
    row.skillLogicArgv2 = argv2;
    row.skillLogicArgv5 = argv5;
    row.skillLogicArgv6 = "1004";
    return row;
  }
};

TEST_F(SkillComponentTest, EachStageKindFiresOnItsExactSteps) {
  // Waits of 0.11 s end on the 6th step after they start (0.12 s > 0.11 s).
  const struct {
    const char* what;
    Skill_SkillBase row;
    float initCD, cd;
    int steps;
    std::vector<int> expected;
  } cases[] = {
      // The wait starts on the AI's first step (1) and ends on step 7; each cooldown starts the
      // step after the stage ended and the next run starts on its 7th step.
      {"moment", Row(4, "-1", "-1", "-1"), 0.11f, 0.11f, 22, {7, 14, 21}},
      {"moment, cooldown never", Row(4, "-1", "-1", "-1"), 0.11f, 3.4028235e38f, 40, {7}},
      {"moment, initial wait never", Row(4, "-1", "-1", "-1"), 3.4028235e38f, 0.11f, 40, {}},
      // Guide 0.25 s with a 0.05 s gap: volleys every 3 steps from its first step, none at its end
      // (step 20); the gap clock carries into the next run, which starts on step 27.
      {"guide", Row(3, "0.25", "0.05", "-1"), 0.11f, 0.11f, 30, {7, 10, 13, 16, 19, 27, 30}},
      {"guide of 0 s fires nothing", Row(3, "0", "0.05", "-1"), 0.11f, 0.11f, 30, {}},
      // Preheat 0.1 s, gap 0.03 s: the gap clock starts at step -1, so a gap impact fires on its
      // first step, then two steps later; the impact list when it ends on step 13 (0.12 s > 0.1 s).
      {"preheat", Row(1, "0.1", "-1", "0.03"), 0.11f, 3.4028235e38f, 30, {7, 9, 11, 13}},
      {"sing without gaps", Row(2, "0.1", "-1", "-1"), 0.11f, 3.4028235e38f, 30, {13}},
      {"a stage kind outside 1 to 4", Row(7, "0.1", "-1", "-1"), 0.11f, 0.11f, 30, {}},
  };
  for (const auto& c : cases) {
    TearDown();
    battle.reset();
    SetUp();
    Cannon(c.row, c.initCD, c.cd);
    EXPECT_EQ(HitSteps(*enemy, c.steps), c.expected) << c.what;
  }
}

TEST_F(SkillComponentTest, AWheelNeverRunsItsSkillsTimedStages) {
  // The row that fires on step 7 from the cannon, given to a wheel instead.
  const Skill_SkillBase row = Row(4, "-1", "-1", "-1");
  me->m_WeaponComponentList[1]->_weaponAi->skillInitGapTime = 3.4028235e38f;
  WheelAIComponent* wheelAi = nullptr;
  for (const auto& c : me->m_WheelComponentList[0]->Components())
    if (auto* ai = dynamic_cast<WheelAIComponent*>(c.get())) wheelAi = ai;
  ASSERT_TRUE(wheelAi && wheelAi->_skillComponent);
  wheelAi->_skillComponent->_skillBase = &row;
  wheelAi->skillInitGapTime = 0.11f;
  wheelAi->skillGapTime = 0.11f;
  EXPECT_TRUE(HitSteps(*enemy, 40).empty());
}

TEST_F(SkillComponentTest, TheFilterImpactDamagesTheLivingEnemyUntilTheFightEnds) {
  const Skill_SkillBase row = Row(4, "-1", "-1", "-1");
  Cannon(row, 0.11f, 0.11f);
  enemy->m_EntityProperty->SetHp(1);
  const std::vector<int> hits = HitSteps(*enemy, 40);
  ASSERT_EQ(hits, std::vector<int>{7});
  EXPECT_EQ(enemy->m_EntityProperty->Hp(), 0);
  EXPECT_EQ(battle->status, BattleSystem::Status::End);
  EXPECT_EQ(me->startNoHurtTick, GameManager::fixedTickCount - 33);
}

}  // namespace
