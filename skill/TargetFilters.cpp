// The target-filter tests of skills: members of the component base and of
// the hit handler, kept together here with the skill code that reads the rows.
#include <string>

#include "battle/BattleSystem.h"
#include "battle/RoomVehicleEntity.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "framework/data/ZmCells.h"
#include "skill/ColliderHandleCom.h"
#include "skill/SkillComponent.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/BaseComponent.h"
#include "vehicle/BaseSubView.h"
#include "vehicle/EntityProperty.h"

// Splits the hP cell into a comparison code and a ratio. "2|300" gives code 2 and 0.3, which
// CheckCondition reads as below 30 percent. Code -1 matches none of its cases and so switches the
// test off.
std::pair<int, float> BaseComponent::ReadFilterHp(const Skill_TargetFilter& filter) {
  if (filter.hP == "-1") return {-1, -1.0f};
  const std::size_t bar = filter.hP.find('|');
  if (bar != std::string::npos) {
    const std::string_view hp = filter.hP;
    int c = 0;
    float v = 0;
    if (ZmParseInt(hp.substr(0, bar), c) && ZmParseFloat(hp.substr(bar + 1), v)) return {c, v / 1000.0f};
  }
  // Outside the cell's grammar: no hit-point test.
  engine::Log::Warning("Skill_TargetFilter " + std::to_string(filter.filterID) + ": hP \"" + filter.hP +
                       "\" is neither -1 nor code|thousandths; no hit-point test");
  return {-1, -1.0f};
}

// The ratio, life and buff tests must all pass. With condition 2 and value 0.5, a car at 300 of
// 1000 has ratio 0.3 and passes, one at 500 does not, as the comparison is strict. Unknown
// condition or death codes add no test.
bool BaseComponent::CheckCondition(int condition, float value, int death, int buffID, int buffType,
                                   const RoomVehicleEntity* car) {
  if (!car || !car->m_EntityProperty) return true;
  const float hp = static_cast<float>(car->m_EntityProperty->Hp());
  const float ratio = hp / static_cast<float>(car->m_EntityProperty->MaxHp());
  bool pass = true;
  switch (condition) {
    case 1: pass = ratio > value; break;
    case 2: pass = ratio < value; break;
    case 3: pass = ratio == value; break;
    default: break;
  }
  if (death == 1) pass = pass && hp > 0;
  else if (death == 2) pass = pass && hp < 1;
  // A working buff of the named kind excludes the car whatever the other tests gave.
  if (car->HasWorkingBuff(buffID, buffType)) return false;
  return pass;
}

// Tests one car that was hit. The attacker is reached through the skill, so once the skill or its
// car is gone, camps 1 and 4 refuse the hit.
bool ColliderHandleCom::CheckFilter(const Skill_TargetFilter* filter, engine::Collider*, RoomVehicleEntity* car) const {
  if (!filter) return false;
  auto skill = skillCom.lock();
  auto attacker = skill ? skill->vehicleEntity.lock() : nullptr;
  const auto [condition, value] = ReadFilterHp(*filter);
  switch (filter->camp) {
    case 1:
      if (!attacker || !car || car->camp != attacker->GetEnemyCamp()) return false;
      break;
    case 2:
    // Camps 2 and 3 accept before the condition test, so the row's hit-point, death and buff
    // columns have no effect for them.
    case 3: return true;
    case 4:
      if (!attacker || !car || car->camp != attacker->camp) return false;
      break;
    default: break;
  }
  return CheckCondition(condition, value, filter->death, filter->removeBuffCarrier, filter->removeBuffType, car);
}

// Collects targets without a contact, so the codes differ from the single-car test: 2 and 3 give
// an empty list here, and 4 gives at most the attacker, not its whole camp. A missing filter,
// attacker or fight also gives an empty list.
std::vector<std::shared_ptr<RoomVehicleEntity>> BaseComponent::CheckFilter(
    const Skill_TargetFilter* filter, const std::shared_ptr<RoomVehicleEntity>& attacker) {
  std::vector<std::shared_ptr<RoomVehicleEntity>> out;
  if (!filter || !attacker) return out;
  const auto [condition, value] = ReadFilterHp(*filter);
  auto passes = [&](const RoomVehicleEntity* car) {
    return CheckCondition(condition, value, filter->death, filter->removeBuffCarrier, filter->removeBuffType, car);
  };
  if (filter->camp == 1) {
    auto battle = std::dynamic_pointer_cast<BattleSystem>(attacker->system.lock());
    if (!battle) return out;
    for (const auto& car : battle->GetCamp(attacker->GetEnemyCamp()))
      if (passes(car.get())) out.push_back(car);
  } else if (filter->camp == 4) {
    if (passes(attacker.get())) out.push_back(attacker);
  }
  return out;
}

BaseSubView* BaseComponent::GetBaseUIView(const engine::Collider* collider) {
  if (!collider) return nullptr;
  const engine::Transform* t = &collider->gameObject()->transform();
  // An object without a parent counts as no car part and gives none, even if it carries a view
  // itself.
  if (!t->Parent()) return nullptr;
  while (t->Parent()) t = t->Parent();
  // Only the topmost object is searched; a view on an object between it and the collider is not
  // found.
  return t->gameObject()->GetComponent<BaseSubView>();
}

bool BaseComponent::CheckViewExist(const engine::Collider* collider) { return GetBaseUIView(collider) != nullptr; }
