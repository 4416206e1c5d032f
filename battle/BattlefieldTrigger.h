#pragma once
// The condition of a TriggerOpen event, built from a Copy_Trigger row: a time
// trigger holds once its seconds of level time have passed; a range trigger
// never holds.
#include <map>

#include "engine/core/Delegate.h"
#include "engine/math/Math.h"
#include "tables/level/LevelTables.h"

class BattlefieldTrigger {
 public:
  enum class TriggerType : int { Invaild = 0, RangeTrigger = 1, TimeTrigger = 2 };
  using VoidDelegate = engine::Delegate<void()>;

  /// Looks up the row of that triggerID (the last such row) and initialises its kind; without a
  /// row the trigger is logged and never holds.
  explicit BattlefieldTrigger(int id);
  BattlefieldTrigger(const BattlefieldTrigger&) = delete;
  BattlefieldTrigger& operator=(const BattlefieldTrigger&) = delete;

  /// Runs the update step of the trigger's kind.
  void UpdateTrigger();
  bool IsTrigger() const { return _isTrigger; }

  bool _isTrigger = false;
  engine::Vector3 _point;
  float _radius = 0;
  /// Seconds of level time the time trigger waits, and the level time it started at.
  float _duration = 0;
  float _startTime = 0;
  TriggerType type = TriggerType::Invaild;
  const Copy_Trigger* _copyTrigger = nullptr;

 private:
  void InitTimeTrigger();
  void UpdateTimeTrigger();

  std::map<TriggerType, VoidDelegate> _triggerInitDic;
  std::map<TriggerType, VoidDelegate> _triggerUpdateDic;
};
