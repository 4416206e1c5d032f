#pragma once
// The bullet impact: each firing spawns a physical bullet pushed once along
// the firing part's forward axis; its collisions go to the impact's one hit
// handler. After the row's duration a bullet may end in an effect, laying the
// impact's traps where it is.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "skill/ImpactBase.h"

namespace engine {
class Rigidbody;
class TemplateAsset;
}  // namespace engine
class RoomVehicleEntity;

class BulletImpactCom : public ImpactBase {
 public:
  enum class ShapeType : int { Sphere = 1, Box = 2, Capsule = 3 };

  /// Takes its entity as the firing car.
  void Init() override;
  /// Destroys the bullets still flying.
  void OnDestroy() override;
  void GenerateImpact() override;
  bool AnalyzeData(const Skill_SkillImpact& impact) override;

  int _finishType = 0;
  /// Launch force (N), also the distance of the aiming point.
  float _bulletValue = 0;
  /// kg.
  float _mass = 1;
  std::string _bulletEffect;
  engine::Vector3 _bulletScale{};
  engine::Vector3 _shootPos{};
  std::shared_ptr<engine::TemplateAsset> _effectGo;
  ShapeType _shapeType = ShapeType::Sphere;
  std::shared_ptr<ColliderHandleCom> _colliderHandleCom;
  std::weak_ptr<RoomVehicleEntity> _vehicleEntity;
  engine::Handle<engine::Rigidbody> _rigidbody;

 private:
  struct Shot {
    engine::Handle<engine::GameObject> bullet;
    engine::Handle<engine::GameObject> model;
  };
  void EndBullet(const std::any& shot);
  std::vector<engine::Handle<engine::GameObject>> flying_;
};
