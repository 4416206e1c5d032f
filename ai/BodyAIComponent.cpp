/*
 * Drives a battle car by a small state machine that decides and acts at separate rates. Init binds
 * the car, its body and the enemy, then registers UpdateAI at the body's refresh gap and the two
 * contact handlers. UpdateAI evaluates the current state's row, and that evaluation calls back
 * into the probes here; FixedUpdate carries out the chosen state on the wheels. The contact
 * handlers feed the probes through the contact counters and the car's startCrashTick.
 */
#include "ai/BodyAIComponent.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleSystem.h"
#include "battle/RoomVehicleEntity.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/core/GameLayers.h"
#include "framework/core/GameManager.h"
#include "framework/core/UtilsSystem.h"
#include "tables/meta/MetaTables.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/BodyView.h"
#include "vehicle/WheelComponent.h"

namespace {

// A vector with almost no horizontal part becomes zero instead of being divided by a tiny length.
// Its dot product is then 0, so FlatAngleTo reports 90 degrees for a point straight above or below
// the body.
engine::Vector3 FlatNormalized(engine::Vector3 v) {
  v.y = 0;
  const float length = v.Magnitude();
  return length > 0.00001f ? v / length : engine::Vector3{0, 0, 0};
}

}  // namespace

bool BodyAIComponent::IsShieldLayer(const engine::GameObject* go) { return go && go->Layer() == kShieldLayer; }

void BodyAIComponent::Init() {
  _curActionType = ActionType::Chase;
  auto car = std::dynamic_pointer_cast<RoomVehicleEntity>(entity.lock());
  _vehicleEntity = car;
  auto body = car ? car->m_BodyComponent : nullptr;
  _bodyComponent = body;
  if (body) _bodyView = body->m_BodyView;
  auto battle = std::dynamic_pointer_cast<BattleSystem>(system.lock());
  _battleSystem = battle;
  // Without a lib no state rows are loaded: UpdateAI then finds no row and the car stays in Chase.
  const Component_CarBodyLib* lib = body ? body->bodyLib : nullptr;
  if (lib) {
    for (const AI_CarBodyStateMachine* row : AI_CarBodyStateMachineManager::Instance().getAI_CarBodyStateMachineList(
             lib->aIGroupID, AI_CarBodyStateMachineManager::AI_CarBodyStateMachineType::groupID)) {
      const std::string& name = row->logicStringEnum;
      // Rows with another name are ignored, and of two rows with the same name the later one wins.
      if (name == "Chase") _aiDic[ActionType::Chase] = row;
      else if (name == "Decelerate") _aiDic[ActionType::Decelerate] = row;
      else if (name == "Flick") _aiDic[ActionType::Flick] = row;
      else if (name == "Reverse") _aiDic[ActionType::Reverse] = row;
    }
  }
  if (battle && car) {
    // If the enemy camp is empty at this moment, _target stays empty; steering and the state
    // actions then do nothing, because they ask HasTarget first.
    const auto enemies = battle->GetCamp(car->GetEnemyCamp());
    if (!enemies.empty() && enemies.front()->bodyView) _target = enemies.front()->bodyView->gameObject();
  }
  _startHurtTick = GameManager::fixedTickCount;
  // CheckHoldNoHurt reads a tick of 0 as no running clock, so the time without damage has to be
  // started here.
  if (car) car->startNoHurtTick = GameManager::fixedTickCount;
  // The first state is timed from now, not from the first step of the game.
  _startStateTick = GameManager::fixedTickCount;
  RegisterFixedTick(VoidDelegate(this, &BodyAIComponent::UpdateAI), DecisionGap(lib ? lib->refreshFrame : 1));
  // Without a body view no handler is registered, so the contact counters stay at 0.
  if (BodyView* view = _bodyView.Get()) {
    AddCollisionEnter(view->gameObject(), CollisionHandler(this, &BodyAIComponent::OnBodyEnter));
    AddCollisionExit(view->gameObject(), CollisionHandler(this, &BodyAIComponent::OnBodyExit));
  }
}

// Covers the body view as well as the target, because the callers dereference both after this one
// test. A target that still resolves but is marked destroyed counts as none.
bool BodyAIComponent::HasTarget() const {
  const engine::GameObject* target = _target.Get();
  return target && !target->IsDestroyed() && _bodyView.Get();
}

