/*
 * Turns a part's table row into running skill effects. Init walks from the skill to its AI and on
 * to the part, picks the part's row, and lets InitSkill load the skill row and build the contact
 * handlers. HandleStage then advances one stage by a step per call; the stages keep their progress
 * in tick fields, fire impacts through CalculateImpact and finish in EndRun, which starts the AI's
 * cooldown. Impacts, traps and calculation steps are made on first use and kept by id, while a
 * buff is made anew for each admitted call. ResetStartTime starts the next run.
 */
#include "skill/SkillComponent.h"

#include <limits>

#include "ai/AssistAIComponent.h"
#include "ai/BaseAIComponent.h"
#include "ai/WeaponAIComponent.h"
#include "ai/WheelAIComponent.h"
#include "battle/BattleSystem.h"
#include "battle/RoomVehicleEntity.h"
#include "engine/resources/Assets.h"
#include "framework/data/ZmResources.h"
#include "skill/CalResultCom.h"
#include "skill/ColliderHandleCom.h"
#include "skill/AttrModifyBuffCom.h"
#include "skill/BulletImpactCom.h"
#include "skill/ColliderImpactCom.h"
#include "skill/ColliderTrapCom.h"
#include "skill/EmptyBuffCom.h"
#include "skill/FilterImpactCom.h"
#include "skill/ForceBuffCom.h"
#include "skill/InvincibleBuffCom.h"
#include "skill/ShellImpactCom.h"
#include "skill/RaycastImpactCom.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "framework/core/GameManager.h"
#include "framework/core/UtilsSystem.h"
#include "tables/skill/SkillTables.h"
#include "tables/vehicle_parts/VehiclePartTables.h"
#include "vehicle/AssistComponent.h"
#include "vehicle/WeaponComponent.h"
#include "vehicle/WheelComponent.h"
#include "framework/data/ZmCells.h"

namespace {

constexpr float kNever = std::numeric_limits<float>::max();

// Turns a cooldown cell of -1 into the largest float, a wait that no elapsed time reaches. Other
// values pass unchanged, so 0 stays a cooldown of no length.
float NeverForMinusOne(float seconds) { return seconds == -1.0f ? kNever : seconds; }

// Numbers separated by ","; a piece that is no number is logged and left out.
std::vector<float> FloatList(const std::string& text, const char* what, int skillID) {
  std::vector<float> out;
  // "-1" and an empty cell both mean no list and give no warning. Otherwise the good pieces keep
  // their order: "0.5,x,2" gives 0.5 and 2, with one warning for x.
  if (text == "-1" || text.empty()) return out;
  for (std::string_view piece : ZmSplit(text, ',')) {
    float v = 0;
    if (!ZmParseFloat(piece, v))
      engine::Log::Warning("Skill " + std::to_string(skillID) + ": " + what + " \"" + text + "\" holds \"" +
                           std::string(piece) + "\", which is no number; it is left out");
    else
      out.push_back(v);
  }
  return out;
}

// Takes the first number of the cell, so "3,5" reads as 3. A cell without any number gives 0,
// which callers cannot tell from a written 0.
float FloatCell(const std::string& text, const char* what, int skillID) {
  const std::vector<float> v = FloatList(text, what, skillID);
  return v.empty() ? 0.0f : v.front();
}

}  // namespace

