#pragma once
// The skill of a weapon, assist weapon or wheel: a sub-component of the part's
// AI that owns the skill's impacts, traps, buffs, calculation steps and hit
// handlers as its own sub-components. It recognises its holder, hands the
// skill's cooldowns to the AI and runs the skill's timed stage (preheat, sing,
// guide or moment) when the AI advances it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vehicle/BaseComponent.h"

struct Skill_SkillBase;
struct Component_WeaponLib;
struct Component_AssitWeaponLib;
struct Component_WheelLib;
class BaseVehicleComponent;
class BaseAIComponent;
class RoomVehicleEntity;
class BaseSubView;
class BattleSystem;
class ImpactBase;
class TrapBase;
class CalResultCom;
class ColliderHandleCom;

class SkillComponent : public BaseComponent {
 public:
  /// The kind of part that holds the skill.
  enum class WeaponType : int { None = 0, Weapon = 1, Assist = 2, Wheel = 3 };
  /// The values of an impact row's impactLogicType.
  enum class ImpactLogicType : int { Bullets = 1, Collider = 2, RayCast = 3, Filter = 4, Shell = 5 };
  /// Contact hit kinds (the hit handler's own type has the same values).
  enum class CrashType : int { Invaild = 0, Continue = 1, Once = 2 };
  /// The values of a buff row's buffLogicID.
  enum class BuffLogicType : int { Force = 1, AttrModify = 2, Empty = 3, Invincible = 4 };

  /// A part row's contact columns, carried from AddColliderHandle to HandleLibInfo.
  struct LibInfo {
    std::string buffIDEnter, trapIDEnter, calcIDEnter;
    std::int32_t filterIDEnter = 0;
    float checkCD = 0;
    float skillCD = 0;
    std::string buffIDCrash, trapIDCrash, calcIDCrash;
    std::int32_t filterIDCrash = 0;
    std::string crashEffect;
    std::string crashEffectPosition;
  };

  /// Holder detection, the skill row, the AI's cooldowns.
  void Init() override;
  void Update() override {}
  void FixedUpdate() override {}
  /// Ends every object of the skill.
  void OnDestroy() override;

  /// The skill row (when isReleaseType is 1) and the AI's cooldowns.
  void InitSkill(int isReleaseType, int isCheckEnter, int isCheckCrash, int skillID);
  /// One contact hit handler from the part's row, registered on the part's trigger listener.
  void AddColliderHandle(CrashType type);
  void HandleLibInfo(const std::shared_ptr<ColliderHandleCom>& colHandleCom, CrashType type, const LibInfo& libInfo);
  /// Runs one step of the stage of the row's skillLogicType; nothing without a row.
  void HandleStage();
  void PreHeatStage();
  void SingStage();
  void GuideStage();
  void MomentStage();
  /// Restarts the preheat, sing and guide clocks at the current step, then shows the release effect.
  void ResetStartTime();
  /// Shows the release effect on the part's rotation mesh root; the effect held before is destroyed.
  void PlayStageEffect();

  /// Makes (once per id) or reuses the impact of that id and fires it; an id without a row does nothing.
  void CalculateImpact(int impactID);
  /// Admits and applies a new buff of that id to the car; without a car, logged.
  void CalculateBuff(int buffID, bool useBodyRig, RoomVehicleEntity* rve, engine::GameObject* go,
                     std::optional<engine::Vector3> point);
  /// Makes (once per id) or reuses the trap of that id and lays it at the object.
  void CalculateTrap(int trapID, RoomVehicleEntity* rve, engine::GameObject* go);
  /// Makes (once per id) or reuses the calculation step of that id and runs it on the car;
  /// nothing once the fight has ended.
  void CalculateResult(int resultID, RoomVehicleEntity* rve, bool useBodyRig);

  /// Ends every object of the skill (its sub-components); they are no longer ticked.
  void RemoveEffect();

  /// The battle car that owns the skill (none for a skill without a car).
  std::weak_ptr<RoomVehicleEntity> vehicleEntity;
  /// No part holds the skill.
  bool _isOtherHolder = false;
  std::int32_t _preheatImpactID = 0;
  std::int32_t _preheatGapIndex = 0;
  std::int32_t _singImpactID = 0;
  std::int32_t _singGapIndex = 0;
  std::int32_t _guideGapIndex = 0;
  /// Physics steps of the current run's start and of the last gap impact; -1 before the first.
  std::int32_t _startPreheatTick = -1;
  std::int32_t _startPreheatGapTick = -1;
  std::int32_t _startSingTick = -1;
  std::int32_t _startSingGapTick = -1;
  std::int32_t _startGuideTick = -1;
  std::int32_t _startGuideGapTick = -1;
  /// The row's impact ids, parsed on the first run.
  std::optional<std::vector<std::int32_t>> _impactIDs;
  /// Stage durations, seconds; -1 before the first run.
  float _preheatTime = -1;
  float _singTime = -1;
  float _guideTime = -1;
  /// Gap lists, seconds.
  std::vector<float> _preheatGapTime;
  std::vector<float> _singGapTime;
  std::vector<float> _guideGapTime;
  WeaponType _weaponType = WeaponType::None;
  const Skill_SkillBase* _skillBase = nullptr;
  /// The part that holds the skill and its AI (the skill's parent component); not owned.
  std::weak_ptr<BaseVehicleComponent> _attachCom;
  std::weak_ptr<BaseAIComponent> _attachAICom;
  const Component_WeaponLib* _weaponLib = nullptr;
  const Component_AssitWeaponLib* _assistLib = nullptr;
  const Component_WheelLib* _wheelLib = nullptr;
  /// The release effect of the current run.
  engine::Handle<engine::GameObject> _effectGo;

  /// The fight (looked up on first need).
  std::weak_ptr<BattleSystem> _battleSystem;
  /// The objects made by id, kept for the skill's life.
  std::map<std::int32_t, std::shared_ptr<ImpactBase>> _impactDic;
  std::map<std::int32_t, std::shared_ptr<TrapBase>> _trapDic;
  std::map<std::int32_t, std::shared_ptr<CalResultCom>> _resultDic;

 private:
  // One step of a preheat or sing run on its own fields.
  struct TimedStage {
    std::int32_t& startTick;
    std::int32_t& startGapTick;
    float& time;
    std::vector<float>& gaps;
    std::int32_t& gapImpact;
    std::int32_t& gapIndex;
  };
  void RunTimedStage(TimedStage s);
  BaseSubView* PartView() const;
  void ParseImpactIDs();
  void EndRun();
  void DestroyEffect();
  /// True once the fight this skill works in has ended.
  bool FightOver();
  static float Since(std::int32_t tick);
};
