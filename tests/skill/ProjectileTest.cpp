// Traps and bullets in real physics on the manual clock (0.02 s steps).
#include <memory>
#include <vector>

#include "SkillTestSupport.h"
#include "ai/WeaponAIComponent.h"
#include "engine/core/World.h"
#include "framework/core/GameManager.h"
#include "skill/BulletImpactCom.h"
#include "skill/ColliderTrapCom.h"
#include "skill/SkillComponent.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/BodyView.h"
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
  engine::Transform& t = enemy->m_BodyComponent->m_ComponentGo->transform();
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
  const engine::Transform& car = me->m_BodyComponent->m_ComponentGo->transform();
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

}  // namespace
