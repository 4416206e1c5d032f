/*
 * Takes the previous offset off the position on each fixed step, computes a new one from the
 * curve, and applies it once the start delay has run out.
 */
#include "battle/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"

void CameraShake::OnFixedStep() {
  engine::Transform& t = transform();
  // The previous step's shake comes off first.
  thisPosition = t.Position() - shakePosition;
  const float v = curve.Evaluate((static_cast<float>(engine::Engine::Time()) - timer) * Speed);
  shakePosition = directionStrength * v;
  if (timer < startTime) {
    timer += engine::Engine::FixedDeltaTime();
    return;
  }
  t.SetPosition(thisPosition + shakePosition);
}