void BodyAIComponent::UpdateAI() {
  if (!CarAlive()) return;
  auto it = _aiDic.find(_curActionType);
  if (it == _aiDic.end() || !it->second) return;
  const AI_CarBodyStateMachine& row = *it->second;
  // The first condition that holds wins, so the order chase, decelerate, flick, reverse is a
  // priority. If none holds, the state and its clock run on.
  if (CheckExcuteAction(row.chase)) SetCurActionType(ActionType::Chase);
  else if (CheckExcuteAction(row.decelerate)) SetCurActionType(ActionType::Decelerate);
  else if (CheckExcuteAction(row.flick)) SetCurActionType(ActionType::Flick);
  else if (CheckExcuteAction(row.reverse)) SetCurActionType(ActionType::Reverse);
}

void BodyAIComponent::SetCurActionType(ActionType type) {
  if (auto body = _bodyComponent.lock()) {
    // Friction changes on the edges of Flick, not within it: Flick to Flick takes neither branch.
    // The tests need the old state, so _curActionType must be overwritten after them.
    if (type == ActionType::Flick && _curActionType != ActionType::Flick) {
      for (const auto& wheel : body->steeringWheels) wheel->SetSidewaysFrictionFront();
      for (const auto& wheel : body->steerLockWheels) wheel->SetSidewaysFriction();
    } else if (type != ActionType::Flick && _curActionType == ActionType::Flick) {
      for (const auto& wheel : body->steeringWheels) wheel->ResetSidewaysFriction();
      for (const auto& wheel : body->steerLockWheels) wheel->ResetSidewaysFriction();
    }
  }
  // The clock restarts even when type is the current state. A row of Chase whose chase condition
  // holds thus sets the held time back to 0 at that decision.
  _startStateTick = GameManager::fixedTickCount;
  _curActionType = type;
}

void BodyAIComponent::FixedUpdate() {
  auto car = _vehicleEntity.lock();
  if (!car) return;
  if (!car->Die()) {
    // Steering comes before the action and applies in all states, Reverse included.
    SetSteer();
    switch (_curActionType) {
      case ActionType::Chase: ChaseAction(); break;
      case ActionType::Decelerate: DecelerateAction(); break;
      case ActionType::Flick: FlickAction(); break;
      case ActionType::Reverse: ReverseAction(); break;
      default: break;
    }
    return;
  }
  // From here on the car is dead; once the effect has been handled, later steps end at this test.
  if (!_isPlayDieEffect) return;
  auto body = _bodyComponent.lock();
  BodyView* view = _bodyView.Get();
  if (body && body->bodyLib && view) {
    if (engine::GameObject* go = DynamicLoadObject(body->bodyLib->deathEffect, &view->transform())) {
      engine::Vector3 position{0, 0, 0};
      if (!UtilsSystem::GetPosFromStr(body->bodyLib->deathEffectPosition, position))
        engine::Log::Warning("Body " + std::to_string(body->bodyLib->componentID) + ": deathEffectPosition \"" +
                             body->bodyLib->deathEffectPosition + "\" is not x,y,z; the effect sits at the body");
      // The effect was loaded under the body's transform, so the table's position is an offset
      // from the body and not a world point.
      go->transform().SetLocalPosition(position);
      PlayOnce(go);
    }
    view->PlaySound(static_cast<int>(Sound::SoundRowType::Sound_Car_01_Die));
  }
  // Cleared even if the view was gone or the effect did not load, so a failed attempt is not
  // repeated at the next step.
  _isPlayDieEffect = false;
}

void BodyAIComponent::SetSteer() {
  auto body = _bodyComponent.lock();
  BodyView* view = _bodyView.Get();
  if (!body || !HasTarget()) return;
  const engine::Vector3 local = view->transform().InverseTransformPoint(_target->transform().Position());
  // Bearing of the target in degrees: 0 straight ahead, positive toward local +x, near 180 or -180
  // behind. A local point with x 5 and z 5 gives 45.
  const float bearing = std::atan2(local.x, local.z) * 57.29578f;
  float sign = 1;
  if (const engine::Rigidbody* rigid = view->rigid.Get()) {
    const engine::Vector3 velocity = rigid->Velocity();
    // When the car moves more than 120 degrees away from its forward axis it is rolling backward,
    // and the steering is mirrored. The speed test keeps a zero vector, which has no direction,
    // out of Angle.
    if (velocity.SqrMagnitude() > 0 && engine::Vector3::Angle(view->transform().Forward(), velocity) > 120.0f)
      sign = -1;
  }
  for (const auto& wheel : body->steeringWheels) {
    const float target = sign * std::clamp(bearing * wheel->steerSensitivity, -1.0f, 1.0f);
    _dstSteer = target;
    // Moves by at most 0.1 and stops at the target without overshoot. With bearing 45 and
    // sensitivity 0.01 the target is 0.45: from 0.4 the step ends at 0.45, not 0.5. _curSteer is
    // shared by the wheels of this loop, so starting from 0 the first wheel gets 0.1 and the
    // second 0.2.
    _curSteer = _curSteer < target ? std::min(_curSteer + 0.1f, target) : std::max(_curSteer - 0.1f, target);
    // Cuts to whole degrees toward zero, the same for both sides: 0.25 of a maximum of 30 is 7.5
    // and becomes 7, and -7.5 becomes -7.
    float angle = std::trunc(_curSteer * wheel->maximumSteerAngle);
    if (wheel->isReverse) angle = -angle;
    if (engine::WheelCollider* collider = wheel->wheelCollider.Get()) collider->SetSteerAngle(angle);
  }
}

