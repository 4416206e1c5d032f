#pragma once
// A waiting point of the battlefield script: a Copy_Event row's condition kind
// and argument, the group it runs when the condition holds, and whether it then
// ends or sleeps and waits to fire again.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "tables/level/LevelTables.h"

class BattlefieldControlSystem;
class BattlefieldTrigger;
namespace engine {
class GameObject;
}

class BattlefieldEvent : public std::enable_shared_from_this<BattlefieldEvent> {
 public:
  /// The whetherFirstEvent value of a battlefield's first event.
  static constexpr int IS_FIRST_EVENT = 1;
  /// The ifCircleEvent value of an event that repeats.
  static constexpr int IfLoopEvent = 1;

  enum class EventType : int {
    Invaild = 0,
    BattlefieldCreate = 1,
    ClickBtn = 2,
    CameraAnimationend = 3,
    CampSurvival = 4,
    CampDie = 5,
    TriggerOpen = 6,
    SlingShotDone = 7,
    SlingShotFinish = 9,
  };
  using VoidDelegate = engine::Delegate<void()>;
  using BattleEventDelegate = engine::Delegate<void(const std::vector<engine::GameObject*>&)>;

  /// Keeps the runner (not owned) and looks up the row of that id.
  BattlefieldEvent(int eventId, BattlefieldControlSystem* system);
  ~BattlefieldEvent();
  BattlefieldEvent(const BattlefieldEvent&) = delete;
  BattlefieldEvent& operator=(const BattlefieldEvent&) = delete;

  /// Takes the kind from the row and runs its init step (a create event fires here); an event
  /// without a row is logged and stays inert.
  void Excute();
  /// The kind's update step, unless the event sleeps.
  void UpdateEvent();
  /// Fires: runs the row's group, then leaves the live list or sleeps loopSleepTime seconds.
  void Step2Next();
  int EventId() const { return _eventId; }

  BattlefieldControlSystem* _system = nullptr;
  int _eventId = 0;
  const Copy_Event* _copyEvent = nullptr;
  std::unique_ptr<BattlefieldTrigger> _trigger;
  EventType _type = EventType::Invaild;
  bool _isSleep = false;
  std::string _argStr1;
  int _argInt1 = 0;

 private:
  void InitCreate();
  void InitClickBtn();
  void InitCampDie();
  void InitTriggerOpen();
  void UpdateClickBtn();
  void UpdateCameraAnimationend();
  void UpdateCampSurvival();
  void UpdateCampDie();
  void UpdateTriggerOpen();
  void UpdateSlingShotDone();
  void UpdateSlingShotFinish();
  void LogArg0Error() const;

  std::map<EventType, VoidDelegate> _eventInitDic;
  std::map<EventType, VoidDelegate> _eventUpdateDic;
};
