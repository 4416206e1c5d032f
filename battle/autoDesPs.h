#pragma once
// A particle effect that destroys itself once its first particle system has
// played out (or after a fixed time), optionally with its whole tree.
#include "framework/core/ZmBehaviour.h"

class autoDesPs : public ZmBehaviour {
 public:
  /// Seconds before the object goes when autodesPs is off.
  float destroy = 1;
  /// Also destroy the root of the tree after myTime.
  bool destroyRoot = false;
  /// Destroy after the particle system's own time.
  bool autodesPs = true;
  float maxLife = 0, psDur = 0, pscount = 0, psdelay = 0, myTime = 0;

  void ZmStart() override;

 private:
  void DestroySelf();
  void DestroyRoot();
};
