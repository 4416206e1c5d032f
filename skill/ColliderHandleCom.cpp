/*
 * Turns the contacts of registered objects, and rays, into the skill's buffs, results and traps.
 * The Add methods attach this component to an object's collider listener; a callback then finds
 * the car behind the collider, updates its contact count, applies the target filter and ends in
 * CalculateInfo. The counts are shared state: a first contact makes the hit, further colliders of
 * the same car do not, and a repeating chain lives on while the count is above zero. Enter and
 * exit therefore have to be counted in pairs, even for cars the filter rejects.
 */
#include "skill/ColliderHandleCom.h"

#include "battle/BattleSystem.h"
#include "battle/RoomVehicleEntity.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"
#include "framework/core/ColliderListener.h"
#include "framework/core/GameManager.h"
#include "skill/ShellImpactCom.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/BaseSubView.h"
#include "vehicle/BaseVehicleComponent.h"
#include "vehicle/BodyComponent.h"

namespace {
bool IsCampTag(const engine::Collider* c) {
  return c && (c->gameObject()->CompareTag("MyCamp") || c->gameObject()->CompareTag("EnemyCamp"));
}
}  // namespace

// The cooldown clock starts here, and the first blow of a cold weapon is marked as free.
void ColliderHandleCom::Init() {
  _startTick = GameManager::fixedTickCount;
  _isColdWeaponFirst = true;
  _battleSystem = std::dynamic_pointer_cast<BattleSystem>(system.lock());
  _isContinue = false;
}

void ColliderHandleCom::OnDestroy() {
  // Callbacks that still arrive after the end test this flag and do nothing.
  _isEnded = true;
  if (engine::GameObject* go = effectGo.Get()) engine::GameObject::Destroy(go);
}

void ColliderHandleCom::AddTriggerEnter(engine::GameObject* go) {
  if (!go) return;
  go->GetOrAddComponent<ColliderListener>()->onTriggerEnterHandles.Add(
      ColliderListener::TriggerEnterHandler(this, &ColliderHandleCom::OnWeaponTriggerEnter));
  // A new object starts with fresh counts, or its first contact could be taken for a further one.
  ClearCounts();
}

void ColliderHandleCom::AddTriggerExit(engine::GameObject* go) {
  if (!go) return;
  go->GetOrAddComponent<ColliderListener>()->onTriggerExitHandles.Add(
      ColliderListener::TriggerExitHandler(this, &ColliderHandleCom::OnWeaponTriggerExit));
}

void ColliderHandleCom::AddCollisionEnter(engine::GameObject* go) {
  if (!go) return;
  go->GetOrAddComponent<ColliderListener>()->onCollisionEnterHandles.Add(
      ColliderListener::CollisionEnterHandler(this, &ColliderHandleCom::OnWeaponCollisionEnter));
  ClearCounts();
}

void ColliderHandleCom::ClearCounts() {
  if (!countPerObject) {
    attackCountDic.clear();
    return;
  }
  // Only the contacts of objects that have gone are stale: a further object must not forget the
  // cars standing in the older ones, or the repeat would stop when one of those expires.
  std::erase_if(objectCounts_, [this](const auto& entry) {
    if (entry.second.object.Get()) return false;
    // The car's total loses just what the vanished object had contributed. A car standing in two
    // objects has a total of 2; when one expires it drops to 1 and the repeat goes on.
    attackCountDic[entry.first.second] -= entry.second.count;
    return true;
  });
}

// With counting per object, a car already inside an older object can still make a first contact
// with a new one. Otherwise the car's total decides.
int ColliderHandleCom::FirstContactCount(const engine::GameObject* go, int udid) {
  if (!countPerObject) return attackCountDic[udid];
  auto it = objectCounts_.find({go, udid});
  return it == objectCounts_.end() ? 0 : it->second.count;
}

void ColliderHandleCom::AddCollisionExit(engine::GameObject* go) {
  if (!go) return;
  go->GetOrAddComponent<ColliderListener>()->onCollisionExitHandles.Add(
      ColliderListener::CollisionExitHandler(this, &ColliderHandleCom::OnWeaponCollisionExit));
}

// Looked up at each call, so a change of filterID takes effect at the next contact.
const Skill_TargetFilter* ColliderHandleCom::Filter() const {
  return Skill_TargetFilterManager::Instance().getSkill_TargetFilter(
      filterID, Skill_TargetFilterManager::Skill_TargetFilterType::filterID);
}

