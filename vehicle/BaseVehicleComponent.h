#pragma once
// The base of the four car parts (body, weapon, assist weapon, wheel): the
// battle car it belongs to, its weapon kind, the node that gathers its
// trigger colliders, camp tagging of its colliders and the roots a rotating
// part turns.
#include <memory>
#include <string>

#include "skill/SkillComponent.h"
#include "vehicle/BaseComponent.h"
#include "vehicle/BaseSubView.h"

class RoomVehicleEntity;

class BaseVehicleComponent : public BaseComponent {
 public:
  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}

  /// The node the meshes of a rotating part turn with; the working object's transform by default.
  virtual engine::Transform* GetRotationMeshRoot();
  /// The node its colliders turn with; the working object's transform by default.
  virtual engine::Transform* GetRotationColliderRoot();
  /// How the part turns in its hole; -1 (it does not) by default.
  virtual int GetRotationType() { return -1; }

  /// Tags the view's transform with the car's camp, then walks the children of the working
  /// object's child `name`: each child (and each child of a "ColliderRotation" node) is tagged when
  /// isHurt, and a trigger collider is moved under the trigger listener.
  void InitColliderInfo(BaseSubView* view, const std::string& name, bool isHurt);
  /// The part's view by weaponType (none for None, for a body, or for a part of another class).
  BaseSubView* GetSubView();

  /// The battle car the part belongs to (set by the part's InitBattle).
  std::weak_ptr<RoomVehicleEntity> roomVehicleEntity;
  /// Set only by the part's skill.
  SkillComponent::WeaponType weaponType = SkillComponent::WeaponType::None;
  /// The child object that gathers the part's trigger colliders (set by the part's Init).
  engine::Handle<engine::GameObject> m_TriggerListenerTrans;

 protected:
  /// Takes the part's entity as its battle car.
  void BindBattleCar();
  /// Creates an AI (or drive) of kind AI and attaches it as a sub-component.
  template <class AI>
  std::shared_ptr<AI> AttachAI() {
    auto ai = std::make_shared<AI>();
    AddSubComponent(ai);
    return ai;
  }
  /// Adds a view of kind View to the working object and links it to this part; none without one.
  template <class View>
  View* AddSubView() {
    engine::GameObject* anchor = Installed().m_ComponentGo.Get();
    if (!anchor) return nullptr;
    View* view = anchor->AddComponent<View>();
    view->InitComponent(std::static_pointer_cast<BaseVehicleComponent>(shared_from_this()));
    return view;
  }
  /// The child "TriggerListener" of anchor, or a new one parented to it (world placement kept)
  /// that carries a kinematic rigid body of the part's mass, returned through rigid.
  void FindOrCreateTriggerListener(engine::GameObject* anchor, engine::Handle<engine::Rigidbody>& rigid);
  /// The child `name` of the body object of the part's car, or a new one with zero local pose.
  engine::GameObject* FindOrCreateBodyChild(const std::string& name);
  /// Switches the collision detection of the trigger listener's own rigid body when there is one.
  static void SetCollisionDetection(const engine::Handle<engine::Rigidbody>& rigid, bool continuous);
};
