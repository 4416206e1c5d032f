/*
 * Fires a moving shell that carries a trigger collider and a hit handler. GenerateImpact builds
 * the shell and may let it ride on the part for a throw phase; HandleFollow then sends it either
 * straight by tween, with extra steps for a hook, or after the target, moved by FixedUpdate.
 * EndFiring takes down shell and handler. Delayed steps get their own copy of the handles instead
 * of reading _current, which by then may belong to a later firing.
 */
#include "skill/ShellImpactCom.h"

#include <algorithm>

#include "battle/BattleSystem.h"
#include "battle/RoomVehicleEntity.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "engine/resources/Assets.h"
#include "framework/core/GameManager.h"
#include "framework/data/ZmResources.h"
#include "skill/ColliderHandleCom.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/BaseSubView.h"
#include "vehicle/BaseVehicleComponent.h"
#include "vehicle/BodyView.h"

void ShellImpactCom::Init() {
  auto car = std::dynamic_pointer_cast<RoomVehicleEntity>(entity.lock());
  _vehicleEntity = car;
  // The target is looked up once, as the first car of the opposite camp; a later Init only
  // refreshes _vehicleEntity.
  if (targetLooked_) return;
  targetLooked_ = true;
  auto battle = std::dynamic_pointer_cast<BattleSystem>(system.lock());
  if (!battle || !car) return;
  const auto other = battle->GetCamp(car->camp == RoomVehicleEntity::CampType::Me ? RoomVehicleEntity::CampType::Enemy
                                                                                  : RoomVehicleEntity::CampType::Me);
  if (!other.empty() && other.front()->bodyView) _target = other.front()->bodyView->gameObject();
}

bool ShellImpactCom::AnalyzeData(const Skill_SkillImpact& impact) {
  skillImpact = &impact;
  int destroy = 0, follow = 0, hook = 0, shape = 0;
  if (!ReadInt(impact.impactLogicArgv2, destroy, "impactLogicArgv2") ||
      !ReadInt(impact.impactLogicArgv3, follow, "impactLogicArgv3") ||
      !ReadInt(impact.impactLogicArgv4, _finishHandleType, "impactLogicArgv4") ||
      !ReadFloat(impact.impactLogicArgv5, _throwDuration, "impactLogicArgv5") ||
      !ReadShape(impact.impactLogicArgv6, shape, "impactLogicArgv6") ||
      !ReadFloat(impact.impactLogicArgv11, _shellFlyDis, "impactLogicArgv11") ||
      !ReadFloat(impact.impactLogicArgv12, _controlFactor, "impactLogicArgv12") ||
      !ReadFloat(impact.impactLogicArgv13, _shellVelocity, "impactLogicArgv13") ||
      !ReadInt(impact.impactLogicArgv21, hook, "impactLogicArgv21") ||
      !ReadFloat(impact.impactLogicArgv24, _skillDuration, "impactLogicArgv24") ||
      !ReadFloat(impact.impactLogicArgv25, _hookHitDuration, "impactLogicArgv25") ||
      !ReadFloat(impact.impactLogicArgv26, _hookDuration, "impactLogicArgv26"))
    return false;
  _isDestroy = destroy == 1;
  _isFollow = follow == 1;
  _isHook = hook == 1;
  _shapeType = static_cast<ShapeType>(shape);
  _shellScale = GetVectorFromString(impact.impactLogicArgv1);
  _effectGo = ZmResources::Load<engine::TemplateAsset>(impact.impactLogicArgv7);
  _throwStartPos = GetVectorFromString(impact.impactLogicArgv8);
  _shootStartPos = GetVectorFromString(impact.impactLogicArgv9);
  _endEffect = impact.impactLogicArgv14;
  _fireEffect = impact.impactLogicArgv15;
  _hookChild = impact.impactLogicArgv22;
  // The throw is part of the row's duration: 3 with a throw of 0.5 leaves 2.5 for the flight.
  _shootDuration = impact.duration - _throwDuration;
  return true;
}