// Counts one collider entering or leaving and hands back the car it belongs to. It returns false,
// with car empty and nothing counted, when the collider leads to no car. A car touching with three
// colliders counts 3.
bool ColliderHandleCom::CheckAttackCount(engine::Collider* collider, bool isAdd,
                                         std::shared_ptr<RoomVehicleEntity>& car, engine::GameObject* go) {
  car.reset();
  BaseSubView* view = GetBaseUIView(collider);
  auto part = view ? view->component.lock() : nullptr;
  car = part ? part->roomVehicleEntity.lock() : nullptr;
  if (!car) return false;
  int& count = attackCountDic[car->udid];
  if (countPerObject && go) {
    // An entry is made even for an exit that had no matching enter; its count is then 0 and it is
    // erased again below, leaving the car's total unchanged.
    auto it = objectCounts_.try_emplace({go, car->udid}, ObjectContacts{go, 0}).first;
    int& own = it->second.count;
    if (isAdd) {
      ++own;
      ++count;
    } else if (own > 0) {
      --own;
      --count;
    }
    if (own == 0) objectCounts_.erase(it);
    return true;
  }
  // An exit whose entry came before the counts were cleared has nothing to end.
  if (isAdd) ++count;
  else if (count > 0) --count;
  return true;
}

// This test has a side effect: passing it uses up the free first blow or restarts the clock. It
// should be asked only when a hit would follow.
bool ColliderHandleCom::CheckColdWeaponCD() {
  if (!isColdWeapon) return true;
  if (_isColdWeaponFirst) {
    _isColdWeaponFirst = false;
    return true;
  }
  if (coldWeaponCD <= 0) return true;
  // The wait must be exceeded, not just reached: with steps of 0.25 s and a cooldown of 1 s, four
  // steps are refused and the fifth passes.
  if (engine::Engine::FixedDeltaTime() * static_cast<float>(GameManager::fixedTickCount - _startTick) > coldWeaponCD) {
    _startTick = GameManager::fixedTickCount;
    return true;
  }
  return false;
}

void ColliderHandleCom::OnWeaponTriggerEnter(engine::Collider* other, engine::GameObject* go) {
  if (_isEnded) return;
  if (!IsCampTag(other)) return;
  BaseSubView* view = subView.Get();
  // The object ends on touching another camp's collider, whatever the filter says below. Its own
  // camp and anything named "Plane" let it through.
  if (isDestroyNow && go && view && !other->gameObject()->CompareTag(view->gameObject()->Tag()) &&
      other->gameObject()->Name() != "Plane") {
    // Shown now, because the effect at the end of HandleTrigger is skipped for an object that is
    // already destroyed.
    if (isShellEffect) PlayHitEffect(go->transform().Position());
    engine::GameObject::Destroy(go);
  }
  std::shared_ptr<RoomVehicleEntity> car;
  if (!CheckAttackCount(other, true, car, go)) return;
  // The enter was counted just before, so 1 means first contact. A second collider of the same car
  // makes it 2 and brings no second hit.
  if (CheckFilter(Filter(), other, car.get()) && FirstContactCount(go, car->udid) == 1) HandleTrigger(other, go, car);
}

void ColliderHandleCom::HandleTrigger(engine::Collider* other, engine::GameObject* go,
                                      const std::shared_ptr<RoomVehicleEntity>& car) {
  // Asked after the filter and the contact count, so a touch that is no hit does not use up the
  // cooldown.
  if (!CheckColdWeaponCD()) return;
  if (auto hook = hookShell.lock()) hook->StopHookMove(&other->transform());
  // Must be set before CalculateInfo, which reads it as the object for buffs and traps.
  car->attackerGo = go;
  std::optional<engine::Vector3> point;
  if (isNeedRay) point = other->transform().Position();
  CalculateInfo(car.get(), nullptr, point);
  if (crashType == CrashType::Continue) StartChain(car);
  if (isColdWeapon) {
    // Both points are kept for SetRayCastEffect, which draws its ray between them.
    if (go) startPos = go->transform().Position();
    endPos = other->transform().Position();
    if (engine::GameObject* effect = effectGo.Get()) {
      const Component_CarBodyLib* lib = car->m_BodyComponent ? car->m_BodyComponent->bodyLib : nullptr;
      engine::GameObject* hard = effect->Find("Hit_hard");
      engine::GameObject* soft = effect->Find("Hit_soft");
      // The body's softOrHard picks the child to show: 1 the hard one, 0 the soft one. With
      // another value or no body row both stay as they are.
      if (lib && lib->softOrHard == 1) {
        if (hard) hard->SetActive(true);
        if (soft) soft->SetActive(false);
      } else if (lib && lib->softOrHard == 0) {
        if (hard) hard->SetActive(false);
        if (soft) soft->SetActive(true);
      }
      effect->SetActive(true);
    }
    PlayTriggerEnter();
  }
  if (isPlayHitEf) {
    if (go && !go->IsDestroyed()) PlayHitEffect(go->transform().Position());
  } else {
    SetRayCastEffect(car->attackerGo.Get());
  }
}

