/*
 * Turns one row of the AI condition table into a yes or no, and decides at which fixed step a
 * part's skill may advance. CheckExcuteAction finds the row, and AnalyzeCondition cuts its cells
 * into terms at "|" and into fields at ",". An Analyze method asks a probe and records the answer
 * with AddGroupCondition; CheckLogicResult then folds the recorded groups and empties them, so
 * groupDic carries nothing into the next evaluation. The skill gate works apart from this, on its
 * start ticks, its begin flags and the current state.
 */
#include "ai/BaseAIComponent.h"

#include <limits>

#include "battle/RoomVehicleEntity.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "framework/core/GameManager.h"
#include "tables/ai/AITables.h"
#include "vehicle/BodyView.h"
#include "framework/data/ZmCells.h"

namespace {

// Returns at least one piece, since the rest of the text is pushed before the loop ends: "" gives
// one empty piece and "a||b" gives "a", "" and "b". An empty cell therefore still yields one term,
// which the analyzers reject for having too few fields.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(sep, start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

// The trailing "logic, group, inversion" fields of a term, from index at.
struct Tail {
  int logic = 0;
  int group = 0;
  int inversion = 0;
};
// The size test comes first and keeps the three reads in range. Fields after index at + 2 are
// ignored. On failure t may be partly filled, so the callers drop it.
bool ParseTail(const std::vector<std::string>& f, std::size_t at, Tail& t) {
  return f.size() >= at + 3 && ZmParseInt(f[at], t.logic) && ZmParseInt(f[at + 1], t.group) &&
         ZmParseInt(f[at + 2], t.inversion);
}

// Only 1 flips the value; 0 or any other number leaves it as it is.
bool Invert(bool value, int inversion) { return inversion == 1 ? !value : value; }

}  // namespace

// ---- probes: the base answers false ----
bool BaseAIComponent::CheckHoldState(float) { return false; }
// False is the probe's answer, not the term's: an inversion of 1 turns it into true, and the
// zAxisNegativeCurrent column negates CheckZAxis, so an AI without probes of its own can still
// meet a condition.
bool BaseAIComponent::CheckZAxis() { return false; }
bool BaseAIComponent::CheckHurt(float, ConditionType, float) { return false; }
bool BaseAIComponent::CheckSpeed(ConditionType, float) { return false; }
bool BaseAIComponent::CheckDistance(ConditionType, float) { return false; }
bool BaseAIComponent::CheckPositionForceCentroid(const engine::Vector3&, float) { return false; }
bool BaseAIComponent::CheckDirectFace(float) { return false; }
bool BaseAIComponent::CheckCrashWall() { return false; }
bool BaseAIComponent::CheckHoldCrash(float) { return false; }
bool BaseAIComponent::CheckHoldNoHurt(float) { return false; }

bool BaseAIComponent::CheckExcuteAction(int actionID) {
  if (actionID == -1) return false;
  const AI_AIStateMachineCondition* row = AI_AIStateMachineConditionManager::Instance().getAI_AIStateMachineCondition(
      actionID, AI_AIStateMachineConditionManager::AI_AIStateMachineConditionType::id);
  // A missing row counts as a condition not met, so the transition that names it is never taken.
  if (!row) return false;
  return AnalyzeCondition(*row);
}

