/*
 * Runs a shrinking damage zone from one table row. PoisonCircleComing parses the row and starts
 * the warning, a delayed call enters StartZoomInCircle, and HandlePoisonHurt then re-arms itself
 * until the fight ends. Update drives the holographic effect separately, choosing the ramp by
 * _step and measuring from _startTime. Init has to run first, because the damage tests do nothing
 * without the fight it stores.
 */
#include "battle/PoisonCircleEntity.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "battle/BattleSystem.h"
#include "battle/BattlefieldControlSystem.h"
#include "battle/HolographicEffect.h"
#include "battle/RoomVehicleEntity.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/Render.h"
#include "framework/core/GameManager.h"
#include "framework/data/ZmCells.h"
#include "framework/tween/ZmTweenScale.h"
#include "skill/ColliderHandleCom.h"
#include "skill/SkillComponent.h"
#include "state/CacheSystem.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/BodyView.h"

namespace {

using ZoneRow = PoisonCircleEntity::ZoneRow;

// The row's numbers, or the first column that does not parse (durations must be above 0: the
// drawing divides by them; so must the damage gap, or the zone would hurt on every step).
std::optional<int> Read(const Copy_Behavior& b, ZoneRow& row) {
  // Each entry ties a column number to its text and to the field it fills, so the number returned
  // on failure names the bad column. Radii, alphas and the zoom size may be zero or negative.
  // After a failure the row is only partly filled and must not be used.
  const struct {
    int column;
    std::string_view text;
    float& out;
    bool positive;
  } numbers[] = {{0, b.behaviorArg0, row.duration, true},      {9, b.behaviorArg9, row.gap, true},
                 {10, b.behaviorArg10, row.warning, true},     {13, b.behaviorArg13, row.radius, false},
                 {14, b.behaviorArg14, row.startAlpha, false}, {15, b.behaviorArg15, row.endAlpha, false},
                 {16, b.behaviorArg16, row.startRadius, false}, {17, b.behaviorArg17, row.endRadius, false},
                 {18, b.behaviorArg18, row.zoomSize, false}};
  for (const auto& n : numbers) {
    // The finite test is needed beside the sign test: a NaN compares false with 0 and would
    // otherwise pass as a positive duration.
    if (!ZmParseFloat(n.text, n.out) || !std::isfinite(n.out) || (n.positive && n.out <= 0.0f)) return n.column;
  }
  if (!Base::TryParseMultiDimsData(b.behaviorArg8, row.resultIDs)) return 8;
  return std::nullopt;
}

void ReportBadColumn(const Copy_Behavior& b, int column) {
  engine::Log::Error(BattlefieldControlSystem::BehaviorErrorText(b, BattlefieldControlSystem::ArgSuffix(column)));
}

}  // namespace

// Parses into a throwaway row with the same reader as PoisonCircleComing, so both accept the same
// rows.
std::optional<int> PoisonCircleEntity::BadColumn(const Copy_Behavior& behavior) {
  ZoneRow row;
  return Read(behavior, row);
}

void PoisonCircleEntity::Init() { _battleSystem = std::dynamic_pointer_cast<BattleSystem>(system.lock()); }

void PoisonCircleEntity::PoisonCircleComing(const Copy_Behavior& behavior, engine::Camera* ARCamera) {
  ZoneRow row;
  // Parsing goes into a local row, so a bad one leaves the phase, the times and the stored row of
  // a running zone untouched.
  if (auto bad = Read(behavior, row)) {
    ReportBadColumn(behavior, *bad);
    return;
  }
  _step = 1;
  _startTime = engine::Engine::TimeSinceSceneLoad();
  _behavior = behavior;
  _row = std::move(row);
  _warningEffectGo = PlayEffect(nullptr, behavior.behaviorArg11);
  HolographicEffect::CallScan();
  engine::Camera* camera = ARCamera;
  if (!camera) {
    auto cache = CacheSystem();
    camera = cache ? cache->Camera3D() : nullptr;
  }
  _holo = camera ? camera->gameObject()->GetComponent<HolographicEffect>() : nullptr;
  if (!_holo.Get()) engine::Log::Warning("PoisonCircleEntity: the camera has no HolographicEffect; the zone is not drawn");
  InvokeFixed(VoidDelegate(this, &PoisonCircleEntity::StartZoomInCircle), _row.warning);
}

