#pragma once
// Shakes its object along a direction by a curve on the fixed step, after a
// start delay of accumulated step time. Set up in scenes and templates.
#include "engine/math/Math.h"
#include "engine/ui/AnimationCurve.h"
#include "framework/core/ZmBehaviour.h"

class CameraShake : public ZmBehaviour {
 public:
  /// Seconds of step time before the shake shows.
  float startTime = 1;
  /// The shake's extent per axis.
  engine::Vector3 directionStrength{0, 1, 0};
  float Speed = 1;
  /// The shake over time; holds its end value 0 beyond the last key.
  engine::AnimationCurve curve{{{0, 0, 0, 0}, {0.13f, 0.4f, 0, 0}, {0.33f, -0.33f, 0, 0},
                                {0.5f, 0.17f, 0, 0}, {0.71f, -0.12f, 0, 0}, {1, 0, 0, 0}}};
  float timer = 0;
  engine::Vector3 thisPosition;
  engine::Vector3 shakePosition;

  void OnFixedStep() override;
};
