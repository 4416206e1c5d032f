#pragma once
// A time display on the battle screen that the level script starts and stops:
// it counts toward its target in scaled frame time and always stops there,
// showing whole seconds and hundredths ("59:50").
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/BaseUIView.h"

class StopwatchUIItem : public BaseUIItem {
 public:
  /// Finds its child "Text_Time".
  void ZmInit() override;
  /// While running: moves toward the target by the frame's scaled time and shows the time.
  void ZmUpdate() override;
  /// Stops the watch.
  void OnEnd() override;

  /// Shows the time (seconds), keeps it as the current time and stops the watch.
  void InitStopWatch(float _time);
  /// Starts the watch toward the target (seconds): upward when the current time is below it.
  void FireStopWatch(float _targetTime, bool _StopAtTargetTime);
  /// Above 9 the number in decimal, otherwise "0" and the number.
  static std::string StopWatchFormat(int partialTime);
  /// The display of a time in seconds: whole seconds, ":" and hundredths, both truncated.
  static std::string FormatTime(float time);

  float currentTime = 0.0f;
  float targetTime = 0.0f;
  /// Kept from FireStopWatch; nothing reads it.
  bool stopAtTargetTime = false;
  engine::Handle<engine::Text> StopwatchDisplayContent;
  /// +1 counting up, -1 counting down.
  std::int32_t direction = 1;

 private:
  void Show(float time);
};
