#pragma once
// The skill tables: skill bases, calculations, target filters, traps, skill
// impacts and buffs. Each is looked up by its own id column (`skillID`,
// `dcID`, `filterID`, `trapID`, `impactID`, `buffID`), never by `id`.
#include "tables/family/ZmTableFamily.h"

VM_TABLE(Skill_SkillBase)
VM_TABLE(Skill_Calculate)
VM_TABLE(Skill_TargetFilter)
VM_TABLE(Skill_Trap)
VM_TABLE(Skill_SkillImpact)
VM_TABLE(Skill_Buff)