void ColliderHandleCom::OnWeaponTriggerExit(engine::Collider* other, engine::GameObject* go) {
  if (_isEnded) return;
  if (!IsCampTag(other)) return;
  std::shared_ptr<RoomVehicleEntity> car;
  if (!CheckAttackCount(other, false, car, go)) return;
  // The swing effect ends only when the last contact of the car is gone; a car leaving with one of
  // two colliders keeps it visible.
  if (CheckFilter(Filter(), other, car.get()) && attackCountDic[car->udid] == 0 && isColdWeapon) {
    if (engine::GameObject* effect = effectGo.Get()) effect->SetActive(false);
    PlayTriggerExit();
  }
}

void ColliderHandleCom::OnWeaponCollisionEnter(const engine::Collision& collision, engine::GameObject* go) {
  if (_isEnded) return;
  if (!IsCampTag(collision.collider)) return;
  std::shared_ptr<RoomVehicleEntity> car;
  if (!CheckAttackCount(collision.collider, true, car, go)) return;
  if (!CheckFilter(Filter(), collision.collider, car.get())) return;
  // Here the filter comes first: an object that meets a car it may not hit is not destroyed by
  // that contact.
  if (isDestroyNow && go) engine::GameObject::Destroy(go);
  const bool cooled = CheckColdWeaponCD();
  if (!cooled || FirstContactCount(go, car->udid) != 1) return;
  car->attackerGo = go;
  std::optional<engine::Vector3> point;
  // The first contact point stands for the collision. Without contacts the hit still counts, but
  // no effect is played.
  if (!collision.contacts.empty()) point = collision.contacts.front().point;
  CalculateInfo(car.get(), nullptr, point);
  if (point) PlayHitEffect(*point);
}

// An exit only lowers the count, so that the next touch can be a first contact again.
void ColliderHandleCom::OnWeaponCollisionExit(const engine::Collision& collision, engine::GameObject* go) {
  if (_isEnded) return;
  if (!IsCampTag(collision.collider)) return;
  std::shared_ptr<RoomVehicleEntity> car;
  CheckAttackCount(collision.collider, false, car, go);
}

void ColliderHandleCom::HandleRayHit() {
  if (!isRay) return;
  const engine::Vector3 dir = direct.Normalized();
  if (!isThroughRay) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(startPos, dir, hit, rayCastLength)) return;
    // The effect appears on whatever the ray meets; the car and the filter decide only about the
    // calculation.
    PlayHitEffect(hit.point);
    std::shared_ptr<RoomVehicleEntity> car;
    if (!CheckAttackCount(hit.collider, true, car)) return;
    if (!CheckFilter(Filter(), hit.collider, car.get())) return;
    CalculateInfo(car.get(), nullptr, std::nullopt);
    if (crashType == CrashType::Continue) StartChain(car);
    return;
  }
  // A ray that goes through shows an effect at each point it meets and calculates nothing at this
  // place.
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(startPos, dir, rayCastLength)) PlayHitEffect(hit.point);
}

void ColliderHandleCom::StartChain(const std::shared_ptr<RoomVehicleEntity>& car) {
  // One chain per target car: a car that leaves and comes back within a gap is not hit twice per gap.
  if (!chains_.insert(car->udid).second) return;
  _isContinue = true;
  // The caller has already made the first hit, so the chain begins one gap later. It holds the car
  // weakly and does not keep it alive.
  InvokeFixed(ObjectDelegate(this, &ColliderHandleCom::CalculateContinue), gapTime,
              std::weak_ptr<RoomVehicleEntity>(car));
}

