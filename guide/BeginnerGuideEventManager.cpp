/*
 * Turns guide event rows into polled objects, then runs a behaviour group when one of them is
 * triggered. AddEventTrigger picks a factory by the row's kind and appends the result to the
 * trigger list or the event list, and UpdateEvent walks both. A triggered entry calls Step2Next,
 * which goes back into the owning system, and the group run there may append to these same lists
 * or clear them. The walk therefore holds its own reference to the current entry and watches the
 * clear counter.
 */
#include "guide/BeginnerGuideEventManager.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "framework/core/GameManager.h"
#include "framework/data/ZmCells.h"
#include "state/CacheSystem.h"

namespace {

// Null when there is no GameManager, so the count events must cope without a cache.
std::shared_ptr<CacheSystem> Cache() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->CacheSystem() : nullptr;
}

}  // namespace

// Example: eventArgv1 "3" with ">" is triggered by a count of 4 but not by 3. A bad target or an
// unknown operator is logged and leaves the event untriggered.
void BeginnerGuideBaseEvent::Compare(int count) {
  int target = 0;
  if (!ZmParseInt(GUIEv.eventArgv1, target)) {
    engine::Log::Error("GUIEvent配置错误！eventID:" + std::to_string(GUIEv.eventID) + " [eventArgv1] ERROR！");
    return;
  }
  const std::string_view op = GUIEv.eventArgv2;
  if (op == ">") _isTriggered = count > target;
  else if (op == "=") _isTriggered = count == target;
  else if (op == "<") _isTriggered = count < target;
  else engine::Log::Error("GUIEvent配置错误！eventID:" + std::to_string(GUIEv.eventID) + " [eventArgv2] ERROR！");
}

BeginnerGuideQuickMatchVictoryCountEvent::BeginnerGuideQuickMatchVictoryCountEvent(const GUIEvent& row)
    : BeginnerGuideBaseEvent(row), cacheSys(Cache()) {
  ZmParseInt(row.eventArgv1, targetCount);
  // Without a cache the count is taken as 0, which can still satisfy a "<" or "=" row.
  Compare(cacheSys ? cacheSys->QuickMatchTotalWinCount : 0);
}

BeginnerGuideChestCountEvent::BeginnerGuideChestCountEvent(const GUIEvent& row)
    : BeginnerGuideBaseEvent(row), cacheSys(Cache()) {
  Compare(cacheSys ? cacheSys->GetMyChestCount() : 0);
}

BeginnerGuideBaseTrigger::BeginnerGuideBaseTrigger(const GUITrigger& row, int groupId)
    : GUITrig(row), BehaviourGroupID(groupId) {
  int loop = 0;
  if (ZmParseInt(row.triggerArg1, loop)) IsLoop = loop == 0;
  else engine::Log::Error("GUITrigger配置错误！triggerID:" + std::to_string(row.triggerID) + " [triggerArg1] ERROR！");
}

BeginnerGuideTimeTrigger::BeginnerGuideTimeTrigger(const GUITrigger& row, int groupId)
    : BeginnerGuideBaseTrigger(row, groupId) {
  // A bad duration is logged, yet the trigger is still made.
  if (!ZmParseFloat(row.triggerArg0, _duration))
    engine::Log::Error("GUITrigger: ID:" + std::to_string(row.id) + " [TriggerArg0]配置错误！");
  _startTime = engine::Engine::RealtimeSinceStartup();
}

void BeginnerGuideTimeTrigger::UpdateTrigger() {
  _isTriggered = engine::Engine::RealtimeSinceStartup() - _startTime >= _duration;
}

BeginnerGuideEventManager::BeginnerGuideEventManager(BeginnerGuideSystem* owner) : beginnerGuideSystem(owner) {
  TriggerInitDic[GUITriggerType::TimeTrigger] = [](const GUITrigger& row, int group) {
    return std::make_shared<BeginnerGuideTimeTrigger>(row, group);
  };
  using Kind = BeginnerGuideSystem::GUIEventType;
  EventInitDic[Kind::QuickMatchVictoryCountFunc] = [](const GUIEvent& row) {
    return std::make_shared<BeginnerGuideQuickMatchVictoryCountEvent>(row);
  };
  EventInitDic[Kind::ChestCountFunc] = [](const GUIEvent& row) {
    return std::make_shared<BeginnerGuideChestCountEvent>(row);
  };
}

void BeginnerGuideEventManager::AddEventTrigger(int eventID) {
  // An unknown event ID adds nothing and logs nothing.
  const GUIEvent* row = GUIEventManager::Instance().getGUIEvent(eventID, GUIEventManager::GUIEventType::eventID);
  if (!row) return;
  // A TriggerFired row names its trigger by ID in eventArgv1. The group to run comes from the
  // event row, not from the trigger row.
  if (row->eventLogicID == static_cast<int>(BeginnerGuideSystem::GUIEventType::TriggerFired)) {
    int triggerId = 0;
    if (!ZmParseInt(row->eventArgv1, triggerId)) {
      engine::Log::Error("事件ID:" + std::to_string(row->id) + " [eventArgv1] 配置错误！");
      return;
    }
    const GUITrigger* trigger =
        GUITriggerManager::Instance().getGUITrigger(triggerId, GUITriggerManager::GUITriggerType::triggerID);
    if (!trigger) return;
    auto factory = TriggerInitDic.find(static_cast<GUITriggerType>(trigger->triggerType));
    if (factory == TriggerInitDic.end()) return;
    TriggerList.push_back(factory->second(*trigger, row->pointToBehaviorGroupID));
    return;
  }
  // A kind without a registered factory adds nothing.
  auto factory = EventInitDic.find(static_cast<BeginnerGuideSystem::GUIEventType>(row->eventLogicID));
  if (factory == EventInitDic.end()) return;
  EventList.push_back(factory->second(*row));
}

void BeginnerGuideEventManager::UpdateEvent() {
  // By index with the length read again: groups append to the lists or empty them.
  const int clearsBefore = clears;
  for (std::size_t i = 0; i < TriggerList.size();) {
    // The copied pointer keeps the entry alive while its group runs, even if that group empties
    // the list.
    std::shared_ptr<BeginnerGuideBaseTrigger> trigger = TriggerList[i];
    trigger->UpdateTrigger();
    if (!trigger->IsTriggered()) {
      ++i;
      continue;
    }
    Step2Next(trigger->BehaviourGroupID);
    // After a Clear, index i no longer refers to this entry, so erasing there could drop a
    // newcomer or run past the end. Whatever is listed now waits for the next call.
    if (clears != clearsBefore) return;
    // Groups append at the back, so i still points at this entry. It is not advanced, because the
    // next entry moves into its place.
    TriggerList.erase(TriggerList.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (std::size_t i = 0; i < EventList.size();) {
    std::shared_ptr<BeginnerGuideBaseEvent> event = EventList[i];
    event->UpdateEvent();
    if (!event->IsTriggered()) {
      ++i;
      continue;
    }
    Step2Next(event->GUIEv.pointToBehaviorGroupID);
    if (clears != clearsBefore) return;
    EventList.erase(EventList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void BeginnerGuideEventManager::Clear() {
  TriggerList.clear();
  EventList.clear();
  ++clears;
}

void BeginnerGuideEventManager::Step2Next(int behavirouGroupID) { beginnerGuideSystem->Step2NextGroup(behavirouGroupID); }
