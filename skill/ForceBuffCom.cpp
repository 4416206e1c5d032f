/*
 * Pushes rigid bodies according to the cells of a buff row. AnalyzeData turns the cells into a
 * point code, a direction code, a strength and a car ratio; HandleBuff stores the hit point and
 * object and starts a run; ExcuteBuff multiplies Direction by the strength, applies it, then plays
 * the effects on the attacking part. Carrier and attacker are held weakly and locked again in each
 * run, so a vanished one skips the steps that need it.
 */
#include "skill/ForceBuffCom.h"

#include <cstdlib>
#include <string>

#include "battle/BattleSystem.h"
#include "battle/RoomVehicleEntity.h"
#include "engine/log/Log.h"
#include "framework/data/ZmCells.h"
#include "engine/physics/Rigidbody.h"
#include "framework/core/GameManager.h"
#include "engine/loop/Engine.h"
#include "tables/meta/MetaTables.h"
#include "tables/skill/SkillTables.h"
#include "tables/vehicle_parts/VehiclePartTables.h"
#include "vehicle/AssistComponent.h"
#include "vehicle/BaseSubView.h"
#include "vehicle/BaseVehicleComponent.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/BodyView.h"
#include "vehicle/WeaponComponent.h"
#include "vehicle/WheelComponent.h"

namespace {
// Reads the leading number: "1.5x" gives 1.5, and text without a number gives 0, so such a cell
// weakens the push to nothing instead of stopping the buff.
float Number(const std::string& text) {
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  return end == text.c_str() ? 0.0f : v;
}

// The result is the world origin when the car or its view is gone.
engine::Vector3 PositionOf(const std::shared_ptr<RoomVehicleEntity>& car) {
  BodyView* view = car ? car->bodyView.Get() : nullptr;
  return view ? view->transform().Position() : engine::Vector3{};
}

engine::Rigidbody* RigidOf(const std::shared_ptr<RoomVehicleEntity>& car) {
  BodyView* view = car ? car->bodyView.Get() : nullptr;
  return view ? view->rigid.Get() : nullptr;
}
}  // namespace

void ForceBuffCom::AnalyzeData(const Skill_Buff& buff) {
  skillBuff = &buff;
  _battleSystem = Atom::GetSystem<BattleSystem>();
  // A comma marks an offset such as "0,1,2", kept under the private code -99; otherwise the cell
  // is a code for the switch in ExcuteBuff.
  if (buff.buffLogicIDAttr1.find(',') != std::string::npos) {
    _effectPos = -99;
    _forcePos = GetVectorFromString(buff.buffLogicIDAttr1);
  } else {
    _effectPos = std::atoi(buff.buffLogicIDAttr1.c_str());
  }
  _effectDirect = std::atoi(buff.buffLogicIDAttr2.c_str());
  // "2|5" means factor 2 and a cap of 5: a row duration of 8 becomes 5, one of 3 stays 3. Without
  // the bar the cell is the fixed force itself.
  if (const std::size_t bar = buff.buffLogicIDAttr3.find('|'); bar != std::string::npos) {
    _forcePrama = Number(buff.buffLogicIDAttr3.substr(0, bar));
    const float cap = Number(buff.buffLogicIDAttr3.substr(bar + 1));
    duration = cap < buff.duration ? cap : buff.duration;
    _isFixForce = false;
  } else {
    _isFixForce = true;
    _forceValue = Number(buff.buffLogicIDAttr3);
  }
  // "1,0.5|2,3" gives a car of subType 2 the ratio 3. The first matching group wins, and a carrier
  // without a library row or a match keeps 1, so attackedEntity has to be set before this runs.
  _carRatio = 1;
  auto carrier = attackedEntity.lock();
  const Component_CarBodyLib* lib = carrier && carrier->m_BodyComponent ? carrier->m_BodyComponent->bodyLib : nullptr;
  if (lib) {
    for (std::string_view group : ZmSplit(buff.buffLogicIDAttr4, '|')) {
      const std::size_t comma = group.find(',');
      if (comma != std::string_view::npos && std::atoi(std::string(group.substr(0, comma)).c_str()) == lib->subType) {
        _carRatio = Number(std::string(group.substr(comma + 1)));
        break;
      }
    }
  }
  AnalyzeIDs();
}

void ForceBuffCom::HandleBuff(bool bodyRig, engine::GameObject* go, std::optional<engine::Vector3> point) {
  // The point and object go in first, because ExcuteBuff and Direction read them.
  _forcePoint = point;
  _myGo = go;
  SetBuffInfo(bodyRig);
  ExcuteBuff();
}