void BodyAIComponent::ChaseAction() {
  auto body = _bodyComponent.lock();
  if (!body || !HasTarget()) return;
  for (const auto& wheel : body->wheels) wheel->ApplyDrive(body->CurrentSpeed());
}

void BodyAIComponent::DecelerateAction() {
  auto body = _bodyComponent.lock();
  if (!body || !HasTarget()) return;
  for (const auto& wheel : body->wheels) wheel->ApplyBrake();
}

void BodyAIComponent::FlickAction() {
  auto body = _bodyComponent.lock();
  if (!body || !HasTarget()) return;
  for (const auto& wheel : body->wheels) wheel->ApplyDrive(body->CurrentSpeed());
  // Runs after the drive loop, so a wheel that is in both lists gets its handbrake call last.
  for (const auto& wheel : body->steerLockWheels) wheel->ApplyHandBrake();
}

void BodyAIComponent::ReverseAction() {
  auto body = _bodyComponent.lock();
  if (!body || !HasTarget()) return;
  for (const auto& wheel : body->wheels) wheel->ApplyReverse(body->CurrentSpeed());
}

// ---- probes ----
bool BodyAIComponent::CheckHoldState(float duration) { return Elapsed(_startStateTick) > duration; }

bool BodyAIComponent::CheckZAxis() {
  if (!HasTarget()) return false;
  // Positive z is the half space in front of the body's origin, however far to the side the target
  // is.
  return _bodyView->transform().InverseTransformPoint(_target->transform().Position()).z > 0;
}

bool BodyAIComponent::CheckHurt(float duration, ConditionType condition, float value) {
  _durationHurtTime = duration;
  return ConditionArithmetic(condition, static_cast<float>(_hurtAmount), value);
}

bool BodyAIComponent::CheckSpeed(ConditionType condition, float value) {
  auto body = _bodyComponent.lock();
  // A body that is gone counts as speed 0, so a Less comparison can still hold.
  return ConditionArithmetic(condition, body ? body->CurrentSpeed() : 0.0f, value);
}

bool BodyAIComponent::CheckDistance(ConditionType condition, float value) {
  // Without a target the answer is false for any comparison, and a term with inversion 1 then
  // reads true. The distance below includes the height difference.
  if (!HasTarget()) return false;
  return ConditionArithmetic(
      condition, engine::Vector3::Distance(_bodyView->transform().Position(), _target->transform().Position()), value);
}

// The caller must have checked _bodyView, which is dereferenced here without a test.
float BodyAIComponent::FlatAngleTo(const engine::Vector3& p) const {
  const engine::Transform& t = _bodyView->transform();
  const engine::Vector3 f = FlatNormalized(t.Forward());
  const engine::Vector3 d = FlatNormalized(p - t.Position());
  // Rounding the cosine to three decimals makes small angles coarse: a true 1 degree (0.99985)
  // becomes 1.000 and reads 0, while 2 degrees (0.99939) becomes 0.999 and reads about 2.56. The
  // clamp below keeps acos within its domain.
  const float c = std::round(engine::Vector3::Dot(f, d) * 1000.0f) / 1000.0f;
  return std::fabs(std::acos(std::clamp(c, -1.0f, 1.0f))) * 57.29578f;
}

bool BodyAIComponent::CheckPositionForceCentroid(const engine::Vector3& point, float value) {
  // The point comes from the table, so this probe needs the body view but no target.
  if (!_bodyView.Get()) return false;
  return FlatAngleTo(point) < value;
}

bool BodyAIComponent::CheckDirectFace(float maxAngle) {
  if (!HasTarget()) return false;
  return FlatAngleTo(_target->transform().Position()) < maxAngle;
}

bool BodyAIComponent::CheckCrashWall() { return _crashWallCount > 0; }

bool BodyAIComponent::CheckHoldCrash(float duration) {
  auto car = _vehicleEntity.lock();
  // A startCrashTick of 0 means no enemy contact is running; OnBodyExit writes it when the last
  // one ends.
  return car && car->startCrashTick != 0 && Elapsed(car->startCrashTick) > duration;
}

