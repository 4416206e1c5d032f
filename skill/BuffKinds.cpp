// The attribute, empty and invincible buffs.
#include "battle/RoomVehicleEntity.h"
#include "skill/AttrModifyBuffCom.h"
#include "skill/EmptyBuffCom.h"
#include "skill/InvincibleBuffCom.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/AttrCalulateUtility.h"
#include "vehicle/BodyView.h"
#include "vehicle/EntityProperty.h"

// The carrier must be set before this call. Without one, or without its attributes, added_ stays
// false and TakeOff later removes nothing.
void AttrModifyBuffCom::AnalyzeData(const Skill_Buff& buff) {
  skillBuff = &buff;
  duration = buff.duration;
  AnalyzeIDs();
  auto carrier = attackedEntity.lock();
  if (carrier && carrier->m_EntityProperty) {
    AttrCalulateUtility::AddBuffProperty(buff.buffID, *carrier->m_EntityProperty);
    added_ = true;
  }
}

// Re-applying renews the clock and the layer but adds no second set of modifiers, since those are
// added in AnalyzeData.
void AttrModifyBuffCom::HandleBuff(bool bodyRig, engine::GameObject*, std::optional<engine::Vector3>) {
  SetBuffInfo(bodyRig);
  _isMark = true;
  ExcuteBuff();
}

void AttrModifyBuffCom::TakeOff() {
  if (!_isMark) return;
  // Cleared first, so that OnDestroy after a step that already took the modifiers off does nothing
  // more.
  _isMark = false;
  auto carrier = attackedEntity.lock();
  if (!added_ || !carrier || !carrier->m_EntityProperty || !skillBuff) return;
  added_ = false;
  // The end of the fight may have taken every buff off the car already.
  if (carrier->m_EntityProperty->ActiveBuffCount(skillBuff->buffID) > 0)
    AttrCalulateUtility::RemoveBuffProperty(skillBuff->buffID, *carrier->m_EntityProperty);
}

void AttrModifyBuffCom::FixedUpdate() {
  BuffBase::FixedUpdate();
  if (!isWorking) TakeOff();
}

// The base comes last because it may give up the carrier list's reference to this buff.
void AttrModifyBuffCom::OnDestroy() {
  TakeOff();
  BuffBase::OnDestroy();
}

void EmptyBuffCom::AnalyzeData(const Skill_Buff& buff) {
  skillBuff = &buff;
  AnalyzeIDs();
  duration = buff.duration;
}

void EmptyBuffCom::HandleBuff(bool bodyRig, engine::GameObject*, std::optional<engine::Vector3>) {
  SetBuffInfo(bodyRig);
  ExcuteBuff();
}

void InvincibleBuffCom::ExcuteBuff() {
  BuffBase::ExcuteBuff();
  // A cell of "-1" stands for a buff without an effect; the calculations above have run all the
  // same.
  if (!skillBuff || skillBuff->buffLogicIDAttr1 == "-1") return;
  // One effect per buff: a run while it is shown leaves it as it is, so a gap of 0 makes no flood.
  if (engine::GameObject* shown = effectGo.Get()) {
    shown->SetActive(true);
    return;
  }
  auto carrier = attackedEntity.lock();
  BodyView* body = carrier ? carrier->bodyView.Get() : nullptr;
  if (!body) return;
  // The effect hangs under the body's transform and so moves with the car.
  effectGo = DynamicLoadObject(skillBuff->buffLogicIDAttr1, &body->transform(), std::nullopt, true);
}

void InvincibleBuffCom::DestroyEffect() {
  if (engine::GameObject* go = effectGo.Get()) engine::GameObject::Destroy(go);
  effectGo = nullptr;
}

void InvincibleBuffCom::FixedUpdate() {
  BuffBase::FixedUpdate();
  // This also runs in later steps of a stopped buff; the emptied handle makes the repeat harmless.
  if (!isWorking) DestroyEffect();
}

void InvincibleBuffCom::OnDestroy() {
  DestroyEffect();
  BuffBase::OnDestroy();
}
