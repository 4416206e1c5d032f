// A whole offline duel with every skill at work: the player's car with the
// cannon, the sweeper and the pusher, the enemy's with the laser, the hook
// launcher and the shield generator, all driven by their AIs in the arena.
// Between them they use every impact kind, every buff kind and the burning
// ground trap.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SkillTestSupport.h"
#include "ai/AssistAIComponent.h"
#include "ai/WeaponAIComponent.h"
#include "engine/core/World.h"
#include "framework/core/GameManager.h"
#include "skill/AttrModifyBuffCom.h"
#include "skill/BulletImpactCom.h"
#include "skill/ColliderImpactCom.h"
#include "skill/EmptyBuffCom.h"
#include "skill/FilterImpactCom.h"
#include "skill/ForceBuffCom.h"
#include "skill/InvincibleBuffCom.h"
#include "skill/RaycastImpactCom.h"
#include "skill/ShellImpactCom.h"
#include "skill/SkillComponent.h"
#include "vehicle/AssistComponent.h"
#include "vehicle/EntityProperty.h"
#include "vehicle/WeaponComponent.h"

namespace {

using namespace skill_test;

struct DuelOutcome {
  std::vector<std::string> log;  // one line per change of either car's hit points
  std::uint64_t stateHash = 0;
  int endStep = -1;
  std::int32_t hp[2] = {0, 0};
  std::size_t mostObjects = 0;
  std::set<std::string> kinds;  // impact, buff and trap kinds that took part
};

class DuelFullTest : public ArenaTest {
 protected:
  DuelOutcome Duel() {
    auto me = Place(EveryKindCar(true), RoomVehicleEntity::CampType::Me, -2, -15);
    auto enemy = Place(EveryKindCar(false), RoomVehicleEntity::CampType::Enemy, 2, 15);
    StartFight();
    DuelOutcome out;
    const std::shared_ptr<RoomVehicleEntity> cars[2] = {me, enemy};
    std::int32_t last[2] = {me->m_EntityProperty->Hp(), enemy->m_EntityProperty->Hp()};
    for (int step = 1; step <= 6000 && battle->status == BattleSystem::Status::InGame; ++step) {  // 120 s
      Steps(1);
      for (int i = 0; i < 2; ++i) {
        const std::int32_t hp = cars[i]->m_EntityProperty->Hp();
        if (hp == last[i]) continue;
        std::ostringstream line;
        line << step << " car " << i << " hp " << hp;
        out.log.push_back(line.str());
        last[i] = hp;
      }
      out.mostObjects = std::max(out.mostObjects, engine::World::Roots().size());
      for (const auto& car : cars) NoteBuffs(*car, out.kinds);
      if (battle->status != BattleSystem::Status::InGame) out.endStep = step;
    }
    for (const auto& car : cars) NoteImpacts(*car, out.kinds);
    // The final poses and hit points, bit for bit.
    for (const auto& car : cars) {
      const engine::Vector3 p = car->m_BodyComponent->Installed().m_ComponentGo->transform().Position();
      for (float f : {p.x, p.y, p.z, static_cast<float>(car->m_EntityProperty->Hp())}) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        out.stateHash = (out.stateHash ^ bits) * 1099511628211ull;
      }
    }
    out.hp[0] = me->m_EntityProperty->Hp();
    out.hp[1] = enemy->m_EntityProperty->Hp();
    return out;
  }
};

TEST_F(DuelFullTest, EndsWithinTwoMinutesWithOneCarDownAndRepeatsExactly) {
  const DuelOutcome first = Duel();
  EXPECT_EQ(first.kinds, (std::set<std::string>{"attribute buff", "bullet impact", "collider impact", "empty buff",
                                                "filter impact", "force buff", "invincible buff", "ray impact",
                                                "shell impact", "trap"}));
  ASSERT_GT(first.endStep, 0);
  EXPECT_TRUE(first.hp[0] < 1 || first.hp[1] < 1);
  EXPECT_LT(first.mostObjects, 200u);
  TearDown();
  battle.reset();
  SetUp();
  const DuelOutcome second = Duel();
  EXPECT_EQ(second.log, first.log);
  EXPECT_EQ(second.stateHash, first.stateHash);
  EXPECT_EQ(second.endStep, first.endStep);
}

}  // namespace