bool BodyAIComponent::CheckHoldNoHurt(float duration) {
  auto car = _vehicleEntity.lock();
  return car && car->startNoHurtTick != 0 && Elapsed(car->startNoHurtTick) > duration;
}

// ---- contacts ----
void BodyAIComponent::OnBodyEnter(const engine::Collision& collision, engine::GameObject*) {
  engine::GameObject* other = collision.gameObject;
  // Shield contacts return early, so they count neither as wall nor as enemy contact and spawn no
  // crash effect.
  if (IsShieldLayer(other)) {
    // Only a shield contact needs the shield's control: every other contact skips the scene scan.
    if (!shieldControl.Get()) {
      for (const auto& go : engine::World::Objects()) {
        if (go && !go->IsDestroyed() && go->CompareTag("shield")) {
          if (auto* control = go->GetComponent<engine::ShieldControl>()) shieldControl = control;
          // The search ends at the first live object tagged "shield", even if it has no control;
          // the next shield contact then searches again.
          break;
        }
      }
    }
    if (!collision.contacts.empty() && shieldControl.Get())
      shieldControl->PlayHitEffect(collision.contacts.front().point);
    return;
  }
  // Counted before the speed and battle status tests, which apply to the effects alone; a slow
  // touch is a wall contact too.
  if (other && other->Name() == "Wall") ++_crashWallCount;
  auto battle = _battleSystem.lock();
  auto body = _bodyComponent.lock();
  if (collision.relativeVelocity.Magnitude() > 5 && battle && battle->status == BattleSystem::Status::InGame && body &&
      body->bodyLib) {
    for (const engine::ContactPoint& contact : collision.contacts) {
      const engine::GameObject* otherGo = contact.otherCollider ? contact.otherCollider->gameObject() : nullptr;
      const engine::GameObject* ownGo = contact.thisCollider ? contact.thisCollider->gameObject() : nullptr;
      if ((otherGo && otherGo->Name() == "Collider") || (ownGo && ownGo->Name() == "Collider")) continue;
      // Must run before the distance test below, which dereferences the handles without checking
      // them.
      std::erase_if(effectList, [](const engine::Handle<engine::GameObject>& h) {
        return !h.Get() || h->IsDestroyed();
      });
      const bool near = std::any_of(effectList.begin(), effectList.end(), [&](const auto& h) {
        return engine::Vector3::Distance(h->transform().Position(), contact.point) < 0.1f;
      });
      // A contact less than 0.1 from a living effect gets none of its own. Effects spawned earlier
      // in this loop count too, so close contact points of one collision share one effect.
      if (near) continue;
      if (engine::GameObject* effect = DynamicLoadObject(body->bodyLib->crashEffect)) {
        effect->transform().SetLocalEulerAngles(collision.relativeVelocity);
        effectList.emplace_back(effect);
        effect->transform().SetPosition(contact.point);
      }
    }
  }
  if (IsEnemyCamp(_bodyView.Get(), collision)) {
    // The clock starts with the first of several overlapping contacts. Two begun and one ended
    // leave the count at 1 and the clock running, so CheckHoldCrash measures the whole unbroken
    // touch.
    if (_crashCarCount == 0)
      if (auto car = _vehicleEntity.lock()) car->startCrashTick = GameManager::fixedTickCount;
    ++_crashCarCount;
  }
}

void BodyAIComponent::OnBodyExit(const engine::Collision& collision, engine::GameObject*) {
  engine::GameObject* other = collision.gameObject;
  // Begin skips shield-layer objects, so end does too; a contact that began before this AI
  // existed has nothing to end.
  if (IsShieldLayer(other)) return;
  if (other && other->Name() == "Wall" && _crashWallCount > 0) --_crashWallCount;
  if (IsEnemyCamp(_bodyView.Get(), collision) && _crashCarCount > 0) {
    // Tested before the decrement: a count of 1 means this is the last enemy contact, so the clock
    // stops.
    if (_crashCarCount == 1)
      if (auto car = _vehicleEntity.lock()) car->startCrashTick = 0;
    --_crashCarCount;
  }
}

void BodyAIComponent::AddDownForce(float downforce) {
  BodyView* view = _bodyView.Get();
  if (!view || view->wheelColliders.empty()) return;
  engine::WheelCollider* wheel = view->wheelColliders.front().Get();
  engine::Rigidbody* rigid = wheel ? wheel->AttachedRigidbody() : nullptr;
  if (!rigid) return;
  // Acts along the body's own down axis, not the world's, and grows with speed: a downforce of 10
  // at speed 20 gives a force of 200, and a car at rest gets none.
  rigid->AddForce(-view->transform().Up() * downforce * rigid->Velocity().Magnitude());
}
