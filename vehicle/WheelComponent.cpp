/*
 * Runs one wheel: its template, physics collider, friction, torques and skid trail. Init loads the
 * template, sets the collider up from the wheel's table row and lists the wheel under its hole in
 * the body. InitBattle must follow Init, since it relies on the collider and the body link, and
 * enters the wheel in the body's steering and wheel lists. During a fight the Apply methods set
 * motor and brake torque, while FixedUpdate drives the trail from ground slip.
 */
#include "vehicle/WheelComponent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ai/WheelAIComponent.h"
#include "battle/BattleSystem.h"
#include "battle/RoomVehicleEntity.h"
#include "engine/log/Log.h"
#include "framework/core/Base.h"
#include "vehicle/AttrCalulateUtility.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/BodyView.h"
#include "vehicle/ComponentProperty.h"

void WheelComponent::Init() {
  auto car = std::dynamic_pointer_cast<VehicleEntity>(entity.lock());
  std::shared_ptr<BodyComponent> body = car ? car->m_BodyComponent : nullptr;
  bodyComponent = body;
  engine::GameObject* parent = FindOrCreateBodyChild("Wheels");
  InstalledPart& part = EditInstalled();
  engine::GameObject* root = parent ? Base::DynamicLoadObject(part.m_PrefabPath, &parent->transform(), std::nullopt, true) : nullptr;
  // Without a root the collider stays unset, which the later methods check for, and the wheel
  // isn't listed in holdAndWheels, so the car's height ignores it.
  if (!root) return;
  // Recorded before the search for the anchor, so OnDestroy can still destroy the root when
  // "shift" is missing.
  part.m_ComponentRootGo = root;
  root->transform().SetLocalPosition(part.m_InstallPos);
  root->transform().SetLocalEulerAngles(part.m_EulerAngles);
  root->transform().SetLocalScale(m_SelfScale);
  engine::GameObject* shift = root->Find("shift");
  if (!shift) {
    engine::Log::Error("部件模板缺少shift节点：" + part.m_PrefabPath);
    return;
  }
  part.m_ComponentGo = shift;
  shift->transform().SetLocalPosition(part.m_AnchorPos);
  part.m_ComponentMeshRoot = shift->Find("WheelMeshs");
  engine::GameObject* colliderGo = shift->Find("WheelCollider");
  wheelCollider = colliderGo ? colliderGo->GetComponent<engine::WheelCollider>() : nullptr;
  // Like a weapon, a wheel gathers its trigger colliders under a listener of its own.
  FindOrCreateTriggerListener(shift, m_Rigid);
  if (engine::WheelCollider* collider = wheelCollider.Get(); collider && wheelLib) {
    collider->SetMass(part.m_ComponentMass);
    collider->SetRadius(wheelLib->wheelRadius);
    collider->SetWheelDampingRate(wheelLib->wheelRatio);
    // No suspension travel until InitBattle sets it to the row's hangDistance.
    collider->SetSuspensionDistance(0);
    engine::JointSpring spring;
    spring.spring = wheelLib->hangElasticForce;
    spring.damper = wheelLib->hangRatio;
    spring.targetPosition = wheelLib->hangStaticStretchDegree;
    collider->SetSuspensionSpring(spring);
  } else if (!collider) {
    engine::Log::Error("车轮模板缺少WheelCollider：" + part.m_PrefabPath);
  }
  if (body && body->m_BodyView && wheelCollider) {
    engine::GameObject* meshes = part.m_ComponentMeshRoot.Get();
    body->m_BodyView->AddWheel(wheelCollider.Get(), meshes ? &meshes->transform() : nullptr, true);
  }
  ResetForwardFriction();
  ResetSidewaysFriction();
  // The key must be the hole that OnDestroy looks under. shared_from_this needs the wheel to be
  // owned by a shared_ptr already.
  if (body) body->holdAndWheels[part.m_HoleID].push_back(std::static_pointer_cast<WheelComponent>(shared_from_this()));
}

void WheelComponent::InitLobby() {
  // The largest float as brake torque keeps the wheel from rolling in the garage; ApplyDrive and
  // ApplyReverse set it back to 0.
  if (engine::WheelCollider* collider = wheelCollider.Get()) collider->SetBrakeTorque(std::numeric_limits<float>::max());
}