void SkillComponent::Init() {
  if (auto car = std::dynamic_pointer_cast<RoomVehicleEntity>(entity.lock())) vehicleEntity = car;
  auto ai = std::dynamic_pointer_cast<BaseAIComponent>(parentComponent.lock());
  // Without an AI there is no part to credit. The skill still works for calls by id, but buffs,
  // traps and results then carry no attacker part.
  if (!ai) {
    _weaponType = WeaponType::None;
    _isOtherHolder = true;
    return;
  }
  _attachAICom = ai;
  auto part = std::dynamic_pointer_cast<BaseVehicleComponent>(ai->parentComponent.lock());
  _attachCom = part;
  int isReleaseType = 0, isCheckEnter = 0, isCheckCrash = 0, skillID = 0;
  // The four skill columns, named alike in the weapon, assist-weapon and wheel tables.
  auto read = [&](const auto* lib) {
    // A missing row leaves the four values at 0, and InitSkill then loads no skill and adds no
    // handler.
    if (!lib) return;
    isReleaseType = lib->isReleaseType;
    isCheckEnter = lib->isCheckEnter;
    isCheckCrash = lib->isCheckCrash;
    skillID = lib->skillID;
  };
  // The AI's type decides the kind of part, and the matching row pointer is set in the same step.
  // At most one of the three row pointers is set, which AddColliderHandle relies on to choose its
  // columns.
  if (dynamic_cast<WeaponAIComponent*>(ai.get())) {
    _weaponType = WeaponType::Weapon;
    auto weapon = std::dynamic_pointer_cast<WeaponComponent>(part);
    read(_weaponLib = weapon ? weapon->m_WeaponLib : nullptr);
  } else if (dynamic_cast<AssistAIComponent*>(ai.get())) {
    _weaponType = WeaponType::Assist;
    auto assist = std::dynamic_pointer_cast<AssistComponent>(part);
    read(_assistLib = assist ? assist->m_AssitLib : nullptr);
  } else if (dynamic_cast<WheelAIComponent*>(ai.get())) {
    _weaponType = WeaponType::Wheel;
    auto wheel = std::dynamic_pointer_cast<WheelComponent>(part);
    read(_wheelLib = wheel ? wheel->wheelLib : nullptr);
  } else {
    _weaponType = WeaponType::None;
    _isOtherHolder = true;
    return;
  }
  if (part) part->weaponType = _weaponType;
  InitSkill(isReleaseType, isCheckEnter, isCheckCrash, skillID);
}

void SkillComponent::InitSkill(int isReleaseType, int isCheckEnter, int isCheckCrash, int skillID) {
  auto ai = _attachAICom.lock();
  // Only a release type of 1 loads the skill row. For other values _skillBase stays null, and
  // HandleStage and PlayStageEffect return at once, leaving a skill that works by contact alone.
  if (isReleaseType == 1) {
    _skillBase = Skill_SkillBaseManager::Instance().getSkill_SkillBase(
        skillID, Skill_SkillBaseManager::Skill_SkillBaseType::skillID);
    if (_skillBase && ai) {
      ai->skillGapTime = NeverForMinusOne(_skillBase->skillCD);
      ai->skillInitGapTime = NeverForMinusOne(_skillBase->initSkillCD);
    }
  }
  // The two contact checks are independent: a row with both set gets two handlers, each with its
  // own cooldown and id lists.
  if (isCheckEnter == 1) AddColliderHandle(CrashType::Once);
  if (isCheckCrash == 1) AddColliderHandle(CrashType::Continue);
}

namespace {
// The contact columns, named alike in the weapon, assist-weapon and wheel tables.
template <class Lib>
SkillComponent::LibInfo ContactColumns(const Lib& lib, SkillComponent::CrashType type) {
  SkillComponent::LibInfo info;
  info.buffIDEnter = lib.callBuffIDEnter;
  info.trapIDEnter = lib.callTrapIDEnter;
  info.calcIDEnter = lib.calcIDEnter;
  info.filterIDEnter = lib.filterIDEnter;
  info.checkCD = lib.checkCD;
  // The cooldown is the one column picked by contact type here. The enter and crash id columns are
  // both copied, and HandleLibInfo chooses between them.
  info.skillCD = type == SkillComponent::CrashType::Once ? lib.colliderActiveCDEnter : lib.colliderActiveCDCrash;
  info.buffIDCrash = lib.callBuffIDCrash;
  info.trapIDCrash = lib.callTrapIDCrash;
  info.calcIDCrash = lib.calcIDCrash;
  info.filterIDCrash = lib.filterIDCrash;
  const PrefabPath* effect = PrefabPathManager::Instance().getPrefabPath(lib.crashEffect, PrefabPathManager::PrefabPathType::id);
  // A missing prefab row gives "-1", the same mark as no effect, so HandleLibInfo needs just one
  // test.
  info.crashEffect = effect ? effect->path : "-1";
  info.crashEffectPosition = lib.crashEffectPosition;
  return info;
}

std::shared_ptr<engine::TemplateAsset> HitEffect(int pathId) {
  const PrefabPath* row = PrefabPathManager::Instance().getPrefabPath(pathId, PrefabPathManager::PrefabPathType::id);
  return row && row->path != "-1" ? ZmResources::Load<engine::TemplateAsset>(row->path) : nullptr;
}

// The result holds a list even when the text does not parse: the ids read before the bad piece are
// kept, and the caller gets no sign of failure beyond the log.
std::optional<std::vector<std::int32_t>> Ids(const std::string& text) {
  std::vector<std::int32_t> ids;
  if (!UtilsSystem::ParseStr2IntList(text, ids, ','))
    engine::Log::Warning("Contact id list \"" + text + "\" holds a piece that is no whole number; the ids after it are left out");
  return ids;
}
}  // namespace

