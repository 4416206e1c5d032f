/*
 * Reads one impact row into poses, durations and a configured hit handler, and replays the same
 * two objects at every firing. AnalyzeData has to succeed first: GenerateImpact returns at once
 * when an object, the firing part or the row is missing. A firing puts box and effect at their
 * start poses, clears the handler's contact counts, then starts tweens paired with delayed
 * switch-offs. Both objects are held by handles and looked up at each use, so one that has been
 * destroyed is simply skipped.
 */
#include "skill/ColliderImpactCom.h"

#include "engine/physics/Collider.h"
#include "engine/resources/Assets.h"
#include "framework/data/ZmResources.h"
#include "skill/ColliderHandleCom.h"
#include "tables/meta/MetaTables.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/BaseSubView.h"
#include "vehicle/BaseVehicleComponent.h"

bool ColliderImpactCom::AnalyzeData(const Skill_SkillImpact& impact) {
  // Only the address is kept, so the row must outlive this component; each firing reads its id and
  // duration again.
  skillImpact = &impact;
  float gap = 0, rayLength = 0;
  if (!ReadFloat(impact.impactLogicArgv14, _laserOverDuration, "impactLogicArgv14") ||
      !ReadFloat(impact.impactLogicArgv15, gap, "impactLogicArgv15") ||
      !ReadFloat(impact.impactLogicArgv19, rayLength, "impactLogicArgv19") ||
      !ReadFloat(impact.impactLogicArgv23, _bulletDuration, "impactLogicArgv23"))
    return false;
  _laserStartPos = GetVectorFromString(impact.impactLogicArgv1);
  _laserEndPos = GetVectorFromString(impact.impactLogicArgv2);
  _laserStartRotate = GetVectorFromString(impact.impactLogicArgv3);
  _laserEndRotate = GetVectorFromString(impact.impactLogicArgv4);
  _laserStartScale = GetVectorFromString(impact.impactLogicArgv5);
  _laserEndScale = GetVectorFromString(impact.impactLogicArgv6);
  _fireEffectPos = GetVectorFromString(impact.impactLogicArgv16);
  _fireEffectPath = impact.impactLogicArgv17;
  _bulletStartPos = GetVectorFromString(impact.impactLogicArgv20);
  _bulletStartScale = GetVectorFromString(impact.impactLogicArgv21);
  _bulletEndScale = GetVectorFromString(impact.impactLogicArgv22);
  _bulletEndPos = GetVectorFromString(impact.impactLogicArgv24);
  _bulletStartRotate = GetVectorFromString(impact.impactLogicArgv25);
  _bulletEndRotate = GetVectorFromString(impact.impactLogicArgv26);
  // Every cell is read before anything is made, so a bad row leaves nothing behind.
  engine::GameObject* effect = DynamicLoadObject(impact.impactLogicArgv13, nullptr, std::nullopt, true);
  if (!effect) return false;
  auto handle = std::make_shared<ColliderHandleCom>();
  // The effect is not yet in _effectGo, so OnDestroy could not find it; a failure here has to
  // destroy it by hand.
  if (!AnalyzeCollider(handle)) {
    engine::GameObject::Destroy(effect);
    return false;
  }
  _effectGo = effect;
  engine::GameObject* box = engine::GameObject::Create("Collider_" + std::to_string(impact.impactID));
  box->AddComponent<engine::BoxCollider>()->SetTrigger(true);
  _colliderGo = box;
  _colliderHandleCom = handle;
  // A gap of 0.5 repeats the hit every 0.5 s during contact; 0 or a negative gap hits once and
  // leaves gapTime untouched.
  if (gap > 0) {
    handle->crashType = ColliderHandleCom::CrashType::Continue;
    handle->gapTime = gap;
  } else {
    handle->crashType = ColliderHandleCom::CrashType::Once;
  }
  handle->isRay = true;
  handle->isThroughRay = true;
  handle->hitEffectGo = ZmResources::Load<engine::TemplateAsset>(impact.impactLogicArgv18);
  handle->rayCastLength = rayLength;
  // Both directions are needed: without the exits a car would still count as in contact after
  // leaving the box.
  handle->AddTriggerEnter(box);
  handle->AddTriggerExit(box);
  return true;
}

