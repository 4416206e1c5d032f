/*
 * Holds the set-up steps the concrete parts share: linking a part to its battle car, making the
 * scene nodes it hangs on and sorting its colliders. InitColliderInfo relies on state the other
 * helpers leave behind: without the battle car nothing is tagged, and without the trigger listener
 * no collider is moved. Working objects are reached through handles that may be empty, so each
 * step tests its object first.
 */
#include "vehicle/BaseVehicleComponent.h"

#include "battle/RoomVehicleEntity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/AssistComponent.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/WeaponComponent.h"
#include "vehicle/WheelComponent.h"

engine::Transform* BaseVehicleComponent::GetRotationMeshRoot() {
  engine::GameObject* go = Installed().m_ComponentGo.Get();
  return go ? &go->transform() : nullptr;
}

// The qualified call bypasses virtual dispatch: a part that overrides only GetRotationMeshRoot
// still gets its working object here, not its own mesh root.
engine::Transform* BaseVehicleComponent::GetRotationColliderRoot() { return BaseVehicleComponent::GetRotationMeshRoot(); }

void BaseVehicleComponent::InitColliderInfo(BaseSubView* view, const std::string& name, bool isHurt) {
  const std::shared_ptr<RoomVehicleEntity> car = roomVehicleEntity.lock();
  if (car && view) car->SetCampTag(&view->transform());
  engine::GameObject* go = Installed().m_ComponentGo.Get();
  engine::Transform* node = go ? go->transform().Find(name) : nullptr;
  if (!node) return;
  engine::GameObject* listener = m_TriggerListenerTrans.Get();
  // Sorts the child at position i: true when it moved under the trigger listener, so that the
  // next child has taken its position.
  auto sortChild = [&](engine::Transform* parent, int i) {
    engine::Transform* child = parent->GetChild(i);
    if (isHurt && car) car->SetCampTag(child);
    const engine::Collider* collider = child->gameObject()->GetComponent<engine::Collider>();
    // A child that has the listener beneath it stays where it is, since moving it would make it
    // its own descendant.
    if (!collider || !collider->IsTrigger() || !listener || listener->transform().IsChildOf(child)) return false;
    child->SetParent(&listener->transform(), true);
    return true;
  };
  // The index advances only past children that stay. With triggers A and B followed by a plain C,
  // A and B both leave from position 0, then C moves the index to 1 and the loop ends.
  for (int i = 0; i < node->ChildCount();) {
    engine::Transform* child = node->GetChild(i);
    if (child->gameObject()->Name() == "ColliderRotation") {
      for (int j = 0; j < child->ChildCount();)
        if (!sortChild(child, j)) ++j;
      ++i;
    } else if (!sortChild(node, i)) {
      ++i;
    }
  }
}

BaseSubView* BaseVehicleComponent::GetSubView() {
  switch (weaponType) {
    case SkillComponent::WeaponType::Weapon:
      if (auto* weapon = dynamic_cast<WeaponComponent*>(this)) return weapon->m_WeaponSubView.Get();
      return nullptr;
    case SkillComponent::WeaponType::Assist:
      if (auto* assist = dynamic_cast<AssistComponent*>(this)) return assist->m_AssistSubView.Get();
      return nullptr;
    case SkillComponent::WeaponType::Wheel:
      if (auto* wheel = dynamic_cast<WheelComponent*>(this)) return wheel->wheelSubView.Get();
      return nullptr;
    default: return nullptr;
  }
}

// The link ends up empty when the entity is gone or is no RoomVehicleEntity, as with a car outside
// a fight.
void BaseVehicleComponent::BindBattleCar() { roomVehicleEntity = std::dynamic_pointer_cast<RoomVehicleEntity>(entity.lock()); }

void BaseVehicleComponent::FindOrCreateTriggerListener(engine::GameObject* anchor,
                                                       engine::Handle<engine::Rigidbody>& rigid) {
  if (!anchor) return;
  if (engine::Transform* found = anchor->transform().Find("TriggerListener")) {
    m_TriggerListenerTrans = found->gameObject();
    // A listener found here keeps the body it has, and rigid is left as the caller passed it; only
    // a newly made listener fills rigid.
    return;
  }
  engine::GameObject* listener = engine::GameObject::Create("TriggerListener");
  listener->transform().SetParent(&anchor->transform(), true);
  m_TriggerListenerTrans = listener;
  engine::Rigidbody* body = listener->AddComponent<engine::Rigidbody>();
  body->SetKinematic(true);
  body->SetMass(Installed().m_ComponentMass);
  rigid = body;
}

engine::GameObject* BaseVehicleComponent::FindOrCreateBodyChild(const std::string& name) {
  auto car = std::dynamic_pointer_cast<VehicleEntity>(entity.lock());
  engine::GameObject* bodyGo = car && car->m_BodyComponent ? car->m_BodyComponent->Installed().m_ComponentGo.Get() : nullptr;
  if (!bodyGo) {
    engine::Log::Error("部件找不到车身对象，无法加载：" + Installed().m_PrefabPath);
    return nullptr;
  }
  if (engine::Transform* found = bodyGo->transform().Find(name)) return found->gameObject();
  engine::GameObject* node = engine::GameObject::Create(name);
  node->transform().SetParent(&bodyGo->transform(), true);
  // Parenting with true keeps the world placement, so the local pose has to be zeroed afterwards
  // to bring the node onto the body's origin.
  node->transform().SetLocalPosition({0, 0, 0});
  node->transform().SetLocalEulerAngles({0, 0, 0});
  return node;
}

void BaseVehicleComponent::SetCollisionDetection(const engine::Handle<engine::Rigidbody>& rigid, bool continuous) {
  if (engine::Rigidbody* body = rigid.Get())
    body->SetCollisionDetection(continuous ? engine::CollisionDetectionMode::ContinuousDynamic
                                           : engine::CollisionDetectionMode::Discrete);
}
