#pragma once
// The common base of the five impact kinds: what one entry of a skill's
// impact list does each time the skill fires it. The skill makes one impact
// per impact id, reads its row once (AnalyzeData) and fires it
// (GenerateImpact) at every firing.
#include <memory>

#include "engine/core/Object.h"
#include "vehicle/BaseComponent.h"

struct Skill_SkillImpact;
class SkillComponent;
class BaseVehicleComponent;
class BaseSubView;

class ImpactBase : public BaseComponent {
 public:
  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}

  /// Fires once.
  virtual void GenerateImpact() = 0;
  /// Reads the row once; false (logged) when a cell does not parse, and then the impact is not kept.
  virtual bool AnalyzeData(const Skill_SkillImpact& impact) = 0;
  /// Hides what the impact shows; nothing in the base.
  virtual void StopEffect() {}

  /// The skill that owns the impact, the part that fires and its view (not owned).
  std::weak_ptr<SkillComponent> skillCom;
  std::weak_ptr<BaseVehicleComponent> attackerCom;
  engine::Handle<BaseSubView> subView;
  /// The impact's row (set by AnalyzeData).
  const Skill_SkillImpact* skillImpact = nullptr;
};
