#pragma once
// The collider impact: a trigger box and an effect object riding on the
// firing part, made once and, at every firing, put back at their start pose,
// swept by position, rotation and scale tweens and switched off afterwards.
#include <any>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "skill/ImpactBase.h"

class ColliderImpactCom : public ImpactBase {
 public:
  void GenerateImpact() override;
  bool AnalyzeData(const Skill_SkillImpact& impact) override;
  /// Switches both objects off.
  void StopEffect() override;
  /// Destroys both objects.
  void OnDestroy() override;
  void PlayColliderTween(engine::GameObject* go);
  void PlayEffectTween(engine::GameObject* go);

  float _laserOverDuration = 0;
  float _bulletDuration = 0;
  std::string _fireEffectPath;
  engine::Vector3 _laserStartPos{}, _laserEndPos{};
  engine::Vector3 _laserStartRotate{}, _laserEndRotate{};
  engine::Vector3 _laserStartScale{}, _laserEndScale{};
  engine::Vector3 _fireEffectPos{};
  engine::Vector3 _bulletStartPos{}, _bulletEndPos{};
  engine::Vector3 _bulletStartScale{}, _bulletEndScale{};
  engine::Vector3 _bulletStartRotate{}, _bulletEndRotate{};
  engine::Handle<engine::GameObject> _effectGo;
  engine::Handle<engine::GameObject> _colliderGo;
  std::shared_ptr<ColliderHandleCom> _colliderHandleCom;

 private:
  struct Span {
    const engine::Vector3& from;
    const engine::Vector3& to;
  };
  /// Switches go on at a start pose under parent.
  static void Place(engine::GameObject* go, engine::Transform* parent, const engine::Vector3& position,
                    const engine::Vector3& rotation, const engine::Vector3& scale);
  /// Tweens go's position, rotation and scale over duration.
  void Sweep(engine::GameObject* go, float duration, const Span& position, const Span& rotation, const Span& scale);
  void SwitchOff(const std::any& go);
  void SwitchOffEffect(const std::any& go);
};
