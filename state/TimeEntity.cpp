/*
 * Keeps a signed time span as one tick count and derives the day, hour, minute and second fields,
 * the totals and the countdown texts from it on demand. The two setters replace the count and
 * return the object, so a call can chain into ToString. A field getter takes the remainder by the
 * next larger unit and then divides, so 90061 seconds give 1 day, 1 hour, 1 minute and 1 second.
 * The clock reading at the end touches no span.
 */
#include "state/TimeEntity.h"

#include <cstdlib>
#include <limits>

#include "engine/platform/Platform.h"

namespace {

// At least two digits, the sign in front (5 -> 05, -5 -> -05, 123 -> 123).
std::string TwoDigits(long long v) {
  std::string digits = std::to_string(std::llabs(v));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return v < 0 ? "-" + digits : digits;
}

// a × b and a + b held at the ends of the 64-bit range: a span too long for it (a far-off
// time from the server) reads as the longest span instead of wrapping round to the other sign.
std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
  std::int64_t out;
  if (!__builtin_mul_overflow(a, b, &out)) return out;
  // An overflowing product has two nonzero factors, so their signs alone tell which end was
  // passed.
  return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t out;
  if (!__builtin_add_overflow(a, b, &out)) return out;
  // A sum overflows only when both terms share a sign, so b alone gives the direction.
  return b < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

}  // namespace

TimeEntity* TimeEntity::SetFromSeconds(int seconds) {
  // Needs no saturation: the largest int gives about 2.1e16 ticks, far inside 64 bits.
  _ticks = static_cast<std::int64_t>(seconds) * TicksPerSecond;
  return this;
}

TimeEntity* TimeEntity::SetFromMilliseconds(std::int64_t milliseconds) {
  _ticks = SaturatingMul(milliseconds, TicksPerMillisecond);
  return this;
}

std::int64_t TimeEntity::CalculateTicks(int seconds, std::int64_t milliseconds) const {
  // The cast matters because 1000 is an int: without it, more than 2,147,483 seconds would
  // overflow before the sum.
  return SaturatingMul(SaturatingAdd(static_cast<std::int64_t>(seconds) * 1000, milliseconds), TicksPerMillisecond);
}

// Division and remainder truncate toward zero, so a negative span has negative fields: -90 seconds
// is -1 minute and -30 seconds.
int TimeEntity::Days() const { return static_cast<int>(_ticks / TicksPerDay); }
int TimeEntity::Hours() const { return static_cast<int>(_ticks % TicksPerDay / TicksPerHour); }
int TimeEntity::Minutes() const { return static_cast<int>(_ticks % TicksPerHour / TicksPerMinute); }
int TimeEntity::Seconds() const { return static_cast<int>(_ticks % TicksPerMinute / TicksPerSecond); }
int TimeEntity::Milliseconds() const { return static_cast<int>(_ticks % TicksPerSecond / TicksPerMillisecond); }
double TimeEntity::TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
double TimeEntity::TotalHours() const {
  return static_cast<double>(static_cast<int>(static_cast<double>(_ticks) / TicksPerHour));
}
double TimeEntity::TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
double TimeEntity::TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
double TimeEntity::TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

std::string TimeEntity::ToString(TimeFormatType type) const {
  const int d = Days(), h = Hours(), m = Minutes(), s = Seconds();
  const long long H = static_cast<long long>(TotalHours());
  std::string out;
  switch (type) {
    // Zero parts are left out: 3605 seconds reads 1小时5秒. A span below one second, or a negative
    // one, gives an empty text.
    case TimeFormatType::DayHourMinSecCN:
      if (d >= 1) out += std::to_string(d) + "天";
      if (h >= 1) out += std::to_string(h) + "小时";
      if (m >= 1) out += std::to_string(m) + "分钟";
      if (s >= 1) out += std::to_string(s) + "秒";
      return out;
    case TimeFormatType::DayHourMinSecEN:
      if (d >= 1) out += std::to_string(d) + "天 ";
      return out + TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
    case TimeFormatType::HourMinSecCN:
      if (H >= 1) out += std::to_string(H) + "小时";
      if (m >= 1) out += std::to_string(m) + "分钟";
      if (s >= 1) out += std::to_string(s) + "秒";
      return out;
    // Days fold into H, so 90000 seconds reads 25:00:00.
    case TimeFormatType::HourMinSecEN:
      return TwoDigits(H) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
  }
  // The sign is written once in front, hence the absolute values below: -90 seconds reads
  // -00:01:30.
  if (_ticks < 0) out += "-";
  if (d != 0) out += std::to_string(std::abs(d)) + ".";
  return out + TwoDigits(std::abs(h)) + ":" + TwoDigits(std::abs(m)) + ":" + TwoDigits(std::abs(s));
}

std::int64_t TimeEntity::NowTimeStamp() { return engine::Device::UtcNowMilliseconds(); }