// Fills in what depends on the kind of part, then leaves the shared columns and the attaching to
// HandleLibInfo. Mesh and tween names come from weapon rows only, the ray switch from assist rows
// only.
void SkillComponent::AddColliderHandle(CrashType type) {
  auto handle = std::make_shared<ColliderHandleCom>();
  handle->isRay = true;
  handle->isColdWeapon = true;
  handle->rayCastLength = 10;
  handle->crashType = type;
  handle->skillCom = std::static_pointer_cast<SkillComponent>(shared_from_this());
  handle->subView = PartView();
  LibInfo info;
  int hitEffect = 0;
  if (_weaponLib) {
    hitEffect = _weaponLib->hitEffect;
    handle->tweenPath = _weaponLib->meshName;
    handle->tweenInName = _weaponLib->cartoon1;
    handle->tweenOutName = _weaponLib->cartoon2;
    info = ContactColumns(*_weaponLib, type);
  } else if (_assistLib) {
    hitEffect = _assistLib->hitEffect;
    handle->isNeedRay = _assistLib->whetherRay == 1;
    info = ContactColumns(*_assistLib, type);
  } else if (_wheelLib) {
    hitEffect = _wheelLib->hitEffect;
    info = ContactColumns(*_wheelLib, type);
  } else {
    // Without a part row the new handler is dropped before it is attached or listens to anything.
    return;
  }
  handle->hitEffectGo = HitEffect(hitEffect);
  HandleLibInfo(handle, type, info);
}

void SkillComponent::HandleLibInfo(const std::shared_ptr<ColliderHandleCom>& handle, CrashType type,
                                   const LibInfo& info) {
  const bool once = type == CrashType::Once;
  // The check interval applies to continued contact only; a Once handler gets 0 whatever checkCD
  // says.
  handle->gapTime = once ? 0 : info.checkCD;
  if (once) handle->useBodyRig = true;
  handle->buffIDs = Ids(once ? info.buffIDEnter : info.buffIDCrash);
  handle->trapIDs = Ids(once ? info.trapIDEnter : info.trapIDCrash);
  handle->resultIDs = Ids(once ? info.calcIDEnter : info.calcIDCrash);
  handle->filterID = once ? info.filterIDEnter : info.filterIDCrash;
  handle->coldWeaponCD = info.skillCD;
  BaseSubView* view = handle->subView.Get();
  if (info.crashEffect != "-1" && view) {
    // The crash effect is loaded once, under the part's view, and kept inactive on the handler.
    // Without a view it is not loaded, as it would have no parent to be placed against.
    if (engine::GameObject* effect = DynamicLoadObject(info.crashEffect, &view->transform(), std::nullopt, true)) {
      effect->transform().SetLocalPosition(GetVectorFromString(info.crashEffectPosition));
      effect->SetActive(false);
      handle->effectGo = effect;
    }
  }
  auto part = _attachCom.lock();
  // A part without a trigger listener still gets its handler attached, but no enter or exit event
  // is registered for it here.
  if (engine::GameObject* listener = part ? part->m_TriggerListenerTrans.Get() : nullptr) {
    handle->AddTriggerEnter(listener);
    handle->AddTriggerExit(listener);
  }
  AddSubComponent(handle);
}

void SkillComponent::HandleStage() {
  if (!_skillBase) return;
  switch (_skillBase->skillLogicType) {
    case 1: PreHeatStage(); break;
    case 2: SingStage(); break;
    case 3: GuideStage(); break;
    case 4: MomentStage(); break;
    default: break;
  }
}

// Seconds from the given physics step to the current one. Counting steps keeps the stages in line
// with the simulation: with a step of 0.25 s, tick 100 seen from tick 104 is 1 s ago.
float SkillComponent::Since(std::int32_t tick) {
  return engine::Engine::FixedDeltaTime() * static_cast<float>(GameManager::fixedTickCount - tick);
}

