#pragma once
// The attribute buff: its row's modifiers are on the carrier from its
// creation until it stops working, is displaced or its skill ends.
#include "skill/BuffBase.h"

class AttrModifyBuffCom : public BuffBase {
 public:
  /// The base check, then the modifiers come off in the step the buff stops.
  void FixedUpdate() override;
  /// Leaving the tree while still marked (displaced, or the skill's end) also takes them off.
  void OnDestroy() override;
  void HandleBuff(bool bodyRig, engine::GameObject* go, std::optional<engine::Vector3> point) override;
  /// Keeps the row and adds its modifiers to the carrier.
  void AnalyzeData(const Skill_Buff& buff) override;

  /// Applied, and the modifiers are not taken off yet.
  bool _isMark = false;

 private:
  void TakeOff();
  // The modifiers were added (a carrier with attributes was there).
  bool added_ = false;
};
