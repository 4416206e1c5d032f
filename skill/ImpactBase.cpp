#include "skill/ImpactBase.h"

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "framework/core/UtilsSystem.h"
#include "skill/ColliderHandleCom.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/BaseVehicleComponent.h"

bool ImpactBase::ParseIds(const std::string& text, std::vector<std::int32_t>& out, const char* column) const {
  out.clear();
  if (UtilsSystem::ParseStr2IntList(text, out, ',')) return true;
  engine::Log::Error("Skill_SkillImpact " + std::to_string(skillImpact ? skillImpact->impactID : 0) + ": " + column +
                     " \"" + text + "\" is no list of ids; the impact is not made");
  return false;
}

bool ImpactBase::AnalyzeCollider(const std::shared_ptr<ColliderHandleCom>& handle) {
  if (!skillImpact || !handle) return false;
  std::vector<std::int32_t> buffs, traps, results;
  if (!ParseIds(skillImpact->bUFFID, buffs, "bUFFID") || !ParseIds(skillImpact->trapID, traps, "trapID") ||
      !ParseIds(skillImpact->calcID, results, "calcID"))
    return false;
  handle->buffIDs = std::move(buffs);
  handle->trapIDs = std::move(traps);
  handle->resultIDs = std::move(results);
  handle->subView = subView;
  handle->skillCom = skillCom;
  handle->filterID = skillImpact->targetFilterID;
  if (auto part = attackerCom.lock()) part->AddSubComponent(handle);
  return true;
}
