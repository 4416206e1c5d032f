// The admission of buffs to a battle car: immunities by class, displacement
// of other ids by class and priority, and the stacking rule for the same id.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/RoomVehicleEntity.h"
#include "engine/log/Log.h"
#include "skill/BuffBase.h"
#include "skill/SkillComponent.h"
#include "tables/skill/SkillTables.h"

namespace {
// The classes a ","-list cell names.
std::vector<int> Classes(const std::string& cell) { return BuffBase::IntPieces(cell); }

bool Names(const std::vector<int>& classes, int buffClass) {
  return std::find(classes.begin(), classes.end(), buffClass) != classes.end();
}
}  // namespace

// A null buff is ignored, so this adds no empty entries to the list.
void RoomVehicleEntity::AddNewBuff(const std::shared_ptr<BuffBase>& buff) {
  if (buff) _buffList.push_back(buff);
}

void RoomVehicleEntity::ClearBuff() {
  for (std::size_t i = 0; i < _clearBuffs.size(); ++i) {
    std::shared_ptr<BuffBase> buff = _clearBuffs[i];
    if (!buff) continue;
    if (auto skill = buff->skillCom.lock()) skill->RemoveSubComponent(buff);
    else buff->OnDestroy();  // its skill is gone; the buff still ends what it holds
    // The buff's own OnDestroy may have taken it out of the list already, so it is searched for
    // afresh and a miss is normal.
    auto at = std::find(_buffList.begin(), _buffList.end(), buff);
    if (at != _buffList.end()) _buffList.erase(at);
  }
}

// Returns true when the row may join as a further buff, false when it is refused or a carried buff
// was re-applied in its place. Immunity is tested first, then other ids, then the same id.
bool RoomVehicleEntity::HandleBuffLogic(const Skill_Buff& newBuff, const BaseVehicleComponent* casterCom,
                                        bool useBodyRig, engine::GameObject* go) {
  _clearBuffs.clear();
  _sameIDBuffs.clear();
  _differentIDBuffs.clear();
  for (std::size_t i = 0; i < _buffList.size(); ++i) {
    const std::shared_ptr<BuffBase> b = _buffList[i];
    if (!b || !b->skillBuff) continue;
    // A stopped buff still in the list is only marked for clearing: it grants no immunity and
    // takes up no stack.
    if (!b->isWorking) {
      _clearBuffs.push_back(b);
      continue;
    }
    (b->skillBuff->buffID == newBuff.buffID ? _sameIDBuffs : _differentIDBuffs).push_back(b);
    // An immuClass of "2,5" refuses a new row of class 5. A carried buff with the same id can
    // refuse it too.
    if (Names(Classes(b->skillBuff->immuClass), newBuff.buffClass)) {
      ClearBuff();
      return false;
    }
  }
  const std::vector<int> named = Classes(newBuff.eBuffClass);
  for (const auto& d : _differentIDBuffs) {
    if (!Names(named, d->skillBuff->buffClass)) continue;
    switch (newBuff.eBuffType) {
      case 0: _clearBuffs.push_back(d); break;
      // The new row needs the strictly higher number: against a carried 3, a 4 displaces it and a
      // 3 is refused.
      case 1:
        if (newBuff.buffPriority <= d->skillBuff->buffPriority) {
          ClearBuff();
          return false;
        }
        _clearBuffs.push_back(d);
        break;
      // The reverse order: the lower number wins, and a tie again refuses the new row.
      case 2:
        if (newBuff.buffPriority >= d->skillBuff->buffPriority) {
          ClearBuff();
          return false;
        }
        _clearBuffs.push_back(d);
        break;
      default: break;
    }
  }
  for (const auto& s : _sameIDBuffs) {
    switch (newBuff.stackType) {
      case 0:
        s->HandleBuff(useBodyRig, go, std::nullopt);
        ClearBuff();
        return false;
      // A buff is refreshed only by its own attacker. If no carried buff matches, the new one is
      // admitted beside them.
      case 1:
        if (s->attackerCom.lock().get() == casterCom) {
          s->HandleBuff(useBodyRig, go, std::nullopt);
          ClearBuff();
          return false;
        }
        break;
      // The first pass decides, as both branches return. With buffStacks 3, two working buffs of
      // this id let a third in, and three refuse a fourth.
      case 2:
        if (static_cast<int>(_sameIDBuffs.size()) < newBuff.buffStacks) {
          ClearBuff();
          return true;
        }
        return false;
      // An unknown rule is logged but refuses nothing.
      default:
        engine::Log::Info("buff StackType is wrong! StackType : " + std::to_string(newBuff.stackType));
        break;
    }
  }
  ClearBuff();
  return true;
}