void WheelComponent::InitBattle() {
  BindBattleCar();
  _battleSystem = std::dynamic_pointer_cast<BattleSystem>(system.lock());
  SetWheelSuspensionDistanceToZero(false);
  wheelSubView = AddSubView<WheelSubView>();
  // Without a view the wheel gets no trail and enters none of the body's fight lists.
  if (!wheelSubView) return;
  if (wheelLib) LoadTrail(wheelLib->slideMarkOnCement);
  if (auto body = bodyComponent.lock()) {
    // isSterringWheel is read once here, so it has to be set before the fight set-up.
    auto self = std::static_pointer_cast<WheelComponent>(shared_from_this());
    (isSterringWheel ? body->steeringWheels : body->steerLockWheels).push_back(self);
    body->wheels.push_back(self);
  }
  InitColliderInfo(wheelSubView.Get(), "WheelCollider", wheelLib && wheelLib->isCarHurt != 0);
  if (wheelLib) {
    maximumSteerAngle = wheelLib->mAXRotateAngle;
    steerSensitivity = wheelLib->steeringSensitivity;
  }
}

void WheelComponent::FixedUpdate() {
  // While the check is off the trail keeps its last state, so switching it off takes
  // StopWheelTrail.
  if (_isCheckSpin) CheckSpin();
}

void WheelComponent::OnDestroy() {
  if (auto body = bodyComponent.lock()) {
    auto it = body->holdAndWheels.find(Installed().m_HoleID);
    if (it != body->holdAndWheels.end()) {
      auto& list = it->second;
      list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& w) { return w.get() == this; }), list.end());
      // An empty list must not stay behind: AutoGetCarPosY uses its estimate for a car without
      // wheels only when the whole map is empty.
      if (list.empty()) body->holdAndWheels.erase(it);
    }
  }
  if (engine::GameObject* root = Installed().m_ComponentRootGo.Get()) engine::GameObject::Destroy(root);
}

void WheelComponent::SetWheelSuspensionDistanceToZero(bool setZero) {
  engine::WheelCollider* collider = wheelCollider.Get();
  if (!collider) return;
  collider->SetSuspensionDistance(setZero || !wheelLib ? 0.0f : wheelLib->hangDistance);
}

void WheelComponent::ResetForwardFriction() {
  engine::WheelCollider* collider = wheelCollider.Get();
  if (!collider || !wheelLib) return;
  collider->SetForwardFriction(FillCurve(wheelLib->wheelZongJiLixishu, wheelLib->wheelZongJiHuaxishu,
                                         wheelLib->wheelZongPingLixishu, wheelLib->wheelZongPingHuaxishu,
                                         wheelLib->wheelZongGang));
}

// The three sideways variants share the row's slip and value points and differ only in stiffness.
void WheelComponent::WriteSideways(float stiffness) {
  engine::WheelCollider* collider = wheelCollider.Get();
  if (!collider || !wheelLib) return;
  collider->SetSidewaysFriction(FillCurve(wheelLib->wheelHengJiLixishu, wheelLib->wheelHengJiHuaxishu,
                                          wheelLib->wheelHengPingLixishu, wheelLib->wheelHengPingHuaxishu, stiffness));
}

// Fills one member curve that forward and sideways friction both use. The returned reference holds
// these values only until the next call, so pass it on at once.
const engine::WheelFrictionCurve& WheelComponent::FillCurve(float extremumSlip, float extremumValue,
                                                            float asymptoteSlip, float asymptoteValue, float stiffness) {
  wheelfrictioncurvesideway.extremumSlip = extremumSlip;
  wheelfrictioncurvesideway.extremumValue = extremumValue;
  wheelfrictioncurvesideway.asymptoteSlip = asymptoteSlip;
  wheelfrictioncurvesideway.asymptoteValue = asymptoteValue;
  wheelfrictioncurvesideway.stiffness = stiffness;
  return wheelfrictioncurvesideway;
}

void WheelComponent::ResetSidewaysFriction() {
  // The row is checked here as well because the argument is read from it before WriteSideways
  // runs.
  if (wheelLib) WriteSideways(wheelLib->wheelHengGang);
}
void WheelComponent::SetSidewaysFriction() {
  if (wheelLib) WriteSideways(wheelLib->parkWheelSideAffect);
}
void WheelComponent::SetSidewaysFrictionFront() {
  if (wheelLib) WriteSideways(wheelLib->parkWheelSideAffectFront);
}

namespace {

int Attribute(const std::shared_ptr<ComponentProperty>& property, EProperty_Type type) {
  // A part without attributes counts as 0, so such a wheel neither drives nor brakes.
  return property ? property->GetPropertyValue(type) : 0;
}

}  // namespace

