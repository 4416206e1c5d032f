/*
 * Evaluates a trigger row through two tables keyed by kind: the constructor looks the row up and
 * runs the init step, and UpdateTrigger then runs the update step that may set _isTrigger. The
 * owner has to keep calling UpdateTrigger, as nothing here runs by itself.
 */
#include "battle/BattlefieldTrigger.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "framework/data/ZmCells.h"

BattlefieldTrigger::BattlefieldTrigger(int id) {
  _triggerInitDic[TriggerType::RangeTrigger] = VoidDelegate::FromFunction([] {});
  _triggerInitDic[TriggerType::TimeTrigger] = VoidDelegate(this, &BattlefieldTrigger::InitTimeTrigger);
  _triggerUpdateDic[TriggerType::RangeTrigger] = VoidDelegate::FromFunction([] {});
  _triggerUpdateDic[TriggerType::TimeTrigger] = VoidDelegate(this, &BattlefieldTrigger::UpdateTimeTrigger);
  _copyTrigger = Copy_TriggerManager::Instance().getCopy_Trigger(id, Copy_TriggerManager::Copy_TriggerType::triggerID);
  if (!_copyTrigger) {
    engine::Log::Error("Copy_Trigger: triggerID:" + std::to_string(id) + " 不存在！");
    // The type stays Invaild, which has no update step, so UpdateTrigger does nothing.
    return;
  }
  type = static_cast<TriggerType>(_copyTrigger->triggerType);
  if (auto it = _triggerInitDic.find(type); it != _triggerInitDic.end()) it->second();
}

void BattlefieldTrigger::UpdateTrigger() {
  if (auto it = _triggerUpdateDic.find(type); it != _triggerUpdateDic.end()) it->second();
}

void BattlefieldTrigger::InitTimeTrigger() {
  // A duration that is not a finite number would never pass; like any bad cell it counts as 0.
  if (!ZmParseFloat(_copyTrigger->triggerArg0, _duration)) {
    _duration = 0;
    engine::Log::Error("Copy_Trigger: ID:" + std::to_string(_copyTrigger->id) + " [TriggerArg0]配置错误！");
  }
  _startTime = engine::Engine::TimeSinceSceneLoad();
}

void BattlefieldTrigger::UpdateTimeTrigger() {
  // Started at 10 with a duration of 3, it holds from 13 on and stays set; a duration of 0 holds
  // at the first update.
  if (engine::Engine::TimeSinceSceneLoad() - _startTime >= _duration) _isTrigger = true;
}
