#pragma once
// The base of the part AIs: a sub-component of its part that, in a fight,
// decides the part's state by the part's AI table and runs the part's skill.
// It evaluates the conditions of the AI condition table through ten probes
// that only the body AI answers, and gates the skill's timed stages behind
// their initial wait and their cooldown.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "skill/SkillComponent.h"
#include "vehicle/BaseComponent.h"

class WeaponComponent;
class AssistComponent;
class WheelComponent;
class RoomVehicleEntity;
class BuffBase;
struct AI_AIStateMachineCondition;

class BaseAIComponent : public BaseComponent {
 public:
  /// The state of a part AI.
  enum class ActionType : int { Chase = 0, Decelerate = 1, Flick = 2, Reverse = 3, Attack = 4, StandBy = 5 };
  /// The comparison of a condition term.
  enum class ConditionType : int { Greater = 1, Equal = 2, Less = 3, GreaterEqual = 4, LessEqual = 5 };
  /// The link from a term (or group) to the next.
  enum class LogicType : int { Invaild = -1, None = 0, Or = 1, And = 2, No = 3 };
  /// The camps of the target-filter table's camp column (no AI operation uses it).
  enum class CampType : int { Enemy = 1, Friend = 2, Friends = 3, Me = 4 };

  /// One term's or group's truth value and its link to the next.
  struct ConditionPair {
    bool value = false;
    LogicType logic = LogicType::None;
  };

  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}

  // The ten probes; the base answers false to each. Durations in seconds, angles in degrees.
  virtual bool CheckHoldState(float duration);
  virtual bool CheckZAxis();
  virtual bool CheckHurt(float duration, ConditionType condition, float value);
  virtual bool CheckSpeed(ConditionType condition, float value);
  virtual bool CheckDistance(ConditionType condition, float value);
  virtual bool CheckPositionForceCentroid(const engine::Vector3& point, float value);
  virtual bool CheckDirectFace(float maxAngle);
  virtual bool CheckCrashWall();
  virtual bool CheckHoldCrash(float duration);
  virtual bool CheckHoldNoHurt(float duration);

  /// Evaluates the condition of that id: -1 or an id without a row is false.
  bool CheckExcuteAction(int actionID);
  /// Parses and evaluates the row's ten columns and folds the result.
  bool AnalyzeCondition(const AI_AIStateMachineCondition& condition);
  /// 1 >, 2 == (exact), 3 <, 4 >=, 5 <=; any other number: false.
  static bool ConditionArithmetic(ConditionType condition, float src, float dst);
  /// 1 or, 2 and, 3 not src (dst unused); any other number: false.
  static bool LogicArithmetic(LogicType logic, bool src, bool dst);

  // One term of each column: evaluate it and record it with AddGroupCondition; false when the
  // term does not follow the column's grammar (then nothing is recorded).
  bool AnalyzeHoldDuration(const std::vector<std::string>& fields);
  bool AnalyzeZAxisPositiveCurrent(const std::vector<std::string>& fields);
  bool AnalyzeZAxisNegativeCurrent(const std::vector<std::string>& fields);
  bool AnalyzeSpeedValue(const std::vector<std::string>& fields);
  bool AnalyzeDistanceValue(const std::vector<std::string>& fields);
  bool AnalyzePositionForceCentroid(const std::vector<std::string>& fields);
  bool AnalyzeFrontForceCentroid(const std::vector<std::string>& fields);
  bool AnalyzeCrashWithWall(const std::vector<std::string>& fields);
  bool AnalyzeCrashWithRoleDuration(const std::vector<std::string>& fields);
  bool AnalyzeNoHurtDuration(const std::vector<std::string>& fields);

  /// Appends (value, logic) to the group's list, the group made on its first term.
  void AddGroupCondition(int group, bool value, LogicType logic);
  /// Folds the groups into one value and empties them.
  bool CheckLogicResult();

  /// Per-step skill gate of weapons and assist weapons: nothing while the car is dead or the state is not Attack.
  void HandleSkillStage();
  /// Initial wait, cooldown and stage advance of the skill.
  void HandleAttackStage();
  /// Advances the skill's stage when the AI has a skill (no state machine calls it).
  void AttackAction();
  /// Does nothing (no state machine calls it).
  void StandByAction() {}

  /// Trace switch; nothing turns it on.
  bool isDebug = false;
  /// The part this AI drives (the one of its kind, else none).
  std::weak_ptr<WeaponComponent> _weaponComponent;
  std::weak_ptr<AssistComponent> _assistComponent;
  std::weak_ptr<WheelComponent> _wheelComponent;
  /// The part's skill, made by the weapon, assist-weapon and wheel AIs; none in the body AI.
  std::shared_ptr<SkillComponent> _skillComponent;
  /// The current state.
  ActionType _curActionType = ActionType::Attack;
  /// Scratch of one evaluation: the groups in the order of their first term.
  std::vector<std::pair<int, std::vector<ConditionPair>>> groupDic;
  /// Trace lines of one evaluation.
  std::vector<std::string> debugList;
  /// Cooldown after a finished stage and wait before the first, seconds (written by the skill).
  float skillGapTime = 0;
  float skillInitGapTime = 0;
  /// Fixed steps at which the running cooldown and the initial wait began; -1 when none.
  int _startSkillGapTick = -1;
  int _startSkillInitGapTick = -1;
  /// A stage has finished and the cooldown runs.
  bool beginCD = false;
  /// The initial wait is still pending.
  bool beginInitCD = true;
  /// The battle car that owns the part (not owned).
  std::weak_ptr<RoomVehicleEntity> _vehicleEntity;
  /// Unused by every AI.
  std::map<int, std::shared_ptr<BuffBase>> buffDic;

 protected:
  /// Creates the part's skill as this AI's sub-component.
  void AddSkill();
  /// True while the car lives (a car that is gone counts as dead).
  bool CarAlive() const;
  /// Seconds of fixed steps since the step `since`.
  static float Elapsed(int since);
  /// The step-gap of a part's refreshFrame cell: an empty cell (never deciding) is logged and kept.
  int DecisionGap(int refreshFrame) const;

 private:
  // Reports a term that does not follow its column's grammar, once per condition and column.
  void ReportBadTerm(const char* column, const std::string& term);
  int evaluatingId_ = -1;
  std::set<std::pair<int, std::string>> reported_;
};