int WheelComponent::WheelTorque() const { return Attribute(Installed().m_ComponentProperty, EProperty_Type::PT_Horsepower); }
int WheelComponent::ReverseTorque() const { return Attribute(Installed().m_ComponentProperty, EProperty_Type::PT_BackHorsepower); }
int WheelComponent::BrakeTorque() const { return Attribute(Installed().m_ComponentProperty, EProperty_Type::PT_BrakeHorsepower); }
int WheelComponent::MaxHandbrakeTorque() const {
  return Attribute(Installed().m_ComponentProperty, EProperty_Type::PT_HandbrakeHorsepower);
}

void WheelComponent::ApplyDrive(float speed) {
  engine::WheelCollider* collider = wheelCollider.Get();
  if (!collider) return;
  auto body = bodyComponent.lock();
  const float airResisCoff = body ? body->airResisCoff : BodyComponent::kDefaultAirResisCoff;
  // A brake left on by Brake or InitLobby would work against the motor, so it is released first.
  collider->SetBrakeTorque(0);
  // Air resistance grows with speed: torque 500 with coefficient 2 at speed 30 gives 500 - 60 =
  // 440. The result isn't held at 0, so at speed 300 it is -100.
  collider->SetMotorTorque(static_cast<float>(
      AttrCalulateUtility::TruncToInt(static_cast<float>(WheelTorque()) - airResisCoff * speed)));
}

void WheelComponent::ApplyReverse(float /*speed*/) {
  engine::WheelCollider* collider = wheelCollider.Get();
  if (!collider) return;
  collider->SetBrakeTorque(0);
  // The attribute is negated to turn the wheel backwards; unlike ApplyDrive, speed takes nothing
  // off.
  collider->SetMotorTorque(-static_cast<float>(ReverseTorque()));
}

void WheelComponent::ApplyBrake() { Brake(BrakeTorque()); }

void WheelComponent::ApplyHandBrake() { Brake(MaxHandbrakeTorque()); }

void WheelComponent::Brake(int torque) {
  engine::WheelCollider* collider = wheelCollider.Get();
  if (!collider) return;
  // The motor is cut first, so drive torque from an earlier call doesn't push against the brake.
  collider->SetMotorTorque(0);
  collider->SetBrakeTorque(static_cast<float>(torque));
}

void WheelComponent::AddAI() { AttachAI<WheelAIComponent>(); }

void WheelComponent::LoadTrail(int pathId) {
  engine::GameObject* view = wheelSubView ? wheelSubView->gameObject() : nullptr;
  engine::GameObject* trailGo = view ? Base::DynamicLoadObject(pathId, &view->transform(), std::nullopt, true) : nullptr;
  engine::GameObject* child = trailGo ? trailGo->Find("trail") : nullptr;
  engine::TrailRenderer* trail = child ? child->GetComponent<engine::TrailRenderer>() : nullptr;
  // Any missing link in the chain (view, loaded object, child, renderer) ends here with wheelTrail
  // unset, and the wheel simply leaves no marks.
  if (!trail) return;
  // Off from the start, so nothing is drawn before CheckSpin finds a skid.
  trail->emitting = false;
  wheelTrail = trail;
}

void WheelComponent::CheckSpin() {
  if (auto battle = _battleSystem.lock(); battle && battle->status == BattleSystem::Status::End) return;
  bool skid = false;
  engine::WheelHit hit;
  // Slip is signed, so its size is compared: with slideRateFront 0.4 a forward slip of -0.5 counts
  // as a skid. A wheel off the ground never skids, which ends its mark.
  if (engine::WheelCollider* collider = wheelCollider.Get(); collider && collider->GetGroundHit(hit) && hit.collider && wheelLib)
    skid = std::fabs(hit.forwardSlip) >= wheelLib->slideRateFront || std::fabs(hit.sidewaysSlip) >= wheelLib->slideRateSide;
  engine::TrailRenderer* trail = wheelTrail.Get();
  if (!trail) return;
  // Moved before emission goes on, so a new mark begins at the contact point and not where the
  // last one stopped. hit.point is used only on a skid, when the hit has been filled.
  if (skid) trail->transform().SetPosition(hit.point);
  trail->emitting = skid;
}

void WheelComponent::StopWheelTrail() {
  if (engine::TrailRenderer* trail = wheelTrail.Get()) trail->emitting = false;
}
