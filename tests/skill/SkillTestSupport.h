#pragma once
// A fight about to start in the arena: the player's sample car 10 m south of
// the centre, the enemy's 10 m north, both armed and the fight in game.
#include <memory>
#include <set>
#include <string>

#include "ai/AITestSupport.h"
#include "ai/AssistAIComponent.h"
#include "ai/WeaponAIComponent.h"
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
#include "tables/skill/SkillTables.h"
#include "vehicle/AssistComponent.h"
#include "vehicle/WeaponComponent.h"

namespace skill_test {

using namespace ai_test;

/// The sample cars that between them use every impact kind, every buff kind and the burning
/// ground trap: the player's with the cannon, the sweeper and the pusher, the enemy's with the
/// laser, the hook launcher and the shield generator.
inline Msg::TARGET_CAR_INFO EveryKindCar(bool mine) {
  const std::vector<Hole> wheels{{301, 4, 4001}, {302, 4, 4001}, {303, 4, 4001}, {304, 4, 4001}};
  if (mine) return ServerCar(1001, {{101, 2, 2004, 90}, {102, 2, 2002}}, {{201, 3, 3001}}, wheels, 77);
  return ServerCar(1001, {{101, 2, 2003}, {102, 2, 2005}}, {{201, 3, 3002}}, wheels, 78);
}

/// An impact of a row (which must outlive it) fired by the part, made as its skill makes one;
/// made tells whether the row was taken.
template <class T>
std::shared_ptr<T> MakeImpact(SkillComponent& skill, const std::shared_ptr<BaseVehicleComponent>& part,
                              const Skill_SkillImpact& row, bool& made) {
  auto impact = std::make_shared<T>();
  impact->attackerCom = part;
  impact->subView = part->GetSubView();
  impact->skillCom = std::static_pointer_cast<SkillComponent>(skill.shared_from_this());
  skill.AddSubComponent(impact);
  made = impact->AnalyzeData(row);
  return impact;
}

/// The kind names of what works on the car now.
inline void NoteBuffs(const RoomVehicleEntity& car, std::set<std::string>& kinds) {
  for (const auto& buff : car._buffList) {
    if (dynamic_cast<const InvincibleBuffCom*>(buff.get())) kinds.insert("invincible buff");
    else if (dynamic_cast<const EmptyBuffCom*>(buff.get())) kinds.insert("empty buff");
    else if (dynamic_cast<const AttrModifyBuffCom*>(buff.get())) kinds.insert("attribute buff");
    else if (dynamic_cast<const ForceBuffCom*>(buff.get())) kinds.insert("force buff");
  }
}

/// The kind names of the impacts and traps the car's skills made.
inline void NoteImpacts(const RoomVehicleEntity& car, std::set<std::string>& kinds) {
  std::vector<SkillComponent*> skills;
  for (const auto& w : car.m_WeaponComponentList)
    if (w->_weaponAi) skills.push_back(w->_weaponAi->_skillComponent.get());
  for (const auto& a : car.m_AssistComponentList)
    if (a->_assistAi) skills.push_back(a->_assistAi->_skillComponent.get());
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

class ArmedArenaTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    me = Place(RoomVehicleEntity::CampType::Me, 0, -10);
    enemy = Place(RoomVehicleEntity::CampType::Enemy, 0, 10, 78);
    ArmFight();
  }

  std::shared_ptr<RoomVehicleEntity> me, enemy;
};

}  // namespace skill_test
