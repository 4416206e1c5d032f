/*
 * Gives the impact kinds their shared steps: strict reading of row cells, filling and attaching a
 * hit handler, and building colliders, models and effects. The readers return false after logging,
 * so AnalyzeData can reject a row at its first bad cell; they take the row id for the log from
 * skillImpact, which therefore has to be set before them. Attached handlers are tracked weakly
 * here and taken off the part in OnDestroy.
 */
#include "skill/ImpactBase.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"
#include "framework/core/UtilsSystem.h"
#include "skill/ColliderHandleCom.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/BaseSubView.h"
#include "vehicle/BaseVehicleComponent.h"
#include "framework/data/ZmCells.h"

bool ImpactBase::ParseIds(const std::string& text, std::vector<std::int32_t>& out, const char* column) const {
  out.clear();
  if (UtilsSystem::ParseStr2IntList(text, out, ',')) return true;
  engine::Log::Error("Skill_SkillImpact " + std::to_string(skillImpact ? skillImpact->impactID : 0) + ": " + column +
                     " \"" + text + "\" is no list of ids; the impact is not made");
  return false;
}

bool ImpactBase::AnalyzeCollider(const std::shared_ptr<ColliderHandleCom>& handle) {
  if (!skillImpact || !handle) return false;
  // Local lists come first: the handler is filled and attached only after all three parse, so a
  // bad row leaves it untouched.
  std::vector<std::int32_t> buffs, traps, results;
  if (!ParseIds(skillImpact->bUFFID, buffs, "bUFFID") || !ParseIds(skillImpact->trapID, traps, "trapID") ||
      !ParseIds(skillImpact->calcID, results, "calcID"))
    return false;
  handle->buffIDs = std::move(buffs);
  handle->trapIDs = std::move(traps);
  handle->resultIDs = std::move(results);
  handle->subView = subView;
  handle->skillCom = skillCom;
  handle->filterID = skillImpact->targetFilterID;
  // Without a live part the handler is still filled and true is returned, but nothing attaches it.
  if (auto part = attackerCom.lock()) {
    // Drops entries whose handler is gone, so the list does not grow with every firing.
    std::erase_if(attachedHandlers, [](const std::weak_ptr<ColliderHandleCom>& h) { return h.expired(); });
    attachedHandlers.push_back(handle);
    part->AddSubComponent(handle);
  }
  return true;
}

namespace {
// A null row is logged as id 0.
void LogBadCell(const Skill_SkillImpact* row, const char* column, const std::string& text, const char* what) {
  engine::Log::Error("Skill_SkillImpact " + std::to_string(row ? row->impactID : 0) + ": " + column + " \"" + text +
                     "\" is no " + what + "; the impact is not made");
}
}  // namespace

bool ImpactBase::ReadInt(const std::string& text, int& out, const char* column) const {
  if (!ZmParseInt(text, out)) {
    LogBadCell(skillImpact, column, text, "whole number");
    return false;
  }
  return true;
}

bool ImpactBase::ReadFloat(const std::string& text, float& out, const char* column) const {
  if (!ZmParseFloat(text, out)) {
    LogBadCell(skillImpact, column, text, "number");
    return false;
  }
  return true;
}

// "Box" gives 2; whatever is not one of the names goes to ReadInt, so "2" works too, while "box"
// is logged and refused.
bool ImpactBase::ReadShape(const std::string& text, int& out, const char* column) const {
  if (text == "Sphere") out = 1;
  else if (text == "Box") out = 2;
  else if (text == "Capsule") out = 3;
  else return ReadInt(text, out, column);
  return true;
}

void ImpactBase::AddShapeCollider(engine::GameObject* go, int shape, bool trigger) {
  if (!go) return;
  engine::Collider* collider = nullptr;
  switch (shape) {
    case 1: collider = go->AddComponent<engine::SphereCollider>(); break;
    case 2: collider = go->AddComponent<engine::BoxCollider>(); break;
    // A capsule is as much a shape as the other two: such projectiles hit as well.
    case 3: collider = go->AddComponent<engine::CapsuleCollider>(); break;
    default: break;
  }
  if (collider) collider->SetTrigger(trigger);
}

void ImpactBase::OnDestroy() {
  // Loops over a copy, so a removal that changes attachedHandlers cannot upset the iteration.
  for (const auto& weak : std::vector<std::weak_ptr<ColliderHandleCom>>(attachedHandlers))
    if (auto handle = weak.lock()) handle->RemoveFromParent();
  attachedHandlers.clear();
}

engine::GameObject* ImpactBase::PlayEffectOnView(const std::string& path, const engine::Vector3& localPosition) {
  engine::GameObject* go = DynamicLoadObject(path, nullptr, std::nullopt, true);
  if (!go) return nullptr;
  // Without a view the effect stays where it was loaded, yet its particles still play.
  if (BaseSubView* view = subView.Get()) {
    go->transform().SetParent(&view->transform(), true);
    go->transform().SetLocalPosition(localPosition);
    go->transform().SetLocalRotation(engine::Quaternion::Identity());
  }
  if (auto* particles = go->GetComponent<engine::ParticleSystem>()) particles->Play();
  return go;
}

// carrier has to be non-null: it is used as soon as an instance exists.
engine::GameObject* ImpactBase::InstantiateModel(const engine::TemplateAsset& model, engine::GameObject* carrier) {
  engine::GameObject* go = engine::Resources::Instantiate(model);
  if (go) {
    go->transform().SetParent(&carrier->transform(), false);
    go->transform().SetLocalPosition({});
    go->transform().SetLocalRotation(engine::Quaternion::Identity());
  }
  return go;
}
