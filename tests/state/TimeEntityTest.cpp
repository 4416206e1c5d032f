// The time span and its countdown texts.
#include <gtest/gtest.h>

#include <limits>

#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "state/TimeEntity.h"

namespace {

using F = TimeEntity::TimeFormatType;

// Writes _ticks directly, so a case can hold a negative span or a fraction of a second without
// going through a setter. The order of the results must match Case::texts; the value 4 selects the
// default form.
std::vector<std::string> AllFormats(std::int64_t ticks) {
  TimeEntity t;
  t._ticks = ticks;
  return {t.ToString(F::DayHourMinSecCN), t.ToString(F::DayHourMinSecEN), t.ToString(F::HourMinSecCN),
          t.ToString(F::HourMinSecEN), t.ToString(static_cast<F>(4))};
}

TEST(TimeEntityTest, FormatsOfTypicalSpans) {
  constexpr std::int64_t s = TimeEntity::TicksPerSecond;
  struct Case {
    std::int64_t ticks;
    std::vector<std::string> texts;  // formats 0, 1, 2, 3 and the default form
  };
  // The 天/小时 texts leave out zero parts, and formats 2 and 3 fold days into hours: 26 h 3 s gives
  // 1天2小时3秒 but 26小时3秒. For a negative span those texts are empty, formats 1 and 3 sign each
  // nonzero part (-65 s is 00:-01:-05), and the default form puts one sign in front.
  const Case cases[] = {
      {0, {"", "00:00:00", "", "00:00:00", "00:00:00"}},
      {9'990'000, {"", "00:00:00", "", "00:00:00", "00:00:00"}},  // 999 ms: fractions drop
      {86400 * s, {"1天", "1天 00:00:00", "24小时", "24:00:00", "1.00:00:00"}},
      {(86400 + 5 * 60 + 3) * s, {"1天5分钟3秒", "1天 00:05:03", "24小时5分钟3秒", "24:05:03", "1.00:05:03"}},
      {90061 * s, {"1天1小时1分钟1秒", "1天 01:01:01", "25小时1分钟1秒", "25:01:01", "1.01:01:01"}},
      {59 * s, {"59秒", "00:00:59", "59秒", "00:00:59", "00:00:59"}},
      {(26 * 3600 + 3) * s, {"1天2小时3秒", "1天 02:00:03", "26小时3秒", "26:00:03", "1.02:00:03"}},
      {100 * 3600 * s, {"4天4小时", "4天 04:00:00", "100小时", "100:00:00", "4.04:00:00"}},
      {-65 * s, {"", "00:-01:-05", "", "00:-01:-05", "-00:01:05"}},
      {-90061 * s, {"", "-01:-01:-01", "", "-25:-01:-01", "-1.01:01:01"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ticks);
    EXPECT_EQ(AllFormats(c.ticks), c.texts);
  }
  // A value below the enum's range takes the default form too, here on a span nobody has set.
  TimeEntity t;
  EXPECT_EQ(t.ToString(static_cast<F>(-1)), "00:00:00");
}

TEST(TimeEntityTest, PartsTotalsAndSetters) {
  TimeEntity t;
  // The product needs 64-bit arithmetic: 2147483647 * 10,000,000 is far beyond an int.
  EXPECT_EQ(t.SetFromSeconds(2147483647)->Ticks(), 21'474'836'470'000'000);
  EXPECT_EQ(t.SetFromMilliseconds(-5400000)->TotalHours(), -1.0);  // -1.5 hours truncates
  t.SetFromSeconds(25 * 3600 + 1);
  // Hours is the part left after whole days, 25 - 24 = 1, while TotalHours counts all 25;
  // TotalDays keeps its fraction.
  EXPECT_EQ(t.Hours(), 1);
  EXPECT_EQ(t.TotalHours(), 25.0);
  EXPECT_DOUBLE_EQ(t.TotalDays(), (25 * 3600 + 1) / 86400.0);
  t.SetFromMilliseconds(1234);
  EXPECT_EQ(t.Seconds(), 1);
  EXPECT_EQ(t.Milliseconds(), 234);
  // 2 s and 5 ms: 2 * 10,000,000 + 5 * 10,000 ticks.
  EXPECT_EQ(t.CalculateTicks(2, 5), 20'050'000);
  EXPECT_EQ(t.Ticks(), 12'340'000);  // CalculateTicks changes nothing
}

TEST(TimeEntityTest, SpansBeyondTheTickRangeAreHeldAtItsEnds) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  TimeEntity t;
  EXPECT_EQ(t.SetFromMilliseconds(kMax)->Ticks(), kMax);
  EXPECT_EQ(t.SetFromMilliseconds(kMin)->Ticks(), kMin);
  // A millisecond is 10,000 ticks, so this product lies less than one millisecond below kMax; one
  // more millisecond would overflow and is clamped.
  EXPECT_EQ(t.SetFromMilliseconds(kMax / 10'000)->Ticks(), kMax / 10'000 * 10'000);  // the last exact one
  EXPECT_EQ(t.SetFromMilliseconds(kMax / 10'000 + 1)->Ticks(), kMax);
  // Here the sum in milliseconds already overflows, before any conversion to ticks.
  EXPECT_EQ(t.CalculateTicks(2147483647, kMax), kMax);
  EXPECT_EQ(t.CalculateTicks(-2147483647 - 1, kMin), kMin);
  EXPECT_EQ(t.CalculateTicks(-1, kMax), kMax);  // the sum fits, its ticks do not
  // The longest span still formats.
  t.SetFromMilliseconds(kMax);
  // 10675199 days are 256204776 hours; the 2 hours left over make the 256204778 below.
  EXPECT_EQ(t.Days(), 10675199);
  EXPECT_EQ(t.ToString(F::HourMinSecEN), "256204778:48:05");
}

TEST(TimeEntityTest, NowTimeStampReadsTheDeviceClock) {
  engine::Device::SetUtcClock([] { return std::int64_t{-1000}; });  // before 1970
  EXPECT_EQ(TimeEntity::NowTimeStamp(), -1000);
  // The clock is shared by the whole process, so it is reset here; EXPECT rather than ASSERT above
  // lets this line run even after a mismatch.
  engine::Device::SetUtcClock({});
  EXPECT_GT(TimeEntity::NowTimeStamp(), 1'600'000'000'000);
}

}  // namespace