bool BaseAIComponent::AnalyzeCondition(const AI_AIStateMachineCondition& condition) {
  evaluatingId_ = condition.id;
  using Analyzer = bool (BaseAIComponent::*)(const std::vector<std::string>&);
  // The order of this list is part of the result: terms are recorded in it, a group takes its
  // place from its first term, and both folds run from left to right.
  const struct {
    const char* name;
    const std::string& cell;
    Analyzer analyze;
  } columns[] = {
      {"currentStateDuration", condition.currentStateDuration, &BaseAIComponent::AnalyzeHoldDuration},
      {"zAxisPositiveCurrent", condition.zAxisPositiveCurrent, &BaseAIComponent::AnalyzeZAxisPositiveCurrent},
      {"zAxisNegativeCurrent", condition.zAxisNegativeCurrent, &BaseAIComponent::AnalyzeZAxisNegativeCurrent},
      {"speedValue", condition.speedValue, &BaseAIComponent::AnalyzeSpeedValue},
      {"distanceValue", condition.distanceValue, &BaseAIComponent::AnalyzeDistanceValue},
      {"positionForceCentroid", condition.positionForceCentroid, &BaseAIComponent::AnalyzePositionForceCentroid},
      {"frontForceCentroid", condition.frontForceCentroid, &BaseAIComponent::AnalyzeFrontForceCentroid},
      {"crashWithWall", condition.crashWithWall, &BaseAIComponent::AnalyzeCrashWithWall},
      {"crashWithRoleDuration", condition.crashWithRoleDuration, &BaseAIComponent::AnalyzeCrashWithRoleDuration},
      {"noHurtDuration", condition.noHurtDuration, &BaseAIComponent::AnalyzeNoHurtDuration},
  };
  for (const auto& column : columns) {
    // A cell of exactly "-1" stands for no condition and adds no term.
    if (column.cell == "-1") continue;
    for (const std::string& term : Split(column.cell, '|')) {
      const std::size_t before = debugList.size();
      // A rejected term is left out of its group. The other terms are still evaluated, and the
      // link of the term before it then leads to the next accepted one.
      if (!(this->*column.analyze)(Split(term, ','))) {
        ReportBadTerm(column.name, term);
        continue;
      }
      if (isDebug && debugList.size() > before) debugList.back() = std::string(column.name) + " " + debugList.back();
    }
  }
  const bool result = CheckLogicResult();
  if (isDebug && result) {
    auto car = _vehicleEntity.lock();
    const BodyView* view = car ? car->bodyView.Get() : nullptr;
    if (view && view->gameObject()->Name() == "Enemy")
      for (const std::string& line : debugList) engine::Log::Info(line);
  }
  debugList.clear();
  evaluatingId_ = -1;
  return result;
}

void BaseAIComponent::ReportBadTerm(const char* column, const std::string& term) {
  // Parsed afresh at every decision: say it once, not every few steps.
  if (reported_.emplace(evaluatingId_, column).second)
    engine::Log::Warning("AI condition " + std::to_string(evaluatingId_) + ": term \"" + term + "\" of " + column +
                         " does not follow its column's fields; it takes no part");
}

bool BaseAIComponent::ConditionArithmetic(ConditionType condition, float src, float dst) {
  switch (condition) {
    case ConditionType::Greater: return src > dst;
    case ConditionType::Equal: return src == dst;
    case ConditionType::Less: return src < dst;
    case ConditionType::GreaterEqual: return src >= dst;
    case ConditionType::LessEqual: return src <= dst;
  }
  // Numbers from the table are cast to the enum without a range test, so a value outside 1 to 5
  // passes the switch and ends here.
  return false;
}

bool BaseAIComponent::LogicArithmetic(LogicType logic, bool src, bool dst) {
  switch (logic) {
    case LogicType::Or: return src || dst;
    case LogicType::And: return src && dst;
    case LogicType::No: return !src;
    // None and Invaild land here: a link of 0 before another term makes the fold so far false,
    // whatever its value. The link of the last group is never read, so 0 has no effect there.
    default: return false;
  }
}

void BaseAIComponent::AddGroupCondition(int group, bool value, LogicType logic) {
  if (isDebug)
    debugList.push_back("group " + std::to_string(group) + " value " + (value ? "true" : "false") + " logic " +
                        std::to_string(static_cast<int>(logic)));
  // A linear search over a vector keeps the groups in order of appearance; a map sorted by group
  // number would change the order in which CheckLogicResult links them.
  for (auto& entry : groupDic) {
    if (entry.first == group) {
      entry.second.push_back({value, logic});
      return;
    }
  }
  groupDic.push_back({group, {{value, logic}}});
}

// The last term of a group carries the link from that group to the next. Example: group 1 holds
// (true, And), (false, Or) and group 2 holds (true, None). Group 1 folds to true && false = false
// with link Or, and the groups then fold to false || true = true. There is no precedence: true Or
// true And false is (true || true) && false = false.
bool BaseAIComponent::CheckLogicResult() {
  std::vector<ConditionPair> groups;
  for (const auto& entry : groupDic) {
    const std::vector<ConditionPair>& terms = entry.second;
    // A group is created together with its first term, so index 0 exists.
    bool r = terms[0].value;
    for (std::size_t i = 0; i + 1 < terms.size(); ++i) r = LogicArithmetic(terms[i].logic, r, terms[i + 1].value);
    groups.push_back({r, terms.back().logic});
  }
  groupDic.clear();
  // With no term recorded, because the cells are "-1" or were rejected, the condition is not met.
  if (groups.empty()) return false;
  bool r = groups[0].value;
  for (std::size_t i = 0; i + 1 < groups.size(); ++i) r = LogicArithmetic(groups[i].logic, r, groups[i + 1].value);
  return r;
}

