#pragma once
// The appear and disappear effect of a car, on its body object: a sweep of a
// clip height through the body's materials. The lobby screens play it.
#include "framework/tween/ZmTweener.h"

class CarShowEffectTween : public ZmTweener {
 public:
  void OnUpdate(float /*factor*/, bool /*isFinished*/) override {}
};
