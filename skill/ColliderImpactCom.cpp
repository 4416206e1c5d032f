#include "skill/ColliderImpactCom.h"

#include "engine/physics/Collider.h"
#include "engine/render/Render.h"
#include "engine/resources/Assets.h"
#include "framework/data/ZmResources.h"
#include "skill/ColliderHandleCom.h"
#include "tables/meta/MetaTables.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/BaseSubView.h"
#include "vehicle/BaseVehicleComponent.h"

bool ColliderImpactCom::AnalyzeData(const Skill_SkillImpact& impact) {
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
  if (!AnalyzeCollider(handle)) {
    engine::GameObject::Destroy(effect);
    return false;
  }
  _effectGo = effect;
  engine::GameObject* box = engine::GameObject::Create("Collider_" + std::to_string(impact.impactID));
  box->AddComponent<engine::BoxCollider>()->SetTrigger(true);
  _colliderGo = box;
  _colliderHandleCom = handle;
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
  handle->AddTriggerEnter(box);
  handle->AddTriggerExit(box);
  return true;
}

void ColliderImpactCom::GenerateImpact() {
  engine::GameObject* effect = _effectGo.Get();
  engine::GameObject* box = _colliderGo.Get();
  auto part = attackerCom.lock();
  if (!effect || !box || !part || !skillImpact) return;
  effect->SetActive(true);
  effect->transform().SetParent(part->GetRotationMeshRoot(), true);
  effect->transform().SetLocalPosition(_bulletStartPos);
  effect->transform().SetLocalEulerAngles(_bulletStartRotate);
  effect->transform().SetLocalScale(_bulletStartScale);
  box->SetActive(true);
  box->transform().SetParent(part->GetRotationColliderRoot(), true);
  box->transform().SetLocalPosition(_laserStartPos);
  box->transform().SetLocalEulerAngles(_laserStartRotate);
  box->transform().SetLocalScale(_laserStartScale);
  _colliderHandleCom->attackCountDic.clear();
  _colliderHandleCom->startPos = effect->transform().Position();
  _colliderHandleCom->endPos = box->transform().Position();
  PlayColliderTween(box);
  PlayEffectTween(effect);
  BaseSubView* view = subView.Get();
  if (view && skillImpact->id == 1) view->PlaySound(static_cast<int>(Sound::SoundRowType::Sound_Weapon_01_Fire));
  if (view && skillImpact->id == 2) view->PlaySound(static_cast<int>(Sound::SoundRowType::Sound_Weapon_05_Fire));
  if (_fireEffectPath != "-1" && view) {
    if (engine::GameObject* fire = DynamicLoadObject(_fireEffectPath, nullptr, std::nullopt, true)) {
      fire->transform().SetParent(&view->transform(), true);
      fire->transform().SetLocalPosition(_fireEffectPos);
      fire->transform().SetLocalRotation(engine::Quaternion::Identity());
      if (auto* particles = fire->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
  }
}

void ColliderImpactCom::PlayColliderTween(engine::GameObject* go) {
  const engine::Handle<engine::GameObject> handle(go);
  if (skillImpact->duration > 0) {
    PlayTween(_laserStartPos, _laserEndPos, go, skillImpact->duration, TweenType::Position);
    PlayTween(_laserStartRotate, _laserEndRotate, go, skillImpact->duration, TweenType::Rotation);
    PlayTween(_laserStartScale, _laserEndScale, go, skillImpact->duration, TweenType::Scale);
    InvokeFixed(ObjectDelegate(this, &ColliderImpactCom::SwitchOff), skillImpact->duration, handle);
  }
  if (_laserOverDuration > 0) InvokeFixed(ObjectDelegate(this, &ColliderImpactCom::SwitchOff), _laserOverDuration, handle);
}

void ColliderImpactCom::PlayEffectTween(engine::GameObject* go) {
  if (_bulletDuration <= 0) return;
  PlayTween(_bulletStartPos, _bulletEndPos, go, _bulletDuration, TweenType::Position);
  PlayTween(_bulletStartRotate, _bulletEndRotate, go, _bulletDuration, TweenType::Rotation);
  PlayTween(_bulletStartScale, _bulletEndScale, go, _bulletDuration, TweenType::Scale);
  InvokeFixed(ObjectDelegate(this, &ColliderImpactCom::SwitchOffEffect), _bulletDuration,
              engine::Handle<engine::GameObject>(go));
}

void ColliderImpactCom::SwitchOff(const std::any& value) {
  if (const auto* h = std::any_cast<engine::Handle<engine::GameObject>>(&value))
    if (engine::GameObject* go = h->Get()) go->SetActive(false);
}

void ColliderImpactCom::SwitchOffEffect(const std::any& value) {
  SwitchOff(value);
  if (BaseSubView* view = subView.Get()) view->StopSound();
}

void ColliderImpactCom::StopEffect() {
  for (auto* h : {&_colliderGo, &_effectGo})
    if (engine::GameObject* go = h->Get()) go->SetActive(false);
}

void ColliderImpactCom::OnDestroy() {
  for (auto* h : {&_colliderGo, &_effectGo})
    if (engine::GameObject* go = h->Get()) engine::GameObject::Destroy(go);
}
