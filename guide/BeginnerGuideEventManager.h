#pragma once
// The guide's polled events and timers: count events decided once when made, and
// timers on the real clock. Tested once per frame; one that is triggered runs its
// group and is dropped.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "guide/BeginnerGuideSystem.h"
#include "tables/guide/GuideTables.h"

class CacheSystem;

class BeginnerGuideBaseEvent {
 public:
  explicit BeginnerGuideBaseEvent(const GUIEvent& row) : GUIEv(row) {}
  virtual ~BeginnerGuideBaseEvent() = default;
  /// The per-frame test.
  virtual void UpdateEvent() {}
  bool IsTriggered() const { return _isTriggered; }

  GUIEvent GUIEv;

 protected:
  /// Reads eventArgv1 as the target and compares count by eventArgv2 (">", "=" or "<").
  void Compare(int count);
  bool _isTriggered = false;
};

/// Compares the total quick-match wins, once, when made.
class BeginnerGuideQuickMatchVictoryCountEvent : public BeginnerGuideBaseEvent {
 public:
  explicit BeginnerGuideQuickMatchVictoryCountEvent(const GUIEvent& row);
  int targetCount = 0;
  std::shared_ptr<CacheSystem> cacheSys;
};

/// Compares the number of chests held, once, when made.
class BeginnerGuideChestCountEvent : public BeginnerGuideBaseEvent {
 public:
  explicit BeginnerGuideChestCountEvent(const GUIEvent& row);
  std::shared_ptr<CacheSystem> cacheSys;
};

class BeginnerGuideBaseTrigger {
 public:
  BeginnerGuideBaseTrigger(const GUITrigger& row, int groupId);
  virtual ~BeginnerGuideBaseTrigger() = default;
  /// The per-frame test.
  virtual void UpdateTrigger() = 0;
  bool IsTriggered() const { return _isTriggered; }

  GUITrigger GUITrig;
  /// The group run when it fires.
  int BehaviourGroupID = -1;
  /// triggerArg1 read as 0; it does not change what the trigger does.
  bool IsLoop = false;

 protected:
  bool _isTriggered = false;
};

/// Fires once triggerArg0 seconds have passed since it was made. Measured on the real clock
/// since start-up, so a scene load during the wait neither lengthens nor breaks it.
class BeginnerGuideTimeTrigger : public BeginnerGuideBaseTrigger {
 public:
  BeginnerGuideTimeTrigger(const GUITrigger& row, int groupId);
  void UpdateTrigger() override;
  float _duration = 0;
  double _startTime = 0;
};

class BeginnerGuideEventManager {
 public:
  enum class GUITriggerType { TimeTrigger = 1 };

  explicit BeginnerGuideEventManager(BeginnerGuideSystem* owner);
  /// Makes the trigger or polled event of a GUIEvent row.
  void AddEventTrigger(int eventID);
  /// Tests every trigger, then every polled event; entries added during a walk are reached in it.
  void UpdateEvent();
  /// Empties both lists.
  void Clear();
  void Step2Next(int behavirouGroupID);

  const std::vector<std::shared_ptr<BeginnerGuideBaseTrigger>>& Triggers() const { return TriggerList; }
  const std::vector<std::shared_ptr<BeginnerGuideBaseEvent>>& Events() const { return EventList; }

 private:
  BeginnerGuideSystem* beginnerGuideSystem;  // the owner (not owned)
  std::vector<std::shared_ptr<BeginnerGuideBaseTrigger>> TriggerList;
  std::vector<std::shared_ptr<BeginnerGuideBaseEvent>> EventList;
  std::map<GUITriggerType, std::function<std::shared_ptr<BeginnerGuideBaseTrigger>(const GUITrigger&, int)>> TriggerInitDic;
  std::map<BeginnerGuideSystem::GUIEventType, std::function<std::shared_ptr<BeginnerGuideBaseEvent>(const GUIEvent&)>>
      EventInitDic;
  // Counts the Clear calls, so that a walk sees a list emptied by a group.
  int clears = 0;
};
