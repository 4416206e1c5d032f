#pragma once
// The instant shot: each firing shows a muzzle and a tracer effect at a point
// of the firing part's view and casts a ray straight ahead of the car through
// the impact's hit handler (first hit applies the row; a through ray only
// marks what it crosses).
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "skill/ImpactBase.h"

class ColliderHandleCom;

class RaycastImpactCom : public ImpactBase {
 public:
  void GenerateImpact() override;
  bool AnalyzeData(const Skill_SkillImpact& impact) override;
  /// The last firing's effects go with the impact (they sit inside the car).
  void OnDestroy() override;

  std::string _fireEffectPath;
  std::string _bulletEffectPath;
  /// Where the effects sit and the ray starts, in the part view's local space.
  engine::Vector3 _rayStartPos{};
  std::shared_ptr<ColliderHandleCom> _colliderHandleCom;

 private:
  void DestroyEffects();
  // The effects of the last firing; each firing replaces them, so shots do not pile up objects.
  engine::Handle<engine::GameObject> fireEffect_;
  engine::Handle<engine::GameObject> bulletEffect_;
};