// ---- terms ----
bool BaseAIComponent::AnalyzeHoldDuration(const std::vector<std::string>& f) {
  // Fields: duration, logic, group, inversion. "3,2,1,0" asks whether the state has lasted more
  // than 3 seconds and joins the answer to the next term of group 1 by And.
  float duration = 0;
  Tail t;
  if (f.empty() || !ZmParseFloat(f[0], duration) || !ParseTail(f, 1, t)) return false;
  AddGroupCondition(t.group, Invert(CheckHoldState(duration), t.inversion), static_cast<LogicType>(t.logic));
  return true;
}

bool BaseAIComponent::AnalyzeZAxisPositiveCurrent(const std::vector<std::string>& f) {
  Tail t;
  if (!ParseTail(f, 0, t)) return false;
  AddGroupCondition(t.group, Invert(CheckZAxis(), t.inversion), static_cast<LogicType>(t.logic));
  return true;
}

bool BaseAIComponent::AnalyzeZAxisNegativeCurrent(const std::vector<std::string>& f) {
  Tail t;
  if (!ParseTail(f, 0, t)) return false;
  // The probe is negated before the inversion is applied, so a target at z exactly 0 counts as
  // negative, and an inversion of 1 brings back the probe's own answer.
  AddGroupCondition(t.group, Invert(!CheckZAxis(), t.inversion), static_cast<LogicType>(t.logic));
  return true;
}

bool BaseAIComponent::AnalyzeSpeedValue(const std::vector<std::string>& f) {
  int comparison = 0;
  float value = 0;
  Tail t;
  // Fields: comparison, value, logic, group, inversion. "1,10,2,0,0" means faster than 10, And,
  // group 0, not inverted. The size test guards the first two reads and ParseTail guards the rest.
  if (f.size() < 2 || !ZmParseInt(f[0], comparison) || !ZmParseFloat(f[1], value) || !ParseTail(f, 2, t)) return false;
  AddGroupCondition(t.group, Invert(CheckSpeed(static_cast<ConditionType>(comparison), value), t.inversion),
                    static_cast<LogicType>(t.logic));
  return true;
}

bool BaseAIComponent::AnalyzeDistanceValue(const std::vector<std::string>& f) {
  int comparison = 0;
  float value = 0;
  Tail t;
  if (f.size() < 2 || !ZmParseInt(f[0], comparison) || !ZmParseFloat(f[1], value) || !ParseTail(f, 2, t)) return false;
  AddGroupCondition(t.group, Invert(CheckDistance(static_cast<ConditionType>(comparison), value), t.inversion),
                    static_cast<LogicType>(t.logic));
  return true;
}

bool BaseAIComponent::AnalyzePositionForceCentroid(const std::vector<std::string>& f) {
  if (f.size() < 5) return false;
  // "x-y-z": world coordinates joined by "-", so none can be negative; text after the third is ignored.
  const std::vector<std::string> xyz = Split(f[0], '-');
  // The angle sits between group and inversion, so ParseTail does not fit this column.
  // "10-0-25,2,1,30,0" is the point (10, 0, 25), And, group 1, 30 degrees, not inverted.
  engine::Vector3 point;
  float angle = 0;
  int logic = 0, group = 0, inversion = 0;
  if (xyz.size() < 3 || !ZmParseFloat(xyz[0], point.x) || !ZmParseFloat(xyz[1], point.y) ||
      !ZmParseFloat(xyz[2], point.z) || !ZmParseInt(f[1], logic) || !ZmParseInt(f[2], group) ||
      !ZmParseFloat(f[3], angle) || !ZmParseInt(f[4], inversion))
    return false;
  AddGroupCondition(group, Invert(CheckPositionForceCentroid(point, angle), inversion),
                    static_cast<LogicType>(logic));
  return true;
}