// Leaves _impactIDs holding a list in every case, empty when there is no row or no text. The
// stages dereference it without a test, so this must have run before they reach their impacts.
void SkillComponent::ParseImpactIDs() {
  std::vector<std::int32_t> ids;
  if (_skillBase && !_skillBase->impactID.empty() && !UtilsSystem::ParseStr2IntList(_skillBase->impactID, ids, ','))
    engine::Log::Warning("Skill " + std::to_string(_skillBase->skillID) + ": impactID \"" + _skillBase->impactID +
                         "\" holds a piece that is no whole number; the ids after it are left out");
  _impactIDs = std::move(ids);
}

// Ends the run's visuals and lets the AI start its cooldown. The start ticks are left as they are,
// so a preheat or sing stage stepped again without ResetStartTime finds its time still passed and
// fires its impacts once more.
void SkillComponent::EndRun() {
  DestroyEffect();
  if (auto ai = _attachAICom.lock()) ai->beginCD = true;
}

// Shared body of preheat and sing: gap impacts while the time runs, then the row's own impacts
// once at the end. The struct holds references, so although it is passed by value, the writes land
// in the component's fields and last to the next step.
void SkillComponent::RunTimedStage(TimedStage s) {
  const int id = _skillBase->skillID;
  // The cells are parsed on the first run only; a start tick other than -1 means the fields are
  // already filled.
  if (s.startTick == -1) {
    PlayStageEffect();
    s.startTick = GameManager::fixedTickCount;
    s.time = FloatCell(_skillBase->skillLogicArgv1, "skillLogicArgv1", id);
    s.gaps = FloatList(_skillBase->skillLogicArgv5, "skillLogicArgv5", id);
    std::vector<int> gapImpact;
    s.gapImpact = UtilsSystem::ParseStr2IntList(_skillBase->skillLogicArgv6, gapImpact, ',') && !gapImpact.empty()
                      ? gapImpact.front()
                      : -1;
    s.gapIndex = 0;
    ParseImpactIDs();
  }
  // The comparison is strict: with a step of 0.25 s and a time of 1 s, the fourth step after the
  // start gives exactly 1 and does not end the run, the fifth does. The end is tested before the
  // gaps, so the last step fires no gap impact.
  if (s.time < Since(s.startTick)) {
    for (std::int32_t impact : *_impactIDs) CalculateImpact(impact);
    EndRun();
    return;
  }
  // Without gaps there are no gap impacts.
  if (s.gaps.empty()) return;
  if (s.gaps[static_cast<std::size_t>(s.gapIndex)] < Since(s.startGapTick)) {
    s.startGapTick = GameManager::fixedTickCount;
    // The index stops at the last gap, which then repeats: gaps "1,2" wait 1 s, then 2 s, then 2 s
    // again. This also keeps the index inside the list.
    if (static_cast<std::size_t>(s.gapIndex) + 1 < s.gaps.size()) ++s.gapIndex;
    CalculateImpact(s.gapImpact);
  }
}

void SkillComponent::PreHeatStage() {
  // The order must match the members of TimedStage. Several neighbours share a type, so a swap
  // would compile and mix up the clocks.
  RunTimedStage({_startPreheatTick, _startPreheatGapTick, _preheatTime, _preheatGapTime, _preheatImpactID,
                 _preheatGapIndex});
}

void SkillComponent::SingStage() {
  RunTimedStage({_startSingTick, _startSingGapTick, _singTime, _singGapTime, _singImpactID, _singGapIndex});
}

// Unlike preheat and sing, guiding fires the row's impacts at each gap and none at the end. A row
// without gaps therefore only shows its effect and waits out the time.
void SkillComponent::GuideStage() {
  const int id = _skillBase->skillID;
  if (_startGuideTick == -1) {
    PlayStageEffect();
    _startGuideTick = GameManager::fixedTickCount;
    _guideTime = FloatCell(_skillBase->skillLogicArgv1, "skillLogicArgv1", id);
    _guideGapTime = FloatList(_skillBase->skillLogicArgv2, "skillLogicArgv2", id);
    _guideGapIndex = 0;
    ParseImpactIDs();
  }
  // Reaching the time is enough here, so a guide time of 0 ends in its first step without an
  // impact.
  if (Since(_startGuideTick) >= _guideTime) {
    EndRun();
    return;
  }
  if (_guideGapTime.empty()) return;
  if (_guideGapTime[static_cast<std::size_t>(_guideGapIndex)] < Since(_startGuideGapTick)) {
    _startGuideGapTick = GameManager::fixedTickCount;
    if (static_cast<std::size_t>(_guideGapIndex) + 1 < _guideGapTime.size()) ++_guideGapIndex;
    for (std::int32_t impact : *_impactIDs) CalculateImpact(impact);
  }
}