// Finds the part's child that shows the hook at rest; HandleFollow hides it and HandleSkillEnd
// shows it again. An empty name or no root gives nullptr.
engine::GameObject* ShellImpactCom::RestModel(engine::Transform* root) const {
  return root && !_hookChild.empty() ? root->gameObject()->Find(_hookChild) : nullptr;
}

void ShellImpactCom::GenerateImpact() {
  if (!skillImpact) return;
  auto part = attackerCom.lock();
  engine::Transform* root = part ? part->GetRotationMeshRoot() : nullptr;
  if (!_effectGo || !root) {
    engine::Log::Error("Skill_SkillImpact " + std::to_string(skillImpact->impactID) + ": shell model \"" +
                       skillImpact->impactLogicArgv7 + "\" or the part's mesh root is missing; nothing is fired");
    return;
  }
  if (_isHook && !RestModel(root)) {
    engine::Log::Error("Skill_SkillImpact " + std::to_string(skillImpact->impactID) + ": hook child \"" + _hookChild +
                       "\" is not under the part's mesh root; the hook is not shot");
    return;
  }
  InvokeFixed(VoidDelegate(this, &ShellImpactCom::HandleSkillEnd), _skillDuration);
  auto handle = std::make_shared<ColliderHandleCom>();
  if (!AnalyzeCollider(handle)) return;
  // One shell at a time: a firing before the last one ended ends it, shell and handler; the
  // last firing's delayed steps then find nothing of theirs left and touch nothing of this one.
  EndFiring(_current, true);
  _colliderHandleCom = handle;
  handle->isDestroyNow = _isDestroy;
  handle->crashType = ColliderHandleCom::CrashType::Once;
  handle->hitEffectGo = ZmResources::Load<engine::TemplateAsset>(skillImpact->impactLogicArgv16);
  handle->isShellEffect = true;
  engine::GameObject* shell = engine::GameObject::Create("Shell_" + std::to_string(skillImpact->impactID));
  _colliderGo = shell;
  AddShapeCollider(shell, static_cast<int>(_shapeType), true);
  shell->SetActive(true);
  shell->AddComponent<engine::Rigidbody>()->SetKinematic(true);
  shell->transform().SetLocalScale(_shellScale);
  handle->AddTriggerEnter(shell);
  handle->AddTriggerExit(shell);
  if (auto car = _vehicleEntity.lock()) car->SetCampTag(&shell->transform());
  engine::GameObject* model = InstantiateModel(*_effectGo, shell);
  shell->transform().LookAt(root->Forward());
  if (model) model->transform().LookAt(root->Forward());
  // The delayed steps check these handles when they run, since the shell or the part may be gone
  // by then.
  const Firing firing{model, root->gameObject(), shell, handle};
  _current = firing;
  // A throw moves the shell in the part's local space from _throwStartPos to _shootStartPos, so it
  // rides along with the car; without one it starts at the shoot point in world space.
  if (_throwDuration != 0) {
    shell->transform().SetParent(root, true);
    shell->transform().SetLocalPosition(_throwStartPos);
    PlayTween(_throwStartPos, _shootStartPos, shell, _throwDuration, TweenType::Position);
    InvokeFixed(ObjectDelegate(this, &ShellImpactCom::EndThrow), _throwDuration, firing);
  } else {
    shell->transform().SetPosition(root->TransformPoint(_shootStartPos));
    HandleFollow(shell, model, root);
  }
  // Both types end the firing after the row's duration; type 1 also makes the handler calculate if
  // the shell still exists. Other types set no timer here.
  if (_finishHandleType == 1 || _finishHandleType == 2)
    InvokeFixed(ObjectDelegate(this, &ShellImpactCom::EndShell), skillImpact->duration, firing);
  PlayEffect(model, _fireEffect);
}

