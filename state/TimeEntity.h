#pragma once
// A time span in 100-nanosecond ticks, split into days, hours, minutes and
// seconds and written as countdown texts; and the client's one reading of the
// device clock in Unix milliseconds.
#include <cstdint>
#include <string>

#include "framework/core/BaseEntity.h"

class TimeEntity : public BaseEntity {
 public:
  enum class TimeFormatType { DayHourMinSecCN = 0, DayHourMinSecEN = 1, HourMinSecCN = 2, HourMinSecEN = 3 };

  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 600'000'000;
  static constexpr std::int64_t TicksPerHour = 36'000'000'000;
  static constexpr std::int64_t TicksPerDay = 864'000'000'000;

  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}

  /// Sets the span to seconds (64-bit product) and returns this.
  TimeEntity* SetFromSeconds(int seconds);
  /// Sets the span to milliseconds (held at the ends of the 64-bit range) and returns this.
  TimeEntity* SetFromMilliseconds(std::int64_t milliseconds);
  /// (seconds x 1000 + milliseconds) in ticks, held at the ends of the 64-bit range; changes nothing.
  std::int64_t CalculateTicks(int seconds, std::int64_t milliseconds) const;

  std::int64_t Ticks() const { return _ticks; }
  int Days() const;
  int Hours() const;
  int Minutes() const;
  int Seconds() const;
  int Milliseconds() const;
  double TotalDays() const;
  /// Whole hours only (truncated toward zero), as a double.
  double TotalHours() const;
  double TotalMinutes() const;
  double TotalSeconds() const;
  double TotalMilliseconds() const;

  /// The span as a countdown text in the format (any other value: [-][d.]hh:mm:ss).
  std::string ToString(TimeFormatType type) const;

  /// The device's current UTC time in milliseconds since 1970-01-01 00:00:00 UTC.
  static std::int64_t NowTimeStamp();

  std::int64_t _ticks = 0;
};
