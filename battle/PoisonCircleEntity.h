#pragma once
// The shrinking zone of a fight, centred on the world origin. A NarrowDown row
// starts a warning (the holographic effect's shading fades in), then the
// shrink: the zone effect object scales down over the shrink time while, at a
// fixed gap, every car whose body lies outside the damage radius receives the
// row's calculations. The damage radius follows the physics-step count, not
// the drawn radius.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/BaseEntity.h"
#include "tables/level/LevelTables.h"

namespace engine {
class Camera;
}  // namespace engine
class BattleSystem;
class HolographicEffect;
class SkillComponent;
class ZmTweenScale;

class PoisonCircleEntity : public BaseEntity {
 public:
  /// Keeps the owning fight.
  void Init() override;
  /// The drawn warning and shrink; at the fight's end the scale tween is removed.
  void Update() override;
  void FixedUpdate() override {}

  /// Starts a warning phase with the row (checked first: a row that does not parse starts
  /// nothing); ARCamera none takes the 3D camera's effect.
  void PoisonCircleComing(const Copy_Behavior& behavior, engine::Camera* ARCamera);
  /// The shrink phase: zone effect, damage tests and the scale tween.
  void StartZoomInCircle();
  /// One damage test, then the next one a gap later; none once the fight has ended.
  void HandlePoisonHurt();
  /// The contact form of the zone's hit (nothing calls it).
  void AddPoisonSkill();

  /// The damage radius now: the start radius shrunk by the physics time since the shrink began
  /// (not clamped: negative once the shrink time is over).
  float DamageRadius() const;
  /// The first column of the row that does not hold what the zone needs (as its number), or none.
  static std::optional<int> BadColumn(const Copy_Behavior& behavior);

  /// The numbers of a NarrowDown row that the zone uses.
  struct ZoneRow {
    float duration = 0, gap = 0, warning = 0, radius = 0;
    float startAlpha = 0, endAlpha = 0, startRadius = 0, endRadius = 0, zoomSize = 0;
    std::vector<std::int32_t> resultIDs;
  };

  std::weak_ptr<BattleSystem> _battleSystem;
  /// The row in use (a copy: the table may be reloaded) and its numbers.
  std::optional<Copy_Behavior> _behavior;
  ZoneRow _row;
  std::shared_ptr<SkillComponent> _skillCom;
  engine::Handle<HolographicEffect> _holo;
  engine::Handle<engine::GameObject> _warningEffectGo;
  /// The scale tween of the zone effect object.
  engine::Handle<ZmTweenScale> _tweenScale;
  /// Seconds of the shrink and between two damage tests.
  float _duration = 0.0f;
  float _gapTime = 0.0f;
  /// Damage radius at the start of the shrink.
  float sceneRadius = 0.0f;
  /// Start of the current phase, scaled seconds since the scene loaded.
  float _startTime = 0.0f;
  /// 0 before the first row, 1 warning, 2 shrinking, 3 shrink drawn to its end.
  std::int32_t _step = 0;
  /// The global physics-step count when the shrink started.
  std::int32_t _startZoomTick = 0;
  std::vector<std::int32_t> resultIDs;
};
