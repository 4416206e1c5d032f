#include "skill/BuffBase.h"

#include <algorithm>
#include <string>

#include "battle/RoomVehicleEntity.h"
#include "engine/loop/Engine.h"
#include "framework/core/GameManager.h"
#include "skill/SkillComponent.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/AttrCalulateUtility.h"
#include "framework/data/ZmCells.h"

float BuffBase::Since(std::int32_t tick) {
  // In 64 bits: a start saturated far back (a huge duration) must not overflow the difference.
  return engine::Engine::FixedDeltaTime() *
         static_cast<float>(static_cast<std::int64_t>(GameManager::fixedTickCount) - tick);
}

std::vector<std::int32_t> BuffBase::IntPieces(const std::string& cell) {
  std::vector<std::int32_t> out;
  for (std::string_view piece : ZmSplit(cell, ',')) {
    int v = 0;
    if (ZmParseInt(piece, v)) out.push_back(v);
  }
  return out;
}

void BuffBase::AnalyzeIDs() {
  resultIDs.clear();
  if (skillBuff) resultIDs = IntPieces(skillBuff->calcID);
}

void BuffBase::SetBuffInfo(bool bodyRig) {
  isWorking = true;
  _bodyRig = bodyRig;
  const std::int32_t now = GameManager::fixedTickCount;
  // The first application starts the duration whatever the rule: swapping elapsed and remaining
  // time makes sense only for a buff that has already run a while.
  const bool first = _startTick == -1;
  if (first) _startTick = now;
  switch (skillBuff ? skillBuff->stackTime : 0) {
    case 0: _startTick = now; break;
    case 1:
      if (!first) {
        const float step = engine::Engine::FixedDeltaTime();
        // Saturating, and never less than nothing left: a huge or negative duration, or none at
        // all (an empty cell), must not overflow the clock or start it in the future.
        const std::int32_t left = std::max<std::int32_t>(
            0, AttrCalulateUtility::TruncToInt(
                   duration / step - static_cast<float>(static_cast<std::int64_t>(now) - _startTick)));
        _startTick = AttrCalulateUtility::SaturateToInt(static_cast<std::int64_t>(now) - left);
      }
      break;
    default: break;
  }
  if (skillBuff && buffLayer < skillBuff->buffStacks) ++buffLayer;
}

void BuffBase::ExcuteBuff() {
  auto skill = skillCom.lock();
  auto carrier = attackedEntity.lock();
  // A buff whose skill or carrier is gone has nothing left to work on.
  if (skill && carrier)
    for (std::int32_t id : resultIDs) skill->CalculateResult(id, carrier.get(), _bodyRig);
  _startGapTick = GameManager::fixedTickCount;
}

void BuffBase::FixedUpdate() {
  if (!isWorking) return;
  // Written so that a duration that is no number (an empty cell) ends the buff, never keeps it.
  if (!(Since(_startTick) <= duration)) {
    isWorking = false;
    return;
  }
  if (skillBuff && Since(_startGapTick) >= skillBuff->buffGap) ExcuteBuff();
}

void BuffBase::OnDestroy() {
  isWorking = false;
  auto carrier = attackedEntity.lock();
  if (!carrier) return;
  auto& list = carrier->_buffList;
  auto at = std::find_if(list.begin(), list.end(), [this](const std::shared_ptr<BuffBase>& b) { return b.get() == this; });
  if (at == list.end()) return;
  std::shared_ptr<BuffBase> keep = std::move(*at);  // freed after the walk that ends it
  list.erase(at);
  ReleaseAfterWalk(std::move(keep));
}