bool BaseAIComponent::AnalyzeFrontForceCentroid(const std::vector<std::string>& f) {
  // Here too the angle comes before the inversion: "2,0,15,1" is And, group 0, 15 degrees,
  // inverted, so it holds when the probe denies facing the target within 15 degrees.
  int logic = 0, group = 0, inversion = 0;
  float maxAngle = 0;
  if (f.size() < 4 || !ZmParseInt(f[0], logic) || !ZmParseInt(f[1], group) || !ZmParseFloat(f[2], maxAngle) ||
      !ZmParseInt(f[3], inversion))
    return false;
  AddGroupCondition(group, Invert(CheckDirectFace(maxAngle), inversion), static_cast<LogicType>(logic));
  return true;
}

bool BaseAIComponent::AnalyzeCrashWithWall(const std::vector<std::string>& f) {
  Tail t;
  if (!ParseTail(f, 0, t)) return false;
  AddGroupCondition(t.group, Invert(CheckCrashWall(), t.inversion), static_cast<LogicType>(t.logic));
  return true;
}

bool BaseAIComponent::AnalyzeCrashWithRoleDuration(const std::vector<std::string>& f) {
  float duration = 0;
  Tail t;
  if (f.empty() || !ZmParseFloat(f[0], duration) || !ParseTail(f, 1, t)) return false;
  AddGroupCondition(t.group, Invert(CheckHoldCrash(duration), t.inversion), static_cast<LogicType>(t.logic));
  return true;
}

bool BaseAIComponent::AnalyzeNoHurtDuration(const std::vector<std::string>& f) {
  float duration = 0;
  Tail t;
  if (f.empty() || !ZmParseFloat(f[0], duration) || !ParseTail(f, 1, t)) return false;
  AddGroupCondition(t.group, Invert(CheckHoldNoHurt(duration), t.inversion), static_cast<LogicType>(t.logic));
  return true;
}

// ---- the skill gate ----
void BaseAIComponent::HandleSkillStage() {
  if (!CarAlive() || _curActionType != ActionType::Attack) return;
  HandleAttackStage();
}

void BaseAIComponent::HandleAttackStage() {
  if (beginInitCD) {
    // The wait starts at the first step that gets here in Attack, not when the AI is made. Once
    // started it is measured in global ticks, so steps spent in another state count as well.
    if (_startSkillInitGapTick == -1) _startSkillInitGapTick = GameManager::fixedTickCount;
    // The comparison is strict: with steps of 0.5 s and a wait of 1 s, two steps give 1.0 and
    // still wait, and the third passes. Even a wait of 0 lasts until a later step.
    if (Elapsed(_startSkillInitGapTick) > skillInitGapTime) {
      beginInitCD = false;
      if (_skillComponent) _skillComponent->HandleStage();
      _startSkillInitGapTick = -1;
      if (_skillComponent) _skillComponent->ResetStartTime();
    }
    return;
  }
  if (beginCD) {
    if (_startSkillGapTick == -1) _startSkillGapTick = GameManager::fixedTickCount;
    // While the cooldown runs, the stage is not advanced. When it is over, control falls through
    // to HandleStage in this same step, after the skill's start time has been reset.
    if (!(Elapsed(_startSkillGapTick) > skillGapTime)) return;
    beginCD = false;
    _startSkillGapTick = -1;
    if (_skillComponent) _skillComponent->ResetStartTime();
  }
  if (_skillComponent) _skillComponent->HandleStage();
}

void BaseAIComponent::AttackAction() {
  if (_skillComponent) _skillComponent->HandleStage();
}

void BaseAIComponent::AddSkill() {
  _skillComponent = std::make_shared<SkillComponent>();
  AddSubComponent(_skillComponent);
}

bool BaseAIComponent::CarAlive() const {
  auto car = _vehicleEntity.lock();
  return car && !car->Die();
}

float BaseAIComponent::Elapsed(int since) {
  // Counts fixed steps, not wall-clock time: 50 steps of 0.02 s are 1 second. Callers must replace
  // a start tick of -1 before they ask.
  return static_cast<float>(GameManager::fixedTickCount - since) * engine::Engine::FixedDeltaTime();
}

int BaseAIComponent::DecisionGap(int refreshFrame) const {
  // typeid(*this) yields the class of the actual object, so the warning names the derived AI and
  // not this base.
  if (refreshFrame == std::numeric_limits<int>::max())
    engine::Log::Warning(engine::PlainTypeName(typeid(*this)) +
                         ": the part's refreshFrame is empty; its AI never decides a new state");
  return refreshFrame;
}
