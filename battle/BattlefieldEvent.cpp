/*
 * Drives one row of the event table from waiting to firing. The constructor fills two tables,
 * keyed by kind, with an init and an update step, and looks the row up. Excute must then run once
 * to pick the kind and read its argument; until it has, UpdateEvent finds no step and does
 * nothing. From there UpdateEvent polls the condition, and Step2Next fires when it holds.
 * Step2Next takes a shared pointer to the event itself, so the event must already be owned by a
 * shared_ptr when Excute runs.
 */
#include "battle/BattlefieldEvent.h"

#include <cmath>

#include "battle/BattleSystem.h"
#include "battle/BattlefieldControlSystem.h"
#include "battle/BattlefieldTrigger.h"
#include "engine/log/Log.h"
#include "engine/render/Timeline.h"
#include "framework/core/Base.h"
#include "framework/data/ZmCells.h"

BattlefieldEvent::BattlefieldEvent(int eventId, BattlefieldControlSystem* system) : _system(system), _eventId(eventId) {
  _eventInitDic[EventType::BattlefieldCreate] = VoidDelegate(this, &BattlefieldEvent::InitCreate);
  _eventInitDic[EventType::ClickBtn] = VoidDelegate(this, &BattlefieldEvent::InitClickBtn);
  _eventInitDic[EventType::CampDie] = VoidDelegate(this, &BattlefieldEvent::InitCampDie);
  _eventInitDic[EventType::TriggerOpen] = VoidDelegate(this, &BattlefieldEvent::InitTriggerOpen);
  // These kinds read no argument from the row, so their init is empty.
  for (EventType kind : {EventType::CameraAnimationend, EventType::CampSurvival, EventType::SlingShotDone,
                         EventType::SlingShotFinish})
    _eventInitDic[kind] = VoidDelegate::FromFunction([] {});
  // A create event fires from Excute, so polling has nothing left to check.
  _eventUpdateDic[EventType::BattlefieldCreate] = VoidDelegate::FromFunction([] {});
  _eventUpdateDic[EventType::ClickBtn] = VoidDelegate(this, &BattlefieldEvent::UpdateClickBtn);
  _eventUpdateDic[EventType::CameraAnimationend] = VoidDelegate(this, &BattlefieldEvent::UpdateCameraAnimationend);
  _eventUpdateDic[EventType::CampSurvival] = VoidDelegate(this, &BattlefieldEvent::UpdateCampSurvival);
  _eventUpdateDic[EventType::CampDie] = VoidDelegate(this, &BattlefieldEvent::UpdateCampDie);
  _eventUpdateDic[EventType::TriggerOpen] = VoidDelegate(this, &BattlefieldEvent::UpdateTriggerOpen);
  _eventUpdateDic[EventType::SlingShotDone] = VoidDelegate(this, &BattlefieldEvent::UpdateSlingShotDone);
  _eventUpdateDic[EventType::SlingShotFinish] = VoidDelegate(this, &BattlefieldEvent::UpdateSlingShotFinish);
  _copyEvent = Copy_EventManager::Instance().getCopy_Event(eventId, Copy_EventManager::Copy_EventType::id);
}

BattlefieldEvent::~BattlefieldEvent() = default;

void BattlefieldEvent::Excute() {
  if (!_copyEvent) {
    engine::Log::Error("事件ID:" + std::to_string(_eventId) + " 不存在！");
    return;
  }
  // The cast accepts numbers the enum lacks: a row with 8 finds no entry in either table, so the
  // event neither initialises nor fires.
  _type = static_cast<EventType>(_copyEvent->eventLogicID);
  if (auto it = _eventInitDic.find(_type); it != _eventInitDic.end()) it->second();
}

void BattlefieldEvent::UpdateEvent() {
  if (_isSleep || !_copyEvent) return;
  if (auto it = _eventUpdateDic.find(_type); it != _eventUpdateDic.end()) it->second();
}

void BattlefieldEvent::Step2Next() {
  // The group may remove this event from the list that owns it.
  const std::shared_ptr<BattlefieldEvent> self = shared_from_this();
  _system->Step2NextGroup(_copyEvent->leadBehaviorID);
  if (_copyEvent->ifCircleEvent != IfLoopEvent) {
    _system->RemoveEvent(this);
    return;
  }
  // While this is set UpdateEvent returns early, so a condition that still holds cannot fire again
  // before the sleep ends.
  _isSleep = true;
  // The timer holds a weak pointer so that it does not keep a removed event alive; if the event is
  // gone, waking does nothing.
  std::weak_ptr<BattlefieldEvent> weak = self;
  Base::Invoke(Base::VoidDelegate::FromFunction([weak] {
                 if (auto event = weak.lock()) event->_isSleep = false;
               }),
               _copyEvent->loopSleepTime);
}

void BattlefieldEvent::LogArg0Error() const {
  engine::Log::Error("事件ID:" + std::to_string(_copyEvent->id) + " [EventArg0] 配置错误！");
}

void BattlefieldEvent::InitCreate() { Step2Next(); }

void BattlefieldEvent::InitClickBtn() { _argStr1 = _copyEvent->eventArg0; }

void BattlefieldEvent::InitCampDie() {
  if (!ZmParseInt(_copyEvent->eventArg0, _argInt1)) {
    _argInt1 = 0;
    LogArg0Error();
  }
}

void BattlefieldEvent::InitTriggerOpen() {
  // With "-1" no trigger is made, and UpdateTriggerOpen then returns without firing.
  if (_copyEvent->eventArg0 == "-1") return;
  int id = 0;
  if (!ZmParseInt(_copyEvent->eventArg0, id)) {
    id = 0;
    LogArg0Error();
  }
  // Constructing the trigger also starts its clock, so the wait counts from Excute.
  _trigger = std::make_unique<BattlefieldTrigger>(id);
}

// The kinds that read the running fight or the cut-scene player wait until the battle scene has
// made them.

void BattlefieldEvent::UpdateClickBtn() {
  BattleSystem* battle = _system->battleSystem.get();
  if (!battle || battle->ClickBtnName != _argStr1) return;
  // Clearing the name uses the click up: another event waiting for the same button does not see
  // it, nor does this one after its sleep.
  battle->ClickBtnName.clear();
  Step2Next();
}

void BattlefieldEvent::UpdateCameraAnimationend() {
  engine::TimelinePlayer* director = _system->myPlayableDirector.Get();
  if (!director || director->Time() < director->Duration()) return;
  // Stopped before the group runs, so a timeline the group may start on this player is not cut off
  // here.
  director->Stop();
  director->SetEnabled(false);
  Step2Next();
}

void BattlefieldEvent::UpdateCampSurvival() {
  if (_system->battleSystem && _system->battleSystem->CheckGameProcess()) Step2Next();
}

void BattlefieldEvent::UpdateCampDie() {
  if (_system->battleSystem && _system->battleSystem->CheckCampDie(_argInt1)) Step2Next();
}

void BattlefieldEvent::UpdateTriggerOpen() {
  if (!_trigger) return;
  _trigger->UpdateTrigger();
  // The trigger does not reset itself, so a looping event fires again on its first update after
  // sleeping, without a second wait.
  if (_trigger->_isTrigger) Step2Next();
}

void BattlefieldEvent::UpdateSlingShotDone() {
  // The flag is read but not cleared here; a looping event fires again after its sleep if it is
  // still set.
  if (_system->isSlingShotDone) Step2Next();
}

void BattlefieldEvent::UpdateSlingShotFinish() {
  if (_system->isSlingShotFinish) Step2Next();
}