void ShellImpactCom::EndThrow(const std::any& value) {
  const auto* firing = std::any_cast<Firing>(&value);
  engine::GameObject* shell = firing ? firing->shell.Get() : nullptr;
  if (!shell || shell->IsDestroyed()) return;
  engine::Transform* root = firing->root.Get() ? &firing->root.Get()->transform() : nullptr;
  // Detached before it is placed, so the car no longer drags it; the shoot point comes from the
  // part's present pose, not from the pose at firing.
  shell->transform().SetParent(nullptr, true);
  if (root) shell->transform().SetPosition(root->TransformPoint(_shootStartPos));
  HandleFollow(shell, firing->model.Get(), root);
}

// Chooses the flight. A homing shell with a target only gets an entry for FixedUpdate and returns,
// so the hook steps below belong to straight flight.
void ShellImpactCom::HandleFollow(engine::GameObject* colliderGo, engine::GameObject* model, engine::Transform* root) {
  if (!colliderGo) return;
  // Without a target a homing shell flies straight.
  if (_isFollow && _target.Get()) {
    _followList.push_back({GameManager::fixedTickCount, 0.0f, colliderGo});
    return;
  }
  if (!root) return;
  // Distance counts from the part's root, not from the shell: a root at z 5 facing +z with 30 to
  // fly ends at z 35.
  const engine::Vector3 end = root->Position() + root->Forward().Normalized() * _shellFlyDis;
  colliderGo->transform().LookAt(end);
  if (model) model->transform().LookAt(end);
  const int tween = PlayTween(colliderGo->transform().Position(), end, colliderGo, _shootDuration, TweenType::Position);
  if (!_isHook) return;
  // Cleared for the new shot, or HookMissed would take an earlier catch for this one.
  _isHookHit = false;
  engine::GameObject* rest = RestModel(root);
  if (rest) rest->SetActive(false);
  if (auto* rope = model ? model->GetComponentInChildren<engine::Rope>(true) : nullptr) {
    rope->SetEnabled(true);
    rope->SetEnd(rest ? &rest->transform() : nullptr);
  }
  _hookTweenIndex = tween;
  if (_colliderHandleCom) _colliderHandleCom->hookShell = std::static_pointer_cast<ShellImpactCom>(shared_from_this());
  // HookOver casts the any to exactly this Handle type; a raw pointer would not match and the hook
  // would stay.
  const engine::Handle<engine::GameObject> hook(colliderGo);
  InvokeFixed(ObjectDelegate(this, &ShellImpactCom::HookMissed), _hookDuration, hook);
  InvokeFixed(ObjectDelegate(this, &ShellImpactCom::HookOver), _hookHitDuration, hook);
}

// With _hookDuration 1 and _hookHitDuration 3, a miss removes the hook at 1 and a catch keeps it
// until 3.
void ShellImpactCom::HookMissed(const std::any& hook) {
  if (_isHookHit) return;
  HookOver(hook);
}

void ShellImpactCom::HookOver(const std::any& hook) {
  if (const auto* h = std::any_cast<engine::Handle<engine::GameObject>>(&hook))
    if (engine::GameObject* go = h->Get()) engine::GameObject::Destroy(go);
}

// Sticks the hook to what it caught. The local angles are read before reparenting and written
// back, so they then count relative to the new parent.
void ShellImpactCom::StopHookMove(engine::Transform* transform) {
  engine::GameObject* shell = _colliderGo.Get();
  if (shell && transform) {
    _isHookHit = true;
    const engine::Vector3 angles = shell->transform().LocalEulerAngles();
    const engine::Vector3 scale = shell->transform().LocalScale();
    shell->transform().SetParent(transform, true);
    shell->transform().SetLocalEulerAngles(angles);
    const engine::Vector3 by = transform->LocalScale();
    // Divides out the new parent's local scale per axis: 1 under a parent of 2 becomes 0.5. An
    // axis of zero is left undivided.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    shell->transform().SetLocalScale({div(scale.x, by.x), div(scale.y, by.y), div(scale.z, by.z)});
    if (shell->transform().ChildCount() > 0)
      if (engine::Transform* model = shell->transform().GetChild(0); model && model->ChildCount() > 0)
        model->GetChild(0)->gameObject()->SetActive(false);
  }
  // Runs even without a shell or transform, so the flight tween is stopped either way.
  StopTween(_hookTweenIndex);
}

