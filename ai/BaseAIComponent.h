#pragma once
// The base of the part AIs: a sub-component of its part that, in a fight,
// decides the part's state by the part's AI table and runs the part's skill.
#include <memory>

#include "skill/SkillComponent.h"
#include "vehicle/BaseComponent.h"

class BaseAIComponent : public BaseComponent {
 public:
  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}

  /// The part's skill, made by the weapon, assist-weapon and wheel AIs; none in the body AI.
  std::shared_ptr<SkillComponent> _skillComponent;

 protected:
  /// Creates the part's skill as this AI's sub-component.
  void AddSkill() {
    _skillComponent = std::make_shared<SkillComponent>();
    AddSubComponent(_skillComponent);
  }
};
