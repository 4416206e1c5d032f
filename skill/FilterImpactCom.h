#pragma once
// The impact without physics: each firing applies the row's buffs, traps and
// calculations at once to every car its target filter accepts.
#include <cstdint>
#include <vector>

#include "skill/ImpactBase.h"

class FilterImpactCom : public ImpactBase {
 public:
  void GenerateImpact() override;
  bool AnalyzeData(const Skill_SkillImpact& impact) override;

  /// The row's bUFFID, trapID and calcID lists.
  std::vector<std::int32_t> _buffIDs;
  std::vector<std::int32_t> _trapIDs;
  std::vector<std::int32_t> _resultIDs;
};
