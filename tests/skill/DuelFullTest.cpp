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

using namespace ai_test;

Msg::TARGET_CAR_INFO Car(const std::vector<Hole>& weapons, const std::vector<Hole>& assists, int id) {
  return ServerCar(1001, weapons, assists, {{301, 4, 4001}, {302, 4, 4001}, {303, 4, 4001}, {304, 4, 4001}}, id);
}

struct DuelOutcome {
  std::vector<std::string> log;  // one line per change of either car's hit points
  std::uint64_t stateHash = 0;
  int endStep = -1;
  std::int32_t hp[2] = {0, 0};
  std::size_t mostObjects = 0;
  std::set<std::string> kinds;  // impact, buff and trap kinds that took part
};

// The kind names of what works on the car now.
void NoteBuffs(const RoomVehicleEntity& car, std::set<std::string>& kinds) {
  for (const auto& buff : car._buffList) {
    if (dynamic_cast<const InvincibleBuffCom*>(buff.get())) kinds.insert("invincible buff");
    else if (dynamic_cast<const EmptyBuffCom*>(buff.get())) kinds.insert("empty buff");
    else if (dynamic_cast<const AttrModifyBuffCom*>(buff.get())) kinds.insert("attribute buff");
    else if (dynamic_cast<const ForceBuffCom*>(buff.get())) kinds.insert("force buff");
  }
}

// The kind names of the impacts and traps the car's skills made.
void NoteImpacts(const RoomVehicleEntity& car, std::set<std::string>& kinds) {
  std::vector<SkillComponent*> skills;
  for (const auto& w : car.m_WeaponComponentList) skills.push_back(w->_weaponAi->_skillComponent.get());
  for (const auto& a : car.m_AssistComponentList) skills.push_back(a->_assistAi->_skillComponent.get());
  for (SkillComponent* skill : skills) {
    if (!skill) continue;
    if (!skill->_trapDic.empty()) kinds.insert("trap");
    for (const auto& [id, impact] : skill->_impactDic) {
      if (dynamic_cast<const BulletImpactCom*>(impact.get())) kinds.insert("bullet impact");
      else if (dynamic_cast<const ColliderImpactCom*>(impact.get())) kinds.insert("collider impact");
      else if (dynamic_cast<const RaycastImpactCom*>(impact.get())) kinds.insert("ray impact");
      else if (dynamic_cast<const FilterImpactCom*>(impact.get())) kinds.insert("filter impact");
      else if (dynamic_cast<const ShellImpactCom*>(impact.get())) kinds.insert("shell impact");
    }
  }
}

class DuelFullTest : public ArenaTest {
 protected:
  DuelOutcome Duel() {
    auto me = Place(Car({{101, 2, 2004, 90}, {102, 2, 2002}}, {{201, 3, 3001}}, 77), RoomVehicleEntity::CampType::Me,
                    -2, -15);
    auto enemy = Place(Car({{101, 2, 2003}, {102, 2, 2005}}, {{201, 3, 3002}}, 78), RoomVehicleEntity::CampType::Enemy,
                       2, 15);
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
      const engine::Vector3 p = car->m_BodyComponent->m_ComponentGo->transform().Position();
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
