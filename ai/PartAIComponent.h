#pragma once
// What the weapon, assist-weapon and wheel AIs share: the Attack and StandBy
// rows of the part's AI group, and the decision between them every
// refreshFrame physics steps.
#include <map>
#include <memory>
#include <vector>

#include "ai/BaseAIComponent.h"
#include "battle/RoomVehicleEntity.h"
#include "engine/log/Log.h"

/// Row: the row type of the part's state table.
template <class Row>
class PartAIComponent : public BaseAIComponent {
 public:
  /// The state of each row of the part's group ("Attack", "StandBy"; other names ignored).
  std::map<ActionType, const Row*> _aiDic;

  /// Nothing while the car is dead; else the current state's row picks Attack, then StandBy.
  void UpdateAI() {
    if (!CarAlive()) return;
    auto it = _aiDic.find(_curActionType);
    if (it == _aiDic.end() || !it->second) return;
    if (CheckExcuteAction(it->second->attack)) SetCurActionType(ActionType::Attack);
    else if (CheckExcuteAction(it->second->standBy)) SetCurActionType(ActionType::StandBy);
  }
  /// Sets the state.
  void SetCurActionType(ActionType type) { _curActionType = type; }

 protected:
  /// The car, the skill, the group's rows and the decision callback.
  void SetUp(const std::vector<const Row*>& rows, int refreshFrame) {
    _vehicleEntity = std::dynamic_pointer_cast<RoomVehicleEntity>(entity.lock());
    AddSkill();
    for (const Row* row : rows) {
      if (row->logicStringEnum == "Attack") _aiDic[ActionType::Attack] = row;
      else if (row->logicStringEnum == "StandBy") _aiDic[ActionType::StandBy] = row;
    }
    RegisterFixedTick(VoidDelegate(this, &PartAIComponent::UpdateAI), DecisionGap(refreshFrame));
  }
};
