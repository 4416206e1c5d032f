#pragma once
// The empty buff: only its calculation ids, at application and every gap
// (damage or heal over time).
#include "skill/BuffBase.h"

class EmptyBuffCom : public BuffBase {
 public:
  void HandleBuff(bool bodyRig, engine::GameObject* go, std::optional<engine::Vector3> point) override;
  void AnalyzeData(const Skill_Buff& buff) override;
};
