/*
 * Fires rigid-body bullets as a table row describes them and passes their hits on. AnalyzeData
 * reads the row and prepares one hit handler, which the bullets of this impact share; it must
 * succeed before GenerateImpact can fire. A firing builds the bullet, connects its collisions to
 * the handler, pushes it and may schedule EndBullet. Handles are kept to the bullets in flight, so
 * that the end of the skill can destroy them.
 */
#include "skill/BulletImpactCom.h"

#include "battle/RoomVehicleEntity.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Assets.h"
#include "framework/data/ZmResources.h"
#include "skill/ColliderHandleCom.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/BaseSubView.h"
#include "vehicle/BaseVehicleComponent.h"

// If the entity is no room vehicle the pointer stays empty, and bullets are then fired without a
// camp tag.
void BulletImpactCom::Init() { _vehicleEntity = std::dynamic_pointer_cast<RoomVehicleEntity>(entity.lock()); }

bool BulletImpactCom::AnalyzeData(const Skill_SkillImpact& impact) {
  skillImpact = &impact;
  int destroyFlag = 0, shape = 0;
  if (!ReadInt(impact.impactLogicArgv4, destroyFlag, "impactLogicArgv4") ||
      !ReadFloat(impact.impactLogicArgv5, _bulletValue, "impactLogicArgv5") ||
      !ReadFloat(impact.impactLogicArgv6, _mass, "impactLogicArgv6") ||
      !ReadShape(impact.impactLogicArgv7, shape, "impactLogicArgv7") ||
      !ReadInt(impact.impactLogicArgv8, _finishType, "impactLogicArgv8"))
    return false;
  _bulletScale = GetVectorFromString(impact.impactLogicArgv1);
  _bulletEffect = impact.impactLogicArgv3;
  _shapeType = static_cast<ShapeType>(shape);
  _effectGo = ZmResources::Load<engine::TemplateAsset>(impact.impactLogicArgv13);
  _shootPos = GetVectorFromString(impact.impactLogicArgv14);
  auto handle = std::make_shared<ColliderHandleCom>();
  if (!AnalyzeCollider(handle)) return false;
  // Stored only once the collider data has been read: a row that fails earlier leaves no handler,
  // and GenerateImpact tests for that.
  _colliderHandleCom = handle;
  handle->isDestroyNow = destroyFlag == 1;
  handle->crashType = ColliderHandleCom::CrashType::Once;
  handle->hitEffectGo = ZmResources::Load<engine::TemplateAsset>(impact.impactLogicArgv16);
  return true;
}

void BulletImpactCom::GenerateImpact() {
  if (!skillImpact || !_colliderHandleCom) return;
  if (!_effectGo) {
    engine::Log::Error("Skill_SkillImpact " + std::to_string(skillImpact->impactID) + ": bullet model \"" +
                       skillImpact->impactLogicArgv13 + "\" is missing; nothing is fired");
    return;
  }
  auto part = attackerCom.lock();
  engine::Transform* root = part ? part->GetRotationMeshRoot() : nullptr;
  if (!root) return;
  engine::GameObject* bullet = engine::GameObject::Create("Bullet_" + std::to_string(skillImpact->impactID));
  AddShapeCollider(bullet, static_cast<int>(_shapeType), false);
  bullet->SetActive(true);
  auto* rb = bullet->AddComponent<engine::Rigidbody>();
  rb->SetMass(_mass);
  _rigidbody = rb;
  bullet->transform().SetLocalScale(_bulletScale);
  _colliderHandleCom->AddCollisionEnter(bullet);
  if (auto car = _vehicleEntity.lock()) car->SetCampTag(&bullet->transform());
  // _shootPos is local to the part's rotating root, so the muzzle turns with the part.
  bullet->transform().SetPosition(root->TransformPoint(_shootPos));
  engine::GameObject* model = InstantiateModel(*_effectGo, bullet);
  const engine::Vector3 forward = root->Forward().Normalized();
  // The aim is measured from the root, not from the muzzle. With a value of 500 the bullet faces a
  // point 500 units ahead of the root, while the push runs parallel to the root's forward axis.
  const engine::Vector3 aim = root->Position() + forward * _bulletValue;
  bullet->transform().LookAt(aim);
  if (model) model->transform().LookAt(aim);
  rb->AddForce(forward * _bulletValue);
  // Handles of bullets that are gone are dropped here, so the list does not grow with the number
  // of shots.
  std::erase_if(flying_, [](const engine::Handle<engine::GameObject>& h) { return !h.Get(); });
  flying_.emplace_back(bullet);
  // With other finish types no timer is set, and the bullet lasts until a hit or the end of the
  // skill destroys it.
  if (_finishType == 1 || _finishType == 2)
    InvokeFixed(ObjectDelegate(this, &BulletImpactCom::EndBullet), skillImpact->duration,
                Shot{bullet, model});
  PlayEffect(model, skillImpact->impactLogicArgv15);
}

void BulletImpactCom::EndBullet(const std::any& value) {
  const auto* shot = std::any_cast<Shot>(&value);
  engine::GameObject* bullet = shot ? shot->bullet.Get() : nullptr;
  // The bullet may have been destroyed by a hit before its time ran out; then there is no end
  // effect and no trap.
  if (!bullet || bullet->IsDestroyed()) return;
  PlayEffect(shot->model.Get() ? shot->model.Get() : bullet, skillImpact->impactLogicArgv10);
  // Without a car the handler runs only its trap ids, with the bullet as their object. This has to
  // come before the bullet is destroyed.
  if (_finishType == 2 && _colliderHandleCom) _colliderHandleCom->CalculateInfo(nullptr, bullet, std::nullopt);
  engine::GameObject::Destroy(bullet);
}

void BulletImpactCom::OnDestroy() {
  ImpactBase::OnDestroy();
  // Bullets of a skill that has ended would fly on with nothing to end them.
  for (auto& h : flying_)
    if (engine::GameObject* go = h.Get()) engine::GameObject::Destroy(go);
  flying_.clear();
}