// Codes 4, 5, 7 and 8 return the plain offset between two positions, so its length scales the
// force: 3 units apart with strength 10 pushes with 30. An absent part, object or attacker gives
// zero.
engine::Vector3 ForceBuffCom::Direction() const {
  auto carrier = attackedEntity.lock();
  auto part = attackerCom.lock();
  auto attackerCar = part ? part->roomVehicleEntity.lock() : nullptr;
  engine::Transform* root = part && attackerSubView ? part->GetRotationMeshRoot() : nullptr;
  engine::GameObject* go = _myGo.Get();
  switch (_effectDirect) {
    case 1: return root ? root->Forward() : engine::Vector3{};
    case 6: return root ? -root->Forward() : engine::Vector3{};
    case 4: return go ? PositionOf(carrier) - go->transform().Position() : engine::Vector3{};
    case 5: return go ? go->transform().Position() - PositionOf(carrier) : engine::Vector3{};
    case 7: return attackerCar ? PositionOf(attackerCar) - PositionOf(carrier) : engine::Vector3{};
    case 8: return attackerCar ? PositionOf(carrier) - PositionOf(attackerCar) : engine::Vector3{};
    default: return {};  // codes 2 and 3 have no direction of their own
  }
}

void ForceBuffCom::ExcuteBuff() {
  auto battle = _battleSystem.lock();
  // Checked ahead of the base run, so a run after the battle's end does nothing at all.
  if (!battle || battle->status == BattleSystem::Status::End) return;
  BuffBase::ExcuteBuff();
  auto carrier = attackedEntity.lock();
  if (!carrier) return;
  float f = 0;
  if (_isFixForce) {
    f = _forceValue * _carRatio;
  } else {
    const float t = Since(_startTick);
    // With factor 2 the strength is 2 at t = 1 and 18 at t = 3; a ratio of 0.5 then halves 18 to
    // 9.
    _forceValue = _forcePrama * t * t;
    f = _forceValue * _carRatio;
  }
  const engine::Vector3 force = Direction() * f;
  auto part = attackerCom.lock();
  BaseSubView* view = part ? attackerSubView.Get() : nullptr;
  auto attackerCar = part ? part->roomVehicleEntity.lock() : nullptr;
  // Cleared first, so a run that pushes nothing does not report the previous push.
  lastForce = {};
  lastPoint.reset();
  auto push = [&](engine::Rigidbody* rb, std::optional<engine::Vector3> at) {
    if (at) rb->AddForceAtPosition(force, *at);
    else rb->AddForce(force);
    lastForce = force;
    lastPoint = at;
  };
  switch (_effectPos) {
    case 1:
      if (auto* rb = RigidOf(carrier)) push(rb, std::nullopt);
      break;
    case 2:
      if (auto* rb = view ? RigidOf(attackerCar) : nullptr) push(rb, std::nullopt);
      break;
    case 3:
      if (auto* rb = view ? RigidOf(attackerCar) : nullptr) push(rb, view->transform().Position());
      break;
    case 4:
      // The height is the centre of mass relative to the body, as configured, not its world height.
      if (auto* rb = view ? RigidOf(attackerCar) : nullptr) {
        const engine::Vector3 p = view->transform().Position();
        push(rb, engine::Vector3{p.x, rb->CenterOfMass().y, p.z});
      }
      break;
    case 5:
      if (!_forcePoint) engine::Log::Error("本状态命中位置的世界坐标 失败");
      else if (auto* rb = RigidOf(carrier)) push(rb, *_forcePoint);
      break;
    case -99:
      // The offset is added along the world axes and does not turn with the car: (10, 0, 5) plus
      // (0, 1, 2) is (10, 1, 7).
      if (auto* rb = RigidOf(carrier)) push(rb, PositionOf(carrier) + _forcePos);
      break;
    default: break;
  }
  if (!part || !view || !skillBuff) return;
  if (skillBuff->buffLogicIDAttr5 != "-1") {
    if (engine::Transform* root = part->GetRotationMeshRoot()) {
      if (engine::GameObject* effect = DynamicLoadObject(skillBuff->buffLogicIDAttr5, root, std::nullopt, true)) {
        effect->transform().SetLocalPosition({0, 0, -0.4f});
        effect->transform().SetLocalRotation(engine::Quaternion::Euler({0, 180, 0}));
        effect->transform().SetLocalScale({1, 1, 1});
        PlayOnce(effect);
      }
    }
  }
  view->PlaySound(static_cast<int>(Sound::SoundRowType::Sound_Tool_01_Hit));
  // Stays "-1", which hides nothing, when the part's class does not fit weaponType or its library
  // row is null.
  std::string path = "-1";
  switch (part->weaponType) {
    case SkillComponent::WeaponType::Assist:
      if (auto* c = dynamic_cast<AssistComponent*>(part.get()); c && c->m_AssitLib) path = c->m_AssitLib->onceItemDelEffectPath;
      break;
    case SkillComponent::WeaponType::Weapon:
      if (auto* c = dynamic_cast<WeaponComponent*>(part.get()); c && c->m_WeaponLib) path = c->m_WeaponLib->onceItemDelEffectPath;
      break;
    case SkillComponent::WeaponType::Wheel:
      if (auto* c = dynamic_cast<WheelComponent*>(part.get()); c && c->wheelLib) path = c->wheelLib->onceItemDelEffectPath;
      break;
    default: break;
  }
  if (path != "-1")
    if (engine::GameObject* item = view->gameObject()->Find(path)) item->SetActive(false);
}
