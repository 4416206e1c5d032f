#include "skill/FilterImpactCom.h"

#include "battle/RoomVehicleEntity.h"
#include "engine/log/Log.h"
#include "framework/core/UtilsSystem.h"
#include "skill/SkillComponent.h"
#include "skill/TargetFilter.h"
#include "tables/skill/SkillTables.h"

namespace {
bool IdList(const std::string& text, std::vector<std::int32_t>& out, const char* column, int impactID) {
  out.clear();
  if (UtilsSystem::ParseStr2IntList(text, out, ',')) return true;
  engine::Log::Error("Skill_SkillImpact " + std::to_string(impactID) + ": " + column + " \"" + text +
                     "\" is no list of ids; the impact is not made");
  return false;
}
}  // namespace

bool FilterImpactCom::AnalyzeData(const Skill_SkillImpact& impact) {
  skillImpact = &impact;
  return IdList(impact.bUFFID, _buffIDs, "bUFFID", impact.impactID) &&
         IdList(impact.trapID, _trapIDs, "trapID", impact.impactID) &&
         IdList(impact.calcID, _resultIDs, "calcID", impact.impactID);
}

void FilterImpactCom::GenerateImpact() {
  auto skill = skillCom.lock();
  if (!skill || !skillImpact) return;
  const Skill_TargetFilter* filter = Skill_TargetFilterManager::Instance().getSkill_TargetFilter(
      skillImpact->targetFilterID, Skill_TargetFilterManager::Skill_TargetFilterType::filterID);
  for (const auto& car : TargetFilter::CheckFilter(filter, skill->vehicleEntity.lock())) {
    for (std::int32_t id : _buffIDs) skill->CalculateBuff(id, false, car.get(), nullptr, std::nullopt);
    for (std::int32_t id : _trapIDs) skill->CalculateTrap(id, nullptr, nullptr);
    for (std::int32_t id : _resultIDs) skill->CalculateResult(id, car.get(), false);
  }
}