void PoisonCircleEntity::StartZoomInCircle() {
  if (!_behavior) return;  // _row was checked when the row came
  const ZoneRow& row = _row;
  // Update picks its ramp by _step and measures it from _startTime, so the two have to change
  // together.
  _step = 2;
  _startTime = engine::Engine::TimeSinceSceneLoad();
  _gapTime = row.gap;
  _duration = row.duration;
  sceneRadius = row.radius;
  engine::GameObject* zone = PlayEffect(nullptr, _behavior->behaviorArg12);
  _skillCom = std::make_shared<SkillComponent>();
  AddComponent(_skillCom);
  resultIDs = row.resultIDs;
  // A missing id is only reported. It stays in resultIDs and is still passed to CalculateResult at
  // each hit.
  for (std::int32_t id : resultIDs)
    if (!Skill_CalculateManager::Instance().getSkill_Calculate(id, Skill_CalculateManager::Skill_CalculateType::dcID))
      engine::Log::Warning("PoisonCircleEntity: no Skill_Calculate row with dcID " + std::to_string(id) +
                           "; cars outside the zone take nothing from it");
  // DamageRadius counts from this tick, so it is stored before the first test is armed. That test
  // comes one gap after the shrink begins, and it is armed ahead of the zone check so that damage
  // runs without a zone object.
  _startZoomTick = GameManager::fixedTickCount;
  InvokeFixed(VoidDelegate(this, &PoisonCircleEntity::HandlePoisonHurt), _gapTime);
  // "-1" (no zone effect object) only leaves the drawing without an object to scale.
  if (!zone) return;
  // Only x and z go to the row's zoom size; the height scale goes to 1.
  ZmTweenScale* tween = ZmTweenScale::Begin(zone, _duration, {row.zoomSize, 1.0f, row.zoomSize});
  if (!tween) return;
  tween->useFixedUpdate = true;
  tween->ignoreTimeScale = false;
  const engine::Handle<engine::GameObject> zoneGo(zone);
  // The callback keeps a handle instead of the raw pointer, so a zone object that is already gone
  // by then is skipped.
  tween->SetOnFinished(VoidDelegate::FromFunction([zoneGo] {
    if (engine::GameObject* go = zoneGo.Get()) engine::GameObject::Destroy(go);
  }));
  _tweenScale = tween;
}

// With sceneRadius 50, a 20 s shrink and steps of 0.02 s, 500 ticks make 10 s and the radius is 50
// * (1 - 0.5) = 25. Valid only after StartZoomInCircle has set _duration, which is 0 before that.
float PoisonCircleEntity::DamageRadius() const {
  const float elapsed = engine::Engine::FixedDeltaTime() * static_cast<float>(GameManager::fixedTickCount - _startZoomTick);
  return sceneRadius * (1.0f - elapsed / _duration);
}

void PoisonCircleEntity::HandlePoisonHurt() {
  auto battle = _battleSystem.lock();
  // Returning here also skips the re-arming at the bottom, which is what ends the series of tests.
  if (!battle || battle->status == BattleSystem::Status::End) return;
  const float r = DamageRadius();
  const auto& cars = battle->_roomVehicleEntities;
  for (std::size_t i = 0; i < cars.size(); ++i) {
    RoomVehicleEntity* car = cars[i].get();
    BodyView* body = car ? car->bodyView.Get() : nullptr;
    if (!body) continue;  // a car without a body is not on the field
    const engine::Vector3 p = body->transform().Position();
    // Height is ignored: a body at (3, 8, 4) is 5 from the centre, so it is spared at r = 5 and
    // hit at r = 4.9. With a negative r no distance passes, and every car with a body is hit.
    if (std::sqrt(p.x * p.x + p.z * p.z) <= r) continue;
    for (std::int32_t id : resultIDs)
      if (_skillCom) _skillCom->CalculateResult(id, car, false);
  }
  InvokeFixed(VoidDelegate(this, &PoisonCircleEntity::HandlePoisonHurt), _gapTime);
}

void PoisonCircleEntity::Update() {
  auto battle = _battleSystem.lock();
  if (battle && battle->status == BattleSystem::Status::End) {
    if (ZmTweenScale* tween = _tweenScale.Get()) engine::GameObject::Destroy(tween);
    return;
  }
  HolographicEffect* holo = _holo.Get();
  const float now = engine::Engine::TimeSinceSceneLoad();
  if (_step == 1) {
    const float a = (now - _startTime) / _row.warning;
    // Linear ramp: from 0.2 to 0.8, a = 0.5 gives 0.2 - 0.5 * (0.2 - 0.8) = 0.5. From a = 1 on,
    // the last value written stays until the shrink begins.
    if (a < 1.0f && holo) holo->m_ShadowAlpha = _row.startAlpha - a * (_row.startAlpha - _row.endAlpha);
  } else if (_step == 2) {
    const float a = (now - _startTime) / _duration;
    if (a < 1.0f) {
      if (holo) holo->radius = _row.startRadius - a * (_row.startRadius - _row.endRadius);
    } else {
      // Step 3 matches neither branch, so the effect keeps the last radius written.
      _step = 3;
    }
  }
}

void PoisonCircleEntity::AddPoisonSkill() {
  if (!_behavior) return;
  int repeat = 0;
  float gap = 0;
  if (!ZmParseInt(_behavior->behaviorArg5, repeat)) return ReportBadColumn(*_behavior, 5);
  if (!ZmParseFloat(_behavior->behaviorArg9, gap)) return ReportBadColumn(*_behavior, 9);
  int filter = 0;
  if (!ZmParseInt(_behavior->behaviorArg6, filter)) return ReportBadColumn(*_behavior, 6);
  std::vector<std::int32_t> buffs, results;
  if (!TryParseMultiDimsData(_behavior->behaviorArg7, buffs)) return ReportBadColumn(*_behavior, 7);
  if (!TryParseMultiDimsData(_behavior->behaviorArg8, results)) return ReportBadColumn(*_behavior, 8);
  auto skill = std::make_shared<SkillComponent>();
  AddComponent(skill);
  auto handle = std::make_shared<ColliderHandleCom>();
  handle->buffIDs = buffs;
  handle->resultIDs = results;
  handle->filterID = filter;
  handle->skillCom = skill;
  if (repeat == 1) {
    handle->crashType = SkillComponent::CrashType::Continue;
    handle->gapTime = gap;
  } else {
    handle->crashType = SkillComponent::CrashType::Once;
  }
  AddComponent(handle);
}
