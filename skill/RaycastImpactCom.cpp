/*
 * Reads a ray's flag, length, start and effects from the row into one hit handler, which each
 * firing reuses. A firing replaces the old effects, takes the ray's start from the new muzzle
 * effect and its direction from the car body, then lets the handler cast.
 */
#include "skill/RaycastImpactCom.h"

#include <algorithm>
#include <cctype>

#include "battle/RoomVehicleEntity.h"
#include "engine/log/Log.h"
#include "engine/resources/Assets.h"
#include "framework/data/ZmResources.h"
#include "skill/ColliderHandleCom.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/BaseSubView.h"
#include "vehicle/BaseVehicleComponent.h"
#include "vehicle/BodyView.h"
#include "framework/data/ZmCells.h"

namespace {
// Case does not matter: "True" gives true, while "1" is refused and leaves out unchanged. The
// unsigned char parameter matters, as tolower is undefined for most negative values.
bool ParseFlag(std::string text, bool& out) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  if (text == "true") out = true;
  else if (text == "false") out = false;
  else return false;
  return true;
}
}  // namespace

bool RaycastImpactCom::AnalyzeData(const Skill_SkillImpact& impact) {
  skillImpact = &impact;
  bool through = false;
  float length = 0;
  // Every cell is read before the handler is attached, so a bad row leaves nothing behind.
  if (!ParseFlag(impact.impactLogicArgv1, through) || !ZmParseFloat(impact.impactLogicArgv3, length)) {
    engine::Log::Error("Skill_SkillImpact " + std::to_string(impact.impactID) + ": ray arguments \"" +
                       impact.impactLogicArgv1 + "\" and \"" + impact.impactLogicArgv3 +
                       "\" are not a True/False flag and a length; the impact is not made");
    return false;
  }
  _rayStartPos = GetVectorFromString(impact.impactLogicArgv2);
  _fireEffectPath = impact.impactLogicArgv4;
  _bulletEffectPath = impact.impactLogicArgv5;
  auto handle = std::make_shared<ColliderHandleCom>();
  if (!AnalyzeCollider(handle)) return false;
  _colliderHandleCom = handle;
  // A duration of -1 switches the handler to Once; another value keeps the handler's own default.
  if (impact.duration == -1.0f) handle->crashType = ColliderHandleCom::CrashType::Once;
  handle->isRay = true;
  handle->isThroughRay = through;
  handle->hitEffectGo = ZmResources::Load<engine::TemplateAsset>(impact.impactLogicArgv6);
  handle->rayCastLength = length;
  return true;
}

void RaycastImpactCom::DestroyEffects() {
  for (auto* held : {&fireEffect_, &bulletEffect_})
    if (engine::GameObject* old = held->Get()) engine::GameObject::Destroy(old);
}

void RaycastImpactCom::OnDestroy() {
  ImpactBase::OnDestroy();
  DestroyEffects();
}

void RaycastImpactCom::GenerateImpact() {
  DestroyEffects();
  engine::GameObject* fire = PlayEffectOnView(_fireEffectPath, _rayStartPos);
  engine::GameObject* bullet = PlayEffectOnView(_bulletEffectPath, _rayStartPos);
  // Held before the check below, so a lone effect is still removed by the next firing.
  fireEffect_ = fire;
  bulletEffect_ = bullet;
  if (!fire || !bullet || !_colliderHandleCom) return;
  // The effect was placed in the view's local space, so its world position gives the ray start.
  _colliderHandleCom->startPos = fire->transform().Position();
  auto part = attackerCom.lock();
  auto car = part ? part->roomVehicleEntity.lock() : nullptr;
  // Without a car body the handler keeps the direction it already had.
  if (car && car->bodyView) _colliderHandleCom->direct = car->bodyView->transform().Forward();
  _colliderHandleCom->HandleRayHit();
}