// One link of the chain, which schedules the next itself. With a gap of 0.5 s, a car that enters
// at 0 and leaves at 1.2 is hit at 0, 0.5 and 1.0; the call at 1.5 finds no contact and ends the
// chain.
void ColliderHandleCom::CalculateContinue(const std::any& value) {
  const auto* weak = std::any_cast<std::weak_ptr<RoomVehicleEntity>>(&value);
  auto car = weak ? weak->lock() : nullptr;
  if (!car) return;
  auto battle = _battleSystem.lock();
  // After the fight has ended the chain stays marked, so no new one starts for this car.
  if (battle && battle->status == BattleSystem::Status::End) return;
  auto it = attackCountDic.find(car->udid);
  // A gap of 0 ends the chain too, as it would otherwise repeat without any wait.
  if (gapTime == 0 || it == attackCountDic.end() || it->second < 1) {
    chains_.erase(car->udid);
    _isContinue = !chains_.empty();
    return;
  }
  CalculateInfo(car.get(), nullptr, std::nullopt);
  InvokeFixed(ObjectDelegate(this, &ColliderHandleCom::CalculateContinue), gapTime,
              std::weak_ptr<RoomVehicleEntity>(car));
  SetRayCastEffect(car->attackerGo.Get());
}

// Runs the buffs, then the results, then the traps. Buffs and results need a car; traps also work
// without one and then take the object passed in. An id list that is not set is skipped.
void ColliderHandleCom::CalculateInfo(RoomVehicleEntity* car, engine::GameObject* go,
                                      std::optional<engine::Vector3> point) {
  auto skill = skillCom.lock();
  if (!skill) return;
  if (car) {
    if (buffIDs)
      for (std::int32_t id : *buffIDs) skill->CalculateBuff(id, false, car, car->attackerGo.Get(), point);
    if (resultIDs)
      for (std::int32_t id : *resultIDs) skill->CalculateResult(id, car, useBodyRig);
  }
  if (trapIDs)
    for (std::int32_t id : *trapIDs) skill->CalculateTrap(id, car, car ? car->attackerGo.Get() : go);
}

void ColliderHandleCom::SetRayCastEffect(engine::GameObject* go) {
  if (!isRay) return;
  BaseSubView* view = subView.Get();
  if (!isThroughRay) {
    const engine::Vector3 dir = (endPos - startPos).Normalized();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(startPos, dir, hit, rayCastLength)) return;
    const engine::GameObject* hitGo = hit.collider->gameObject();
    // What carries the part's own tag shows no effect, except an object named "Wall".
    if (view && hitGo->CompareTag(view->gameObject()->Tag()) && hitGo->Name() != "Wall") return;
    PlayHitEffect(hit.point);
    return;
  }
  // A missing view or object leaves the earlier point in place.
  if (view) startPos = view->transform().Position();
  if (go) endPos = go->transform().Position();
  // At most one effect on a wall and one on an enemy are shown per call, for the first of each
  // kind in the order the hits are returned.
  bool wall = false, enemy = false;
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(startPos, (endPos - startPos).Normalized(), rayCastLength)) {
    const engine::GameObject* hitGo = hit.collider->gameObject();
    if (!wall && hitGo->Name() == "Wall") {
      wall = true;
      PlayHitEffect(hit.point);
    } else if (!enemy && CheckViewExist(hit.collider) &&
               !(view && hitGo->CompareTag(view->gameObject()->Tag()))) {
      enemy = true;
      PlayHitEffect(hit.point);
    }
  }
}

// The copy is set upright and to unit size, whatever the template holds. The sound does not depend
// on the template: a handler without a hit effect is still heard.
void ColliderHandleCom::PlayHitEffect(const engine::Vector3& point) {
  if (hitEffectGo) {
    if (engine::GameObject* copy = engine::Resources::Instantiate(*hitEffectGo)) {
      copy->transform().SetPosition(point);
      copy->transform().SetLocalEulerAngles({0, 0, 0});
      copy->transform().SetLocalScale({1, 1, 1});
      if (auto* particles = copy->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
  }
  if (!hitSound.empty())
    if (BaseSubView* view = subView.Get()) view->PlaySound(hitSound);
}

// Plays the opening group on the child at tweenPath; without a view, a path or such a child
// nothing happens.
void ColliderHandleCom::PlayTriggerEnter() {
  BaseSubView* view = subView.Get();
  if (engine::GameObject* child = view && !tweenPath.empty() ? view->gameObject()->Find(tweenPath) : nullptr)
    PlayTweenGroup(child, tweenInName);
}

// The counterpart for the last exit: the same child, but the closing group.
void ColliderHandleCom::PlayTriggerExit() {
  BaseSubView* view = subView.Get();
  if (engine::GameObject* child = view && !tweenPath.empty() ? view->gameObject()->Find(tweenPath) : nullptr)
    PlayTweenGroup(child, tweenOutName);
}