void ColliderImpactCom::GenerateImpact() {
  engine::GameObject* effect = _effectGo.Get();
  engine::GameObject* box = _colliderGo.Get();
  auto part = attackerCom.lock();
  if (!effect || !box || !part || !skillImpact) return;
  Place(effect, part->GetRotationMeshRoot(), _bulletStartPos, _bulletStartRotate, _bulletStartScale);
  Place(box, part->GetRotationColliderRoot(), _laserStartPos, _laserStartRotate, _laserStartScale);
  // A count left from the previous firing would make a car's next entry look like a further
  // contact instead of its first.
  _colliderHandleCom->attackCountDic.clear();
  // These are world positions, so they can only be read once Place has set the parents and local
  // poses.
  _colliderHandleCom->startPos = effect->transform().Position();
  _colliderHandleCom->endPos = box->transform().Position();
  PlayColliderTween(box);
  PlayEffectTween(effect);
  BaseSubView* view = subView.Get();
  // The choice goes by the row's id, not by the impactID that names the box; other ids start no
  // sound here.
  if (view && skillImpact->id == 1) view->PlaySound(static_cast<int>(Sound::SoundRowType::Sound_Weapon_01_Fire));
  if (view && skillImpact->id == 2) view->PlaySound(static_cast<int>(Sound::SoundRowType::Sound_Weapon_05_Fire));
  if (_fireEffectPath != "-1" && view) PlayEffectOnView(_fireEffectPath, _fireEffectPos);
}

// Both delays run from the same moment, so the shorter one ends the box: with duration 2 and
// _laserOverDuration 0.5 it goes off after 0.5 s, a quarter of the sweep's time. With neither
// above 0 it keeps its start pose until StopEffect.
void ColliderImpactCom::PlayColliderTween(engine::GameObject* go) {
  const engine::Handle<engine::GameObject> handle(go);
  if (skillImpact->duration > 0) {
    Sweep(go, skillImpact->duration, {_laserStartPos, _laserEndPos}, {_laserStartRotate, _laserEndRotate},
          {_laserStartScale, _laserEndScale});
    InvokeFixed(ObjectDelegate(this, &ColliderImpactCom::SwitchOff), skillImpact->duration, handle);
  }
  if (_laserOverDuration > 0) InvokeFixed(ObjectDelegate(this, &ColliderImpactCom::SwitchOff), _laserOverDuration, handle);
}

void ColliderImpactCom::PlayEffectTween(engine::GameObject* go) {
  // Without a duration the effect stays at its start pose, and neither its switch-off nor the
  // sound stop is scheduled.
  if (_bulletDuration <= 0) return;
  Sweep(go, _bulletDuration, {_bulletStartPos, _bulletEndPos}, {_bulletStartRotate, _bulletEndRotate},
        {_bulletStartScale, _bulletEndScale});
  InvokeFixed(ObjectDelegate(this, &ColliderImpactCom::SwitchOffEffect), _bulletDuration,
              engine::Handle<engine::GameObject>(go));
}

void ColliderImpactCom::Place(engine::GameObject* go, engine::Transform* parent, const engine::Vector3& position,
                              const engine::Vector3& rotation, const engine::Vector3& scale) {
  go->SetActive(true);
  // The parent comes before the pose: the local values are meant relative to the new parent and
  // overwrite whatever the change of parent did to them.
  go->transform().SetParent(parent, true);
  go->transform().SetLocalPosition(position);
  go->transform().SetLocalEulerAngles(rotation);
  go->transform().SetLocalScale(scale);
}

void ColliderImpactCom::Sweep(engine::GameObject* go, float duration, const Span& position, const Span& rotation,
                              const Span& scale) {
  PlayTween(position.from, position.to, go, duration, TweenType::Position);
  PlayTween(rotation.from, rotation.to, go, duration, TweenType::Rotation);
  PlayTween(scale.from, scale.to, go, duration, TweenType::Scale);
}

void ColliderImpactCom::SwitchOff(const std::any& value) {
  // The pointer form of any_cast yields null for another type instead of throwing.
  if (const auto* h = std::any_cast<engine::Handle<engine::GameObject>>(&value))
    if (engine::GameObject* go = h->Get()) go->SetActive(false);
}

// The sound ends with the effect, not with the box, which may still be sweeping.
void ColliderImpactCom::SwitchOffEffect(const std::any& value) {
  SwitchOff(value);
  if (BaseSubView* view = subView.Get()) view->StopSound();
}

void ColliderImpactCom::StopEffect() {
  // The objects only go inactive, so the next GenerateImpact can use them again.
  for (auto* h : {&_colliderGo, &_effectGo})
    if (engine::GameObject* go = h->Get()) go->SetActive(false);
}

void ColliderImpactCom::OnDestroy() {
  ImpactBase::OnDestroy();
  for (auto* h : {&_colliderGo, &_effectGo})
    if (engine::GameObject* go = h->Get()) engine::GameObject::Destroy(go);
}
