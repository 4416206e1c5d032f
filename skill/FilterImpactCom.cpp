/*
 * Turns one skill row into id lists once, then on each firing hands them to the owning skill for
 * the cars the row's filter lets through.
 */
#include "skill/FilterImpactCom.h"

#include "battle/RoomVehicleEntity.h"
#include "skill/SkillComponent.h"
#include "tables/skill/SkillTables.h"

bool FilterImpactCom::AnalyzeData(const Skill_SkillImpact& impact) {
  skillImpact = &impact;
  // The first list that fails to parse stops the reading and rejects the row.
  return ParseIds(impact.bUFFID, _buffIDs, "bUFFID") && ParseIds(impact.trapID, _trapIDs, "trapID") &&
         ParseIds(impact.calcID, _resultIDs, "calcID");
}

void FilterImpactCom::GenerateImpact() {
  auto skill = skillCom.lock();
  if (!skill || !skillImpact) return;
  const Skill_TargetFilter* filter = Skill_TargetFilterManager::Instance().getSkill_TargetFilter(
      skillImpact->targetFilterID, Skill_TargetFilterManager::Skill_TargetFilterType::filterID);
  for (const auto& car : BaseComponent::CheckFilter(filter, skill->vehicleEntity.lock())) {
    for (std::int32_t id : _buffIDs) skill->CalculateBuff(id, false, car.get(), nullptr, std::nullopt);
    // Runs per accepted car: two cars and one trap id make two calls.
    for (std::int32_t id : _trapIDs) skill->CalculateTrap(id, nullptr, nullptr);
    for (std::int32_t id : _resultIDs) skill->CalculateResult(id, car.get(), false);
  }
}
