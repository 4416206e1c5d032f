// Contact hits: the contact skills of a car driven into the enemy hit in real
// physics through their trigger listeners; the saw hits once on contact and again every check gap
// while the contact lasts, one chain per target car, and counts never fall
// below zero.
#include <vector>

#include "ai/AITestSupport.h"
#include "ai/WeaponAIComponent.h"
#include "engine/physics/Collider.h"
#include "skill/ColliderHandleCom.h"
#include "vehicle/EntityProperty.h"

namespace {

using namespace ai_test;

class ColliderHandleComTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    me = Place(RoomVehicleEntity::CampType::Me, 0, -6);
    enemy = Place(RoomVehicleEntity::CampType::Enemy, 0, 6, 78);
    StartFight();
  }
  // The saw's Continue handler.
  ColliderHandleCom* Saw() const {
    const auto& skill = me->m_WeaponComponentList[0]->_weaponAi->_skillComponent;
    for (const auto& c : skill->Components())
      if (auto* h = dynamic_cast<ColliderHandleCom*>(c.get())) return h;
    return nullptr;
  }
  std::shared_ptr<RoomVehicleEntity> me, enemy;
};

TEST_F(ColliderHandleComTest, TheSawHitsWhenTheCarsMeet) {
  ColliderHandleCom* saw = Saw();
  ASSERT_NE(saw, nullptr);
  // Only contacts count here: the cannon's bullets and the burning ground they lay stay out of it.
  me->m_WeaponComponentList[1]->_weaponAi->skillInitGapTime = 3.4028235e38f;
  EXPECT_EQ(saw->crashType, ColliderHandleCom::CrashType::Continue);
  EXPECT_FLOAT_EQ(saw->gapTime, 0.5f);
  std::vector<int> hitSteps;
  std::int32_t hp = enemy->m_EntityProperty->Hp();
  for (int i = 1; i <= 400 && battle->status == BattleSystem::Status::InGame; ++i) {
    Steps(1);
    if (enemy->m_EntityProperty->Hp() < hp) hitSteps.push_back(i);
    hp = enemy->m_EntityProperty->Hp();
  }
  ASSERT_GE(hitSteps.size(), 1u);
  // Never faster than one hit per check gap (25 steps), whatever the contacts do.
  for (std::size_t k = 1; k < hitSteps.size(); ++k) EXPECT_GE(hitSteps[k] - hitSteps[k - 1], 25) << k;
  for (const auto& [udid, count] : saw->attackCountDic) EXPECT_GE(count, 0) << udid;
  // The hit came from a trigger listener of the player's car (the saw's or the pusher's).
  engine::GameObject* attacker = enemy->attackerGo.Get();
  ASSERT_NE(attacker, nullptr);
  const engine::Transform* top = &attacker->transform();
  while (top->Parent()) top = top->Parent();
  EXPECT_EQ(top->gameObject(), me->m_BodyComponent->Installed().m_ComponentGo.Get());
}

TEST_F(ColliderHandleComTest, ExitsWithoutEntriesLeaveTheCountAtZeroAndTheNextEntryActs) {
  ColliderHandleCom* saw = Saw();
  ASSERT_NE(saw, nullptr);
  engine::Collider* body = enemy->m_BodyComponent->Installed().m_ComponentGo->Find("BodyColliders")
                               ->GetComponentInChildren<engine::Collider>();
  ASSERT_NE(body, nullptr);
  engine::GameObject* listener = me->m_WeaponComponentList[0]->m_TriggerListenerTrans.Get();
  const std::int32_t hp = enemy->m_EntityProperty->Hp();
  saw->OnWeaponTriggerExit(body, listener);
  saw->OnWeaponTriggerExit(body, listener);
  EXPECT_EQ(saw->attackCountDic[enemy->udid], 0);
  saw->OnWeaponTriggerEnter(body, listener);
  EXPECT_LT(enemy->m_EntityProperty->Hp(), hp);
  // A second collider of the same car does not act again.
  const std::int32_t once = enemy->m_EntityProperty->Hp();
  saw->OnWeaponTriggerEnter(body, listener);
  EXPECT_EQ(enemy->m_EntityProperty->Hp(), once);
  EXPECT_EQ(saw->attackCountDic[enemy->udid], 2);
}

TEST_F(ColliderHandleComTest, ARepeatComesEveryCheckGapWhileTheCarStaysAndStopsWhenItLeaves) {
  ColliderHandleCom* saw = Saw();
  ASSERT_NE(saw, nullptr);
  engine::Collider* body = enemy->m_BodyComponent->Installed().m_ComponentGo->Find("BodyColliders")
                               ->GetComponentInChildren<engine::Collider>();
  engine::GameObject* listener = me->m_WeaponComponentList[0]->m_TriggerListenerTrans.Get();
  // Keep the cars apart so that only the scripted contacts count.
  enemy->m_BodyComponent->Installed().m_ComponentGo->transform().SetPosition({0, 5, 18});
  saw->OnWeaponTriggerEnter(body, listener);
  EXPECT_TRUE(saw->_isContinue);
  // Leaving and coming back within a gap starts no second chain.
  saw->OnWeaponTriggerExit(body, listener);
  saw->OnWeaponTriggerEnter(body, listener);
  EXPECT_EQ(HitSteps(*enemy, 60), (std::vector<int>{25, 50}));
  saw->OnWeaponTriggerExit(body, listener);
  EXPECT_EQ(HitSteps(*enemy, 60), std::vector<int>{});
  EXPECT_FALSE(saw->_isContinue);
  // After the end of the fight a pending repeat applies nothing.
  saw->OnWeaponTriggerEnter(body, listener);
  battle->status = BattleSystem::Status::End;
  EXPECT_EQ(HitSteps(*enemy, 60), std::vector<int>{});
}

TEST_F(ColliderHandleComTest, TheColdWeaponClockCountsFromInitNotFromTheFirstHit) {
  auto handler = std::make_shared<ColliderHandleCom>();
  handler->isColdWeapon = true;
  handler->coldWeaponCD = 1.0f;
  handler->Init();
  Steps(40);
  EXPECT_TRUE(handler->CheckColdWeaponCD());   // the first hit always passes...
  Steps(11);
  EXPECT_TRUE(handler->CheckColdWeaponCD());   // ...and 1.02 s after Init the next one does too
  EXPECT_FALSE(handler->CheckColdWeaponCD());  // the clock restarted with that hit
}

}  // namespace
