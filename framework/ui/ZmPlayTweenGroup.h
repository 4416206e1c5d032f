#pragma once
// Settings of a button's click, read by the click listener of ZmUIBase: the
// tween groups to play, whether the click blocks every click of its panel for
// a while, and whether the click's callbacks wait for a close delay.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/ObjectRef.h"

class ZmPlayTweenGroup : public engine::Behaviour {
 public:
  struct TweenPair {
    /// The object whose tweens of the group are played.
    engine::Ref<engine::GameObject> target;
    std::string tweenGroup;
  };

  /// A click blocks all clicks of the owning panel for forbidDuration scaled seconds.
  bool isForbidClick = false;
  float forbidDuration = 0.0f;
  /// The click's callbacks wait closeDuration scaled seconds and then run with isNow false.
  bool isClose = false;
  float closeDuration = 0.0f;
  /// Played on a click, in list order.
  std::vector<TweenPair> tweenGroups;
};
