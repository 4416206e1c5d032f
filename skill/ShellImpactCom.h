#pragma once
// The shell impact: a shell with a trigger collider, optionally thrown first
// in the firing part's space, then shot straight ahead, homing on the enemy
// along a curve re-aimed every step, or as a hook on a rope that catches the
// first car it touches. Each firing has its own hit handler.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "skill/ImpactBase.h"

namespace engine {
class TemplateAsset;
class Transform;
}  // namespace engine
class RoomVehicleEntity;

class ShellImpactCom : public ImpactBase {
 public:
  enum class ShapeType : int { Sphere = 1, Box = 2, Capsule = 3 };
  /// A homing shell in flight.
  struct BezierFollow {
    std::int32_t startFollowCount = 0;
    float percent = 0;
    engine::Handle<engine::GameObject> colGo;
    bool operator==(const BezierFollow& o) const {
      return startFollowCount == o.startFollowCount && percent == o.percent && colGo == o.colGo;
    }
  };

  /// The firing car and the homing target (the first car of the other camp; none: shells fly straight).
  void Init() override;
  /// Moves the homing shells.
  void FixedUpdate() override;
  /// Destroys the current shell.
  void OnDestroy() override;
  void GenerateImpact() override;
  bool AnalyzeData(const Skill_SkillImpact& impact) override;

  /// Starts the shot of one shell.
  void HandleFollow(engine::GameObject* colliderGo, engine::GameObject* model, engine::Transform* root);
  /// One homing step; false drops the entry.
  bool HandleBezierMove(BezierFollow& entry);
  /// The hook caught the collider of that transform: it holds on and stops flying.
  void StopHookMove(engine::Transform* transform);
  /// Shows the hook's rest model again.
  void HandleSkillEnd();

  bool _isDestroy = false;
  bool _isFollow = false;
  bool _isHook = false;
  bool _isHookHit = false;
  std::int32_t _hookTweenIndex = -1;
  std::int32_t _finishHandleType = 0;
  float _throwDuration = 0;
  float _shellFlyDis = 0;
  float _shootDuration = 0;
  float _hookDuration = 0;
  float _hookHitDuration = 0;
  float _skillDuration = 0;
  float _controlFactor = 0;
  /// Homing speed, units per second.
  float _shellVelocity = 0;
  std::shared_ptr<ColliderHandleCom> _colliderHandleCom;
  ShapeType _shapeType = ShapeType::Sphere;
  engine::Vector3 _shellScale{};
  engine::Vector3 _throwStartPos{};
  engine::Vector3 _shootStartPos{};
  std::shared_ptr<engine::TemplateAsset> _effectGo;
  engine::Handle<engine::GameObject> _colliderGo;
  /// The homing target: the object of the enemy body view's transform.
  engine::Handle<engine::GameObject> _target;
  std::weak_ptr<RoomVehicleEntity> _vehicleEntity;
  std::vector<BezierFollow> _followList;
  std::vector<BezierFollow> _clearList;

 private:
  // What the delayed steps of one firing use of their own.
  struct Firing {
    engine::Handle<engine::GameObject> model;
    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::GameObject> shell;
    std::weak_ptr<ColliderHandleCom> handle;
  };
  void EndThrow(const std::any& firing);
  void EndShell(const std::any& firing);
  /// Ends one firing's shell (with its end effect and finish) and removes its handler; early
  /// when a new firing comes before its end (a hook then goes too).
  void EndFiring(const Firing& firing, bool early);
  void HookMissed(const std::any& hook);
  void HookOver(const std::any& hook);
  Firing _current;
  engine::GameObject* RestModel(engine::Transform* root) const;
  std::string _hookChild;
  std::string _endEffect;
  std::string _fireEffect;
  bool targetLooked_ = false;
};