void SkillComponent::MomentStage() {
  // The unset id list marks the first run. Later runs skip this block and get their release effect
  // from ResetStartTime.
  if (!_impactIDs) {
    PlayStageEffect();
    ParseImpactIDs();
  }
  for (std::int32_t impact : *_impactIDs) CalculateImpact(impact);
  EndRun();
}

// Sets the three clocks whichever stage the row uses, since only the one named by skillLogicType
// is read.
void SkillComponent::ResetStartTime() {
  _startPreheatTick = _startSingTick = _startGuideTick = GameManager::fixedTickCount;
  PlayStageEffect();
}

void SkillComponent::DestroyEffect() {
  if (engine::GameObject* go = _effectGo.Get()) engine::GameObject::Destroy(go);
  _effectGo = {};
}

void SkillComponent::PlayStageEffect() {
  if (!_skillBase || _skillBase->releaseEffect == "-1") return;
  // One release effect per run: the one held from before would otherwise stay for the whole fight.
  DestroyEffect();
  engine::GameObject* go = DynamicLoadObject(_skillBase->releaseEffect, nullptr, std::nullopt, true);
  if (!go) return;
  _effectGo = go;
  auto part = _attachCom.lock();
  // The position is set after parenting because the cell is an offset from the mesh root. Without
  // a root the effect stays where it was loaded, but is still held and destroyed with the run.
  if (engine::Transform* root = part ? part->GetRotationMeshRoot() : nullptr) {
    go->transform().SetParent(root, true);
    go->transform().SetLocalPosition(GetVectorFromString(_skillBase->releaseEffectPosition));
  }
}

BaseSubView* SkillComponent::PartView() const {
  auto part = _attachCom.lock();
  return part ? part->GetSubView() : nullptr;
}

void SkillComponent::CalculateImpact(int impactID) {
  const Skill_SkillImpact* row = Skill_SkillImpactManager::Instance().getSkill_SkillImpact(
      impactID, Skill_SkillImpactManager::Skill_SkillImpactType::impactID);
  if (!row) return;
  // The row is parsed only when the impact is first made; later calls go straight to
  // GenerateImpact on the same object, which keeps its state between firings.
  if (!_impactDic.count(impactID)) {
    std::shared_ptr<ImpactBase> impact;
    switch (static_cast<ImpactLogicType>(row->impactLogicType)) {
      case ImpactLogicType::Bullets: impact = std::make_shared<BulletImpactCom>(); break;
      case ImpactLogicType::Collider: impact = std::make_shared<ColliderImpactCom>(); break;
      case ImpactLogicType::RayCast: impact = std::make_shared<RaycastImpactCom>(); break;
      case ImpactLogicType::Shell: impact = std::make_shared<ShellImpactCom>(); break;
      case ImpactLogicType::Filter: impact = std::make_shared<FilterImpactCom>(); break;
      default: break;
    }
    if (!impact) return;
    impact->attackerCom = _attachCom;
    impact->subView = PartView();
    impact->skillCom = std::static_pointer_cast<SkillComponent>(shared_from_this());
    // A row that does not parse makes no impact: nothing stays attached for the next firing to add to.
    AddSubComponent(impact);
    // On failure the impact is detached and not stored, so the next call with this id builds and
    // parses it again.
    if (!impact->AnalyzeData(*row)) {
      RemoveSubComponent(impact);
      return;
    }
    _impactDic[row->impactID] = impact;
  }
  _impactDic[impactID]->GenerateImpact();
}