void ShellImpactCom::HandleSkillEnd() {
  auto part = attackerCom.lock();
  if (engine::GameObject* rest = RestModel(part ? part->GetRotationMeshRoot() : nullptr)) rest->SetActive(true);
}

// False means the shell is gone and the entry can be dropped; true keeps it, also while the shell
// holds still.
bool ShellImpactCom::HandleBezierMove(BezierFollow& entry) {
  engine::GameObject* shell = entry.colGo.Get();
  if (!shell || shell->IsDestroyed()) return false;
  const float step = engine::Engine::FixedDeltaTime();
  // Time is counted in ticks since the follow began: with a step of 0.02 and 2.5 to fly, movement
  // stops after about 125 ticks and the entry waits until the shell is destroyed.
  if (step * static_cast<float>(GameManager::fixedTickCount - entry.startFollowCount) > _shootDuration) return true;
  engine::Transform* target = _target.Get() ? &_target.Get()->transform() : nullptr;
  if (!target) return true;  // the target is gone: the shell holds still
  const engine::Vector3 pos = shell->transform().Position();
  const engine::Vector3 goal = target->Position();
  const float d = (goal - pos).Magnitude();
  float advance = 0;
  // The share of the remaining way covered in one step: 10 units at speed 20 take 0.5, so a step
  // of 0.02 adds 0.04. At zero distance the division is avoided and the share is 1.
  if (d > 0 && _shellVelocity > 0) advance = std::clamp(step / (d / _shellVelocity), 0.0f, 1.0f);
  else if (d == 0) advance = 1;
  entry.percent += advance;
  BaseSubView* view = subView.Get();
  const engine::Vector3 forward = view ? view->transform().Forward().Normalized() : engine::Vector3{};
  const engine::Vector3 offset = forward * d * _controlFactor;
  const engine::Vector3 next = GetBezierPoint2Power(pos, offset, goal, entry.percent);
  shell->transform().SetPosition(next);
  const engine::Vector3 ahead = GetBezierPoint2Power(next, offset, goal, entry.percent + advance);
  if ((ahead - next).Magnitude() > 0) shell->transform().LookAt(ahead);
  return true;
}

void ShellImpactCom::FixedUpdate() {
  _clearList.clear();
  for (std::size_t i = 0; i < _followList.size(); ++i) {
    BezierFollow entry = _followList[i];
    const bool keep = HandleBezierMove(entry);
    // HandleBezierMove changes percent in the copy, so it is written back; removals wait until the
    // loop is over to keep the index valid.
    _followList[i] = entry;
    if (!keep) _clearList.push_back(entry);
  }
  for (const auto& gone : _clearList)
    if (auto at = std::find(_followList.begin(), _followList.end(), gone); at != _followList.end()) _followList.erase(at);
}

void ShellImpactCom::EndShell(const std::any& value) {
  if (const auto* firing = std::any_cast<Firing>(&value)) EndFiring(*firing, false);
}

void ShellImpactCom::EndFiring(const Firing& firing, bool early) {
  auto handle = firing.handle.lock();
  if (engine::GameObject* shell = firing.shell.Get(); shell && !shell->IsDestroyed()) {
    // A hook stays on what it caught until its own end, unless a new firing takes its place.
    if (!_isHook || early) {
      PlayEffect(firing.model.Get() ? firing.model.Get() : shell, _endEffect);
      engine::GameObject::Destroy(shell);
    }
    if (_finishHandleType == 1 && handle) handle->CalculateInfo(nullptr, shell, std::nullopt);
  }
  // The handler leaves the part even when the shell is already gone, or it would stay attached
  // after its firing.
  if (handle) handle->RemoveFromParent();
}

void ShellImpactCom::OnDestroy() {
  ImpactBase::OnDestroy();
  // In free flight the shell has no parent to go down with, so it is destroyed here explicitly.
  if (engine::GameObject* go = _colliderGo.Get()) engine::GameObject::Destroy(go);
  if (_colliderHandleCom) _colliderHandleCom->RemoveFromParent();
}
