/*
 * Sets up one hit handler from a trap row and lays trigger objects that all report to it. Init
 * comes before AnalyzeData, which takes the owner's view from vehicleEntity, and AddTrap does
 * nothing until AnalyzeData has supplied row and handler. Each laying builds, registers and places
 * a new object and schedules its removal, so several can stand at once. The handles in laid_ let
 * OnDestroy clear away those whose removal has not come yet.
 */
#include "skill/ColliderTrapCom.h"

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "battle/RoomVehicleEntity.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "framework/core/UtilsSystem.h"
#include "framework/data/ZmResources.h"
#include "engine/resources/Assets.h"
#include "skill/ColliderHandleCom.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/BaseSubView.h"
#include "vehicle/BaseVehicleComponent.h"
#include "vehicle/BodyView.h"

void ColliderTrapCom::Init() {
  // An entity of another kind leaves vehicleEntity empty, and the later steps that need an owner
  // are then skipped.
  vehicleEntity = std::dynamic_pointer_cast<RoomVehicleEntity>(entity.lock());
}

void ColliderTrapCom::AnalyzeData(const Skill_Trap& trap) {
  skillTrap = &trap;
  auto handle = std::make_shared<ColliderHandleCom>();
  // An unreadable cell costs only its own column: with a bad callBuffID, resultIDs is still filled
  // from calcID.
  auto ids = [&trap](const std::string& cell, const char* column) -> std::optional<std::vector<std::int32_t>> {
    std::vector<std::int32_t> out;
    if (UtilsSystem::ParseStr2IntList(cell, out, ',')) return out;
    engine::Log::Error("Skill_Trap " + std::to_string(trap.trapID) + ": " + column + " \"" + cell +
                       "\" is no list of ids; the trap lays without it");
    return std::nullopt;
  };
  handle->buffIDs = ids(trap.callBuffID, "callBuffID");
  handle->resultIDs = ids(trap.calcID, "calcID");
  if (trap.buffGap > 0) {
    handle->crashType = ColliderHandleCom::CrashType::Continue;
    handle->gapTime = trap.buffGap;
  } else {
    handle->crashType = ColliderHandleCom::CrashType::Once;
  }
  handle->isRay = true;
  handle->isThroughRay = false;
  // Its objects overlap (a new one is often laid before the last has expired): a car stays counted
  // while it stands in any of them.
  handle->countPerObject = true;
  auto owner = vehicleEntity.lock();
  if (owner) handle->subView = owner->bodyView.Get();
  handle->skillCom = skillCom;
  handle->hitSound = trap.voice;
  handle->hitEffectGo = ZmResources::Load<engine::TemplateAsset>(trap.effect);
  handle->filterID = trap.affectTargetFilterOn;
  colliderHandleCom = handle;
  // A skill without a part keeps the handler itself, so its repeats still run.
  if (auto part = attackerCom.lock()) part->AddSubComponent(handle);
  else AddSubComponent(handle);
}

void ColliderTrapCom::AddTrap(engine::GameObject* go) {
  if (!skillTrap || !colliderHandleCom) return;
  engine::GameObject* trapGo = engine::GameObject::Create("Trap_" + std::to_string(skillTrap->trapID));
  colliderGo = trapGo;
  // Drops handles of objects already gone, so the list grows with the standing traps and not with
  // every laying.
  std::erase_if(laid_, [](const engine::Handle<engine::GameObject>& h) { return !h.Get(); });
  laid_.emplace_back(trapGo);
  if (auto owner = vehicleEntity.lock()) owner->SetCampTag(&trapGo->transform());
  engine::Collider* collider = nullptr;
  switch (skillTrap->trapShape) {
    case 1: collider = trapGo->AddComponent<engine::SphereCollider>(); break;
    case 2: collider = trapGo->AddComponent<engine::CapsuleCollider>(); break;
    case 3: collider = trapGo->AddComponent<engine::BoxCollider>(); break;
    // An unlisted shape gets no collider: the object is still placed and removed, but touches no
    // car.
    default: break;
  }
  if (collider) collider->SetTrigger(true);
  trapGo->SetActive(true);
  colliderHandleCom->isPlayHitEf = true;
  // With countPerObject this clears only the counts of vanished objects, so cars standing in an
  // earlier trap stay counted.
  colliderHandleCom->AddTriggerEnter(trapGo);
  colliderHandleCom->AddTriggerExit(trapGo);
  auto target = attackedEntity.lock();
  // Without a living target the row's choice gives way to 3, the position of go; if go is null
  // too, the object stays where it was created.
  const int position = target ? skillTrap->trapPosition : 3;
  BodyView* targetView = target ? target->bodyView.Get() : nullptr;
  switch (position) {
    case 1:
      if (targetView) trapGo->transform().SetPosition(targetView->transform().Position());
      break;
    case 2:
      if (targetView) {
        engine::Vector3 p = targetView->transform().Position();
        // Keeps the target's x and z at height 0: a target at (4, 1.5, 7) puts the trap at (4, 0,
        // 7).
        p.y = 0;
        trapGo->transform().SetPosition(p);
      }
      break;
    case 3:
      if (go) trapGo->transform().SetPosition(go->transform().Position());
      break;
    case 4:
      if (BaseSubView* view = attackerSubView.Get()) trapGo->transform().SetPosition(view->transform().Position());
      break;
    default: break;
  }
  trapGo->transform().SetLocalEulerAngles(GetVectorFromString(skillTrap->trapRotation));
  trapGo->transform().SetLocalScale(GetVectorFromString(skillTrap->trapScale));
  // The removal carries its own handle because colliderGo may name a later object by then: with
  // duration 5, layings at 0 s and 3 s end at 5 s and 8 s.
  InvokeFixed(ObjectDelegate(this, &ColliderTrapCom::RemoveTrapObject), skillTrap->duration,
              engine::Handle<engine::GameObject>(trapGo));
}

void ColliderTrapCom::RemoveTrapObject(const std::any& go) {
  if (const auto* handle = std::any_cast<engine::Handle<engine::GameObject>>(&go))
    if (engine::GameObject* obj = handle->Get()) engine::GameObject::Destroy(obj);
}

void ColliderTrapCom::OnDestroy() {
  // Objects laid by a trap that no longer ticks would never reach their removal.
  for (auto& h : laid_)
    if (engine::GameObject* go = h.Get()) engine::GameObject::Destroy(go);
  laid_.clear();
  // The handler may hang on the attacking part instead of this component, so it has to be taken
  // off explicitly or it would stay there after the trap.
  if (colliderHandleCom) colliderHandleCom->RemoveFromParent();
}