void SkillComponent::CalculateBuff(int buffID, bool useBodyRig, RoomVehicleEntity* rve, engine::GameObject* go,
                                   std::optional<engine::Vector3> point) {
  const Skill_Buff* row =
      Skill_BuffManager::Instance().getSkill_Buff(buffID, Skill_BuffManager::Skill_BuffType::buffID);
  if (!row) return;
  if (!rve) {
    engine::Log::Error("无法添加buff， rve不存在");
    return;
  }
  // A contact after the fight's end (a part whose skill no longer ticks) would leave its buff,
  // and an attribute buff's change to the shared part attributes, for good.
  if (FightOver()) return;
  auto part = _isOtherHolder ? nullptr : _attachCom.lock();
  // The car decides on admission before anything is built, so a refused buff leaves no object
  // behind.
  if (!rve->HandleBuffLogic(*row, part.get(), useBodyRig, go)) return;
  std::shared_ptr<BuffBase> buff;
  switch (static_cast<BuffLogicType>(row->buffLogicID)) {
    case BuffLogicType::Force: buff = std::make_shared<ForceBuffCom>(); break;
    case BuffLogicType::AttrModify: buff = std::make_shared<AttrModifyBuffCom>(); break;
    case BuffLogicType::Empty: buff = std::make_shared<EmptyBuffCom>(); break;
    case BuffLogicType::Invincible: buff = std::make_shared<InvincibleBuffCom>(); break;
    default: return;
  }
  // The car comes in as a raw pointer; its own weak pointer gives shared access without a second
  // owner count.
  buff->attackedEntity = std::static_pointer_cast<RoomVehicleEntity>(rve->weak_from_this().lock());
  buff->AnalyzeData(*row);
  AddSubComponent(buff);
  if (part) {
    buff->attackerCom = part;
    buff->attackerSubView = PartView();
  }
  buff->skillCom = std::static_pointer_cast<SkillComponent>(shared_from_this());
  // The buff takes effect first and is listed on the car afterwards, so the car's list does not
  // yet hold it while HandleBuff runs.
  buff->HandleBuff(useBodyRig, go, point);
  rve->AddNewBuff(buff);
}

void SkillComponent::CalculateTrap(int trapID, RoomVehicleEntity* rve, engine::GameObject* go) {
  const Skill_Trap* row = Skill_TrapManager::Instance().getSkill_Trap(trapID, Skill_TrapManager::Skill_TrapType::trapID);
  if (!row) return;
  // This reference points into the map. A new id creates an empty slot, filled below, and map
  // references stay valid if other ids are added meanwhile.
  auto& trap = _trapDic[row->trapID];
  if (!trap) {
    auto made = std::make_shared<ColliderTrapCom>();
    if (rve) made->attackedEntity = std::static_pointer_cast<RoomVehicleEntity>(rve->weak_from_this().lock());
    if (!_isOtherHolder) {
      made->attackerCom = _attachCom;
      made->attackerSubView = PartView();
    }
    made->skillCom = std::static_pointer_cast<SkillComponent>(shared_from_this());
    AddSubComponent(made);
    made->AnalyzeData(*row);
    trap = made;
  }
  trap->AddTrap(go);
}

bool SkillComponent::FightOver() {
  // The fight is looked up again only while no live one is held. With no battle system the answer
  // is false, so skills outside a fight are not blocked.
  if (_battleSystem.expired()) _battleSystem = std::dynamic_pointer_cast<BattleSystem>(system.lock());
  auto battle = _battleSystem.lock();
  return battle && battle->status == BattleSystem::Status::End;
}

void SkillComponent::CalculateResult(int resultID, RoomVehicleEntity* rve, bool useBodyRig) {
  // Tested before the row lookup, so a hit landing after the end neither changes a car nor creates
  // a step.
  if (FightOver()) return;
  const Skill_Calculate* row =
      Skill_CalculateManager::Instance().getSkill_Calculate(resultID, Skill_CalculateManager::Skill_CalculateType::dcID);
  if (!row) return;
  auto& step = _resultDic[row->dcID];
  if (!step) {
    step = std::make_shared<CalResultCom>();
    if (_isOtherHolder) {
      step->isOtherHolder = true;
    } else {
      step->attackerCom = _attachCom;
      step->attackerSubView = PartView();
    }
    step->AnalyzeData(*row);
    AddSubComponent(step);
  }
  step->CalculateResult(rve, useBodyRig);
}

void SkillComponent::RemoveEffect() {
  // Impacts stop their effects while still attached; only then are the sub-components removed.
  for (auto& [id, impact] : _impactDic) impact->StopEffect();
  DestroyEffect();
  RemoveAllSubComponent();
}

void SkillComponent::OnDestroy() {
  for (auto& [id, impact] : _impactDic) impact->OnDestroy();
  // The release effect ends with the skill.
  DestroyEffect();
}
