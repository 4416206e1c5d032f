// Target filters: camp codes in the single-target and list forms, hit-point
// codes in thousandths of the maximum, alive or dead, and the collider walk
// to the topmost ancestor's view.
#include "ai/AITestSupport.h"
#include "engine/physics/Collider.h"
#include "skill/ColliderHandleCom.h"
#include "skill/SkillComponent.h"
#include "vehicle/BaseComponent.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/EntityProperty.h"

namespace {

using namespace ai_test;

class TargetFilterTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    me = Place(RoomVehicleEntity::CampType::Me, 0, -10);
    enemy = Place(RoomVehicleEntity::CampType::Enemy, 0, 10, 78);
  }
  static Skill_TargetFilter Filter(int camp, const std::string& hp, int death) {
    Skill_TargetFilter f;
    f.filterID = 9;
    f.camp = camp;
    f.hP = hp;
    f.death = death;
    f.removeBuffCarrier = 0;
    f.removeBuffType = 0;
    return f;
  }
  std::shared_ptr<RoomVehicleEntity> me, enemy;
};

TEST_F(TargetFilterTest, CampHitPointAndDeathCodes) {
  const int maxHp = enemy->m_EntityProperty->MaxHp();
  const struct {
    const char* what;
    Skill_TargetFilter filter;
    int enemyHp;
    bool single;  // the enemy accepted as the target of the player's car
    std::size_t listed;  // cars the list form gives the player's car
  } cases[] = {
      {"enemy camp, alive", Filter(1, "-1", 1), maxHp, true, 1},
      {"enemy camp, alive, but dead", Filter(1, "-1", 1), 0, false, 0},
      {"enemy camp, dead only", Filter(1, "-1", 2), 0, true, 1},
      {"own camp", Filter(4, "-1", 1), maxHp, false, 1},
      {"camp 2 accepts even the dead", Filter(2, "-1", 1), 0, true, 0},
      {"camp 3 likewise", Filter(3, "-1", 1), 0, true, 0},
      {"full hit points only, at full", Filter(1, "3|1000", 0), maxHp, true, 1},
      {"full hit points only, one down", Filter(1, "3|1000", 0), maxHp - 1, false, 0},
      {"below 30 per cent", Filter(1, "2|300", 0), maxHp / 4, true, 1},
      {"below 30 per cent, at half", Filter(1, "2|300", 0), maxHp / 2, false, 0},
      {"above 0 with any hit points", Filter(1, "1|0", 0), 1, true, 1},
      {"an unreadable hP cell tests nothing", Filter(1, "half", 0), 1, true, 1},
      {"another camp code tests no camp", Filter(7, "-1", 1), maxHp, true, 0},
  };
  // A hit handler of a skill of the player's car asks the single-target test.
  auto skill = std::make_shared<SkillComponent>();
  skill->vehicleEntity = me;
  auto handler = std::make_shared<ColliderHandleCom>();
  handler->skillCom = skill;
  for (const auto& c : cases) {
    enemy->m_EntityProperty->SetHp(c.enemyHp);
    EXPECT_EQ(handler->CheckFilter(&c.filter, nullptr, enemy.get()), c.single) << c.what;
    EXPECT_EQ(BaseComponent::CheckFilter(&c.filter, me).size(), c.listed) << c.what;
  }
  EXPECT_FALSE(handler->CheckFilter(nullptr, nullptr, enemy.get()));
}

TEST_F(TargetFilterTest, AColliderBelongsToTheCarOfItsTopmostAncestor) {
  const auto& weapon = me->m_WeaponComponentList[0];
  engine::Collider* partCollider =
      weapon->Installed().m_ComponentGo->GetComponentInChildren<engine::Collider>();
  ASSERT_NE(partCollider, nullptr);
  // The body object is the topmost ancestor and carries the body view.
  EXPECT_EQ(BaseComponent::GetBaseUIView(partCollider), me->bodyView.Get());
  engine::GameObject* loose = engine::GameObject::Create("Loose");
  engine::Collider* looseCollider = loose->AddComponent<engine::BoxCollider>();
  EXPECT_FALSE(BaseComponent::CheckViewExist(looseCollider));
}

}  // namespace
