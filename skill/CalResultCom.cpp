/*
 * Turns one calculation row into healing or damage on a car. CalculateResult is the entry: it
 * takes the immediate columns when isOtherHolder is set, and otherwise works through the attacking
 * part's attributes. That second path writes its inputs (skill value, attack coefficient, speed
 * settings) into the part's shared property object, which the formulas then read, so they must be
 * written again before a calculation. The attacker has to be set before AnalyzeData, which already
 * writes to the part.
 */
#include "skill/CalResultCom.h"

#include <cmath>
#include <string>
#include <vector>

#include "battle/BattleSystem.h"
#include "battle/RoomVehicleEntity.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "framework/core/GameManager.h"
#include "tables/meta/MetaTables.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/AttrCalulateUtility.h"
#include "vehicle/BaseSubView.h"
#include "vehicle/BaseVehicleComponent.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/BodyView.h"
#include "vehicle/ComponentProperty.h"
#include "vehicle/EntityProperty.h"
#include "vehicle/WeaponComponent.h"
#include "framework/data/ZmCells.h"

namespace {

// A point of a hit: where it is and how fast its rigid body moves.
struct Moving {
  engine::Vector3 position;
  engine::Vector3 velocity;
};

// The object's own rigid body is preferred, then one further up, so a part without a body of its
// own moves at the speed of what carries it.
Moving Of(engine::GameObject* go) {
  Moving m;
  if (!go) return m;
  m.position = go->transform().Position();
  const engine::Rigidbody* rigid = go->GetComponent<engine::Rigidbody>();
  if (!rigid) rigid = go->GetComponentInParent<engine::Rigidbody>();
  if (rigid) m.velocity = rigid->Velocity();
  return m;
}

// A missing piece or one that is no number counts as 0, so a short cell is no error.
float Piece(const std::vector<std::string>& pieces, std::size_t i) {
  float v = 0;
  return i < pieces.size() && ZmParseFloat(pieces[i], v) ? v : 0.0f;
}

// Empty pieces are kept, because the callers read by position: "5,,2" gives three pieces, and an
// empty text gives one empty piece.
std::vector<std::string> SplitComma(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(',', start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

// Several subtypes share a sound; -1 means that none is played.
int HitSound(int subType) {
  using S = Sound::SoundRowType;
  switch (subType) {
    case 1:
    case 2: return static_cast<int>(S::Sound_Weapon_01_Hit);
    case 3: return static_cast<int>(S::Sound_Weapon_03_Hit);
    case 4: return static_cast<int>(S::Sound_Weapon_04_Hit);
    case 5:
    case 6: return static_cast<int>(S::Sound_Weapon_05_Hit);
    default: return -1;
  }
}

}  // namespace

// Only the address of the row is kept, so the row must outlive this component.
void CalResultCom::AnalyzeData(const Skill_Calculate& calResult) {
  _calResult = &calResult;
  WriteSpeedSettings();
}

void CalResultCom::WriteSpeedSettings() {
  auto part = attackerCom.lock();
  if (!part || !part->Installed().m_ComponentProperty || !_calResult) return;
  ComponentProperty& p = *part->Installed().m_ComponentProperty;
  if (_calResult->velocityPI == 1) {
    // The cell's order is speed, lowest odds, highest odds: "20,0.5,2" gives DamageVelocity 20,
    // MinDamageOdds 0.5 and MaxDamageOdds 2.
    const std::vector<std::string> pieces = SplitComma(_calResult->velocityPIArgv);
    p.IsCalcRelativeVelocity = true;
    p.MaxDamageOdds = Piece(pieces, 2);
    p.MinDamageOdds = Piece(pieces, 1);
    p.DamageVelocity = Piece(pieces, 0);
  } else {
    // Only the flag is reset; the three numbers keep what an earlier row wrote.
    p.IsCalcRelativeVelocity = false;
  }
}

void CalResultCom::CalculateResult(RoomVehicleEntity* rve, bool bodyRig) {
  if (!rve) return;
  auto part = attackerCom.lock();
  if (ComponentProperty* own = part ? part->Installed().m_ComponentProperty.get() : nullptr; own && _calResult)
    own->AttackParam = _calResult->atkCoeff;
  if (isOtherHolder) HandleNoAttrCal(*rve);
  else HandleAttrCal(*rve, bodyRig);
  // Looked up on first use and again if the system has gone since.
  if (_battleSystem.expired()) _battleSystem = std::dynamic_pointer_cast<BattleSystem>(system.lock());
  if (rve->m_EntityProperty && rve->m_EntityProperty->Hp() < 1)
    if (auto battle = _battleSystem.lock()) battle->status = BattleSystem::Status::End;
}

void CalResultCom::HandleNoAttrCal(RoomVehicleEntity& rve) {
  if (!_calResult || _calResult->immediateObjType != 1 || !rve.m_EntityProperty) return;
  EntityProperty& target = *rve.m_EntityProperty;
  std::int32_t amount = 0;
  // A fix type other than these two leaves the amount at 0.
  if (_calResult->immediateFixType == 1) {
    amount = AttrCalulateUtility::TruncToInt(_calResult->immediateFixValue);
  } else if (_calResult->immediateFixType == 2 && _calResult->immediateFixTypeArgv == 1) {
    // The value is in ten-thousandths and the share is rounded up: 250 of a MaxHp of 999 is
    // 24.975, so 25 points. An empty value that reads as NaN gives 0.
    const float share = static_cast<float>(target.MaxHp()) * _calResult->immediateFixValue / 10000.0f;
    amount = std::isnan(share) ? 0 : AttrCalulateUtility::TruncToInt(std::ceil(share));
  }
  if (_calResult->immediateFixDirection == 1) AttrCalulateUtility::HealEntity(target, amount);
  else if (_calResult->immediateFixDirection == 2) AttrCalulateUtility::CalcDamageEntity(target, amount);
}

void CalResultCom::HandleAttrCal(RoomVehicleEntity& rve, bool bodyRig) {
  auto part = attackerCom.lock();
  if (!_calResult || _calResult->objType != 1 || !part || !part->Installed().m_ComponentProperty) return;
  ComponentProperty& attacker = *part->Installed().m_ComponentProperty;
  // Each row sets its own skill value: a row that sets none adds none.
  float skillValue = 0;
  if (_calResult->fixType == 1) {
    skillValue = _calResult->fixValue;
  } else if (_calResult->fixType == 2 && rve.m_EntityProperty) {
    const EntityProperty& t = *rve.m_EntityProperty;
    // NaN marks that no attribute was chosen, so an unknown fixTypeArgv leaves the skill value at
    // 0.
    float base = NAN;
    switch (_calResult->fixTypeArgv) {
      case 1: base = static_cast<float>(t.MaxHp()); break;
      case 2: base = static_cast<float>(t.Attack()); break;
      case 3: base = static_cast<float>(t.ElectricityMax()); break;
      case 4: base = static_cast<float>(t.EnergyMax()); break;
      default: break;
    }
    // In ten-thousandths as well: 1500 of a base of 4000 gives 600. A fixValue that is NaN passes
    // through here and is caught below.
    if (!std::isnan(base)) skillValue = base * _calResult->fixValue / 10000.0f;
  }
  if (std::isnan(skillValue)) {
    engine::Log::Warning("Skill_Calculate " + std::to_string(_calResult->dcID) + ": fixValue is empty; it counts as 0");
    skillValue = 0;
  }
  attacker.SkillValue = skillValue;
  auto attackerCar = part->roomVehicleEntity.lock();
  // Healing goes to the attacker's own car, not to the car passed in, and returns before the
  // speed, the hit stamp and the sound.
  if (_calResult->fixDirection == 1) {
    if (attackerCar && attackerCar->m_EntityProperty)
      AttrCalulateUtility::HealEntity(attacker, attackerCar->m_EntityProperty.get());
    return;
  }
  if (_calResult->fixDirection != 2) return;
  Moving from;
  // A hit by the body is measured from the attacker's body, any other from the part that struck.
  if (bodyRig) {
    from = Of(attackerCar && attackerCar->bodyView ? attackerCar->bodyView->gameObject() : nullptr);
  } else {
    BaseSubView* view = attackerSubView.Get();
    engine::GameObject* listener = view ? view->gameObject()->Find("TriggerListener") : nullptr;
    // A part without a trigger listener measures from its own view.
    from = Of(listener ? listener : (view ? view->gameObject() : nullptr));
  }
  const Moving to = Of(rve.bodyView ? rve.bodyView->gameObject() : nullptr);
  const float speed = CalcRelativeVelocity(from.position, from.velocity, to.position, to.velocity);
  // The settings of this very row, not of the step made last for the part.
  WriteSpeedSettings();
  attacker.AttackParam = _calResult->atkCoeff;
  // A target without body attributes takes no damage, yet the stamp and the hit sound below still
  // follow.
  ComponentProperty* defense = rve.m_BodyComponent ? rve.m_BodyComponent->Installed().m_ComponentProperty.get() : nullptr;
  if (defense) AttrCalulateUtility::CalcDamageComponent(attacker, *defense, rve.m_EntityProperty.get(), speed, true);
  if (attackerCar) attackerCar->startNoHurtTick = GameManager::fixedTickCount;
  // Only a weapon with its table row has a hit sound; other parts strike silently.
  if (auto weapon = std::dynamic_pointer_cast<WeaponComponent>(part); weapon && weapon->m_WeaponLib) {
    const int sound = HitSound(weapon->m_WeaponLib->subType);
    if (sound >= 0)
      if (BaseSubView* view = attackerSubView.Get()) view->PlaySound(sound);
  }
}

float CalResultCom::CalcRelativeVelocity(const engine::Vector3& weaponPos, const engine::Vector3& weaponVelocity,
                                         const engine::Vector3& beHitPos, const engine::Vector3& beHitVelocity) {
  const engine::Vector3 d = weaponPos - beHitPos;
  const float length = d.Magnitude();
  // Coincident points give no line to measure along.
  if (!(length > 0)) return 0;
  const engine::Vector3 n = d / length;
  // Each velocity is projected onto the line between the points, so sideways motion adds nothing.
  // A weapon closing at 10 m/s on a target that flees at 4 m/s gives 6 m/s, and the factor 3.6
  // makes that 21.6 km/h.
  const engine::Vector3 a = n * (engine::Vector3::Dot(weaponVelocity, d) / length);
  const engine::Vector3 b = n * (engine::Vector3::Dot(beHitVelocity, d) / length);
  return (a - b).Magnitude() * 3.6f;
}
