/*
 * Counts a shown time up or down to a target. InitStopWatch sets the starting value and halts,
 * FireStopWatch derives the direction from that value, and ZmUpdate advances it until the target
 * is reached. InitStopWatch therefore comes before FireStopWatch, and ZmInit before both for the
 * text to appear.
 */
#include "battle/StopwatchUIItem.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"

void StopwatchUIItem::ZmInit() {
  engine::GameObject* child = gameObject()->Find("Text_Time");
  StopwatchDisplayContent = child ? child->GetComponent<engine::Text>() : nullptr;
}

void StopwatchUIItem::ZmUpdate() {
  if (!isFired) return;
  currentTime += engine::Engine::DeltaTime() * static_cast<float>(direction);
  // Overshoot is clipped: counting up to 10 from 9.99, a frame of 0.02 s gives 10.01, and exactly
  // 10 is shown.
  if ((direction == 1 && currentTime >= targetTime) || (direction == -1 && currentTime <= targetTime)) {
    currentTime = targetTime;
    isFired = false;
  }
  Show(currentTime);
}

void StopwatchUIItem::OnEnd() { isFired = false; }

void StopwatchUIItem::InitStopWatch(float _time) {
  Show(_time);
  currentTime = _time;
  isFired = false;
}

void StopwatchUIItem::FireStopWatch(float _targetTime, bool _StopAtTargetTime) {
  targetTime = _targetTime;
  stopAtTargetTime = _StopAtTargetTime;
  // Equal times choose -1, and the next update then stops at the target.
  direction = currentTime < targetTime ? 1 : -1;
  isFired = true;
}

std::string StopwatchUIItem::StopWatchFormat(int partialTime) {
  return partialTime > 9 ? std::to_string(partialTime) : "0" + std::to_string(partialTime);
}

namespace {

// A float beyond int's range does not convert: it stops at the range's ends (not a number at 0).
int SaturatedInt(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace

std::string StopwatchUIItem::FormatTime(float time) {
  const int seconds = SaturatedInt(time);
  // The fraction is cut, not rounded, and seconds do not roll into minutes: 75.5 gives "75:50".
  const int hundredths = SaturatedInt((time - static_cast<float>(seconds)) * 100.0f);
  return StopWatchFormat(seconds) + ":" + StopWatchFormat(hundredths);
}

void StopwatchUIItem::Show(float time) {
  if (engine::Text* text = StopwatchDisplayContent.Get()) text->text = FormatTime(time);
}
